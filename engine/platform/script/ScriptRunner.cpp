/*
 * Plays parsed script commands against the running game, in order. run() hands each one to
 * execute(), which picks a handler by kind; handlers act through the game hooks, the touch
 * dispatcher and the wall clock, and share frame() to run frames. A script error, a game failure,
 * quit or a closed window ends the run, and the first two set the exit status. Results and errors
 * go to separate streams, flushed as they are written.
 */
#include "engine/platform/script/ScriptRunner.h"

#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Frontend.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/script/ScriptParser.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Scripts have one finger.
constexpr int kScriptTouchId = 1;
// Frames of the animation interval added up fall a hair short of whole seconds.
constexpr double kFrameSlack = 1e-9;

// Lists a node before its children, two spaces deeper per level, so a grandchild of the first node
// is indented by four.
void addTree(const Node* node, int depth, std::vector<std::string>* lines) {
    lines->push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + node->describe());
    for (const Node* child : node->getChildren()) addTree(child, depth + 1, lines);
}

}  // namespace

ScriptRunner::ScriptRunner(GameHooks& hooks, Frontend& frontend, LineSource audioLines, std::ostream& out,
                           std::ostream& err)
    : hooks_(hooks), frontend_(frontend), audioLines_(std::move(audioLines)), out_(out), err_(err) {}

std::vector<std::string> ScriptRunner::treeLines(const Node* node) {
    std::vector<std::string> lines;
    if (node) addTree(node, 0, &lines);
    return lines;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        Outcome outcome = execute(command);
        if (outcome == Outcome::Continue) outcome = checkGame();
        // Handlers drop the results of advance(), tap() and swipe() and still return Continue, so
        // a closed window is noticed here. The game check comes first, so a failure in the closing
        // frame is still reported.
        if (outcome != Outcome::Continue || closed_) break;
    }
    return status_;
}

void ScriptRunner::print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

ScriptRunner::Outcome ScriptRunner::scriptError(const ScriptCommand& command, const std::string& message) {
    err_ << ScriptParser::formatError(command.line, message) << '\n';
    err_.flush();
    status_ = kExitScriptError;
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::checkGame() {
    return hooks_.failure().empty() ? Outcome::Continue : gameFailed({});
}

// The text from the hooks wins over `fallback`, which serves a failure that left none. checkGame()
// can pass an empty one because it has already seen a text.
ScriptRunner::Outcome ScriptRunner::gameFailed(const std::string& fallback) {
    const std::string failure = hooks_.failure();
    err_ << Log::line(failure.empty() ? fallback : failure) << '\n';
    err_.flush();
    status_ = kExitGameFailure;
    return Outcome::Failed;
}

bool ScriptRunner::frame(float dt) {
    if (closed_) return false;
    hooks_.perFrame();
    // The clock moves before the frontend steps, so game code run by that step reads the new time.
    // Frontends that answer false leave the clock alone here.
    if (frontend_.advancesWallClock()) WallClock::getInstance().advance(dt);
    if (!frontend_.frame(dt)) closed_ = true;
    return !closed_;
}

bool ScriptRunner::advance(double seconds) {
    const double interval = Director::getInstance()->getAnimationInterval();
    // Without the slack a quotient of 2.9999999999 would floor to 2, and the third frame would run
    // slightly short.
    const auto whole = static_cast<long long>(std::floor(seconds / interval + kFrameSlack));
    for (long long i = 0; i < whole; ++i) {
        if (!frame(static_cast<float>(interval))) return false;
    }
    const double rest = seconds - static_cast<double>(whole) * interval;
    // The slack can leave the rest a hair below zero; that, like zero seconds, runs no further
    // frame and counts as success.
    return rest <= kFrameSlack || frame(static_cast<float>(rest));
}

// Both touches are sent with no frame between them; the frame that follows lets the game react
// before the next command.
bool ScriptRunner::tap(const Vec2& point) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(TouchPhase::Began, kScriptTouchId, point);
    touches->dispatchTouch(TouchPhase::Ended, kScriptTouchId, point);
    return frame(static_cast<float>(Director::getInstance()->getAnimationInterval()));
}

bool ScriptRunner::swipe(const Vec2& from, const Vec2& to, double seconds) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    const double interval = director->getAnimationInterval();
    touches->dispatchTouch(TouchPhase::Began, kScriptTouchId, from);
    // The finger moves once a frame along the line, reaching the end with the last frame.
    double elapsed = 0;
    // Zero seconds skips the loop, so the division by `seconds` never sees zero and the finger
    // goes straight from Began to Ended.
    while (seconds - elapsed > kFrameSlack) {
        // The last frame is cut to fit: 0.2 seconds at an interval of 0.125 runs 0.125 and then
        // 0.075, with moves at t = 0.625 and 1.
        const double dt = std::min(interval, seconds - elapsed);
        if (!frame(static_cast<float>(dt))) return false;
        elapsed += dt;
        const float t = static_cast<float>(std::min(1.0, elapsed / seconds));
        touches->dispatchTouch(TouchPhase::Moved, kScriptTouchId, from + (to - from) * t);
    }
    touches->dispatchTouch(TouchPhase::Ended, kScriptTouchId, to);
    // The last Moved and the Ended come after the loop's final frame, so one more is run for the
    // game to act on them.
    return frame(static_cast<float>(interval));
}

// ---- One handler per command ------------------------------------------------

