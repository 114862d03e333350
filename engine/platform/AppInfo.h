#pragma once

#include <string>
#include <vector>

namespace engine {

// What the runner knows of the program it runs, given by the program: its
// names, texts and where it looks for its assets.
struct AppInfo {
    // The executable's name: the first word of the runner's messages
    // ("NAME: ..."), of the `--version` line and the folder of the default
    // save directory ($XDG_DATA_HOME/NAME).
    std::string name;
    std::string version;
    std::string windowTitle;
    // The text `--help` prints.
    std::string usage;
    // The environment variables naming the asset folder and the log level.
    std::string assetsVariable;
    std::string logVariable;
    // The asset folders tried after the variable and the folder beside the
    // executable, in order; a relative one is relative to the executable's folder.
    std::vector<std::string> assetDirs;
};

}  // namespace engine
