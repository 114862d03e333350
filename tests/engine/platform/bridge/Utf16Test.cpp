/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, above all that malformed input
 * yields U+FFFD at fixed places and the valid text around it survives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/bridge/Utf16.h"

using engine::Utf16;

namespace {

TEST(Utf16Test, ConvertsUtf8ReplacingEachBrokenPartWithOneReplacementCharacter) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A cut-off sequence gives one replacement for its valid beginning: F0 9F 90 becomes one, and
    // the E3 that follows starts ん. In E0 80 AF the 80 can't follow E0, so all three bytes are
    // replaced separately.
    const Case cases[] = {
        {"", u""},
        {"wanko", u"wanko"},
        {"わんこ！ＡＢＣ", u"わんこ！ＡＢＣ"},
        {"🐶", u"\xD83D\xDC36"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        // A stray continuation byte, a lead byte that never starts a sequence.
        {"\x80", u"\uFFFD"},
        {"\xFF", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        // Truncated: the byte that breaks the sequence starts the next one.
        {"a\xE3\x81"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xF0\x9F\x90", u"\uFFFD"},
        {"\xF0\x9F\x90\xE3\x82\x93", u"\uFFFDん"},
        // Overlong, an encoded surrogate, beyond U+10FFFF.
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        // Escapes bytes that are not printable, so a failing case can be read.
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf16Test, ConvertsUtf16BackReplacingUnpairedSurrogates) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // A surrogate pair in the wrong order is two unpaired halves and gives two replacements, each
    // EF BF BD in UTF-8.
    const Case cases[] = {
        {u"わんこ🐶", "わんこ🐶"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"\xD83D"
         "x",
         "\xEF\xBF\xBDx"},
        {u"x\xDC36", "x\xEF\xBF\xBD"},
        {u"\xDC36\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83D", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8);
    }
}

}  // namespace
