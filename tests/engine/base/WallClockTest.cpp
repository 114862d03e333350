/*
 * Tests the process-wide clock in its two modes, virtual time that moves only through advance()
 * and system time with an offset, and the strict parsing and formatting of local times. The
 * fixture returns the shared clock to system time after each test, so a set time or offset does
 * not leak into the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // Rounding in the sixty additions must not leave the clock just short of the full second.
    EXPECT_EQ(clock.now(), 1700000001);
    for (int i = 0; i < 59; ++i) clock.advance(1.0 / 60.0);
    // 59 more frames are not a whole second yet; now() cuts the fraction off, nowSeconds() keeps
    // it.
    EXPECT_EQ(clock.now(), 1700000001);
    EXPECT_NEAR(clock.nowSeconds(), 1700000001.0 + 59.0 / 60.0, 1e-6);
    clock.advance(-3600);
    EXPECT_EQ(clock.now(), 1700000001 - 3600);
    // Must be ignored: added to the time, a NaN would spoil every later reading.
    clock.advance(NAN);
    EXPECT_EQ(clock.now(), 1700000001 - 3600);
}

TEST_F(WallClockTest, SystemClockTakesAnOffset) {
    clock.useSystemClock();
    EXPECT_FALSE(clock.isVirtual());
    const std::time_t before = clock.now();
    clock.advance(86400);
    EXPECT_GE(clock.now(), before + 86400);
    // A minute of slack for the real time that passes between the two readings.
    EXPECT_LE(clock.now(), before + 86400 + 60);
    // Choosing the system clock again also drops the offset.
    clock.useSystemClock();
    EXPECT_LT(clock.now(), before + 86400);
}

TEST_F(WallClockTest, ParsesAndFormatsLocalTimes) {
    // A zone with daylight saving, so that the skipped hour on 2024-03-31 exists.
    TimeZoneGuard zone("Europe/Berlin");
    struct Case {
        const char* text;
        bool ok;
    };
    // The format is fixed to the character: missing seconds, a T, a trailing or padding blank and
    // a sign are refused, as are dates that do not exist and the year 1899.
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
            // Formatting has to give back exactly the text that was parsed.
            EXPECT_EQ(clock.formatLocal(t), c.text);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
    std::time_t t = 0;
    ASSERT_TRUE(engine::WallClock::parseLocal("2024-03-31 03:30:00", &t, nullptr));
    std::time_t before = 0;
    ASSERT_TRUE(engine::WallClock::parseLocal("2024-03-31 01:30:00", &before, nullptr));
    // The clocks jump from 02:00 to 03:00 that night, so 01:30 and 03:30 are one hour apart, not
    // two.
    EXPECT_EQ(t - before, 3600);
}

}  // namespace
