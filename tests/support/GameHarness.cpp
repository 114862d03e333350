/*
 * Sets up a game without a window and lets a test drive it through the script runner. The
 * constructor fills the engine's shared singletons and then prepares the hooks; if a check fails
 * it stops early, leaving the reason in setupFailure_ and frontend_ null. After that launch() or
 * runScene() puts up a scene, and the actions are turned into ScriptCommands that execute() runs,
 * with the printed lines as its result. Looking up nodes, stored values and screenshots goes to
 * the hooks or the front end directly. Errors of single calls land in lastError_, which later
 * calls clear, while setupFailure_ stays. The destructor resets the singletons for the next
 * harness.
 */
#include "tests/support/GameHarness.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/platform/script/HeadlessFrontend.h"
#include "engine/platform/script/NodePath.h"
#include "engine/platform/script/ScriptParser.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/SdlTextureInfo.h"
#include "engine/scene/FontMap.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextMeasurer.h"
#include "engine/scene/TextureInfo.h"
#include "host/desktop/DesktopHost.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;
using engine::ScriptCommand;
using Kind = engine::ScriptCommand::Kind;

namespace {

// A closing newline adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The meaning of the numbers depends on their order, which must be the one the runner expects for
// that kind. The path stays unset; executePath() fills it in.
ScriptCommand command(Kind kind, std::vector<double> numbers = {}) {
    ScriptCommand c;
    c.kind = kind;
    c.numbers = std::move(numbers);
    return c;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// The factory is only stored here. It writes host_, which is declared after hooks_ and so not yet
// constructed at this point, and must therefore not be called before the members exist. It keeps a
// weak reference, so the harness does not prolong the host's life.
GameHarness::GameHarness(Options options)
    : hooks_(options.desktopHost ? GameHostFactory([this](const std::string& saveDir) {
          auto host = std::make_shared<DesktopHost>(saveDir);
          host_ = host;
          return host;
      })
                                 : GameHostFactory()) {
    engine::WallClock& clock = engine::WallClock::getInstance();
    std::time_t start = 0;
    std::string error;
    if (!engine::WallClock::parseLocal(options.clock, &start, &error)) {
        setupFailure_ = "harness: clock \"" + options.clock + "\": " + error;
        return;
    }
    clock.set(start);
    srand48(options.seed);

    const char* assets = std::getenv("WANKO_ASSETS");
    if (!assets || !*assets || !fs::is_directory(assets)) {
        setupFailure_ = "harness: WANKO_ASSETS does not name the generated asset folder";
        return;
    }
    assetsDir_ = assets;
    if (options.saveDir.empty()) {
        ownSaveDir_ = std::make_unique<TempDirectory>();
        if (ownSaveDir_->path().empty()) {
            setupFailure_ = "harness: cannot make a temporary save directory";
            return;
        }
        // A directory given by the test is not owned, so it outlives the harness and a second
        // harness can start on the same save.
        saveDir_ = ownSaveDir_->path();
    } else {
        saveDir_ = options.saveDir;
    }

    engine::Director::purge();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(engine::OffscreenRenderer::kWidth),
                           static_cast<float>(engine::OffscreenRenderer::kHeight));
    director->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                      engine::ResolutionPolicy::NoBorder);
    director->setAnimationInterval(1.0 / 60);
    // The measurer and the front end share one font cache.
    fonts_ = std::make_shared<engine::SdlFontCache>();
    engine::TextMeasurer::setInstance(std::make_unique<engine::SdlTextMeasurer>(fonts_));
    engine::TextureInfo::setInstance(std::make_unique<engine::SdlTextureInfo>());
    frontend_ = std::make_unique<engine::HeadlessFrontend>(fonts_);
    auto recorder = std::make_unique<engine::RecordingAudioEngine>();
    // The audio engine takes ownership below; audio_ is a borrowed pointer, good until the
    // destructor replaces the instance.
    audio_ = recorder.get();
    engine::AudioEngine::setInstance(std::move(recorder));

    // Comes last, when both directories are known and the singletons above are in place. A failure
    // in here is kept by the hooks and read through failure().
    hooks_.prepare(saveDir_, assetsDir_);
}

DesktopHost* GameHarness::host() const {
    // The lock is released on return, so the pointer does not keep the host alive; it is null once
    // the host is gone.
    return host_.lock().get();
}

GameHarness::~GameHarness() {
    // Done explicitly and first: ownSaveDir_ is declared after hooks_ and so destroyed before it,
    // and here the save directory and the singletons still exist.
    hooks_.shutDown();
    engine::Director::purge();
    engine::AudioEngine::setInstance(nullptr);
    engine::TextMeasurer::setInstance(nullptr);
    engine::TextureInfo::setInstance(nullptr);
    engine::FontMap::getInstance().clear();
    frontend_.reset();
    engine::WallClock::getInstance().useSystemClock();
}

std::string GameHarness::failure() const {
    // A set-up failure goes first, since the hooks may not have been prepared at all in that case.
    return setupFailure_.empty() ? hooks_.failure() : setupFailure_;
}

