#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/PortableSave.h"

namespace engine {

// What the runner (AppRunner, ScriptRunner) asks of the game it runs: start
// it, send it to the background and back, restart it cold, read and write its
// store by key, and hand over what it asked of its host.
//
// Failures of the game itself (a missing or broken asset, an unusable save
// directory) are reported through `failure()`: one line naming the file and
// the cause; the runner prints it and exits with status 1.
class GameHooks {
  public:
    virtual ~GameHooks();

    // Starts the game on the save and asset directories (both exist) and asks
    // the director for the first scene. False when the game cannot start.
    virtual bool launch(const std::string& saveDir, const std::string& assetsDir) = 0;
    // The launch in steps, for a frontend that runs each in a task of its own
    // (a page answers nothing while a task runs): step 0, 1, ... until one
    // says Done (or Failed, with failure() set). Together the steps do what
    // `launch` does. By default step 0 is the whole launch.
    enum class LaunchStep { More, Done, Failed };
    virtual LaunchStep launchStep(int step, const std::string& saveDir, const std::string& assetsDir);
    // The application goes to the background, and comes back.
    virtual void background() = 0;
    virtual void foreground() = 0;
    // A cold start on the same save directory: drops the running game without
    // any lifecycle hook, as if the process had been killed, then launches again.
    virtual bool restart() = 0;

    // `KEY=VALUE` lines sorted by key for every key the game defines (an empty
    // `key`), or for one key. False with `error` set for a key the game does not define.
    virtual bool storeLines(const std::string& key, std::vector<std::string>* lines, std::string* error) = 0;
    // Writes one key by its type (int, bool "true"/"false", or string) and
    // flushes. False with `error` set for an unknown key or a value of the wrong type.
    virtual bool setStoreValue(const std::string& key, const std::string& value, std::string* error) = 0;

    // The calls made to the host side since the last call, one line each.
    virtual std::vector<std::string> takeHostLines() = 0;
    // Once per frame, before the director steps (deferred host call-backs).
    virtual void perFrame() = 0;

    // Empty while all is well; otherwise the one line that says what failed.
    virtual std::string failure() const = 0;

    // What an import did, or why it did nothing.
    struct SaveImport {
        bool loaded = false;
        // One line: what was loaded and where the replaced save was kept, or
        // why nothing changed.
        std::string line;
        // The file in the save directory that holds the replaced save.
        std::string keptFile;
        // When the loaded (or checked) save was written, in seconds since 1970 UTC.
        long long writtenAt = 0;
        // Set when the text itself was refused.
        std::optional<PortableSave::Refusal> refusal;
    };
    // What importing `text` would load (`loaded` true, `line` naming it), or
    // why it would be refused; changes nothing. This default refuses.
    virtual SaveImport checkSave(const std::string& text);
    // The save in `saveDir` as a portable text: the running game's, or the
    // stored one when the game is not running. False with `error` set to one
    // line. This default keeps no portable save.
    virtual bool exportSave(const std::string& saveDir, std::string* text, std::string* error);
    // Replaces the save in `saveDir` with the portable save `text`, after
    // keeping the replaced one as a portable file beside it (importing that
    // file undoes the import). A text that is refused, or a save that cannot
    // be written, changes nothing. A running game is left running on the
    // replaced values: restart it. This default refuses.
    virtual SaveImport importSave(const std::string& saveDir, const std::string& text);
};

}  // namespace engine
