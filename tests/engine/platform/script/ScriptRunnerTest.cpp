/*
 * Runs small scripts through ScriptParser and ScriptRunner and checks what reaches the game, the
 * front end and the two output streams. The fakes record what the runner asks of them: frames and
 * screenshots in FakeFrontend, lifecycle calls and store changes in FakeHooks, touches in
 * TouchRecorder. The fixture's run() ties them together and returns the runner's exit status.
 * Director and WallClock are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/base/RefPtr.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Frontend.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/script/ScriptParser.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Steps the director and keeps what it was asked for.
class FakeFrontend : public Frontend {
  public:
    // The frame is recorded and stepped before the answer is worked out, so the frame that closes
    // the window still counts. With closeAfter at 3, the third call returns false and frames holds
    // three entries.
    bool frame(float dt) override {
        frames.push_back(dt);
        Director::getInstance()->step(dt);
        return frames.size() < closeAfter;
    }
    // frame() does not touch WallClock itself, yet the wait test expects the clock to move on by
    // the time waited.
    bool advancesWallClock() const override { return true; }
    bool screenshot(const std::string& path, std::string*) override {
        shots.push_back(path);
        return true;
    }
    // Summed in double so that adding dozens of float steps does not pile up rounding of its own.
    double total() const {
        double sum = 0;
        for (float dt : frames) sum += dt;
        return sum;
    }

    std::vector<float> frames;
    std::vector<std::string> shots;
    // The largest std::size_t, so the window stays open unless a test lowers it.
    std::size_t closeAfter = static_cast<std::size_t>(-1);
};

// A game with two keys, one int and one string, that logs its lifecycle.
class FakeHooks : public GameHooks {
  public:
    bool launch(const std::string&, const std::string&) override {
        calls.push_back("launch");
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    // The wall clock time goes into the entry, so a test can see whether the clock jumped before
    // or after the call.
    void background() override {
        calls.push_back("background@" + WallClock::getInstance().formatLocal(WallClock::getInstance().now()));
    }
    void foreground() override {
        calls.push_back("foreground@" + WallClock::getInstance().formatLocal(WallClock::getInstance().now()));
    }
    // Goes through launch() after the purge, so one restart leaves two entries, "restart" and
    // "launch", and scene points to the new scene.
    bool restart() override {
        calls.push_back("restart");
        Director::purge();
        return launch({}, {});
    }
    // An empty key lists the whole store, in the map's sorted order: Currency before Name. A key
    // the store lacks fails before a line is added.
    bool storeLines(const std::string& key, std::vector<std::string>* lines, std::string* error) override {
        if (!key.empty() && !store.contains(key)) {
            *error = "unknown key \"" + key + "\"";
            return false;
        }
        for (const auto& [k, v] : store) {
            if (key.empty() || k == key) lines->push_back(k + "=" + v);
        }
        return true;
    }
    // Both checks come before the write, so a refused value leaves the old one in place.
    bool setStoreValue(const std::string& key, const std::string& value, std::string* error) override {
        if (!store.contains(key)) {
            *error = "unknown key \"" + key + "\"";
            return false;
        }
        if (key == "Currency" && value.find_first_not_of("0123456789") != std::string::npos) {
            *error = "Currency takes a whole number, not \"" + value + "\"";
            return false;
        }
        store[key] = value;
        return true;
    }
    // Hands the lines over and leaves the list empty, so a second "host" in the same script prints
    // nothing.
    std::vector<std::string> takeHostLines() override { return std::exchange(host, {}); }
    void perFrame() override { ++perFrames; }
    std::string failure() const override { return failing; }

    // A borrowed pointer. A purge can free the scene, so a test that needs the old one after a
    // restart must hold its own RefPtr.
    Scene* scene = nullptr;
    std::vector<std::string> calls;
    std::map<std::string, std::string> store{{"Currency", "500"}, {"Name", "pochi"}};
    std::vector<std::string> host;
    std::string failing;
    int perFrames = 0;
};

// Keeps where each touch began and ended.
class TouchRecorder : public TouchDelegate {
  public:
    // Returning true claims the touch, which is what lets the moved and ended calls follow.
    bool ccTouchBegan(Touch* touch, Event*) override {
        events.push_back("began " + point(touch->getLocation()));
        return true;
    }
    void ccTouchMoved(Touch* touch, Event*) override {
        events.push_back("moved " + point(touch->getLocation()));
    }
    void ccTouchEnded(Touch* touch, Event*) override {
        events.push_back("ended " + point(touch->getLocation()));
    }
    static std::string point(const Vec2& p) {
        std::ostringstream out;
        out << p.x << "," << p.y;
        return out.str();
    }
    std::vector<std::string> events;
};

class ScriptRunnerTest : public ::testing::Test {
  protected:
    // The purge comes first so that launch starts on a fresh director, and the fixed time makes
    // clock results exact. The step goes straight to the director, not through the front end, so
    // frontend.frames is still empty when a test begins.
    void SetUp() override {
        Director::purge();
        WallClock::getInstance().set(1700000000);
        hooks.launch({}, {});
        Director::getInstance()->step(0);
    }
    // The clock outlives the fixture, so it is put back on system time for whatever runs next.
    void TearDown() override {
        Director::purge();
        WallClock::getInstance().useSystemClock();
    }

    // A new runner is made for each call, but hooks, front end and streams belong to the fixture.
    // Output and frames of several calls in one test therefore add up unless the test clears them.
    int run(const std::string& source) {
        std::string error;
        auto commands = ScriptParser::parse(source, &error);
        EXPECT_TRUE(commands.has_value()) << error;
        ScriptRunner runner(
            hooks, frontend, [this] { return std::exchange(audio, {}); }, out, err);
        return runner.run(commands.value_or(std::vector<ScriptCommand>{}));
    }

    FakeHooks hooks;
    FakeFrontend frontend;
    std::vector<std::string> audio;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScriptRunnerTest, WaitRunsFramesAtTheIntervalAndMovesTheWallClock) {
    ASSERT_EQ(run("wait 1\nwait 0.025\nwait 0\n"), 0) << err.str();
    // 60 whole frames, then one whole and one partial frame for 0.025 s.
    ASSERT_EQ(frontend.frames.size(), 62u);
    EXPECT_FLOAT_EQ(frontend.frames[0], 1.0f / 60);
    EXPECT_NEAR(frontend.frames.back(), 0.025 - 1.0 / 60, 1e-6);
    EXPECT_NEAR(frontend.total(), 1.025, 1e-5);
    EXPECT_EQ(hooks.perFrames, 62);
    // now() gives whole seconds, so the 0.025 s left over shows only in nowSeconds().
    EXPECT_EQ(WallClock::getInstance().now(), 1700000001);
    EXPECT_NEAR(WallClock::getInstance().nowSeconds(), 1700000001.025, 1e-4);
}

TEST_F(ScriptRunnerTest, ClockAndAwayMoveTheWallClockWithoutFrames) {
    // From 1700000000, +100 and -40 give 1700000060, where the game goes to the background. The
    // 3600 s away bring it to 1700003660 before it returns. Both times are formatted by
    // formatLocal, so the expected text fits whatever time zone the machine has.
    ASSERT_EQ(run("clock +100\nclock -40\naway 3600\nclock set \"2024-01-02 03:04:05\"\n"), 0) << err.str();
    EXPECT_TRUE(frontend.frames.empty());
    const std::string before = WallClock::getInstance().formatLocal(1700000060);
    const std::string after = WallClock::getInstance().formatLocal(1700003660);
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"launch", "background@" + before, "foreground@" + after}));
    EXPECT_EQ(WallClock::getInstance().formatLocal(WallClock::getInstance().now()), "2024-01-02 03:04:05");
}

TEST_F(ScriptRunnerTest, TapPressAndSwipeTouchInDesignCoordinates) {
    TouchRecorder recorder;
    // The dispatcher is given a pointer to an object on this stack, so the recorder is taken out
    // again at the end of the test.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
    Layer* layer = Layer::create();
    layer->setContentSize(Size(100, 50));
    layer->setPosition(200, 300);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setPosition(10, 20);
    layer->addChild(child, 0, 7);
    hooks.scene->addChild(layer, 0, 255);

    // A press lands on the middle of the node: 200 + 10 + 20/2 = 220 and 300 + 20 + 10/2 = 325.
    // Tag 7 and index #0 name the same child. The swipe's 0.05 s make three frames, so each move
    // covers a third of the way, 10 by 20.
    ASSERT_EQ(run("tap 12.5 40\npress 255/7\npress 255/#0\nswipe 0 0 30 60 0.05\n"), 0) << err.str();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"began 12.5,40", "ended 12.5,40", "began 220,325", "ended 220,325",
                                        "began 220,325", "ended 220,325", "began 0,0", "moved 10,20",
                                        "moved 20,40", "moved 30,60", "ended 30,60"}));
    // One frame after each tap, three for the swipe's 0.05 s and one after it.
    EXPECT_EQ(frontend.frames.size(), 7u);
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&recorder);
}

TEST_F(ScriptRunnerTest, TreePrintsTheSceneTwoSpacesPerLevel) {
    Node* layer = Node::create();
    Node* leaf = Node::create();
    layer->addChild(leaf, 2, 5);
    hooks.scene->addChild(layer, 0, 255);
    hooks.scene->addChild(Node::create(), 1);

    // The first command prints four nodes and the second two. Indentation starts from the node
    // that was asked for, so the same layer is indented in the first listing and flush left in the
    // second. A node added without a tag shows as -1.
    ASSERT_EQ(run("tree\ntree 255\n"), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << out.str();
    EXPECT_EQ(lines[0], hooks.scene->describe());
    EXPECT_EQ(lines[1], "  " + layer->describe());
    EXPECT_EQ(lines[2], "    " + leaf->describe());
    EXPECT_TRUE(lines[3].starts_with("  -1 Node "));
    EXPECT_EQ(lines[4], layer->describe());
    EXPECT_EQ(lines[5], "  " + leaf->describe());
    EXPECT_TRUE(lines[5].starts_with("  5 Node pos=(0,0) size=(0,0) z=2 visible=1 opacity=255"));
}

TEST_F(ScriptRunnerTest, StoreSetHostAudioAndEchoPrintTheirLines) {
    hooks.host = {"sendAppView \"ゲーム画面\""};
    audio = {"playEffect sound.mp3 loop=0"};
    // "set" prints nothing itself, its effect shows in the "store" lines. The second "host" finds
    // the list already taken and adds no line.
    ASSERT_EQ(run("set Currency 900\nstore\nstore Name\nhost\nhost\naudio\necho done\n"), 0) << err.str();
    EXPECT_EQ(out.str(),
              "Currency=900\nName=pochi\nName=pochi\nsendAppView \"ゲーム画面\"\nplayEffect sound.mp3 "
              "loop=0\ndone\n");
}

TEST_F(ScriptRunnerTest, RunTimeErrorsStopTheRunWithTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"echo a\npress 3\necho b\n", "script:2: no node at 3: the scene has no child with tag 3\n"},
        {"echo a\ntree #4\necho b\n",
         "script:2: no node at #4: the scene has no child #4 (it has 0 children)\n"},
        {"echo a\nset Colour 1\necho b\n", "script:2: unknown key \"Colour\"\n"},
        {"echo a\nset Currency many\necho b\n", "script:2: Currency takes a whole number, not \"many\"\n"},
        {"echo a\nstore Colour\necho b\n", "script:2: unknown key \"Colour\"\n"},
    };
    for (const Case& c : cases) {
        // The streams belong to the fixture and would otherwise still hold the output of the case
        // before.
        out.str("");
        err.str("");
        EXPECT_EQ(run(c.script), ScriptRunner::kExitScriptError) << c.script;
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(out.str(), "a\n") << "nothing after the bad line runs";
    }
    EXPECT_EQ(hooks.store.at("Currency"), "500");
}

TEST_F(ScriptRunnerTest, AGameFailureEndsTheRunWithStatusOne) {
    // The failure is there before the run starts, yet the first echo is printed and the second is
    // not: the runner notices it once a command has been carried out.
    hooks.failing = "wanko: image \"bg.png\": no such file";
    EXPECT_EQ(run("echo a\necho b\n"), ScriptRunner::kExitGameFailure);
    EXPECT_EQ(out.str(), "a\n");
    EXPECT_EQ(err.str(), "wanko: image \"bg.png\": no such file\n");
}

TEST_F(ScriptRunnerTest, QuitAndAClosedWindowEndTheRun) {
    EXPECT_EQ(run("echo a\nquit\necho b\n"), 0);
    EXPECT_EQ(out.str(), "a\n");
    // Ten seconds would be 600 frames. The third frame reports the window closed, which ends the
    // run with status 0, like quit, and skips the rest of the script. The "a" still in the output
    // comes from the first run.
    frontend.closeAfter = 3;
    EXPECT_EQ(run("wait 10\necho c\n"), 0);
    EXPECT_EQ(frontend.frames.size(), 3u);
    EXPECT_EQ(out.str(), "a\n");
}

TEST_F(ScriptRunnerTest, RestartLaunchesAgainAndPutsTheSceneOnStage) {
    // Held so that the first scene outlives the restart: a freed address may come back for the new one.
    const RefPtr<Scene> before(hooks.scene);
    ASSERT_EQ(run("restart\nscreenshot shot.png\n"), 0) << err.str();
    // The first "launch" is the one from SetUp.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"launch", "restart", "launch"}));
    EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), hooks.scene);
    EXPECT_NE(hooks.scene, before.get());
    EXPECT_FALSE(before->isRunning()) << "the first scene left the stage";
    EXPECT_EQ(frontend.shots, (std::vector<std::string>{"shot.png"}));
}

}  // namespace
}  // namespace engine
