/*
 * Checks the parts of the random-session tool separately: making a script from a seed, shortening
 * a failing list of events, and running and judging one session. Generated scripts go through the
 * real script parser and the store's key table, so they have to be ones the game can read. The
 * minimiser gets a made-up failure condition, and the session runner gets small shell scripts in
 * place of the game, so each outcome can be produced at will.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MonkeyScript.h"
#include "MonkeySession.h"
#include "ScriptMinimiser.h"
#include "engine/platform/script/ScriptParser.h"
#include "game/model/StoreKeys.h"
#include "tests/support/TempDirectory.h"

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(MonkeyScriptTest, ASeedGivesOneScriptThatParsesAndCoversEveryKindOfEvent) {
    const MonkeyScript script(7, 2000);
    EXPECT_EQ(script.events().size(), 2000u);
    EXPECT_EQ(MonkeyScript(7, 2000).text(), script.text());
    EXPECT_NE(MonkeyScript(8, 2000).text(), script.text());

    std::string error;
    const auto commands = engine::ScriptParser::parse(script.text(), &error);
    ASSERT_TRUE(commands) << error;

    const char* kinds[] = {"tap ",  "swipe ",  "key back", "wait ",      "background", "foreground",
                           "away ", "clock +", "clock -",  "clock set ", "restart",    "set "};
    for (const char* kind : kinds) {
        // rfind() with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_TRUE(std::any_of(script.events().begin(), script.events().end(),
                                [kind](const std::string& line) { return line.rfind(kind, 0) == 0; }))
            << kind;
    }
    // Every `set` names a key of the store.
    for (const std::string& line : script.events()) {
        if (line.rfind("set ", 0) != 0) continue;
        // Cuts out the word after "set ": in "set Story true" the next space is at 9, so five
        // characters from 4 give "Story".
        const std::string key = line.substr(4, line.find(' ', 4) - 4);
        EXPECT_NE(StoreKeys::find(key), nullptr) << line;
    }
}

TEST(MonkeyScriptTest, KeysSetCountFromTheLastRestart) {
    // Story is set before the restart and so no longer counts; the two keys set after it do.
    const std::vector<std::string> events = {"set Story true", "restart", "set SatietyValue -1", "tap 1 2",
                                             "set EvolutionLevel 9"};
    EXPECT_EQ(MonkeyScript::keysSetSinceRestart(events),
              (std::set<std::string>{"SatietyValue", "EvolutionLevel"}));
    // The events stop while the game is in the background, so the closing part has to bring it
    // forward first. The marker comes right before the store dump because the session looks for
    // the dump after it.
    const std::string text = MonkeyScript::textOf({"background", "tap 1 2"});
    EXPECT_NE(text.find("tap 1 2\nforeground\necho monkey: store\nstore\nrestart\n"), std::string::npos)
        << text;
}

TEST(ScriptMinimiserTest, KeepsOnlyTheEventsTheFailureNeeds) {
    std::vector<std::string> events;
    for (int i = 0; i < 500; ++i) events.push_back("tap " + std::to_string(i) + " 0");
    // The two needed events lie in different halves of the list, so neither half fails alone and
    // simple halving is not enough.
    const auto needs = [](const std::vector<std::string>& candidate) {
        return has(candidate, "tap 17 0") && has(candidate, "tap 333 0");
    };
    int tries = 0;
    const std::vector<std::string> kept = ScriptMinimiser::minimise(
        events,
        [&](const std::vector<std::string>& candidate) {
            ++tries;
            return needs(candidate);
        },
        1000);
    EXPECT_EQ(kept, (std::vector<std::string>{"tap 17 0", "tap 333 0"}));
    // Dropping the 500 events one at a time would take far more tries than this.
    EXPECT_LT(tries, 200);

    // Out of tries, what it has is still failing.
    const std::vector<std::string> cut = ScriptMinimiser::minimise(events, needs, 5);
    EXPECT_TRUE(needs(cut));
    EXPECT_LT(cut.size(), events.size());
}

namespace {

// A stand-in for the executable: a shell script with the given body.
std::string fakeExecutable(const std::filesystem::path& dir, const std::string& body) {
    const std::filesystem::path path = dir / "fake-wanko";
    // The temporary stream closes the file at the end of this statement; a script still open for
    // writing could not be executed.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

}  // namespace

TEST(MonkeySessionTest, EachWayASessionCanBreakIsReportedWithItsSignature) {
    const TempDirectory temp;
    const std::filesystem::path dir = temp.path();
    struct Case {
        const char* body;
        std::vector<std::string> tainted;
        const char* failure;  // empty: the session holds
        const char* signature;
    };
    // The overflow case exits with 0, which shows that a sanitizer line counts even when the exit
    // status is good. EvolutionLevel=9 appears twice: it fails as a value the game wrote, but
    // passes when the script itself had set that key. In the cases that hold, no save was ever
    // written, so a store opened on the missing directory must also be in range.
    const Case cases[] = {
        {"exit 0", {}, "the closing store dump is missing", "no dump"},
        {"echo 'wanko: broken' >&2; exit 1", {}, "exit status 1: wanko: broken", "exit 1"},
        {"echo 'x.cpp:3:1: runtime error: signed integer overflow' >&2; exit 0",
         {},
         "x.cpp:3:1: runtime error: signed integer overflow",
         "x.cpp:3:1: runtime error: signed integer overflow"},
        {"kill -SEGV $$", {}, "killed by signal 11", "killed by signal 11"},
        {"sleep 5", {}, "no end after 1 s", "time-out"},
        {"echo 'monkey: store'; echo 'EvolutionLevel=9'",
         {},
         "the game stored EvolutionLevel=9, out of range",
         "EvolutionLevel"},
        {"echo 'monkey: store'; echo 'EvolutionLevel=9'", {"EvolutionLevel"}, "", ""},
        {"echo 'monkey: store'; echo 'EvolutionLevel=3'; echo 'Story=true'", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The session deletes its folder before each run, so the fake executable has to lie
        // outside it. The limit of one second is what "sleep 5" runs into.
        const MonkeySession session(fakeExecutable(dir, c.body), (dir / "run").string(), 1);
        const MonkeySession::Result result = session.run("tap 1 1\n", "2026-12-23 10:00:00", 1, c.tainted);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.signature, c.signature);
    }
}
