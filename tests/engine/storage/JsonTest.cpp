/*
 * Checks the JSON reader and writer through plain texts: which values come out of parsing, which
 * message comes with a refusal, and which exact text is written. The reader takes a string for its
 * error and gives back an empty result when it refuses, so the tests look at the result before
 * they use a value. Accepted and refused input are covered apart. The last test joins both halves
 * by writing a value, reading it and writing it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Json.h"

namespace {

using engine::Json;
using engine::Value;

TEST(JsonTest, ReadsEveryKindOfValue) {
    std::string error;
    const auto value = Json::parse(
        R"( {"a": [1, -2, 3.5, 1e2, true, false, null], "b": {"c": "x\"\\\/\b\f\n\r\t\u00e9\ud83d\udc36"},
             "big": 9223372036854775807, "bigger": 9223372036854775808, "nihongo": "わんこ"} )",
        &error);
    ASSERT_TRUE(value) << error;
    const engine::ValueMap& root = value->asValueMap();
    const engine::ValueVector& a = root.at("a").asValueVector();
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], Value(1LL));
    EXPECT_EQ(a[1], Value(-2LL));
    EXPECT_EQ(a[2], Value(3.5));
    // A number with an exponent is expected as a real one, even when it comes out whole.
    EXPECT_EQ(a[3], Value(100.0));
    EXPECT_EQ(a[4], Value(true));
    EXPECT_EQ(a[5], Value(false));
    EXPECT_TRUE(a[6].isNull());
    EXPECT_EQ(root.at("b").asValueMap().at("c").asString(), "x\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x90\xb6");
    // 9223372036854775807 is the largest signed 64-bit integer. One more no longer fits and must
    // become a real number, neither refused nor wrapped round to a negative one.
    EXPECT_EQ(root.at("big").getType(), Value::Type::Integer);
    EXPECT_EQ(root.at("bigger").getType(), Value::Type::Real);
    EXPECT_EQ(root.at("nihongo").asString(), "わんこ");
}

// Each malformed text is refused with the place it went wrong.
TEST(JsonTest, RefusesWhatIsNotOneJsonValue) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "line 1, column 1: the text ends where a value was expected"},
        {"{\"a\": 1", "line 1, column 8: the text ends where '}' was expected"},
        {"{\"a\" 1}", "line 1, column 6: expected ':'"},
        {"{\"a\": 1,}", "line 1, column 9: expected a name in double quotes"},
        {"{\"a\": 1}\n{}", "line 2, column 1: unexpected text after the value"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: the name \"a\" is given twice"},
        {"[01]", "line 1, column 3: expected ']'"},
        {"[1.]", "line 1, column 4: a digit must follow the decimal point"},
        {"[1e]", "line 1, column 4: a digit must follow the exponent"},
        {"[+1]", "line 1, column 2: not a JSON value"},
        {"[tru]", "line 1, column 2: not a JSON value"},
        {"[NaN]", "line 1, column 2: not a JSON value"},
        {"\"a\tb\"", "line 1, column 3: a control character inside a string"},
        {"\"\\x\"", "line 1, column 3: an unknown escape in a string"},
        {"\"\\u12g4\"", "line 1, column 6: a \\u escape needs four hexadecimal digits"},
        {"\"\\udc36\"", "line 1, column 8: a lone low surrogate in a \\u escape"},
        {"\"\\ud83d\"", "line 1, column 8: a high surrogate without its low half"},
        {"\"\xff\"", "line 1, column 2: not UTF-8 text"},
        {"\"\xc0\xaf\"", "line 1, column 2: not UTF-8 text"},      // an overlong '/'
        {"\"\xed\xa0\x80\"", "line 1, column 2: not UTF-8 text"},  // a surrogate in UTF-8
        {"\"\xe3\x82\"", "line 1, column 2: not UTF-8 text"},      // cut inside a character
        {std::string("{\"a\": \0}", 8), "line 1, column 7: not a JSON value"},
        {"\"abc", "line 1, column 5: the text ends inside a string"},
        {"[[[1]]]", "line 1, column 3: nested deeper than 2 levels"},
    };
    // The last argument limits nesting to 2 levels: in [[[1]]] the third bracket, at column 3, is
    // one too many. The other texts nest one level at most, so they fail for their own reason.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::parse(c.text, &error, 2)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonTest, WritesOneCanonicalTextThatReadsBack) {
    engine::ValueMap inner;
    inner["z"] = Value(-7);
    inner["a"] = Value(std::string("quote \" backslash \\ newline \n bell \x07 わん"));
    engine::ValueMap root;
    // The members go in as list, empty, inner, but the text must have them sorted by name.
    root["list"] = Value(engine::ValueVector{Value(true), Value(0.5), Value()});
    root["empty"] = Value(engine::ValueMap{});
    root["inner"] = Value(inner);
    const std::string text = Json::write(Value(root));
    EXPECT_EQ(text,
              "{\n"
              "  \"empty\": {},\n"
              "  \"inner\": {\n"
              "    \"a\": \"quote \\\" backslash \\\\ newline \\n bell \\u0007 わん\",\n"
              "    \"z\": -7\n"
              "  },\n"
              "  \"list\": [\n"
              "    true,\n"
              "    0.5,\n"
              "    null\n"
              "  ]\n"
              "}");
    std::string error;
    const auto back = Json::parse(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(Json::write(*back), text);
}

}  // namespace
