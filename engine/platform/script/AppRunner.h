#pragma once

#include <iosfwd>
#include <string>

#include "engine/base/Log.h"

namespace engine {

struct AppInfo;
class GameHooks;

// A program's `main` on the engine: reads the command line, sets up the
// clock, the random generator, the save and asset directories, text, images
// and audio, opens a window or runs headless, launches the game through its
// hooks and then plays in the window or runs the script. `app` gives the
// program's names and texts. Returns the exit status.
class AppRunner {
  public:
    static int main(int argc, char** argv, const AppInfo& app, GameHooks& hooks, std::ostream& out,
                    std::ostream& err);

    // The save directory when --save-dir is not given: $XDG_DATA_HOME/NAME,
    // else ~/.local/share/NAME.
    static std::string defaultSaveDir(const AppInfo& app);
    // The asset directory when --assets is not given: the folder the app's
    // assets variable names, the assets beside the executable, then the app's
    // asset folders; the first that exists.
    static std::string defaultAssetsDir(const AppInfo& app, const std::string& executable);
    // The log level of a run: warnings and above, unless the app's log
    // variable names "debug", "info" or "error".
    static LogLevel logLevelFromEnvironment(const AppInfo& app);
};

}  // namespace engine
