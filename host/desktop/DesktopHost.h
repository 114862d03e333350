#pragma once

#include <string>

#include "host/common/RecordingHost.h"

// The desktop's host: the recording host, with share texts going to the
// system clipboard when the game runs in a window (the runner opens the
// window before the game launches); a headless run has no clipboard. Build
// it with std::make_shared. Main thread only.
class DesktopHost : public RecordingHost {
  public:
    // `saveDirectory`: where notifications.tsv lives; empty: in memory only.
    explicit DesktopHost(const std::string& saveDirectory);
};
