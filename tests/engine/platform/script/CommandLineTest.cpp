/*
 * Parses argument lists without starting anything and checks the resulting action, options and
 * error texts. A CommandLine always carries an action, and bad input shows up as the Error action
 * with a message, so most tests check the action first and print the error if it is not the
 * expected one.
 */
#include <gtest/gtest.h>

#include "engine/base/WallClock.h"
#include "engine/platform/script/CommandLine.h"

namespace engine {
namespace {

TEST(CommandLine, DefaultsOpenAWindow) {
    const CommandLine line = CommandLine::parse(std::vector<std::string>{});
    EXPECT_EQ(line.action(), CommandLine::Action::Run);
    EXPECT_FALSE(line.headless());
    EXPECT_EQ(line.windowWidth(), 450);
    EXPECT_EQ(line.windowHeight(), 800);
    EXPECT_FALSE(line.seed().has_value());
    EXPECT_FALSE(line.clock().has_value());
}

// Mixes both spellings, a value as the next argument and a value after an equals sign. The lone
// dash and -42 also show that a value may begin with a dash without being taken for an option.
TEST(CommandLine, ReadsEveryOption) {
    const CommandLine line =
        CommandLine::parse(std::vector<std::string>{"--save-dir", "/tmp/s", "--assets=/tmp/a", "--script",
                                                    "-", "--clock", "2024-05-06 07:08:09", "--seed", "-42"});
    ASSERT_EQ(line.action(), CommandLine::Action::Run) << line.error();
    EXPECT_EQ(line.saveDir(), "/tmp/s");
    EXPECT_EQ(line.assetsDir(), "/tmp/a");
    EXPECT_EQ(line.script(), "-");
    EXPECT_TRUE(line.headless()) << "a script runs headless unless a window is asked for";
    ASSERT_TRUE(line.clock().has_value());
    // Formatting the parsed time back in local time keeps the check independent of the machine's
    // time zone.
    EXPECT_EQ(WallClock::getInstance().formatLocal(*line.clock()), "2024-05-06 07:08:09");
    EXPECT_EQ(line.seed(), -42);
}

// An explicit window overrides the headless default that a script brings along.
TEST(CommandLine, AScriptWithAWindowIsShown) {
    const CommandLine line =
        CommandLine::parse(std::vector<std::string>{"--script", "s.txt", "--window", "600x800"});
    ASSERT_EQ(line.action(), CommandLine::Action::Run) << line.error();
    EXPECT_FALSE(line.headless());
    EXPECT_EQ(line.windowWidth(), 600);
    EXPECT_EQ(line.windowHeight(), 800);
}

// Both options store their path in the same field, and the action tells which way the save goes. A
// save folder and a clock may accompany an export.
TEST(CommandLine, ExportAndImportNameTheirFile) {
    const CommandLine out = CommandLine::parse(std::vector<std::string>{
        "--save-dir", "/tmp/s", "--export", "dogs.json", "--clock", "2024-05-06 07:08:09"});
    ASSERT_EQ(out.action(), CommandLine::Action::Export) << out.error();
    EXPECT_EQ(out.saveFile(), "dogs.json");
    EXPECT_EQ(out.saveDir(), "/tmp/s");
    const CommandLine in = CommandLine::parse(std::vector<std::string>{"--import=/tmp/dogs.json"});
    ASSERT_EQ(in.action(), CommandLine::Action::Import) << in.error();
    EXPECT_EQ(in.saveFile(), "/tmp/dogs.json");
}

// Help is chosen even when it comes after a valid option that would otherwise lead to a run.
TEST(CommandLine, HelpAndVersionWin) {
    EXPECT_EQ(CommandLine::parse(std::vector<std::string>{"--seed", "1", "--help"}).action(),
              CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::parse(std::vector<std::string>{"--version"}).action(),
              CommandLine::Action::Version);
}

// Each row pairs arguments with a part of the message they must produce, so a row can check only
// the telling words. The long run of digits fails because it overflows, 0x800 because a width of
// zero is refused, and 450x800x2 because text is left over after the height.
TEST(CommandLine, BadArgumentsSayWhatIsWrongOnOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script needs a non-empty value"},
        {{"--seed", "x"}, "--seed \"x\": expected a whole number"},
        {{"--seed", "99999999999999999999999"}, "expected a whole number"},
        {{"--seed", "1.5"}, "expected a whole number"},
        {{"--window", "450"}, "expected WIDTHxHEIGHT"},
        {{"--window", "0x800"}, "expected WIDTHxHEIGHT"},
        {{"--window", "-450x800"}, "expected WIDTHxHEIGHT"},
        {{"--window", "450x800x2"}, "expected WIDTHxHEIGHT"},
        {{"--clock", "2024-13-01 00:00:00"}, "no such date"},
        {{"--clock", "noon"}, "expected a local time"},
        {{"--headless", "--script", "s", "--window", "450x800"},
         "--headless and --window exclude each other"},
        {{"--headless"}, "--headless needs --script"},
        {{"--headless=yes", "--script", "s"}, "--headless takes no value"},
        {{"--export"}, "--export needs a value"},
        {{"--import="}, "--import needs a non-empty value"},
        {{"--export", "a.json", "--import", "b.json"}, "--export and --import are given once, and not both"},
        {{"--import", "a.json", "--import", "b.json"}, "--export and --import are given once, and not both"},
        {{"--import", "a.json", "--script", "s"},
         "--import runs no game: it excludes --script, --headless and --window"},
        {{"--window", "450x800", "--export", "a.json"}, "--export runs no game"},
        // A newline or an escape in a value is shown, not obeyed.
        {{"--clock", "2024-01-01\n00:00:00"}, "--clock \"2024-01-01\\n00:00:00\": expected a local time"},
        {{"--seed", "1\n2"}, "--seed \"1\\n2\": expected a whole number"},
        {{"--window", "450x800\n"}, "--window \"450x800\\n\": expected WIDTHxHEIGHT"},
        {{"--bogus\x1b[2J"}, "unknown option --bogus\\x1b[2J"},
        {{"stray\nline"}, "unexpected argument \"stray\\nline\""},
        {{"--seed", std::string(1000, '7')}, "... (1000 bytes)\": expected a whole number"},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::parse(c.args);
        EXPECT_EQ(line.action(), CommandLine::Action::Error) << c.message;
        EXPECT_NE(line.error().find(c.message), std::string::npos) << line.error();
        // Control characters must arrive escaped: a newline in a value appears as a backslash and
        // an n, which keeps the message on one line. The row with 1000 digits is shortened and
        // gives its length instead.
        EXPECT_EQ(line.error().find('\n'), std::string::npos) << line.error();
    }
}

}  // namespace
}  // namespace engine
