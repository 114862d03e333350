#include "engine/platform/script/AppRunner.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/script/CommandLine.h"
#include "engine/platform/script/HeadlessFrontend.h"
#include "engine/platform/script/ScriptParser.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/SdlTextureInfo.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/storage/PortableSave.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// What a run holds from opening its stage to tearing it down.
struct Stage {
    std::shared_ptr<SdlFontCache> fonts;
    std::unique_ptr<Frontend> frontend;
    // The window of an interactive run; null headless.
    SdlWindow* window = nullptr;
    // The recorder every run's audio goes through (the engine's audio instance owns it).
    RecordingAudioEngine* audio = nullptr;
};

// The exit status of a command line that asks for no run (help, version or an
// error); nothing for one that runs.
std::optional<int> answerWithoutRunning(const CommandLine& options, const AppInfo& app, std::ostream& out,
                                        std::ostream& err) {
    switch (options.action()) {
        case CommandLine::Action::Error:
            err << Log::line(app.name + ": " + options.error() + " (see " + app.name + " --help)")
                << std::endl;
            return ScriptRunner::kExitScriptError;
        case CommandLine::Action::Help:
            out << app.usage << std::flush;
            return ScriptRunner::kExitOk;
        case CommandLine::Action::Version:
            out << app.name << " " << app.version << std::endl;
            return ScriptRunner::kExitOk;
        case CommandLine::Action::Run:
        case CommandLine::Action::Export:
        case CommandLine::Action::Import:
            break;
    }
    return std::nullopt;
}

// The most a script may hold; a longer one is refused before it is read.
constexpr std::uintmax_t kLargestScript = 16 * 1024 * 1024;

// Reads at most kLargestScript bytes from `in`; false when there are more.
bool readAtMost(std::istream& in, std::string* text) {
    text->clear();
    char block[64 * 1024];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text->append(block, static_cast<std::size_t>(in.gcount()));
        if (text->size() > kLargestScript) return false;
    }
    return true;
}

