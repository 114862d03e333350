/*
 * Checks the portable text form of a save: a JSON object with a format name, a version, times,
 * values and a SHA-256 checksum. The tests start from one sample document, write it, change the
 * text and read it back, expecting either the same contents or a refusal with its kind and a
 * single line of explanation. The reader's order of checks shows in the expected refusals: size,
 * then JSON, then format and version, then the checksum, and the values last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "engine/base/Sha256.h"
#include "engine/storage/PortableSave.h"

namespace {

using engine::PortableSave;
using Refusal = PortableSave::Refusal;

PortableSave::Document sample() {
    PortableSave::Document document;
    document.format = "test-save";
    document.version = 3;
    document.writtenAt = 1798884300;
    document.times["since"] = 1798884000;
    document.values["count"] = 42;
    document.values["lowest"] = INT_MIN;
    document.values["flag"] = true;
    document.values["name"] = std::string("dog \"A8\"\n");
    return document;
}

// Reads as a program would that knows only the format test-save in version 3, the two that
// sample() carries.
std::optional<PortableSave::Document> readBack(const std::string& text, PortableSave::Problem* problem) {
    return PortableSave::read(text, "test-save", 3, problem);
}

// Replaces the first `from` in `text` with `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    // A piece that is not found fails the test but still gives back the text unchanged, since the
    // fatal ASSERT macros cannot be used in a function that returns a value.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(PortableSaveTest, WhatIsWrittenReadsBackTheSame) {
    const std::string text = PortableSave::write(sample());
    EXPECT_TRUE(std::regex_search(text, std::regex("\"checksum\": \"sha256:[0-9a-f]{64}\""))) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(PortableSave::write(sample()), text) << "the same document gives the same bytes";
    PortableSave::Problem problem;
    const auto back = readBack(text, &problem);
    ASSERT_TRUE(back) << problem.line;
    EXPECT_EQ(back->format, "test-save");
    EXPECT_EQ(back->version, 3);
    EXPECT_EQ(back->writtenAt, 1798884300);
    EXPECT_EQ(back->times, sample().times);
    EXPECT_EQ(back->values, sample().values);
    // The checksum is over the contents, not the layout: the same file on one line reads too.
    std::string oneLine;
    // Only line breaks of the layout are dropped. The newline inside the name value is written as
    // a backslash and an n, so it stays.
    for (char c : text) {
        if (c != '\n') oneLine += c;
    }
    EXPECT_TRUE(readBack(oneLine, &problem)) << problem.line;
}

// A file cut short anywhere, or with any one byte changed, is never read as a save.
TEST(PortableSaveTest, NoTruncationOrChangedByteReadsAsASave) {
    const std::string text = PortableSave::write(sample());
    // The newline at the end is the only byte a save can do without.
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        PortableSave::Problem problem;
        EXPECT_FALSE(readBack(text.substr(0, length), &problem)) << length;
        EXPECT_EQ(problem.line.find('\n'), std::string::npos) << problem.line;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string changed = text;
        // Flipping the lowest bit gives a different byte that often still makes valid JSON: '2'
        // (0x32) becomes '3' (0x33), so 42 turns into 43 and only the checksum can tell.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        PortableSave::Problem problem;
        const auto back = readBack(changed, &problem);
        // White space that stays white space changes nothing that is read.
        if (back) {
            EXPECT_EQ(back->values, sample().values) << at;
            EXPECT_EQ(back->writtenAt, sample().writtenAt) << at;
        }
    }
}

TEST(PortableSaveTest, RefusesEachKindOfBadFileWithOneLine) {
    const std::string good = PortableSave::write(sample());
    // Edited rows keep the old checksum, yet a foreign format or another version must be reported
    // as such and not as damage, so those are looked at before the checksum. The oversized text is
    // all blanks and would fail as JSON too, which shows that the size comes first. Names taken
    // from the file are escaped in the message, so a newline in them cannot split the line.
    const struct {
        const char* what;
        std::string text;
        Refusal refusal;
        const char* line;
    } cases[] = {
        {"over the size limit", std::string(PortableSave::kMaxBytes + 1, ' '), Refusal::TooLarge,
         "larger than 1024 KB (1048577 bytes): not a save"},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), Refusal::NotASave,
         "not a save file (line 1, column 1: not a JSON value)"},
        {"empty", "", Refusal::NotASave,
         "not a save file (line 1, column 1: the text ends where a value was expected)"},
        {"a JSON list", "[1, 2]", Refusal::NotASave, "not a save file (not a JSON object)"},
        {"no format", "{}", Refusal::NotASave, "not a save file (it names no format)"},
        {"another program's", edited(good, "\"test-save\"", "\"other\""), Refusal::OtherFormat,
         "a file of the format \"other\", not a test-save"},
        {"a format named with a newline and an escape", edited(good, "\"test-save\"", "\"o\\nther\\u001b\""),
         Refusal::OtherFormat, "a file of the format \"o\\nther\\x1b\", not a test-save"},
        {"another version", edited(good, "\"version\": 3", "\"version\": 4"), Refusal::OtherVersion,
         "version 4 of the format; this program reads version 3"},
        {"a version in text", edited(good, "\"version\": 3", "\"version\": \"3\""), Refusal::NotASave,
         "not a save file (it has no version number)"},
        {"a changed value", edited(good, "\"count\": 42", "\"count\": 43"), Refusal::Damaged,
         "damaged: its checksum does not match"},
        {"a changed checksum", edited(good, "sha256:", "sha256:0"), Refusal::Damaged,
         "damaged: its checksum does not match"},
        {"no checksum", edited(good, "\"checksum\"", "\"checksun\""), Refusal::Damaged,
         "damaged: it has no checksum"},
        {"deeper nesting", edited(good, "\"count\": 42", "\"count\": [42]"), Refusal::NotASave,
         "not a save file (line 8, column 14: nested deeper than 2 levels)"},
        {"a name twice", edited(good, "\"count\": 42", "\"count\": 42, \"count\": 42"), Refusal::NotASave,
         "not a save file (line 8, column 18: the name \"count\" is given twice)"},
        {"a name with a newline twice", edited(good, "\"count\": 42", "\"c\\n\": 1, \"c\\n\": 1"),
         Refusal::NotASave, "not a save file (line 8, column 15: the name \"c\\n\" is given twice)"},
    };
    for (const auto& c : cases) {
        PortableSave::Problem problem;
        EXPECT_FALSE(readBack(c.text, &problem)) << c.what;
        EXPECT_EQ(problem.refusal, c.refusal) << c.what;
        EXPECT_EQ(problem.line, c.line) << c.what;
    }
}

// Values the store cannot hold are refused once the checksum holds (the
// document is written by hand here, checksum and all).
TEST(PortableSaveTest, RefusesValuesTheStoreCannotHold) {
    // The first two lie one past either end of a 32-bit int. INT_MIN itself, -2147483648, is in
    // sample() and must be accepted.
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"2147483648", "\"count\" holds 2147483648, beyond what a save's whole number can hold"},
        {"-2147483649", "\"count\" holds -2147483649, beyond what a save's whole number can hold"},
        {"1.5", "\"count\" holds a number with a fraction, which no key of a save takes"},
        {"null", "\"count\" holds null, which no key of a save takes"},
    };
    for (const auto& c : cases) {
        // A document with one placeholder value, its checksum made over the bad value.
        PortableSave::Document document = sample();
        // A text is used because the writer accepts it. Its quotes are replaced along with it
        // below, so that the bad value stands bare, as a JSON number or null.
        document.values = {{"count", std::string("PLACEHOLDER")}};
        const std::string withPlaceholder = PortableSave::write(document);
        const std::string bad = edited(withPlaceholder, "\"PLACEHOLDER\"", c.value);
        // Recompute the checksum the way a writer that allowed such values would.
        const std::size_t start = bad.find("sha256:") + 7;
        std::string body = bad;
        // The checksum is made over the text without its own line. The cut runs from the two
        // blanks of indentation up to and including the newline, so no empty line is left to
        // change the hash.
        body.erase(body.find("  \"checksum\""), bad.find('\n', start) - bad.find("  \"checksum\"") + 1);
        PortableSave::Problem problem;
        // Puts the new digest between "sha256:" and the closing quote, where the stale one stood.
        const std::string resigned =
            bad.substr(0, start) + engine::Sha256::hex(body) + bad.substr(bad.find('"', start));
        EXPECT_FALSE(readBack(resigned, &problem)) << c.value;
        // BadValue rather than Damaged also proves that the recomputed checksum was accepted; a
        // mistake in the steps above would show up here.
        EXPECT_EQ(problem.refusal, Refusal::BadValue) << c.value << ": " << problem.line;
        EXPECT_EQ(problem.line, c.line);
    }
}

}  // namespace
