#pragma once

#include <iosfwd>
#include <string>

#include "engine/base/Log.h"

namespace engine {

class GameHooks;

// The `wanko` executable: reads the command line, sets up the clock, the
// random generator, the save and asset directories, text, images and audio,
// opens a window or runs headless, launches the game through its hooks and
// then plays in the window or runs the script. Returns the exit status.
class AppRunner {
  public:
    static int main(int argc, char** argv, GameHooks& hooks, std::ostream& out, std::ostream& err);

    // The save directory when --save-dir is not given: $XDG_DATA_HOME/wanko,
    // else ~/.local/share/wanko.
    static std::string defaultSaveDir();
    // The asset directory when --assets is not given: $WANKO_ASSETS, the
    // assets beside the executable, the build's asset folder, the installed
    // one; the first that exists.
    static std::string defaultAssetsDir(const std::string& executable);
    // The log level of a run: warnings and above, unless $WANKO_LOG names
    // "debug", "info" or "error".
    static LogLevel logLevelFromEnvironment();
};

}  // namespace engine
