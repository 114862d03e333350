/*
 * Runs the game as a program: the command line and environment become settings, the engine's
 * shared services are installed, the game is launched, and either a script or a live window drives
 * it to an exit status. Preparation goes from cheap to costly, and a stage that fails prints one
 * message and returns before the next begins. The window or headless frontend is owned locally,
 * while the audio engine, text measurer and texture info are installed as global instances. Once
 * the game has been asked to launch, success and failure both leave through the same teardown,
 * whose order matters.
 */
#include "engine/platform/AppRunner.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/HeadlessFrontend.h"
#include "engine/platform/ScriptParser.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/SdlAudioEngine.h"
#include "engine/platform/SdlFontCache.h"
#include "engine/platform/SdlTextMeasurer.h"
#include "engine/platform/SdlTextureInfo.h"
#include "engine/platform/SdlWindow.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A file name of "-" reads standard input to its end. Files are opened in binary mode so the
// parser gets their bytes unchanged. *text is written only on success and *error only on failure.
bool readScript(const AppInfo& app, const std::string& file, std::string* text, std::string* error) {
    std::ostringstream buffer;
    if (file == "-") {
        buffer << std::cin.rdbuf();
        *text = buffer.str();
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = app.name + ": cannot read script " + file + ": " + std::strerror(errno);
        return false;
    }
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

// Missing parent folders are created too, and a folder that already exists counts as success. The
// error_code overloads report problems through ec instead of throwing.
bool prepareSaveDir(const AppInfo& app, const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        *error =
            app.name + ": cannot use save directory " + dir + ": " + (ec ? ec.message() : "not a directory");
        return false;
    }
    return true;
}

// Every frame handed to the window in an interactive run: host call-backs, the
// wall clock when it is virtual (--clock), then the frame itself.
int play(SdlWindow& window, GameHooks& hooks, std::ostream& err) {
    while (true) {
        // One measurement feeds both the virtual wall clock and the frame, so the two advance by
        // the same amount.
        const float dt = window.measureFrameTime();
        hooks.perFrame();
        if (window.advancesWallClock()) WallClock::getInstance().advance(dt);
        if (!window.frame(dt)) return ScriptRunner::kExitOk;
        // The hooks are polled after each frame that keeps the window going; an empty string means
        // no failure.
        if (const std::string failure = hooks.failure(); !failure.empty()) {
            err << failure << std::endl;
            return ScriptRunner::kExitGameFailure;
        }
    }
}

}  // namespace

// A variable set to an empty string counts as unset. For the name "game", XDG_DATA_HOME=/data
// gives /data/game; without it, HOME=/home/me gives /home/me/.local/share/game; with neither, the
// path starts at the current directory.
std::string AppRunner::defaultSaveDir(const AppInfo& app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / app.name).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / app.name).string();
}

// Returns the first candidate that is an existing folder: the environment variable's, then
// "assets" beside the executable, then the program's own list. When none exists, the first entry
// of that list is returned anyway, so the caller must still check the result.
std::string AppRunner::defaultAssetsDir(const AppInfo& app, const std::string& executable) {
    std::vector<std::string> candidates;
    if (const char* env = app.assetsVariable.empty() ? nullptr : std::getenv(app.assetsVariable.c_str());
        env && *env)
        candidates.emplace_back(env);
    if (!executable.empty()) {
        std::error_code ec;
        // Resolving symbolic links first means that a link to the executable leads to the assets
        // beside the real file.
        const fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
        if (!ec) candidates.push_back((exe.parent_path() / "assets").string());
    }
    candidates.insert(candidates.end(), app.assetDirs.begin(), app.assetDirs.end());
    for (const std::string& dir : candidates) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir;
    }
    return app.assetDirs.empty() ? std::string() : app.assetDirs.front();
}

