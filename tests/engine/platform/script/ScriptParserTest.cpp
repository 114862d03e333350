/*
 * Feeds script text to ScriptParser::parse and checks either the command list or the error text
 * that comes back. Scripts meant to be accepted go through parseOk, and the tests then look at
 * kind, line, numbers, text, value and path of single commands. Scripts meant to be refused call
 * the parser directly, because the error string is what they compare. The parser is used through
 * static calls and nothing is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/platform/script/ScriptParser.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// A refused script is recorded as a test failure with the parser's message, but the helper still
// returns, with an empty list. Callers therefore ASSERT the size before they index into the
// result.
std::vector<ScriptCommand> parseOk(const std::string& source) {
    std::string error;
    auto commands = ScriptParser::parse(source, &error);
    EXPECT_TRUE(commands.has_value()) << error;
    return commands.value_or(std::vector<ScriptCommand>{});
}

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    const auto commands = parseOk(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "tap 320 -12\n"
        "press 255/#0/3\n"
        "swipe 100 200 300 400\n"
        "swipe 1 2 3 4 .5\n"
        "key back\n"
        "background\n"
        "foreground\n"
        "away 3600\n"
        "clock +60\n"
        "clock -0.5\n"
        "clock set \"2024-01-02 03:04:05\"\n"
        "restart\n"
        "screenshot out dir/shot 1.png\n"
        "tree\n"
        "tree 2/#1\n"
        "store\n"
        "store Currency\n"
        "set Currency 900\n"
        "set Name \"two words\"\n"
        "host\n"
        "audio\n"
        "echo   hello   world  \n"
        "quit\n");
    ASSERT_EQ(commands.size(), 24u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_DOUBLE_EQ(commands[0].numbers[0], 1.5);
    EXPECT_EQ(commands[1].numbers, (std::vector<double>{320, -12}));
    ASSERT_TRUE(commands[2].path.has_value());
    ASSERT_EQ(commands[2].path->steps().size(), 3u);
    // A bare number in a path is a tag and one after # is a child index, so 255/#0/3 gives a tag
    // step, an index step and a tag step.
    EXPECT_FALSE(commands[2].path->steps()[0].byIndex);
    EXPECT_EQ(commands[2].path->steps()[0].value, 255);
    EXPECT_TRUE(commands[2].path->steps()[1].byIndex);
    EXPECT_EQ(commands[2].path->steps()[1].value, 0);
    EXPECT_EQ(commands[3].numbers, (std::vector<double>{100, 200, 300, 400, 0.2}));  // default duration
    // The optional fifth argument replaces the default 0.2, and a number may start with its
    // decimal point: .5 reads as 0.5.
    EXPECT_DOUBLE_EQ(commands[4].numbers[4], 0.5);
    EXPECT_EQ(commands[5].kind, Kind::KeyBack);
    EXPECT_EQ(commands[8].kind, Kind::Away);
    EXPECT_EQ(commands[9].kind, Kind::ClockShift);
    // The sign belongs to the number, so +60 is stored as 60 and -0.5 as -0.5. It also tells a
    // shift from "clock set".
    EXPECT_DOUBLE_EQ(commands[9].numbers[0], 60);
    EXPECT_DOUBLE_EQ(commands[10].numbers[0], -0.5);
    EXPECT_EQ(commands[11].kind, Kind::ClockSet);
    // A screenshot name is the rest of the line, spaces included, and needs no quotes.
    EXPECT_EQ(commands[13].text, "out dir/shot 1.png");
    // An absent path stays empty rather than becoming a path of no steps, which is how "tree"
    // differs from "tree 2/#1".
    EXPECT_FALSE(commands[14].path.has_value());
    EXPECT_TRUE(commands[15].path.has_value());
    EXPECT_EQ(commands[16].text, "");
    EXPECT_EQ(commands[17].text, "Currency");
    EXPECT_EQ(commands[18].text, "Currency");
    EXPECT_EQ(commands[18].value, "900");
    EXPECT_EQ(commands[19].value, "two words");
    // Spaces around the echoed text are dropped, those inside it are kept as written.
    EXPECT_EQ(commands[22].text, "hello   world");
    EXPECT_EQ(commands[23].kind, Kind::Quit);
    EXPECT_EQ(commands[23].line, 26);
}

TEST(ScriptParser, ToleratesWindowsLineEndsAndAByteOrderMark) {
    const auto commands = parseOk("\xEF\xBB\xBFwait 1\r\n  # indented comment\r\necho hi\r\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_EQ(commands[1].text, "hi");
    EXPECT_EQ(commands[1].line, 3);
}

// The largest numbers each command takes: clock jumps any finite number (the
// clock stops at the ends of its span), frames a day, coordinates a million.
TEST(ScriptParser, NumbersAtTheEndsOfTheirRange) {
    const auto commands = parseOk(
        "clock +9000000000000000000\nclock -9000000000000000000\naway 9000000000000000000\nwait 86400\n"
        "swipe -1000000 1000000 0 0 86400\ntap 0.5 -0.25\n");
    ASSERT_EQ(commands.size(), 6u);
    // Exact comparison is fine here: 9e18 fits a double without rounding.
    EXPECT_EQ(commands[0].numbers[0], 9e18);
    EXPECT_EQ(commands[1].numbers[0], -9e18);
    EXPECT_EQ(commands[2].numbers[0], 9e18);
    EXPECT_EQ(commands[3].numbers[0], 86400);
    EXPECT_EQ(commands[4].numbers, (std::vector<double>{-1e6, 1e6, 0, 0, 86400}));
    std::string error;
    // 400 nines are beyond the largest double, about 1.8e308. The message counts 401 bytes because
    // the plus sign is part of the quoted word, and it stays below 300 bytes because only the
    // start of that word is quoted.
    EXPECT_FALSE(ScriptParser::parse("clock +" + std::string(400, '9') + "\n", &error));
    EXPECT_NE(error.find("... (401 bytes)\" is out of range (too large to be a number)"), std::string::npos)
        << error;
    EXPECT_LT(error.size(), 300u) << error;
}

TEST(ScriptParser, EscapesInQuotedValues) {
    const auto commands = parseOk("set Text \"a \\\"b\\\" \\\\ c\\nd\"\n");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].value, "a \"b\" \\ c\nd");
}

TEST(ScriptParser, ReportsTheFirstBadLineWithItsNumber) {
    // Kept in a named string because the table below stores only its c_str() pointer, which must
    // stay valid through the loop. The digits are the seconds of a swipe and carry no sign, hence
    // 400 bytes in the message.
    const std::string nines = "swipe 0 0 10 10 " + std::string(400, '9');
    struct Case {
        const char* line;
        const char* message;  // a part of what must be said
    };
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait takes 1 argument, got 0"},
        {"wait 1 2", "wait takes 1 argument, got 2"},
        {"wait abc", "seconds \"abc\" is not a number"},
        {"wait -1", "seconds must not be negative"},
        {"wait 1e3", "is not a number"},
        {"wait nan", "is not a number"},
        {"wait 1.2.3", "is not a number"},
        {"tap 1", "tap takes 2 arguments, got 1"},
        {"tap x 2", "X \"x\" is not a number"},
        {"swipe 1 2 3", "swipe takes 4 to 5 arguments, got 3"},
        {"swipe 1 2 3 4 -1", "seconds must not be negative"},
        {"press", "press takes 1 argument, got 0"},
        {"press 255//3", "bad path \"255//3\": empty step"},
        {"press 255/", "empty step"},
        {"press #x", "step \"#x\" is not #N"},
        {"press #-1", "step \"#-1\" is not #N"},
        {"tree abc", "step \"abc\" is neither a tag nor #N"},
        {"tree 1 2", "tree takes 0 to 1 arguments, got 2"},
        {"press 99999999999", "neither a tag nor #N"},
        {"key", "key takes 1 argument, got 0"},
        {"key home", "unknown key \"home\""},
        {"clock 60", "clock takes +S, -S or set"},
        {"clock", "clock takes 1 argument, got 0"},
        {"clock +x", "seconds \"+x\" is not a number"},
        {"clock set", "clock set needs a time"},
        {"clock set \"2024-02-30 00:00:00\"", "no such date"},
        {"clock set \"tomorrow\"", "expected a local time"},
        {"clock set \"2024-01-01 00:00:00", "not closed"},
        {"set", "set needs a key and a value"},
        {"set Currency", "set needs a key and a value"},
        {"set Name \"a\" b", "unexpected text after the quoted value"},
        {"set Name \"a\\qb\"", "unknown escape \\q"},
        {"screenshot", "screenshot needs a file name"},
        {"store a b", "store takes 0 to 1 arguments, got 2"},
        {"background now", "background takes 0 arguments, got 1"},
        {"quit 0", "quit takes 0 arguments, got 1"},
        {"away", "away takes 1 argument, got 0"},
        // Numbers stay finite and in range; a long one is quoted cut.
        {nines.c_str(), "... (400 bytes)\" is out of range (too large to be a number)"},
        {"wait 86401", "seconds \"86401\" is out of range (at most 86400)"},
        {"tap 1000001 0", "X \"1000001\" is out of range (at most 1000000)"},
        {"swipe 0 -1000000.5 0 0", "Y1 \"-1000000.5\" is out of range"},
        {"key \x1b[2J", "unknown key \"\\x1b[2J\""},
        {"\x1b]0;title\x07", "unknown command \"\\x1b]0;title\\x07\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // The bad line is put third, after a good command and a blank line, so a parser that
        // counted commands instead of lines would report 2. The good line after it shows that one
        // bad line refuses the whole script.
        const std::string source = "echo first\n\n" + std::string(c.line) + "\nwait 1\n";
        EXPECT_FALSE(ScriptParser::parse(source, &error).has_value()) << c.line;
        EXPECT_TRUE(error.starts_with("script:3: ")) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << " -> " << error;
        // Control bytes from the script are quoted as \x1b and the like, so the message stays on
        // one line and cannot steer a terminal.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

}  // namespace
}  // namespace engine