// The script of the command line: standard input for "-", else a regular file
// or a pipe. A folder, a device or a file larger than a script may be is
// refused with the one line that says so.
bool readScript(const AppInfo& app, const std::string& file, std::string* text, std::string* error) {
    const std::string cannot = app.name + ": cannot read script " + Log::value(file) + ": ";
    const std::string tooLarge =
        "it holds more than the " + std::to_string(kLargestScript) + " bytes a script may have";
    if (file == "-") {
        if (readAtMost(std::cin, text)) return true;
        *error = cannot + tooLarge;
        return false;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec) {
        *error = cannot + ec.message();
        return false;
    }
    if (fs::is_directory(status)) {
        *error = cannot + "it is a directory";
        return false;
    }
    if (!fs::is_regular_file(status) && !fs::is_fifo(status)) {
        *error = cannot + "it is not a regular file";
        return false;
    }
    if (fs::is_regular_file(status)) {
        if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > kLargestScript) {
            *error = cannot + "it is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(kLargestScript) + " a script may have";
            return false;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = cannot + std::strerror(errno);
        return false;
    }
    if (!readAtMost(in, text)) {
        *error = cannot + tooLarge;
        return false;
    }
    if (in.bad()) {
        *error = cannot + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads and checks the whole script of the command line, if any; false
// after printing the one line that says why it cannot run.
bool loadScript(const AppInfo& app, const CommandLine& options, std::vector<ScriptCommand>* commands,
                std::ostream& err) {
    if (!options.hasScript()) return true;
    std::string text, error;
    if (!readScript(app, options.script(), &text, &error)) {
        err << Log::line(error) << std::endl;
        return false;
    }
    auto parsed = ScriptParser::parse(text, &error);
    if (!parsed) {
        err << Log::line(error) << std::endl;
        return false;
    }
    *commands = std::move(*parsed);
    return true;
}

// The random generator from --seed (else from the system), the wall clock
// stopped at --clock (else the system's).
void startRandomAndClock(const CommandLine& options) {
    if (options.seed()) {
        srand48(*options.seed());
    } else {
        srand48(static_cast<long>(std::random_device{}()));
    }
    WallClock& clock = WallClock::getInstance();
    if (options.clock()) {
        clock.set(*options.clock());
    } else {
        clock.useSystemClock();
    }
}

bool prepareSaveDir(const AppInfo& app, const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        *error = app.name + ": cannot use save directory " + Log::value(dir) + ": " +
                 (ec ? ec.message() : "not a directory");
        return false;
    }
    return true;
}

// The file of the running program: /proc/self/exe where the system has it (argv[0]
// may be a bare name found on the PATH), else argv[0].
std::string runningExecutable(const std::string& argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? argv0 : self.string();
}

// The save directory (created if missing) and the asset directory (which
// must exist), from the command line or the defaults; the file search looks
// in the assets. False after printing the one line that says which is unusable.
bool prepareFolders(const AppInfo& app, const CommandLine& options, const std::string& executable,
                    std::string* saveDir, std::string* assetsDir, std::ostream& err) {
    std::string error;
    *saveDir = options.saveDir().empty() ? AppRunner::defaultSaveDir(app) : options.saveDir();
    if (!prepareSaveDir(app, *saveDir, &error)) {
        err << Log::line(error) << std::endl;
        return false;
    }
    *assetsDir =
        options.assetsDir().empty() ? AppRunner::defaultAssetsDir(app, executable) : options.assetsDir();
    if (std::error_code ec; !fs::is_directory(*assetsDir, ec)) {
        err << Log::line(app.name + ": assets directory " + Log::value(*assetsDir) + ": not found")
            << std::endl;
        return false;
    }
    FileUtils::getInstance().setSearchPaths({*assetsDir});
    return true;
}

// Text and images measured through SDL, then the frontend: the off-screen
// one headless, else a window (its minimising and restoring go to `hooks`)
// and the sound device. Audio is recorded in every run (for `audio`) and
// played in a window. False after printing why no window opened and the two
// forms that work without a display.
bool openStage(const AppInfo& app, const CommandLine& options, GameHooks& hooks, Stage* stage,
               std::ostream& err) {
    stage->fonts = std::make_shared<SdlFontCache>();
    TextMeasurer::setInstance(std::make_unique<SdlTextMeasurer>(stage->fonts));
    TextureInfo::setInstance(std::make_unique<SdlTextureInfo>());

    std::unique_ptr<AudioEngine> speaker;
    if (options.headless()) {
        Director::getInstance()->setFrameSize(static_cast<float>(OffscreenRenderer::kWidth),
                                              static_cast<float>(OffscreenRenderer::kHeight));
        stage->frontend = std::make_unique<HeadlessFrontend>(stage->fonts);
    } else {
        std::string error;
        auto opened = SdlWindow::create(app.windowTitle, options.windowWidth(), options.windowHeight(),
                                        stage->fonts, &error);
        if (!opened) {
            err << Log::line(
                       app.name + ": " + error + "; run a script without a window with " + app.name +
                       " --headless --script FILE, or give the window a virtual display with xvfb-run " +
                       app.name)
                << std::endl;
            return false;
        }
        stage->window = opened.get();
        stage->window->setHooks(&hooks);
        stage->frontend = std::move(opened);
        std::string why;
        if (!SdlAudioEngine::noSoundDevice(&why)) speaker = SdlAudioEngine::create(&why);
        if (!speaker) Log::warning("audio: no sound device (%s); playing silently", why.c_str());
    }
    auto recorder = std::make_unique<RecordingAudioEngine>(std::move(speaker));
    stage->audio = recorder.get();
    AudioEngine::setInstance(std::move(recorder));
    return true;
}

// Every frame handed to the window in an interactive run: host call-backs, the
// wall clock when it is virtual (--clock), then the frame itself.
int play(SdlWindow& window, GameHooks& hooks, std::ostream& err) {
    window.setSleepWhenStill(true);
    while (true) {
        const float dt = window.measureFrameTime();
        hooks.perFrame();
        if (window.advancesWallClock()) WallClock::getInstance().advance(dt);
        if (!window.frame(dt)) return ScriptRunner::kExitOk;
        if (const std::string failure = hooks.failure(); !failure.empty()) {
            err << Log::line(failure) << std::endl;
            return ScriptRunner::kExitGameFailure;
        }
    }
}

// Launches the game, puts its first scene on the stage with a frame that
// moves no time, then runs the script or plays in the window; the exit status.
int launchAndRun(const AppInfo& app, GameHooks& hooks, Stage& stage, const std::string& saveDir,
                 const std::string& assetsDir, const std::vector<ScriptCommand>* script, std::ostream& out,
                 std::ostream& err) {
    if (!hooks.launch(saveDir, assetsDir)) {
        const std::string failure = hooks.failure();
        err << Log::line(failure.empty() ? app.name + ": the game could not start" : failure) << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    if (const std::string failure = hooks.failure(); !failure.empty()) {
        err << Log::line(failure) << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    stage.frontend->frame(0);
    if (!script) return play(*stage.window, hooks, err);
    RecordingAudioEngine* audio = stage.audio;
    ScriptRunner runner(
        hooks, *stage.frontend, [audio] { return audio->takeCalls(); }, out, err);
    return runner.run(*script);
}

// --export FILE: the save in `saveDir` written to FILE as a portable save.
int exportSave(const AppInfo& app, const CommandLine& options, GameHooks& hooks, const std::string& saveDir,
               std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!hooks.exportSave(saveDir, &text, &error) ||
        !StoreFiles::writeFile(options.saveFile(), text, &error)) {
        err << Log::line(app.name + ": " + error) << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    out << Log::line(app.name + ": the save in " + Log::value(saveDir) + " is written to " +
                     Log::value(options.saveFile()))
        << std::endl;
    return ScriptRunner::kExitOk;
}

// --import FILE: the save in `saveDir` replaced with the portable save in
// FILE, the replaced one kept beside it.
int importSave(const AppInfo& app, const CommandLine& options, GameHooks& hooks, const std::string& saveDir,
               std::ostream& out, std::ostream& err) {
    const std::string& file = options.saveFile();
    std::string text, error;
    if (!StoreFiles::readAtMost(file, PortableSave::kMaxBytes, &text, &error)) {
        err << Log::line(app.name + ": " + Log::value(file) + ": " + error) << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    const GameHooks::SaveImport result = hooks.importSave(saveDir, text);
    if (!result.loaded) {
        err << Log::line(app.name + ": " + Log::value(file) + ": " + result.line + "; the save in " +
                         Log::value(saveDir) + " is unchanged")
            << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    out << Log::line(app.name + ": " + Log::value(file) + ": " + result.line) << std::endl;
    return ScriptRunner::kExitOk;
}

// The director, the audio player, text and images, the frontend and SDL go.
void tearDown(Stage& stage) {
    Director::purge();
    AudioEngine::setInstance(nullptr);
    TextMeasurer::setInstance(nullptr);
    TextureInfo::setInstance(nullptr);
    stage.frontend.reset();
    SDL_Quit();
}

}  // namespace

std::string AppRunner::defaultSaveDir(const AppInfo& app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / app.name).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / app.name).string();
}

std::string AppRunner::defaultAssetsDir(const AppInfo& app, const std::string& executable) {
    std::vector<std::string> candidates;
    if (const char* env = app.assetsVariable.empty() ? nullptr : std::getenv(app.assetsVariable.c_str());
        env && *env)
        candidates.emplace_back(env);
    // A relative folder of the app's list is relative to the executable, so that an
    // installed tree can be moved as a whole.
    fs::path exeDir;
    if (!executable.empty()) {
        std::error_code ec;
        const fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
        if (!ec) {
            exeDir = exe.parent_path();
            candidates.push_back((exeDir / "assets").string());
        }
    }
    std::vector<std::string> own;
    for (const std::string& dir : app.assetDirs) {
        const fs::path path(dir);
        if (path.is_relative() && exeDir.empty()) continue;
        own.push_back(path.is_relative() ? (exeDir / path).lexically_normal().string() : dir);
    }
    candidates.insert(candidates.end(), own.begin(), own.end());
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir;
    }
    return own.empty() ? std::string() : own.front();
}

LogLevel AppRunner::logLevelFromEnvironment(const AppInfo& app) {
    const char* wanted = app.logVariable.empty() ? nullptr : std::getenv(app.logVariable.c_str());
    const std::string level = wanted ? wanted : "";
    if (level == "debug") return LogLevel::Debug;
    if (level == "info") return LogLevel::Info;
    if (level == "error") return LogLevel::Error;
    return LogLevel::Warning;
}

int AppRunner::main(int argc, char** argv, const AppInfo& app, GameHooks& hooks, std::ostream& out,
                    std::ostream& err) {
    const CommandLine options = CommandLine::parse(argc, argv);
    if (const std::optional<int> status = answerWithoutRunning(options, app, out, err)) return *status;

    // Warnings and errors reach standard error; the game's chatter (info and
    // debug lines) only when the app's log variable asks for it, so that a
    // failing scripted run says what went wrong in one line.
    Log::setLevel(logLevelFromEnvironment(app));
    if (options.action() == CommandLine::Action::Export || options.action() == CommandLine::Action::Import) {
        startRandomAndClock(options);
        const std::string saveDir = options.saveDir().empty() ? defaultSaveDir(app) : options.saveDir();
        return options.action() == CommandLine::Action::Export
                   ? exportSave(app, options, hooks, saveDir, out, err)
                   : importSave(app, options, hooks, saveDir, out, err);
    }
    // The whole script is read and checked before anything else happens.
    std::vector<ScriptCommand> commands;
    if (!loadScript(app, options, &commands, err)) return ScriptRunner::kExitScriptError;
    startRandomAndClock(options);
    std::string saveDir, assetsDir;
    if (!prepareFolders(app, options, runningExecutable(argc > 0 ? argv[0] : ""), &saveDir, &assetsDir, err))
        return ScriptRunner::kExitGameFailure;

    Stage stage;
    int status = ScriptRunner::kExitGameFailure;
    if (openStage(app, options, hooks, &stage, err)) {
        status = launchAndRun(app, hooks, stage, saveDir, assetsDir,
                              options.hasScript() ? &commands : nullptr, out, err);
    }
    tearDown(stage);
    return status;
}

}  // namespace engine