// Names match exactly and in lower case, so "DEBUG", an unknown word or an unset variable all give
// Warning.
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
    switch (options.action()) {
        case CommandLine::Action::Error:
            err << app.name << ": " << options.error() << " (see " << app.name << " --help)" << std::endl;
            // A bad command line exits with the same status as a bad script.
            return ScriptRunner::kExitScriptError;
        case CommandLine::Action::Help:
            out << app.usage << std::flush;
            return ScriptRunner::kExitOk;
        case CommandLine::Action::Version:
            out << app.name << " " << app.version << std::endl;
            return ScriptRunner::kExitOk;
        case CommandLine::Action::Run:
            break;
    }

    // Warnings and errors reach standard error; the game's chatter (info and
    // debug lines) only when WANKO_LOG asks for it, so that a failing scripted
    // run says what went wrong in one line.
    Log::setLevel(logLevelFromEnvironment(app));

    // The whole script is read and checked before anything else happens.
    std::vector<ScriptCommand> commands;
    // A script that cannot be read or parsed returns here, before a save directory is created or a
    // window opened.
    if (options.hasScript()) {
        std::string text, error;
        if (!readScript(app, options.script(), &text, &error)) {
            err << error << std::endl;
            return ScriptRunner::kExitScriptError;
        }
        auto parsed = ScriptParser::parse(text, &error);
        if (!parsed) {
            err << error << std::endl;
            return ScriptRunner::kExitScriptError;
        }
        commands = std::move(*parsed);
    }

    // srand48 seeds the generator shared by the whole process, so a given seed repeats the same
    // drand48 sequence; otherwise each run draws a new one.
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

    std::string error;
    const std::string saveDir = options.saveDir().empty() ? defaultSaveDir(app) : options.saveDir();
    if (!prepareSaveDir(app, saveDir, &error)) {
        err << error << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    const std::string assetsDir =
        options.assetsDir().empty() ? defaultAssetsDir(app, argc > 0 ? argv[0] : "") : options.assetsDir();
    // This check also covers a folder named on the command line, which is never replaced by a
    // default.
    if (std::error_code ec; !fs::is_directory(assetsDir, ec)) {
        err << app.name << ": assets directory " << assetsDir << ": not found" << std::endl;
        return ScriptRunner::kExitGameFailure;
    }
    FileUtils::getInstance().setSearchPaths({assetsDir});

    // The measurer and the frontend share this one font cache.
    auto fonts = std::make_shared<SdlFontCache>();
    TextMeasurer::setInstance(std::make_unique<SdlTextMeasurer>(fonts));
    TextureInfo::setInstance(std::make_unique<SdlTextureInfo>());

    Director* director = Director::getInstance();
    std::unique_ptr<Frontend> frontend;
    // A non-owning view of the window held by frontend; it stays null in a headless run.
    SdlWindow* window = nullptr;
    std::unique_ptr<AudioEngine> speaker;
    if (options.headless()) {
        director->setFrameSize(static_cast<float>(OffscreenRenderer::kWidth),
                               static_cast<float>(OffscreenRenderer::kHeight));
        frontend = std::make_unique<HeadlessFrontend>(fonts);
    } else {
        auto opened =
            SdlWindow::create(app.windowTitle, options.windowWidth(), options.windowHeight(), fonts, &error);
        if (!opened) {
            err << app.name << ": " << error << std::endl;
            return ScriptRunner::kExitGameFailure;
        }
        // The pointer must be taken before the move below, which leaves opened empty.
        window = opened.get();
        window->setHooks(&hooks);
        frontend = std::move(opened);
        std::string why;
        speaker = SdlAudioEngine::create(&why);
        // A missing sound device does not stop the run: speaker stays null and the recorder is
        // built without an output.
        if (!speaker) Log::warning("audio: no sound device (%s); playing silently", why.c_str());
    }
    // Every run records its audio calls for `audio`; a window also plays them.
    auto recorder = std::make_unique<RecordingAudioEngine>(std::move(speaker));
    // Kept because ownership passes to AudioEngine on the next line. The script runner's callback
    // uses it, and that is finished before the instance is cleared.
    RecordingAudioEngine* recording = recorder.get();
    AudioEngine::setInstance(std::move(recorder));

    int status = ScriptRunner::kExitOk;
    if (!hooks.launch(saveDir, assetsDir)) {
        const std::string failure = hooks.failure();
        err << (failure.empty() ? app.name + ": the game could not start" : failure) << std::endl;
        // Sets the status instead of returning, so that a failed launch still goes through the
        // teardown below.
        status = ScriptRunner::kExitGameFailure;
    } else if (const std::string failure = hooks.failure(); !failure.empty()) {
        err << failure << std::endl;
        status = ScriptRunner::kExitGameFailure;
    } else {
        // The first scene takes the stage with a frame that moves no time.
        frontend->frame(0);
        if (options.hasScript()) {
            ScriptRunner runner(
                hooks, *frontend, [recording] { return recording->takeCalls(); }, out, err);
            status = runner.run(commands);
        } else {
            status = play(*window, hooks, err);
        }
    }

    // Scenes go first, while audio, text and texture services are still installed for their exit
    // hooks to use. The frontend is destroyed before SDL_Quit because a window must be released
    // while SDL is still running.
    Director::purge();
    AudioEngine::setInstance(nullptr);
    TextMeasurer::setInstance(nullptr);
    TextureInfo::setInstance(nullptr);
    frontend.reset();
    SDL_Quit();
    return status;
}

}  // namespace engine
