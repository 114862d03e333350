#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GameHooks.h"
#include "game/app/GameApplication.h"
#include "game/bridge/GameHost.h"

namespace engine {
class SaveFolderLock;
}

// The game behind the `wanko` runner: launch opens the save store in the save
// directory, points the file search at the assets, loads the font map, checks
// the level tables, builds the host with the factory it was given and installs
// the host's bridge, and then runs the application's launch. Background and
// foreground are the application's hooks; `store` and `set` go through the
// store's key table, `host` through the host's recorded calls. With an empty
// factory the game runs with no host, on the bridge installed before launch
// (a Java VM's, which JNI_OnLoad installs when the VM loads the library) or,
// with none, on the bridge that finds nothing. Main thread only.
class GameApplicationHooks : public engine::GameHooks {
  public:
    // The font map the asset generator writes: font name -> file.
    static constexpr const char* kFontMapFile = "fonts.plist";

    // `hostFactory`: builds the host for the save directory at every launch;
    // empty: no host (the bridge installed before launch stays).
    explicit GameApplicationHooks(GameHostFactory hostFactory = {});
    ~GameApplicationHooks() override;

    // prepare, then start.
    bool launch(const std::string& saveDir, const std::string& assetsDir) override;
    // Three steps: the assets (prepareAssets), the save and the host
    // (openSave), the application's launch (start).
    LaunchStep launchStep(int step, const std::string& saveDir, const std::string& assetsDir) override;
    void background() override;
    void foreground() override;
    // Drops the running game with no lifecycle hook (the director's scenes,
    // timers and handlers, the sprite frames, the save store's singleton, the
    // open store file, the music and effects, the host's pending call-backs)
    // and launches again on the same directories. The window, if any, keeps
    // its frame and renderer.
    bool restart() override;
    bool storeLines(const std::string& key, std::vector<std::string>* lines, std::string* error) override;
    bool setStoreValue(const std::string& key, const std::string& value, std::string* error) override;
    // The host calls since the last take, also across a restart.
    std::vector<std::string> takeHostLines() override;
    // Delivers the host's pending call-backs (Twitter post results).
    void perFrame() override;
    // The launch's failure, else an asset found damaged while playing.
    std::string failure() const override;
    // The save through SaveTransfer: the running game's store, else the save
    // of `saveDir` opened for the moment. A running game's values stand now;
    // a stored save's at its logout time. An import keeps the replaced save
    // in "wanko-replaced-YYYYMMDD-HHMMSS.json" in the save directory.
    bool exportSave(const std::string& saveDir, std::string* text, std::string* error) override;
    SaveImport checkSave(const std::string& text) override;
    SaveImport importSave(const std::string& saveDir, const std::string& text) override;

    // Everything launch does before the application's own launch: the host
    // call-backs' receiver, assets, fonts, level tables, store and host. False with failure() set to one
    // line naming the file or directory and the cause.
    bool prepare(const std::string& saveDir, const std::string& assetsDir);
    // prepare in two parts: the host call-backs' receiver, assets, fonts and
    // level tables; then (once that succeeded) the save's lock, store and host.
    bool prepareAssets(const std::string& saveDir, const std::string& assetsDir);
    bool openSave();
    // The application's launch (the first scene); prepare must have succeeded.
    bool start();
    // Drops the running game as restart does, without launching again.
    void shutDown();

    GameApplication& application() { return application_; }
    // The host installed by prepare; null before, and with no host.
    GameHost* host() const { return host_.get(); }
    const std::string& saveDir() const { return saveDir_; }
    const std::string& assetsDir() const { return assetsDir_; }

  private:
    bool fail(const std::string& line);
    // Runs `work` on the installed store: the running game's, or the one in
    // `saveDir` opened and closed around it. False with `error` set when no
    // store could be opened (or, with `mustExist`, there is no save).
    bool withStore(const std::string& saveDir, bool mustExist, std::string* error,
                   const std::function<bool(std::time_t awaySince)>& work);
    // The asset folder against its manifest (a folder without one is not checked).
    bool checkAssets();
    bool loadFontMap();
    void uninstallHost();

    GameApplication application_;
    GameHostFactory hostFactory_;
    std::shared_ptr<GameHost> host_;
    // The bridge the host's went in front of; back when the host goes.
    std::shared_ptr<engine::StaticMethodBridge> bridgeBeforeHost_;
    // The save folder is this process's from the first launch on it to the
    // end, restarts included (the store holds the same lock while open).
    std::shared_ptr<engine::SaveFolderLock> saveLock_;
    std::vector<std::string> earlierHostLines_;
    std::string saveDir_;
    std::string assetsDir_;
    std::string failure_;
    // Between a successful start and the shut-down.
    bool running_ = false;
};
