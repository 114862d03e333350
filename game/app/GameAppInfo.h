#pragma once

#include "engine/platform/AppInfo.h"

// The game's names and texts for the runner: the executable `wanko`, its
// window title, its `--help` text, its environment variables and asset folders.
class GameAppInfo {
  public:
    static engine::AppInfo get();

    GameAppInfo() = delete;
};
