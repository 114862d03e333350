#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/script/ScriptCommand.h"
#include "game/app/GameApplicationHooks.h"

class DesktopHost;
class TempDirectory;

namespace engine {
class HeadlessFrontend;
class Node;
class RecordingAudioEngine;
class Scene;
class SdlFontCache;
}  // namespace engine

// The game headless, for scene tests, set up as the `wanko` runner sets it up
// for a script: a fresh save directory with its store open, the generated
// assets ($WANKO_ASSETS), the font map, text measured by SDL_ttf, the desktop
// host as the host class, the recording audio player, the wall clock stopped
// at a fixed local time, srand48 seeded, the director at 640x1136 with no
// window. Every step goes through the runner's own script commands, so a test
// moves the game exactly as `wanko --script` would.
//
//   GameHarness game;
//   game.set("Story", "false");
//   ASSERT_TRUE(game.launch()) << game.failure();
//   game.step(2.0);
//   ASSERT_TRUE(game.press("255/3/5/0")) << game.lastError();
//   EXPECT_EQ(game.hostLines(), (std::vector<std::string>{...}));
//
// One harness at a time in a process (the engine's singletons are shared).
class GameHarness {
  public:
    struct Options {
        // The local time (TZ applies) at which the clock stands at the start.
        std::string clock = "2026-12-23 10:00:00";
        long seed = 1;
        // Empty: a fresh temporary directory, removed with the harness.
        std::string saveDir;
        // False: the game runs with no host, as the no-host build does.
        bool desktopHost = true;

        // The defaults with the clock at `clock`.
        static Options at(std::string clock) {
            Options options;
            options.clock = std::move(clock);
            return options;
        }
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Empty while all is well; otherwise the line that says what failed
    // (the set-up or the game itself).
    std::string failure() const;
    // The error of the last command that failed (a missing node, a bad key).
    const std::string& lastError() const { return lastError_; }

    // The application's launch (first scene by the store's "Story") and the
    // frame that puts the scene on the stage.
    bool launch();
    // Runs `scene` (or replaces the running scene with it, no transition), for
    // a screen tested on its own, and the frame that puts it on the stage.
    void runScene(engine::Scene* scene);

    // Frames of 1/60 s for `seconds` of game time (the last one shorter).
    void step(double seconds);
    // A touch that begins and ends at design point (x, y), then one frame.
    void tap(float x, float y);
    // A tap at the world centre of the node at `path` ("255/3/5/0", "#0/2").
    bool press(const std::string& path);
    void swipe(float x1, float y1, float x2, float y2, double seconds = 0.2);
    void keyBack();
    // The node at `path` from the running scene, or null.
    engine::Node* node(const std::string& path);

    void background();
    void foreground();
    // background, the wall clock `seconds` ahead, foreground.
    void away(double seconds);
    // The wall clock moves with no frames.
    void clockShift(double seconds);
    // A cold start on the same save directory, then one frame.
    bool restart();

    // One persistent key through the store, as `set`; false for a bad key or value.
    bool set(const std::string& key, const std::string& value);
    // The stored value as `store KEY` prints it ("" for an unknown key).
    std::string store(const std::string& key);
    // The `tree` lines of the running scene or of the node at `path`.
    std::vector<std::string> tree(const std::string& path = "");
    // The host calls and the audio calls since the last take.
    std::vector<std::string> hostLines();
    std::vector<std::string> audioLines();
    // The current frame as a 640x1136 PNG.
    bool screenshot(const std::string& path);

    // Any script (docs/scripting.md), run as `wanko --script` would; its output
    // lines. A parse or run error is left in lastError().
    std::vector<std::string> run(const std::string& script);

    GameApplicationHooks& hooks() { return hooks_; }
    // The desktop host the game runs with; null before the set-up built it
    // and with no host.
    DesktopHost* host() const;
    engine::RecordingAudioEngine* audio() const { return audio_; }
    const std::string& saveDir() const { return saveDir_; }
    const std::string& assetsDir() const { return assetsDir_; }

  private:
    // Runs commands through the runner, collecting their output; a failure
    // is left in lastError().
    std::vector<std::string> execute(const std::vector<engine::ScriptCommand>& commands);
    std::vector<std::string> execute(engine::ScriptCommand command);
    bool executePath(engine::ScriptCommand::Kind kind, const std::string& path,
                     std::vector<std::string>* out);

    GameApplicationHooks hooks_;
    // The host the hooks built last (they own it).
    std::weak_ptr<DesktopHost> host_;
    std::shared_ptr<engine::SdlFontCache> fonts_;
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    // The temporary save directory, removed with the harness; none for a given one.
    std::unique_ptr<TempDirectory> ownSaveDir_;
    std::string saveDir_;
    std::string assetsDir_;
    std::string setupFailure_;
    std::string lastError_;
};
