/*
 * Tests a clock that is either virtual, moving when told to, or the system time plus an offset.
 * The clock is one shared instance, so the fixture returns it to system time after each test.
 * Tests that depend on local time set the zone through a TimeZoneGuard, whose scope bounds the
 * calls that rely on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/WallClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace {

class WallClockTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::WallClock::getInstance().useSystemClock(); }
    engine::WallClock& clock = engine::WallClock::getInstance();
};

TEST_F(WallClockTest, VirtualClockMovesOnlyWhenTold) {
    clock.set(1700000000);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_EQ(clock.now(), 1700000000);
    // Sixty frames of 1/60 s make one whole second.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
    // Sixty additions of 1/60 need not come to exactly 1 in floating point, yet the whole second
    // must be reached here and not a frame later.
    EXPECT_EQ(clock.now(), 1700000001);
    for (int i = 0; i < 59; ++i) clock.advance(1.0 / 60.0);
    // After 59 more frames the clock stands at 59/60 of a second; now drops the fraction while
    // nowSeconds keeps it.
    EXPECT_EQ(clock.now(), 1700000001);
    EXPECT_NEAR(clock.nowSeconds(), 1700000001.0 + 59.0 / 60.0, 1e-6);
    clock.advance(-3600);
    EXPECT_EQ(clock.now(), 1700000001 - 3600);
    // A step that is not a number is ignored; added to the time, it would spoil every later
    // reading.
    clock.advance(NAN);
    EXPECT_EQ(clock.now(), 1700000001 - 3600);
}

TEST_F(WallClockTest, SystemClockTakesAnOffset) {
    clock.useSystemClock();
    EXPECT_FALSE(clock.isVirtual());
    const std::time_t before = clock.now();
    clock.advance(86400);
    // System time runs on between the two readings, so the result is held to a range of 60 seconds
    // instead of one value.
    EXPECT_GE(clock.now(), before + 86400);
    EXPECT_LE(clock.now(), before + 86400 + 60);
    // Choosing the system clock again drops the offset of a day.
    clock.useSystemClock();
    EXPECT_LT(clock.now(), before + 86400);
}

// However far it is pushed, the clock stops at the ends of its span, virtual
// or shifted system time alike, and comes back from there.
TEST_F(WallClockTest, ClockArithmeticSaturates) {
    using engine::WallClock;
    struct Case {
        const char* what;
        bool virtualClock;
        std::vector<double> steps;
        std::time_t expected;
    };
    // Two steps of 9e18 together exceed a 64-bit count of seconds, and 1.7e308 does so alone, so
    // the clock must clamp. The excess is not remembered: a day back from the far end gives
    // kLatest - 86400 at once.
    const Case cases[] = {
        {"far ahead twice", true, {9e18, 9e18}, WallClock::kLatest},
        {"far back twice", true, {-9e18, -9e18}, WallClock::kEarliest},
        {"largest double", true, {1.7e308}, WallClock::kLatest},
        {"back from the end", true, {9e18, -86400}, WallClock::kLatest - 86400},
        {"forward from the start", true, {-9e18, 60}, WallClock::kEarliest + 60},
        {"system clock far ahead", false, {9e18, 9e18, 9e18}, WallClock::kLatest},
        {"system clock far back", false, {-9e18, -9e18}, WallClock::kEarliest},
    };
    for (const Case& c : cases) {
        if (c.virtualClock) {
            clock.set(1700000000);
        } else {
            // Also clears the offset left by the case before, which would otherwise shift this
            // one's start.
            clock.useSystemClock();
        }
        for (double step : c.steps) clock.advance(step);
        EXPECT_EQ(clock.now(), c.expected) << c.what;
        EXPECT_EQ(clock.nowSeconds(), static_cast<double>(c.expected)) << c.what;
    }
    // Setting a time is held to the same ends as advancing it.
    clock.set(std::numeric_limits<std::time_t>::max());
    EXPECT_EQ(clock.now(), WallClock::kLatest);
    clock.set(std::numeric_limits<std::time_t>::min());
    EXPECT_EQ(clock.now(), WallClock::kEarliest);
}

TEST_F(WallClockTest, CivilSecondsAndUtcOffsets) {
    struct Case {
        const char* zone;
        std::time_t t;
        int offset;
    };
    // Offsets are seconds east of UTC: 32400 is nine hours ahead, -28800 eight behind, and 19800
    // five and a half ahead. The last two rows take the ends of the clock's span, where the local
    // year falls outside it.
    const Case cases[] = {
        {"Asia/Tokyo", 1797994800, 32400},
        {"America/Los_Angeles", 1797994800, -28800},
        {"America/Los_Angeles", 1719835200, -25200},  // July: daylight saving
        {"UTC", 0, 0},
        {"Asia/Kolkata", 1700000000, 19800},
        {"Asia/Tokyo", engine::WallClock::kLatest, 32400},              // local year 10000
        {"America/Los_Angeles", engine::WallClock::kEarliest, -28800},  // local year 1899
    };
    for (const Case& c : cases) {
        TimeZoneGuard zone(c.zone);
        EXPECT_EQ(clock.utcOffset(c.t), c.offset) << c.zone << " " << c.t;
        struct tm utc {};
        gmtime_r(&c.t, &utc);
        // civilSeconds reads the fields as UTC, so it must undo gmtime_r whatever local zone is
        // set.
        EXPECT_EQ(engine::WallClock::civilSeconds(utc), static_cast<long long>(c.t)) << c.t;
    }
    // Months past the year's end carry on, as mktime counts them.
    struct tm fields {};
    fields.tm_year = 124;
    // Months count from 0 and years from 1900, so month 13 of 2024 is February 2025, and month -1
    // below is December 2023.
    fields.tm_mon = 13;
    fields.tm_mday = 1;
    EXPECT_EQ(engine::WallClock::civilSeconds(fields), 1738368000);  // 2025-02-01
    fields.tm_mon = -1;
    EXPECT_EQ(engine::WallClock::civilSeconds(fields), 1701388800);  // 2023-12-01
}

TEST_F(WallClockTest, ParsesAndFormatsLocalTimes) {
    TimeZoneGuard zone("Europe/Berlin");
    struct Case {
        const char* text;
        bool ok;
    };
    // The text must have the exact digits and separators as well as name a real date and time.
    // Padding with a space, a sign, a T or a trailing blank is refused, and so is a local time
    // that the clocks skip.
    const Case cases[] = {
        {"2024-03-05 12:00:00", true},
        {"2024-02-29 23:59:59", true},
        {"2023-02-29 12:00:00", false},
        {"2024-04-31 12:00:00", false},
        {"2024-13-01 00:00:00", false},
        {"2024-03-05 24:00:00", false},
        {"2024-03-05 12:00", false},
        {"2024-03-05T12:00:00", false},
        {"2024-03-05 12:00:00 ", false},
        {"2024-03- 5 12:00:00", false},
        {"+024-03-05 12:00:00", false},
        {"1899-12-31 23:59:59", false},
        {"", false},
        {"2024-03-31 02:30:00", false},  // inside the spring-forward gap
        {"2024-03-31 03:30:00", true},
    };
    for (const Case& c : cases) {
        std::time_t t = 0;
        std::string error;
        EXPECT_EQ(engine::WallClock::parseLocal(c.text, &t, &error), c.ok) << c.text << ": " << error;
        if (c.ok) {
            // An accepted text must come back unchanged, which shows that the parsed time falls on
            // the same local second.
            EXPECT_EQ(clock.formatLocal(t), c.text);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
    std::time_t t = 0;
    ASSERT_TRUE(engine::WallClock::parseLocal("2024-03-31 03:30:00", &t, nullptr));
    std::time_t before = 0;
    ASSERT_TRUE(engine::WallClock::parseLocal("2024-03-31 01:30:00", &before, nullptr));
    // The clock face shows two hours between 01:30 and 03:30, but the hour from 02:00 to 03:00 is
    // skipped that night, so 3600 seconds pass.
    EXPECT_EQ(t - before, 3600);
}

}  // namespace
