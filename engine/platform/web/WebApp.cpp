#include "engine/platform/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/LateImageProbe.h"
#include "engine/platform/script/NodePath.h"
#include "engine/platform/script/ScriptParser.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/SdlTextureInfo.h"
#include "engine/platform/web/WebScriptFrontend.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebWindow.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PortableSave.h"
#include "engine/storage/StoreFiles.h"

namespace {

engine::WebApp* gApp = nullptr;

constexpr double kLongestFrame = 0.25;
constexpr std::size_t kFrameTimesKept = 600;
// The longest a still picture goes without a step when nothing is due.
constexpr double kLongestStillSeconds = 1.0;
// How often a hidden page lets the host deliver what fell due.
constexpr double kHiddenTickMs = 1000;
// How long a frame waits for its save before it is shown anyway.
constexpr double kLongestHoldMs = 1000;
// How long an animation frame before the first one goes on loading the
// first frame's pictures: a start that decodes them all in one task keeps
// the page from answering for as long.
constexpr double kPictureLoadingMs = 4;

// The page's lifecycle events; WebApp ignores repeats.
// clang-format off
EM_JS(void, engine_page_listen, (), {
    const hidden = (h) => _engine_web_visibility(h ? 1 : 0);
    document.addEventListener("visibilitychange", () => hidden(document.visibilityState === "hidden"));
    window.addEventListener("pagehide", () => hidden(true));
    window.addEventListener("pageshow", () => hidden(document.visibilityState === "hidden"));
});
// clang-format on

// Hands an event to the page's own script (the handlers in Module.pageEvents): "firstFrame",
// "notice" (a line to show the player), "failed" (the game stopped).
// clang-format off
EM_JS(void, engine_page_event, (const char* kind, const char* text), {
    const page = Module.pageEvents;
    const k = UTF8ToString(kind);
    const t = UTF8ToString(text);
    if (page && typeof page[k] === "function") {
        page[k](t);
    } else {
        console.log(k + (t ? ": " + t : ""));
    }
});
// clang-format on

// The sound device is opened in the handler of the player's first input
// (Module.onFirstInput: the input browsers let a page start its sound in, see
// the page), or at once on a page that does not say when.
// clang-format off
EM_JS(void, engine_sound_on_first_input, (), {
    if (typeof Module.onFirstInput === "function") {
        Module.onFirstInput(() => _engine_web_sound_allowed());
    } else {
        _engine_web_sound_allowed();
    }
});
// clang-format on

// The assets the page fetches after the first frame, one a line: the name,
// and for a picture its width and height in pixels ("name\tW\tH").
// clang-format off
EM_JS(char*, engine_later_names, (), {
    const text = (Module.laterAssets || [])
        .map((f) => f.width ? f.name + "\t" + f.width + "\t" + f.height : f.name)
        .join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

std::string refusalName(engine::PortableSave::Refusal refusal) {
    using R = engine::PortableSave::Refusal;
    switch (refusal) {
        case R::TooLarge:
            return "tooLarge";
        case R::NotASave:
            return "notASave";
        case R::OtherFormat:
            return "otherFormat";
        case R::OtherVersion:
            return "otherVersion";
        case R::Damaged:
            return "damaged";
        case R::BadValue:
            return "badValue";
    }
    return "notASave";
}

char* copyOut(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_web_asset_arrived(const char* name) {
    if (gApp) gApp->assetArrived(name ? name : "");
}

EMSCRIPTEN_KEEPALIVE void engine_web_sound_allowed() {
    if (gApp) gApp->openSound();
}

EMSCRIPTEN_KEEPALIVE void engine_web_visibility(int hidden) {
    if (gApp) gApp->setHidden(hidden != 0);
}

// The browser's or the phone's Back, from the page's history handling.
EMSCRIPTEN_KEEPALIVE void engine_web_back() {
    if (gApp) gApp->backKey();
}

// Another tab of the game takes the save over (see WebApp::handOver); the
// page releases the save's lock once the storage is settled.
EMSCRIPTEN_KEEPALIVE void engine_web_hand_over() {
    if (gApp) gApp->handOver();
}

// The output of a script run; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* engine_web_script(const char* text) {
    if (!gApp) return copyOut("the game has not started yet\n");
    return copyOut(gApp->runScript(text ? text : ""));
}

// The recent frames' main-thread milliseconds, comma-separated; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* engine_web_frame_times() {
    std::string text;
    if (gApp) {
        for (double ms : gApp->frameTimes()) {
            if (!text.empty()) text += ',';
            text += std::to_string(ms);
        }
    }
    return copyOut(text);
}

// Where the centre of the node at a script PATH is on the page, in CSS pixels
// from the canvas's top-left corner, as "X Y"; or "error: ..." for a bad path.
// The caller frees it.
EMSCRIPTEN_KEEPALIVE char* engine_web_node_point(const char* path) {
    return copyOut(gApp ? gApp->nodePoint(path ? path : "") : "error: the game has not started yet");
}

// 1 when every change to the save folder has reached the browser's storage
// (or the storage is unusable and nothing will); else the write-back of the
// changes is under way.
EMSCRIPTEN_KEEPALIVE int engine_web_storage_settle() {
    return engine::WebStorage::getInstance().settle() ? 1 : 0;
}

// The running game's save as a portable text: "ok\n" and the text, or
// "failed\n" and the line that says why. The caller frees it.
EMSCRIPTEN_KEEPALIVE char* engine_web_save_export() {
    if (!gApp) return copyOut("failed\nthe game has not started yet");
    std::string error;
    const std::string text = gApp->exportSave(&error);
    return copyOut(text.empty() ? "failed\n" + error : "ok\n" + text);
}

// Checks (`load` 0) or loads (1) the portable save in the file `path`: "ok",
// when the save was written (seconds since 1970 UTC), the line and, after a
// load, the file that keeps the replaced save, one a line; or "refused KIND"
// (see refusalName) or "failed", then the line that says why nothing changed.
// The caller frees it.
EMSCRIPTEN_KEEPALIVE char* engine_web_save_import(const char* path, int load) {
    if (!gApp) return copyOut("failed\nthe game has not started yet");
    const std::string file = path ? path : "";
    const engine::GameHooks::SaveImport result = load ? gApp->importSave(file) : gApp->checkSave(file);
    if (result.loaded) {
        return copyOut("ok\n" + std::to_string(result.writtenAt) + "\n" + result.line + "\n" +
                       result.keptFile);
    }
    if (result.refusal) return copyOut("refused " + refusalName(*result.refusal) + "\n" + result.line);
    return copyOut("failed\n" + result.line);
}

// After a load whose save is in the browser's storage: 1 when the game runs
// again on it.
EMSCRIPTEN_KEEPALIVE int engine_web_restart() {
    return gApp && gApp->restartGame() ? 1 : 0;
}

}  // extern "C"

namespace engine {

std::string WebApp::exportSave(std::string* error) {
    std::string text;
    if (!running_ || !hooks_.exportSave(options_.saveDir, &text, error)) {
        if (!running_) *error = "the game is not running";
        return {};
    }
    return text;
}

namespace {

// The text of a file the page put in the page's own file system, or why it
// cannot be read; over the portable save's limit it reads as larger.
bool readIncoming(const std::string& path, std::string* text, GameHooks::SaveImport* result) {
    std::string error;
    if (StoreFiles::readAtMost(path, PortableSave::kMaxBytes, text, &error)) return true;
    result->line = path + ": " + error;
    return false;
}

}  // namespace

GameHooks::SaveImport WebApp::checkSave(const std::string& path) {
    GameHooks::SaveImport result;
    std::string text;
    if (!readIncoming(path, &text, &result)) return result;
    return hooks_.checkSave(text);
}

GameHooks::SaveImport WebApp::importSave(const std::string& path) {
    GameHooks::SaveImport result;
    if (!running_) {
        result.line = "the game is not running";
        return result;
    }
    std::string text;
    if (!readIncoming(path, &text, &result)) return result;
    result = hooks_.importSave(options_.saveDir, text);
    // The old game must not write its values over the loaded ones: no frame
    // and no trip to the background until it starts again.
    if (result.loaded) {
        running_ = false;
        loading_ = true;
        WebStorage::getInstance().syncNow();
    }
    return result;
}

bool WebApp::restartGame() {
    if (running_ || !launched_ || launching_ || handedOver_) return running_;
    loading_ = false;
    held_ = false;
    if (!hooks_.restart() || !hooks_.failure().empty()) {
        const std::string failure = hooks_.failure();
        fail(failure.empty() ? options_.name + ": the game could not start again" : failure);
        return false;
    }
    window_->step(0);
    running_ = true;
    lastFrame_ = emscripten_get_now();
    return true;
}

WebApp* WebApp::instance() {
    return gApp;
}

WebApp::WebApp(GameHooks& hooks, Options options) : hooks_(hooks), options_(std::move(options)) {}

void WebApp::start(GameHooks& hooks, const Options& options) {
    if (gApp) return;
    gApp = new WebApp(hooks, options);
    Log::setLevel(LogLevel::Warning);
    srand48(static_cast<long>(std::random_device{}()));
    WallClock::getInstance().useSystemClock();
    FileUtils::getInstance().setSearchPaths({options.assetsDir});
    // The save is read in from IndexedDB while the canvas and the sound are
    // set up; the game launches once both are done.
    WebStorage::getInstance().open(
        options.saveDir,
        [] {
            gApp->saveReadIn_ = true;
            gApp->launchWhenReady();
        },
        [](const std::string&) {
            if (!gApp->options_.storageUnusableNotice.empty())
                engine_page_event("notice", gApp->options_.storageUnusableNotice.c_str());
        });
    if (!gApp->openFrontend()) return;
    gApp->launchWhenReady();
}

void WebApp::fail(const std::string& line) {
    Log::error("%s", line.c_str());
    engine_page_event("failed", line.c_str());
}

bool WebApp::openFrontend() {
    fonts_ = std::make_shared<SdlFontCache>();
    TextMeasurer::setInstance(std::make_unique<SdlTextMeasurer>(fonts_));
    TextureInfo::setInstance(std::make_unique<SdlTextureInfo>());

    std::string error;
    window_ = WebWindow::create(fonts_, &error);
    if (!window_) {
        fail(options_.name + ": " + error);
        return false;
    }
    engine_page_event("renderer", window_->rendererName().c_str());
    // Opening the sound device costs the start many milliseconds (a browser's
    // AudioContext), and its sound could not start before the player touches
    // the page anyway: it opens then (see openSound).
    std::unique_ptr<SdlAudioEngine> speaker = SdlAudioEngine::createUnopened();
    // The sounds are decoded one a frame once the game shows, not before its first frame.
    speaker->preloadLater(true);
    speaker_ = speaker.get();
    // The music and the pictures the first screen does not show come after the first frame.
    char* names = engine_later_names();
    std::istringstream lines(names);
    std::free(names);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        int width = 0, height = 0;
        if (!std::getline(fields, name, '\t') || name.empty()) continue;
        fields >> width >> height;
        laterAssets_.push_back(name);
        ExpectedFiles::getInstance().expect(
            name, width > 0 && height > 0
                      ? std::optional<Size>(Size(static_cast<float>(width), static_cast<float>(height)))
                      : std::nullopt);
        if (speaker_ && width == 0) speaker_->expect(name);
    }
    auto recorder = std::make_unique<RecordingAudioEngine>(std::move(speaker));
    recording_ = recorder.get();
    AudioEngine::setInstance(std::move(recorder));
    engine_sound_on_first_input();
    return true;
}

void WebApp::openSound() {
    if (!speaker_ || speaker_->isOpen() || soundTried_) return;
    soundTried_ = true;
    std::string why;
    if (!speaker_->open(&why)) Log::warning("audio: no sound device (%s); playing silently", why.c_str());
    // Waiting sounds are decoded from the next frame on, a still picture included.
    wake_ = true;
}

void WebApp::launchWhenReady() {
    if (!window_ || !saveReadIn_ || launched_ || handedOver_) return;
    launched_ = true;
    launching_ = true;
    // The launch's steps run one an animation frame (see launchStep).
    emscripten_set_main_loop_arg(&WebApp::frameThunk, this, 0, 0);
    launchStep();
}

void WebApp::launchStep() {
    const GameHooks::LaunchStep result =
        hooks_.launchStep(launchSteps_++, options_.saveDir, options_.assetsDir);
    if (result == GameHooks::LaunchStep::Failed || !hooks_.failure().empty()) {
        launching_ = false;
        emscripten_cancel_main_loop();
        const std::string failure = hooks_.failure();
        fail(failure.empty() ? options_.name + ": the game could not start" : failure);
        return;
    }
    if (result == GameHooks::LaunchStep::More) return;
    launching_ = false;
    window_->step(0);
    running_ = true;
    held_ = !WebStorage::getInstance().settle();
    heldSince_ = emscripten_get_now();
    // The first frame is drawn on the next animation frame, once its pictures are loaded.
    if (!held_) mustWait();
    engine_page_listen();
    lastFrame_ = emscripten_get_now();
}

void WebApp::frameThunk(void* app) {
    static_cast<WebApp*>(app)->frame();
}

bool WebApp::mustWait() {
    const std::set<std::string> late = LateImageProbe::scan(*Director::getInstance());
    if (late.empty()) return false;
    // The player's touches would land on a screen they cannot see.
    if (!waiting_) Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    waiting_ = true;
    if (late != waitingFor_) {
        waitingFor_ = late;
        std::string list;
        for (const std::string& name : late) list += (list.empty() ? "" : "\n") + name;
        fetchLater();
        engine_page_event("waiting", list.c_str());
    }
    return true;
}

void WebApp::fetchLater() {
    if (laterFetched_ || laterAssets_.empty()) return;
    laterFetched_ = true;
    engine_page_event("fetchLater", options_.assetsDir.c_str());
}

bool WebApp::loadFirstPictures() {
    if (firstFrameShown_) return false;
    const double start = emscripten_get_now();
    bool loaded = false;
    while (window_->loadNextPicture()) {
        loaded = true;
        if (emscripten_get_now() - start >= kPictureLoadingMs) break;
    }
    if (loaded) {
        // The frame is drawn on a later animation frame that has nothing left to load.
        loadingPictures_ = true;
        return true;
    }
    if (loadingPictures_) {
        // The time spent loading them is not game time: the game shows from
        // its first frame on as it would have without the wait.
        loadingPictures_ = false;
        lastFrame_ = emscripten_get_now();
    }
    return false;
}

void WebApp::frame() {
    if (launching_) {
        launchStep();
        return;
    }
    if (!running_) return;
    // The first frame's pictures are loaded a few an animation frame before it
    // is drawn, also those that arrive while it waits for them (the game
    // stands still meanwhile, its input waits).
    if (loadFirstPictures()) return;
    WebStorage& storage = WebStorage::getInstance();
    if (waiting_) {
        // The stepped frame shows pictures still on their way: the game stands
        // still, the last frame stays on the canvas and the page says it is
        // waiting, until they are here.
        window_->dropInput();
        if (mustWait()) return;
        waiting_ = false;
        waitingFor_.clear();
        engine_page_event("waited", "");
        if (!held_) {
            const double start = emscripten_get_now();
            window_->draw();
            frameShown(emscripten_get_now() - start);
            lastFrame_ = emscripten_get_now();
            return;
        }
    }
    if (held_) {
        // The stepped frame stays off the screen until its save is stored,
        // unless the browser's storage stalls: a frozen game is worse.
        if (!storage.idle()) {
            if (emscripten_get_now() - heldSince_ < kLongestHoldMs) return;
            // Frames are shown as they come until the storage is idle again.
            if (!stalled_) {
                Log::warning(
                    "web: the browser's storage took over %.0f ms to save; the game goes on meanwhile",
                    kLongestHoldMs);
            }
            stalled_ = true;
        }
        held_ = false;
        if (mustWait()) return;
        const double start = emscripten_get_now();
        window_->draw();
        frameShown(heldStepMs_ + emscripten_get_now() - start);
        return;
    }
    const double start = emscripten_get_now();
    if (stillNow(start)) return;
    const float dt = static_cast<float>(std::min(kLongestFrame, (start - lastFrame_) / 1000.0));
    lastFrame_ = start;
    if (firstFrameShown_ && speaker_) {
        speaker_->preloadNext();
        // Music the game wants that is still on its way is the next download.
        if (speaker_->awaitedMusic() != hurriedMusic_) {
            hurriedMusic_ = speaker_->awaitedMusic();
            if (!hurriedMusic_.empty()) engine_page_event("hurry", hurriedMusic_.c_str());
        }
    }
    hooks_.perFrame();
    if (window_->advancesWallClock()) WallClock::getInstance().advance(dt);
    window_->step(dt);
    if (const std::string failure = hooks_.failure(); !failure.empty()) {
        running_ = false;
        emscripten_cancel_main_loop();
        fail(failure);
        return;
    }
    // What the player sees of a frame that saved something shows once the
    // browser's storage holds it: a killed browser never takes back a move
    // that was on the screen.
    const bool stored = storage.settle();
    if (stored) stalled_ = false;
    if (!stored && !stalled_) {
        held_ = true;
        heldSince_ = emscripten_get_now();
        heldStepMs_ = heldSince_ - start;
        return;
    }
    if (mustWait()) return;
    window_->draw();
    frameShown(emscripten_get_now() - start);
    standStillIfNothingChanges();
}

bool WebApp::stillNow(double now) {
    if (stillUntil_ == 0) return false;
    if (lastFrame_ == stillFrom_ && !wake_ && now < stillUntil_ &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    endStillness();
    return false;
}

void WebApp::endStillness() {
    if (stillUntil_ != 0 && lastFrame_ == stillFrom_) {
        // The time stood still is game time like any other: stepped before
        // what ended it is taken in, it brings the timers that came due to
        // their call-backs as frame after frame would have.
        const double now = emscripten_get_now();
        const auto still = static_cast<float>((now - lastFrame_) / 1000.0);
        if (window_->advancesWallClock()) WallClock::getInstance().advance(still);
        Director::getInstance()->step(still);
        lastFrame_ = now;
    }
    stillUntil_ = 0;
    wake_ = false;
}

void WebApp::standStillIfNothingChanges() {
    // Input may have asked for things that answer on the next frame
    // (deferred host call-backs); waiting sounds are decoded a frame at a time.
    if (window_->drewChange() || window_->tookInput() || (speaker_ && speaker_->hasWaitingEffects())) return;
    Director* director = Director::getInstance();
    const double next = director->timeUntilNextChange();
    if (!(next > director->getAnimationInterval())) return;
    stillFrom_ = lastFrame_;
    stillUntil_ = lastFrame_ + std::min(next, kLongestStillSeconds) * 1000.0;
}

void WebApp::frameShown(double mainThreadMs) {
    if (frameTimes_.size() == kFrameTimesKept) frameTimes_.erase(frameTimes_.begin());
    frameTimes_.push_back(mainThreadMs);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        engine_page_event("firstFrame", "");
        fetchLater();
    }
}

void WebApp::assetArrived(const std::string& name) {
    if (speaker_) speaker_->arrived(name);
    if (!ExpectedFiles::getInstance().isOnItsWay(name)) return;
    // A frame drawn while it was away (a script's) lacks it and is drawn
    // again whole; the other files change nothing on the screen, and a full
    // redraw for each of the many that come after the first frame would cost
    // a whole frame's drawing and read-back each.
    if (ExpectedFiles::getInstance().arrived(name) && window_) window_->invalidate();
    wake_ = true;
}

void WebApp::setHidden(bool hidden) {
    if (!running_) {
        // A loaded save on its way to IndexedDB outlives a page left meanwhile.
        if (hidden && loading_) WebStorage::getInstance().journalIfUnsaved();
        return;
    }
    if (hidden == hidden_) {
        // The page is left after it was hidden: whatever is still on its way
        // to IndexedDB is journalled again.
        if (hidden) WebStorage::getInstance().journalIfUnsaved();
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        endStillness();
        Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
        hooks_.background();
        // The browser may end a hidden page without another word, before
        // the write-back has ended: the journal holds it meanwhile.
        WebStorage::getInstance().syncNow();
        WebStorage::getInstance().journalIfUnsaved();
        // A hidden page gets no animation frames; the host still shows the
        // reminders that fall due meanwhile.
        hiddenTimer_ = emscripten_set_interval(&WebApp::hiddenTick, kHiddenTickMs, this);
    } else {
        emscripten_clear_interval(hiddenTimer_);
        hiddenTimer_ = 0;
        hooks_.foreground();
        WebStorage::getInstance().syncIfChanged();
        // The time spent hidden is not one long frame.
        lastFrame_ = emscripten_get_now();
    }
}

void WebApp::hiddenTick(void* app) {
    WebApp* self = static_cast<WebApp*>(app);
    if (!self->running_ || !self->hidden_) return;
    self->hooks_.perFrame();
    if (WebStorage::getInstance().syncIfChanged()) WebStorage::getInstance().journalIfUnsaved();
}

void WebApp::backKey() {
    if (!running_ || hidden_) return;
    Director::getInstance()->dispatchBackKey();
}

void WebApp::handOver() {
    if (handedOver_) return;
    handedOver_ = true;
    WebStorage& storage = WebStorage::getInstance();
    if (launching_) {
        // The rest of the launch never runs.
        launching_ = false;
        emscripten_cancel_main_loop();
    }
    if (running_) {
        if (!hidden_) {
            Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
            hooks_.background();
        }
        running_ = false;
        emscripten_cancel_main_loop();
        if (hiddenTimer_) emscripten_clear_interval(hiddenTimer_);
        hiddenTimer_ = 0;
    }
    // Before the launch nothing was changed (the read-in may still be going on).
    if (launched_) {
        storage.syncNow();
        storage.journalIfUnsaved();
    }
    storage.close();
}

std::string WebApp::nodePoint(const std::string& text) const {
    std::string error;
    const std::optional<NodePath> path = NodePath::parse(text, &error);
    if (!path) return "error: " + error;
    Director* director = Director::getInstance();
    Node* node = path->resolve(director->getRunningScene(), &error);
    if (!node) return "error: " + error;
    const Size& size = node->getContentSize();
    const Vec2 frame =
        director->convertToFrame(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    return std::to_string(frame.x) + " " + std::to_string(frame.y);
}

std::string WebApp::runScript(const std::string& text) {
    std::ostringstream out, err;
    std::string error;
    auto commands = ScriptParser::parse(text, &error);
    if (!commands) return error + "\n";
    if (!running_) return options_.name + ": the game is not running\n";
    endStillness();
    WebScriptFrontend frontend(*window_, out);
    RecordingAudioEngine* recording = recording_;
    ScriptRunner runner(
        hooks_, frontend, [recording] { return recording->takeCalls(); }, out, err);
    runner.run(*commands);
    WebStorage::getInstance().syncIfChanged();
    lastFrame_ = emscripten_get_now();
    return out.str() + err.str();
}

}  // namespace engine