std::vector<std::string> GameHarness::execute(const std::vector<ScriptCommand>& commands) {
    lastError_.clear();
    // frontend_ is made only after all the set-up checks, and audio_ is set right after it, so
    // past this test the lambda below can use audio_ without checking it.
    if (!frontend_) {
        lastError_ = failure();
        return {};
    }
    std::ostringstream out, err;
    // Each call gets a new runner, so what has to last from one command to the next must live
    // outside it. Audio calls that the runner takes no longer show up in audioLines().
    engine::ScriptRunner runner(
        hooks_, *frontend_, [this] { return audio_->takeCalls(); }, out, err);
    runner.run(commands);
    // Any text on the error stream counts as a failure, even if some commands ran before it; their
    // output is still returned.
    if (std::string message = err.str(); !message.empty()) {
        if (message.back() == '\n') message.pop_back();
        lastError_ = message;
    }
    return splitLines(out.str());
}

std::vector<std::string> GameHarness::execute(ScriptCommand c) {
    return execute(std::vector<ScriptCommand>{std::move(c)});
}

// A path that does not parse returns before anything runs, with the parser's message in lastError_
// and *out untouched. An empty path leaves the command without one, which tree() uses for the
// whole running scene.
bool GameHarness::executePath(Kind kind, const std::string& path, std::vector<std::string>* out) {
    ScriptCommand c = command(kind);
    if (!path.empty()) {
        c.path = engine::NodePath::parse(path, &lastError_);
        if (!c.path) return false;
    }
    std::vector<std::string> lines = execute(std::move(c));
    if (out) *out = std::move(lines);
    return lastError_.empty();
}

bool GameHarness::launch() {
    // An empty failure() also means that the constructor reached its end, so frontend_ is not null
    // below. The frame of 0 s shows the scene without moving game time on.
    if (!failure().empty()) return false;
    if (!hooks_.start()) return false;
    frontend_->frame(0);
    return failure().empty();
}

void GameHarness::runScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    if (frontend_) frontend_->frame(0);
}

void GameHarness::step(double seconds) {
    // Like the other actions that return nothing, this drops the output lines; a test that must
    // know whether it worked reads lastError().
    execute(command(Kind::Wait, {seconds}));
}

void GameHarness::tap(float x, float y) {
    execute(command(Kind::Tap, {x, y}));
}

bool GameHarness::press(const std::string& path) {
    return executePath(Kind::Press, path, nullptr);
}

void GameHarness::swipe(float x1, float y1, float x2, float y2, double seconds) {
    execute(command(Kind::Swipe, {x1, y1, x2, y2, seconds}));
}

void GameHarness::keyBack() {
    execute(command(Kind::KeyBack));
}

engine::Node* GameHarness::node(const std::string& path) {
    lastError_.clear();
    const std::optional<engine::NodePath> parsed = engine::NodePath::parse(path, &lastError_);
    if (!parsed) return nullptr;
    // Null has two causes, a malformed path or no such node, and lastError_ tells which. The node
    // still belongs to the scene.
    return parsed->resolve(engine::Director::getInstance()->getRunningScene(), &lastError_);
}

void GameHarness::background() {
    execute(command(Kind::Background));
}

void GameHarness::foreground() {
    execute(command(Kind::Foreground));
}

void GameHarness::away(double seconds) {
    execute(command(Kind::Away, {seconds}));
}

void GameHarness::clockShift(double seconds) {
    execute(command(Kind::ClockShift, {seconds}));
}

bool GameHarness::restart() {
    execute(command(Kind::Restart));
    // Both are needed: the first holds an error of the command itself, the second one the game's
    // start left in the hooks.
    return lastError_.empty() && failure().empty();
}

bool GameHarness::set(const std::string& key, const std::string& value) {
    lastError_.clear();
    return hooks_.setStoreValue(key, value, &lastError_);
}

std::string GameHarness::store(const std::string& key) {
    lastError_.clear();
    std::vector<std::string> lines;
    // An unknown key and a stored empty value both come back as ""; for a key the hooks reject,
    // lastError_ has the reason.
    if (key.empty() || !hooks_.storeLines(key, &lines, &lastError_) || lines.size() != 1) return {};
    // Cuts at the first '=' only, so "Story=false" gives "false" and a value that contains '='
    // itself stays whole.
    return lines[0].substr(lines[0].find('=') + 1);
}

std::vector<std::string> GameHarness::tree(const std::string& path) {
    std::vector<std::string> lines;
    executePath(Kind::Tree, path, &lines);
    return lines;
}

std::vector<std::string> GameHarness::hostLines() {
    return hooks_.takeHostLines();
}

std::vector<std::string> GameHarness::audioLines() {
    return audio_ ? audio_->takeCalls() : std::vector<std::string>{};
}

bool GameHarness::screenshot(const std::string& path) {
    lastError_.clear();
    // Without a front end this is false with lastError_ empty; failure() then has the reason.
    return frontend_ && frontend_->screenshot(path, &lastError_);
}

std::vector<std::string> GameHarness::run(const std::string& script) {
    lastError_.clear();
    // The whole script is parsed before any of it runs, so a syntax error in its last line means
    // that no command was carried out.
    std::optional<std::vector<ScriptCommand>> commands = engine::ScriptParser::parse(script, &lastError_);
    if (!commands) return {};
    return execute(*commands);
}
