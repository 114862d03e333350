/*
 * Fills in the record that tells the runner what the game is called, which version it is, what its
 * help text says, which environment variables it uses and where installed assets lie. It is built
 * anew on each call and returned by value, so no state is kept between calls.
 */
#include "game/app/GameAppInfo.h"

engine::AppInfo GameAppInfo::get() {
    engine::AppInfo info;
    info.name = "wanko";
    info.version = WANKO_VERSION;
    info.windowTitle = "wanko";
    // Adjacent literals join into one string, so a line of output ends only where a \n is written;
    // the --assets entry, for example, spans two literals but prints as one line. The defaults
    // quoted here, such as 450x800, are plain text and must be kept in step by hand with the code
    // that applies them.
    info.usage =
        "usage: wanko [--headless] [--save-dir DIR] [--assets DIR] [--script FILE] "
        "[--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
        "             [--seed N] [--window WxH] [--help] [--version]\n"
        "       wanko --export FILE | --import FILE [--save-dir DIR]\n"
        "\n"
        "  --headless        no window and no audio device (implied by --script without --window)\n"
        "  --save-dir DIR    where the persistent store lives (default $XDG_DATA_HOME/wanko)\n"
        "  --assets DIR      the generated assets (default: assets/ beside the executable, then the "
        "installed ones)\n"
        "  --script FILE     run the commands of FILE (- for standard input), then exit\n"
        "  --clock T         the local wall-clock time at which the run starts\n"
        "  --seed N          seed the random generator (srand48) so that a run is repeatable\n"
        "  --window WxH      window size in pixels (default 450x800)\n"
        "  --export FILE     write the save to FILE, a file another device's wanko loads, and exit\n"
        "  --import FILE     load the save in FILE, keeping the replaced one beside the save, and exit\n"
        "  --help            print this text\n"
        "  --version         print the version\n"
        "\n"
        "Exit status: 0 when done, 2 for a bad command line or script error, 1 when the game fails\n"
        "or an export or import does not happen.\n"
        "The script commands and what they print: the manual page wanko(6), and scripting.md\n"
        "beside the installed documentation (docs/scripting.md in the source tree).\n";
    // These are the names of the variables, not their values; nothing is read from the environment
    // here.
    info.assetsVariable = "WANKO_ASSETS";
    info.logVariable = "WANKO_LOG";
    // The build puts the assets beside the executable; an install puts them here.
    info.assetDirs = {WANKO_INSTALL_ASSET_DIR};
    return info;
}
