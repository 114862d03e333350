/*
 * Checks the scanner that finds string literals in C++ source and the decoder that turns a
 * literal's spelling into bytes. bytesOf chains the two, so the first test covers prefixes, raw
 * strings, comments and character literals from source to final bytes. The other tests take each
 * half alone: escapes are decoded from hand-built literals, and line numbers are read straight
 * from the scanner.
 */
#include <gtest/gtest.h>

#include "tools/assetgen/StringLiterals.h"

namespace assetgen {
namespace {

std::vector<std::string> bytesOf(const std::string& source) {
    std::vector<std::string> found;
    for (const StringLiteral& literal : findStringLiterals(source)) found.push_back(literalBytes(literal));
    return found;
}

TEST(StringLiterals, FindsEveryKindOfStringAndNothingElse) {
    const struct {
        const char* source;
        std::vector<std::string> literals;
    } cases[] = {
        {"f(\"あいう\", \"x\");", {"あいう", "x"}},
        {"// \"comment\"\n/* \"block\" */ g(\"kept\");", {"kept"}},
        {"auto s = u8\"犬\" U\"猫\" L\"鳥\";", {"犬", "猫", "鳥"}},
        {"auto r = R\"(a \"quoted\" \\n)\";", {"a \"quoted\" \\n"}},
        {"auto r = R\"tag(ends at )\" not here)tag\";", {"ends at )\" not here"}},
        {"auto r = u8R\"(わ)\"; auto t = LR\"(ん)\";", {"わ", "ん"}},
        {"BAR(\"x\"); auto q = '\"'; auto a = 'a';", {"x"}},  // character literals are not strings
        {"int n = 1'000'000; f(\"枚\");", {"枚"}},            // digit separators open nothing
        {"double d = 0x1'0p2; f(\"ok\");", {"ok"}},
        {"f(\"escaped \\\" quote\");", {"escaped \" quote"}},
        {"f(\"cut off\n\"next\");", {"cut off", "next"}},  // a quote never spans lines
        {"f(\"a\" \"b\");", {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(bytesOf(c.source), c.literals) << c.source;
}

TEST(StringLiterals, DecodesEscapes) {
    // Octal 101 is 65, the letter A. The NUL after it is why that expected string is built with an
    // explicit length of 2; without the length it would end at the A.
    const struct {
        const char* spelling;
        std::string bytes;
    } cases[] = {
        {"a\\nb\\t", "a\nb\t"},
        {"\\\\ \\\" \\' \\?", "\\ \" ' ?"},
        {"\\x41\\x4a", "AJ"},
        {"\\101\\0", std::string("A\0", 2)},
        {"\\xEF\\xBB\\xBF", "\xEF\xBB\xBF"},
        {"\\u3042\\u00e9", "あé"},
        {"\\U0001F436", "\xF0\x9F\x90\xB6"},
        {"\\u30", ""},  // too few digits: nothing
    };
    for (const auto& c : cases) EXPECT_EQ(literalBytes({1, c.spelling, false}), c.bytes) << c.spelling;
    EXPECT_EQ(literalBytes({1, "\\n", true}), "\\n") << "a raw literal keeps its backslashes";
}

TEST(StringLiterals, GivesTheLineOfTheOpeningQuote) {
    const auto literals = findStringLiterals("/* one\ntwo */\n// three\nR\"(four\nfive)\"\nf(\"six\");\n");
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].line, 4);
    EXPECT_TRUE(literals[0].raw);
    EXPECT_EQ(literals[1].line, 6);
}

}  // namespace
}  // namespace assetgen
