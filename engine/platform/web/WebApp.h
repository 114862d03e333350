#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/GameHooks.h"

namespace engine {

class RecordingAudioEngine;
class SdlAudioEngine;
class SdlFontCache;
class WebWindow;

// The game in a web page: sets up the clock, text, images and audio, reads
// the save folder in from the browser's storage, launches the game through
// its hooks and lets the browser run one frame per animation frame. The
// page's visibility (visibilitychange, pagehide, pageshow) sends the game to
// the background and back. The page reaches it through a few exported
// functions (engine_web_*): the script hook, frame timings, node positions and
// the save's state; it hands the page its events through Module.pageEvents.
class WebApp {
  public:
    struct Options {
        // The program's name (AppInfo::name), the first word of its messages.
        std::string name = "app";
        // Where the assets were preloaded and where the save folder is mounted.
        std::string assetsDir = "/assets";
        std::string saveDir = "/save";
        // Shown once by the page when the browser keeps no save.
        std::string storageUnusableNotice;
    };

    // Starts the game; returns at once, the browser drives it from then on.
    static void start(GameHooks& hooks, const Options& options);
    // The running application, or null before start.
    static WebApp* instance();

    // Runs a script (the scripted-run language) on the live game: its output
    // lines, a PNG data URL line for each screenshot, and the error line last.
    std::string runScript(const std::string& text);
    // The centre of the node at a script PATH in the canvas's CSS pixels
    // ("X Y"), through the director's visible-area mapping; "error: ..." else.
    std::string nodePoint(const std::string& path) const;
    // The running game's save as a portable text; empty with `error` set.
    std::string exportSave(std::string* error);
    // Whether the portable save in the file `path` would load (see
    // GameHooks::checkSave).
    GameHooks::SaveImport checkSave(const std::string& path);
    // Replaces the save with the portable save in the file `path`. Once it
    // is loaded the game stops until `restartGame`, which the page calls
    // when the loaded save is in the browser's storage.
    GameHooks::SaveImport importSave(const std::string& path);
    // Starts the game again on its save; false (reported) when it cannot.
    bool restartGame();
    // The page became hidden (true) or visible again (false). Each hiding
    // event (the page hidden, then left) also has the storage journal what
    // it has not yet stored.
    void setHidden(bool hidden);
    // The player pressed the browser's or the phone's Back: the game's Back key.
    void backKey();
    // Another tab takes the save over: the game goes to the background as
    // for a hidden page (unless it is hidden already), its changes are
    // written back and journalled, and from now on it neither runs nor
    // writes. Also before the launch: then the game never starts.
    void handOver();
    // The player first touched, clicked or pressed a key: the sound device
    // opens (once; a failure leaves the game silent).
    void openSound();
    // An asset fetched after the first frame is in the assets folder, or its
    // download failed.
    void assetArrived(const std::string& name);
    // Main-thread milliseconds of the recent frames (step and draw), oldest first.
    const std::vector<double>& frameTimes() const { return frameTimes_; }

  private:
    WebApp(GameHooks& hooks, Options options);
    // Opens the canvas and the sound; false (reported) when there is no canvas.
    bool openFrontend();
    // Launches the game once the frontend is open and the save read in.
    void launchWhenReady();
    // Runs the launch's next step (GameHooks::launchStep), each in a task
    // of its own: the first at once, the others an animation frame apart.
    void launchStep();
    void frame();
    // Before a frame: whether the picture stays still (the frame does
    // nothing); otherwise steps the time it stood still.
    bool stillNow(double now);
    // After a frame that was drawn: stands still when nothing changes soon.
    void standStillIfNothingChanges();
    // Ends a stillness, stepping the time it lasted.
    void endStillness();
    // A frame is on the canvas; it took `mainThreadMs` to step and draw.
    void frameShown(double mainThreadMs);
    void fail(const std::string& line);
    // Whether the frame to show draws pictures still on their way; if so the
    // game waits for them (told to the page once) and true is returned.
    bool mustWait();
    // Before the first frame: loads some of the pictures it draws that are
    // here; true when it loaded any (the frame is not drawn yet).
    bool loadFirstPictures();
    // Lets the page fetch the assets left out of the first download (once).
    void fetchLater();
    static void frameThunk(void* app);
    // While the page is hidden, once a second: the host's pending deliveries.
    static void hiddenTick(void* app);

    GameHooks& hooks_;
    Options options_;
    std::shared_ptr<SdlFontCache> fonts_;
    std::unique_ptr<WebWindow> window_;
    RecordingAudioEngine* recording_ = nullptr;
    // The speaker inside the recorder, opened at the player's first input.
    SdlAudioEngine* speaker_ = nullptr;
    bool soundTried_ = false;
    // Assets left out of the first download, fetched after the first frame.
    std::vector<std::string> laterAssets_;
    bool laterFetched_ = false;
    // The awaited music the page was last asked to fetch first.
    std::string hurriedMusic_;
    // The game stands still until the pictures of the frame to show are here.
    bool waiting_ = false;
    std::set<std::string> waitingFor_;
    bool saveReadIn_ = false;
    bool launched_ = false;
    // The launch has begun and steps are left.
    bool launching_ = false;
    int launchSteps_ = 0;
    bool running_ = false;
    // A loaded save waits to be stored before the game starts again on it.
    bool loading_ = false;
    bool hidden_ = false;
    bool handedOver_ = false;
    long hiddenTimer_ = 0;
    bool firstFrameShown_ = false;
    // The last animation frame loaded pictures for the first frame.
    bool loadingPictures_ = false;
    // A stepped frame waits for its save before it is drawn.
    bool held_ = false;
    double heldSince_ = 0;
    double heldStepMs_ = 0;
    // The storage failed to save within the longest hold; frames are not held
    // until it is idle again.
    bool stalled_ = false;
    double lastFrame_ = 0;
    // A still picture: animation frames do nothing until `stillUntil_`
    // (emscripten_get_now) or input, unless the game was moved meanwhile
    // from outside the loop (lastFrame_ is then no longer `stillFrom_`).
    double stillFrom_ = 0;
    double stillUntil_ = 0;
    // Something arrived that the next frame must show.
    bool wake_ = false;
    std::vector<double> frameTimes_;
};

}  // namespace engine
