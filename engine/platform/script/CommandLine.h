#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The options of a program run by AppRunner, parsed from its arguments.
class CommandLine {
  public:
    // What the run should do once the arguments are read: run the game (in
    // a window or a script), print the help or the version, write the save
    // to a portable file (--export FILE) or replace it with one (--import FILE).
    enum class Action { Run, Help, Version, Error, Export, Import };

    // Parses `args` (without the program name). Unknown options, missing or
    // malformed values and conflicting options give Action::Error with
    // `error()` holding one line that says what is wrong (the runner puts
    // the program's name in front).
    static CommandLine parse(const std::vector<std::string>& args);
    static CommandLine parse(int argc, char** argv);

    Action action() const { return action_; }
    const std::string& error() const { return error_; }

    // True when no window is opened: --headless, or --script without --window.
    bool headless() const;
    bool hasScript() const { return !script_.empty(); }
    // The script file, or "-" for standard input.
    const std::string& script() const { return script_; }
    // The portable save file of --export or --import.
    const std::string& saveFile() const { return saveFile_; }
    // Empty when not given: the runner picks the defaults.
    const std::string& saveDir() const { return saveDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    // The start time from --clock, when given.
    const std::optional<std::time_t>& clock() const { return clock_; }
    const std::optional<long>& seed() const { return seed_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    bool windowGiven() const { return windowGiven_; }

    static constexpr int kDefaultWindowWidth = 450;
    static constexpr int kDefaultWindowHeight = 800;

  private:
    bool fail(const std::string& message);

    Action action_ = Action::Run;
    std::string error_;
    bool headless_ = false;
    std::string script_;
    std::string saveFile_;
    std::string saveDir_;
    std::string assetsDir_;
    std::optional<std::time_t> clock_;
    std::optional<long> seed_;
    int windowWidth_ = kDefaultWindowWidth;
    int windowHeight_ = kDefaultWindowHeight;
    bool windowGiven_ = false;
};

}  // namespace engine