namespace {

// Reads X at `i` and Y right after it. A swipe keeps its start at 0 and its end at 2, which leaves
// 4 for the seconds.
Vec2 pointAt(const ScriptCommand& command, std::size_t i) {
    return Vec2(static_cast<float>(command.numbers[i]), static_cast<float>(command.numbers[i + 1]));
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::runWait(const ScriptCommand& command) {
    advance(command.numbers[0]);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runTap(const ScriptCommand& command) {
    tap(pointAt(command, 0));
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runPress(const ScriptCommand& command) {
    std::string error;
    Node* node = command.path->resolve(Director::getInstance()->getRunningScene(), &error);
    if (!node) return scriptError(command, error);
    const Size& size = node->getContentSize();
    // The press is an ordinary tap at the node's centre, sent through the dispatcher and not to
    // the node itself. A size of 100 x 40 gives the local point (50, 20), which is then converted
    // to world space.
    tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runSwipe(const ScriptCommand& command) {
    swipe(pointAt(command, 0), pointAt(command, 2), command.numbers[4]);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runKeyBack(const ScriptCommand&) {
    Director* director = Director::getInstance();
    director->dispatchBackKey();
    frame(static_cast<float>(director->getAnimationInterval()));
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runBackground(const ScriptCommand&) {
    hooks_.background();
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runForeground(const ScriptCommand&) {
    hooks_.foreground();
    return Outcome::Continue;
}

// The clock jumps between the two hooks and no frame is run here, so `away 3600` moves it by an
// hour while the game is in the background.
ScriptRunner::Outcome ScriptRunner::runAway(const ScriptCommand& command) {
    hooks_.background();
    // run() checks the game only after the whole command, so a failure in background() has to stop
    // it here, before the clock moves.
    if (checkGame() != Outcome::Continue) return Outcome::Failed;
    WallClock::getInstance().advance(command.numbers[0]);
    hooks_.foreground();
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runClockShift(const ScriptCommand& command) {
    WallClock::getInstance().advance(command.numbers[0]);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runClockSet(const ScriptCommand& command) {
    WallClock::getInstance().set(command.time);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runRestart(const ScriptCommand&) {
    if (!hooks_.restart()) return gameFailed("the game could not start again");
    // A frame of zero length steps the restarted game once without adding game time.
    frame(0);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runScreenshot(const ScriptCommand& command) {
    std::string error;
    if (!frontend_.screenshot(command.text, &error)) return scriptError(command, "screenshot: " + error);
    return Outcome::Continue;
}

// Without a path the whole running scene is printed, or nothing when there is none; with a path, a
// missing scene is a script error.
ScriptRunner::Outcome ScriptRunner::runTree(const ScriptCommand& command) {
    Node* node = Director::getInstance()->getRunningScene();
    if (command.path) {
        std::string error;
        node = command.path->resolve(node, &error);
        if (!node) return scriptError(command, error);
    }
    for (const std::string& line : treeLines(node)) print(line);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runStore(const ScriptCommand& command) {
    std::vector<std::string> lines;
    std::string error;
    if (!hooks_.storeLines(command.text, &lines, &error)) return scriptError(command, error);
    // Printing starts only after the hook has succeeded, so a failed lookup leaves no partial
    // listing.
    for (const std::string& line : lines) print(line);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runSet(const ScriptCommand& command) {
    std::string error;
    if (!hooks_.setStoreValue(command.text, command.value, &error)) return scriptError(command, error);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runHost(const ScriptCommand&) {
    for (const std::string& line : hooks_.takeHostLines()) print(line);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runAudio(const ScriptCommand&) {
    if (audioLines_) {
        for (const std::string& line : audioLines_()) print(line);
    }
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runEcho(const ScriptCommand& command) {
    print(command.text);
    return Outcome::Continue;
}

// Stop ends the run with the status unchanged and skips the game check that follows Continue.
ScriptRunner::Outcome ScriptRunner::runQuit(const ScriptCommand&) {
    return Outcome::Stop;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    using Handler = Outcome (ScriptRunner::*)(const ScriptCommand&);
    // Built once, at the first command. A new kind needs an entry here, or its line ends the run
    // with the script error below.
    static const std::map<Kind, Handler> handlers = {
        {Kind::Wait, &ScriptRunner::runWait},
        {Kind::Tap, &ScriptRunner::runTap},
        {Kind::Press, &ScriptRunner::runPress},
        {Kind::Swipe, &ScriptRunner::runSwipe},
        {Kind::KeyBack, &ScriptRunner::runKeyBack},
        {Kind::Background, &ScriptRunner::runBackground},
        {Kind::Foreground, &ScriptRunner::runForeground},
        {Kind::Away, &ScriptRunner::runAway},
        {Kind::ClockShift, &ScriptRunner::runClockShift},
        {Kind::ClockSet, &ScriptRunner::runClockSet},
        {Kind::Restart, &ScriptRunner::runRestart},
        {Kind::Screenshot, &ScriptRunner::runScreenshot},
        {Kind::Tree, &ScriptRunner::runTree},
        {Kind::Store, &ScriptRunner::runStore},
        {Kind::Set, &ScriptRunner::runSet},
        {Kind::Host, &ScriptRunner::runHost},
        {Kind::Audio, &ScriptRunner::runAudio},
        {Kind::Echo, &ScriptRunner::runEcho},
        {Kind::Quit, &ScriptRunner::runQuit},
    };
    const auto found = handlers.find(command.kind);
    if (found == handlers.end()) return scriptError(command, "this command cannot be run");
    return (this->*found->second)(command);
}

}  // namespace engine
