/*
 * Holds the portable number formatting and parsing of `NumberText` against the standard library's.
 * One test prints a large set of reals, compares each text with `std::to_chars` and reads it back
 * bit for bit. The other gives hand-picked texts to both parsers and asks that they agree on what
 * is a number and on its value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/NumberText.h"

using engine::NumberText;

namespace {

// Copying the bytes is the defined way to view an integer as a double; a pointer cast would break
// the aliasing rules.
double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Without a precision `to_chars` writes the shortest text that reads back to the same value, which
// fits well within 64 characters. It adds no terminator, so `result.ptr` marks the end.
std::string standardText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reals that stress the choice of digits and of notation.
std::vector<double> awkwardReals() {
    // Some literals are not what they seem: 9007199254740993 is 2^53 + 1, which no double holds,
    // so it is stored as 9007199254740992. 5e-324 is the smallest subnormal.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.3,
                                  1.0 / 3,
                                  2.5,
                                  100,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456789012345680000.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::epsilon(),
                                  9007199254740993.0,
                                  0.001,
                                  1e-5,
                                  0.000123,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Runs through the magnitudes at which the text changes between plain and exponent notation,
    // with one, two and three digits.
    for (int exponent = -30; exponent <= 30; ++exponent) {
        values.push_back(std::pow(10.0, exponent));
        values.push_back(1.5 * std::pow(10.0, exponent));
        values.push_back(-7.25 * std::pow(10.0, exponent));
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20240506);
    for (int i = 0; i < 20000; ++i) {
        const double bits = fromBits(random());
        // Random bits can also form a NaN, which equals nothing and would fail the comparisons
        // made on each value.
        if (std::isfinite(bits)) values.push_back(bits);
        values.push_back(static_cast<double>(static_cast<std::int32_t>(random())) / 1000);
        // Dividing by 64 is exact and gives up to six decimals: 1 / 64 is 0.015625.
        values.push_back(static_cast<double>(random() % 100000) / 64);
    }
    return values;
}

}  // namespace

// The portable forms stand in for to_chars and from_chars where the standard
// library lacks them; they must print and read exactly the same.
TEST(NumberTextTest, PortableFormsPrintAndReadExactlyAsTheStandardOnes) {
    for (const double value : awkwardReals()) {
        const std::string text = NumberText::formatRealPortable(value);
        ASSERT_EQ(text, standardText(value)) << "value with bits " << std::hexfloat << value;
        ASSERT_EQ(NumberText::formatReal(value), text);
        const auto back = NumberText::parseRealPortable(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares bytes because 0.0 == -0.0 would let a lost sign pass.
        ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
        ASSERT_EQ(NumberText::parseReal(text), back) << text;
    }
    EXPECT_EQ(NumberText::formatRealPortable(std::nan("")), standardText(std::nan("")));
    EXPECT_EQ(NumberText::formatRealPortable(-std::nan("")), standardText(-std::nan("")));
}

TEST(NumberTextTest, PortableReadingAcceptsAndRefusesWhatFromCharsDoes) {
    // The table does not say which texts are numbers; it only requires both parsers to give the
    // same answer.
    const char* texts[] = {"2",      "-1.5e3",   " +7 ",  "1e",    "1e+",        ".5",    "5.",       ".",
                           "-",      "+",        "+-1",   "--1",   "0x10",       "1.5.2", "1e5x",     "inf",
                           "-INF",   "Infinity", "infin", "nan",   "NaN(abc_1)", "nan(",  "nan(a-b)", "1e400",
                           "1e-400", "",         "  ",    "12abc", "1 2",        "\t3\n", "e5",       "-.e1"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const auto standard = NumberText::parseReal(text);
        const auto portable = NumberText::parseRealPortable(text);
        ASSERT_EQ(standard.has_value(), portable.has_value());
        if (!standard) continue;
        // NaN differs from itself, so two NaN results need a check of their own.
        if (std::isnan(*standard)) {
            EXPECT_TRUE(std::isnan(*portable));
        } else {
            EXPECT_EQ(*standard, *portable);
        }
    }
    // These pin results outright, since two parsers that agree could both be wrong. 1e400 lies
    // beyond the largest double and reads as infinity, padding is accepted, and hexadecimal is
    // refused.
    EXPECT_EQ(NumberText::parseRealPortable("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::parseRealPortable(" -2.5e-1 "), -0.25);
    EXPECT_FALSE(NumberText::parseRealPortable("0x1p3"));
}
