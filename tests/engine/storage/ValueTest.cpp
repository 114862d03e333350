/*
 * Checks how a Value reads as another type, prints, copies and compares. One table drives the
 * conversion checks: a row builds a Value and names the result of five readers, and input that has
 * no sensible reading gives 0, false or an empty string instead of an error. The later tests look
 * at real numbers written as text and read back, containers asked of a value that holds none,
 * copies changed after copying, and equality. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/storage/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One row of the conversion table: an input and what each reader must make of it. `what` ends up
// in the failure trace, so keep it different from row to row.
struct Conversion {
    const char* what;
    Value value;
    int asInt;
    long long asInt64;
    double asDouble;
    bool asBool;
    std::string asString;
};

}  // namespace

TEST(ValueTest, ConvertsBetweenTypesWithoutFailing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integer reads cut towards zero and stop at the ends of their range: 5000000000 gives INT_MAX
    // as an int but comes whole as 64 bits, while 1e30 hits both limits. Text has to be a number
    // as a whole, apart from space around it and one plus sign, so "12abc" gives 0 and not 12. The
    // boolean reading of text goes its own way: "YES" is true although it counts as 0.
    const Conversion cases[] = {
        {"null", Value(), 0, 0, 0.0, false, ""},
        {"true", Value(true), 1, 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0, 0.0, false, "false"},
        {"integer", Value(42), 42, 42, 42.0, true, "42"},
        {"negative integer", Value(-7), -7, -7, -7.0, true, "-7"},
        {"64-bit integer", Value(5000000000LL), INT_MAX, 5000000000LL, 5e9, true, "5000000000"},
        {"real truncates", Value(2.9), 2, 2, 2.9, true, "2.9"},
        {"negative real truncates towards zero", Value(-2.9), -2, -2, -2.9, true, "-2.9"},
        {"huge real saturates", Value(1e30), INT_MAX, LLONG_MAX, 1e30, true, "1e+30"},
        {"huge negative real saturates", Value(-1e30), INT_MIN, LLONG_MIN, -1e30, true, "-1e+30"},
        {"not a number", Value(nan), 0, 0, nan, true, "nan"},
        {"string integer", Value("120"), 120, 120, 120.0, true, "120"},
        {"string integer with spaces and plus", Value(" +7\n"), 7, 7, 7.0, true, " +7\n"},
        {"string negative", Value("-15"), -15, -15, -15.0, true, "-15"},
        {"string real", Value("2.5"), 2, 2, 2.5, true, "2.5"},
        {"string beyond int", Value("99999999999"), INT_MAX, 99999999999LL, 99999999999.0, true,
         "99999999999"},
        {"string beyond 64 bits", Value("1e400"), INT_MAX, LLONG_MAX, HUGE_VAL, true, "1e400"},
        {"string with trailing junk", Value("12abc"), 0, 0, 0.0, false, "12abc"},
        {"double plus", Value("++3"), 0, 0, 0.0, false, "++3"},
        {"empty string", Value(""), 0, 0, 0.0, false, ""},
        {"string true", Value("true"), 0, 0, 0.0, true, "true"},
        {"string YES", Value("YES"), 0, 0, 0.0, true, "YES"},
        {"string false", Value("false"), 0, 0, 0.0, false, "false"},
        {"string no", Value("no"), 0, 0, 0.0, false, "no"},
        {"string zero", Value("0"), 0, 0, 0.0, false, "0"},
        {"other text", Value("dog1s.png"), 0, 0, 0.0, false, "dog1s.png"},
        {"array", Value(ValueVector{Value(1)}), 0, 0, 0.0, false, ""},
        {"dictionary", Value(ValueMap{{"a", Value(1)}}), 0, 0, 0.0, false, ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asInt64(), c.asInt64);
        // NaN is unequal even to itself, so the row that expects it needs its own check. The
        // infinity expected for "1e400" does equal itself and passes through the normal branch.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, RealsPrintInTheShortestFormThatReadsBack) {
    // The comparison is exact, so losing the last bit in print fails: 1.0 / 3.0 needs sixteen
    // digits to come back unchanged.
    for (const double d : {0.1, 1.0 / 3.0, 123456.789, -0.5, 1e-300}) {
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d) << Value(d).asString();
    }
}

TEST(ValueTest, ContainersOfAnotherTypeReadEmptyAndAreNeverCreatedByALookup) {
    Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    // Writes through a container that the value does not hold must go nowhere: the number stays an
    // Integer of 5.
    number.asValueMap()["x"] = Value(1);
    number.asValueVector().push_back(Value(2));
    EXPECT_EQ(number.getType(), Value::Type::Integer);
    EXPECT_EQ(number.asInt(), 5);
    // The scratch container does not keep what the last caller put in it.
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
}

TEST(ValueTest, CopiesAreIndependentOnceChanged) {
    Value original(ValueMap{{"level", Value(1)}, {"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    copy.asValueMap()["level"] = Value(2);
    // The list sits one level below the map. If a copy duplicated the outer map but went on
    // sharing the inner vector, this push would make the original's list two long.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("level").asInt(), 1);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("level").asInt(), 2);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(ValueTest, EqualityComparesTypeAndContents) {
    EXPECT_EQ(Value(), Value());
    // Equality does not convert: 1, 1.0, "1" and true all read as 1 but differ in type.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(true), Value(1));
    // The width of the integer passed in makes no difference to equality.
    EXPECT_EQ(Value(3), Value(3LL));
    EXPECT_EQ(Value(ValueMap{{"a", Value(ValueVector{Value("x")})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value("x")})}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"b", Value(1)}}));
}
