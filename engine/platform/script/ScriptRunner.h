#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/platform/script/ScriptCommand.h"

namespace engine {

class Frontend;
class GameHooks;
class Node;

// Runs parsed script commands against the director, the game's hooks and a
// frontend, printing the output docs/scripting.md describes on `out`, one
// flushed line at a time. Errors go to `err` as one line.
class ScriptRunner {
  public:
    using LineSource = std::function<std::vector<std::string>()>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitGameFailure = 1;
    static constexpr int kExitScriptError = 2;

    // `audioLines` returns and forgets the audio calls recorded so far.
    ScriptRunner(GameHooks& hooks, Frontend& frontend, LineSource audioLines, std::ostream& out,
                 std::ostream& err);

    // Runs to the end, to `quit` or to the first error; the exit status.
    int run(const std::vector<ScriptCommand>& commands);

    // The `tree` lines of a node and its subtree, two spaces of indent per level.
    static std::vector<std::string> treeLines(const Node* node);

  private:
    enum class Outcome { Continue, Stop, Failed };

    // Runs one command through its handler below.
    Outcome execute(const ScriptCommand& command);
    Outcome runWait(const ScriptCommand& command);
    Outcome runTap(const ScriptCommand& command);
    Outcome runPress(const ScriptCommand& command);
    Outcome runSwipe(const ScriptCommand& command);
    Outcome runKeyBack(const ScriptCommand& command);
    Outcome runBackground(const ScriptCommand& command);
    Outcome runForeground(const ScriptCommand& command);
    Outcome runAway(const ScriptCommand& command);
    Outcome runClockShift(const ScriptCommand& command);
    Outcome runClockSet(const ScriptCommand& command);
    Outcome runRestart(const ScriptCommand& command);
    Outcome runScreenshot(const ScriptCommand& command);
    Outcome runTree(const ScriptCommand& command);
    Outcome runStore(const ScriptCommand& command);
    Outcome runSet(const ScriptCommand& command);
    Outcome runHost(const ScriptCommand& command);
    Outcome runAudio(const ScriptCommand& command);
    Outcome runEcho(const ScriptCommand& command);
    Outcome runQuit(const ScriptCommand& command);
    // Steps `seconds` of game time in frames at the animation interval, the last
    // one shorter; false when the window was closed.
    bool advance(double seconds);
    bool frame(float dt);
    bool tap(const Vec2& point);
    bool swipe(const Vec2& from, const Vec2& to, double seconds);
    void print(const std::string& line);
    Outcome scriptError(const ScriptCommand& command, const std::string& message);
    Outcome checkGame();
    // Reports the game's failure (or `fallback` when it gave none) and ends with status 1.
    Outcome gameFailed(const std::string& fallback);

    GameHooks& hooks_;
    Frontend& frontend_;
    LineSource audioLines_;
    std::ostream& out_;
    std::ostream& err_;
    bool closed_ = false;
    int status_ = kExitOk;
};

}  // namespace engine
