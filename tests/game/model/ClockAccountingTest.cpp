/*
 * Checks how the model accounts for time that passed while nobody played: satiety decay, mini-game
 * plays, cool-downs, the login bonus and the time records behind them. Typically a test writes a
 * state, places the wall clock and a recorded time some seconds apart, calls a model entry point
 * such as isNowTime or loginBonus, and reads back getters, store keys or the log of store writes.
 * Store and wall clock are shared by a test's steps, so table tests on the model reset before each
 * row. The log also holds the writes of the setup, so it has to be emptied before the call whose
 * writes are compared.
 */
#include <cmath>
#include <optional>

#include "engine/base/WallClock.h"
#include "game/model/LoginBonus.h"
#include "game/model/SatietyDecay.h"
#include "game/model/StoreKeys.h"
#include "game/model/TimeRecord.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Adds a shortcut for one dog's state to the store, model and clock helpers of ModelTest.
class ClockAccountingTest : public ModelTest {
  protected:
    // Slots count from 0 while the keys count from 2: slot 1 is "Evolution2Level", "Satiety2Exp"
    // and "ProvisionalSatiety2", and slot 0 has no number. The slot must be 0 to 2, as it indexes
    // the suffixes. Tests call this after model(), so they rely on the model reading these keys
    // when asked, not at its start.
    void setSlot(int slot, int level, int satiety, int provisional) {
        const char* suffix[] = {"", "2", "3"};
        const std::string n = suffix[slot];
        store->setIntegerForKey(slot == 0 ? "EvolutionLevel" : "Evolution" + n + "Level", level);
        store->setIntegerForKey("Satiety" + n + "Exp", satiety);
        store->setIntegerForKey("ProvisionalSatiety" + n, provisional);
        // Drops the three writes above, so that a later look at the log starts after the setup.
        store->takeLog();
    }
};

// The three functions have to agree on a level: the seconds between steps, the size of a step and
// the satiety after one. Exact comparison of floats works because values such as 2.5 and 42.5 have
// no rounding error in binary.
TEST_F(ClockAccountingTest, DecayRatesByLevel) {
    UserDefalutUtil* u = model();
    struct Case {
        int level;
        float seconds;
        float step;
    };
    // Levels 1 to 8 lose one point per interval, so 100 points last 200 seconds at level 1 and 600
    // at level 8. Levels outside that range have no interval and no step.
    const Case cases[] = {{0, 0.0f, 0.0f}, {1, 2.0f, 1.0f}, {2, 2.5f, 1.0f}, {3, 3.0f, 1.0f},
                          {4, 3.0f, 1.0f}, {5, 4.0f, 1.0f}, {6, 4.0f, 1.0f}, {7, 5.0f, 1.0f},
                          {8, 6.0f, 1.0f}, {9, 0.0f, 0.0f}, {-1, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(u->updateScheduleForSatietyDownSelectedPlayerLevel(c.level), c.seconds) << c.level;
        EXPECT_EQ(u->percentDownModel(c.level), c.step) << c.level;
        EXPECT_EQ(u->updateSatietyDown(c.level, 42.5f), 42.5f - c.step) << c.level;
    }
}

// The rule without store or clock. T, in the rows, is the satiety times the level's seconds per
// point, the time until the dog is empty. What is left of T, divided by the seconds per point and
// rounded, is the new satiety: level 3 with 10 points has T = 30, and after 15 seconds 15 / 3 = 5
// points remain.
TEST_F(ClockAccountingTest, DecayOfOneDog) {
    struct Case {
        int level;
        int satiety;
        double elapsed;
        int expected;
        // Not the same as a satiety of 0: after 599 of 600 seconds the points round to 0 but the
        // dog does not yet count as emptied.
        bool emptied;
    };
    const Case cases[] = {
        {1, 100, 100, 50, false},    // T = 200
        {8, 100, 600, 0, true},      // T = 600: E >= T empties the dog
        {8, 100, 599, 0, false},     // 1 s left is 1/6 point, rounded to 0
        {3, 10, 15, 5, false},       // T = 30
        {2, 10, 1.25, 10, false},    // 9.5 points: halves away from zero
        {2, 10, 3.75, 9, false},     // 8.5
        {2, 10, 6.25, 8, false},     // 7.5
        {5, 7, 0, 7, false},         // no time passed
        {1, 0, 0, 0, true},          // empty stays empty
        {1, -20, 0, 0, true},        // below zero after a share post
        {1, 100, -500, 100, false},  // clock set back: no time passed, nothing raised
        {1, 100, NAN, 100, false},  {9, 50, 100, 50, false},  // no rate outside 1 to 8: no decay
        {0, 50, 100, 50, false},    {1, 2147483647, 2, 2147483647, false},
    };
    for (const Case& c : cases) {
        const SatietyDecay::Result r = SatietyDecay::decay(c.satiety, c.level, c.elapsed);
        EXPECT_EQ(r.satiety, c.expected)
            << "level " << c.level << " satiety " << c.satiety << " after " << c.elapsed;
        EXPECT_EQ(r.emptied, c.emptied)
            << "level " << c.level << " satiety " << c.satiety << " after " << c.elapsed;
    }
}

// Which operation touches which slot, and whether a bar above the satiety stays.
TEST_F(ClockAccountingTest, SlotCoverageOfEachOperation) {
    // The first two measure the time away themselves, from the logout record and from the screen's
    // own record; the last two are handed the seconds. Slot2 and Slot3 follow the numbers in the
    // keys, so they work on slots 1 and 2 of the table.
    enum Op { NowTime, ScreenAccounting, Slot2, Slot3 };
    // provisional is the bar's value. On launch, a bar equal to the satiety before the decay
    // follows it from 100 to 50, while one at 120 stays, unless the dog is emptied: 40 points last
    // 80 of the 100 seconds, and both go to 0. The screen accounting takes slot 0's bar along in
    // any case, but keeps a higher one in slot 1.
    struct Case {
        const char* what;
        Op op;
        int slot;
        bool owned;
        int satiety, provisional;
        int expectedSatiety, expectedProvisional;
    };
    // Level 1 and 100 seconds throughout: 100 points become 50.
    const Case cases[] = {
        {"launch, slot 0, bar follows", NowTime, 0, true, 100, 100, 50, 50},
        {"launch, slot 0, higher bar kept", NowTime, 0, true, 100, 120, 50, 120},
        {"launch, slot 0 emptied, higher bar too", NowTime, 0, true, 40, 120, 0, 0},
        {"launch, slot 0 below zero", NowTime, 0, true, -20, -20, 0, 0},
        {"launch, slot 1 owned, higher bar kept", NowTime, 1, true, 100, 120, 50, 120},
        {"launch, slot 2 owned", NowTime, 2, true, 100, 100, 50, 50},
        {"launch, slot 1 not owned", NowTime, 1, false, 100, 100, 100, 100},
        {"screen, slot 0, bar always follows", ScreenAccounting, 0, true, 100, 120, 50, 50},
        {"screen, slot 1 keeps a higher bar", ScreenAccounting, 1, true, 100, 120, 50, 120},
        {"screen, slot 2 not owned", ScreenAccounting, 2, false, 100, 100, 100, 100},
        {"slot 1 below zero is left alone", Slot2, 1, true, -20, -20, -20, -20},
        {"slot 1 at zero is left alone", Slot2, 1, true, 0, 30, 0, 30},
        {"slot 2 owned", Slot3, 2, true, 100, 100, 50, 50},
        {"slot 2 not owned", Slot3, 2, false, 100, 100, 100, 100},
    };
    const char* suffix[] = {"", "2", "3"};
    for (const Case& c : cases) {
        // Reset first, then ask for the model again, so no row sees what the one before it left
        // behind.
        resetAll();
        UserDefalutUtil* u = model();
        setSlot(c.slot, 1, c.satiety, c.provisional);
        // Slot 0 needs no purchase, so the owned value of its rows is not used.
        if (c.slot > 0) u->saveToBuyDogPlayer(c.owned, c.slot);
        // Both records are put 100 seconds back, the logout here and the screen's below, so that a
        // row loses the same time whichever operation it names.
        setLogoutSecondsAgo(100);
        u->checkAccountDogplayerSatietyTime(TimeRecord::fromLocalTime(
            engine::WallClock::getInstance().localTime(engine::WallClock::getInstance().now() - 100)));
        store->takeLog();
        switch (c.op) {
            case NowTime:
                u->isNowTime();
                break;
            case ScreenAccounting:
                u->checkTimeSatietyValue();
                break;
            case Slot2:
                u->checkToSatietyAccountDogplayer2(100);
                break;
            case Slot3:
                u->checkToSatietyAccountDogplayer3(100);
                break;
        }
        const std::string n = suffix[c.slot];
        // The default of -999 occurs in no row, so a missing key fails instead of passing for an
        // expected 0.
        EXPECT_EQ(store->getIntegerForKey("Satiety" + n + "Exp", -999), c.expectedSatiety) << c.what;
        EXPECT_EQ(store->getIntegerForKey("ProvisionalSatiety" + n, -999), c.expectedProvisional) << c.what;
    }
}

// The fixture's clock stands at 12:00:00, which makes the record below 100 seconds old: 50 points
// at level 1. The accounting then moves the record to the present, so the same seconds are not
// charged twice.
TEST_F(ClockAccountingTest, ScreenAccountingRestartsItsClock) {
    UserDefalutUtil* u = model();
    setSlot(0, 1, 100, 100);
    u->checkAccountDogplayerSatietyTime(recordOf("2024-03-05 11:58:20"));
    u->checkTimeSatietyValue();
    EXPECT_EQ(u->getSatietyValue(), 50);
    EXPECT_EQ(u->getCheckToAccountDogplayerSatietyTime(), recordOf("2024-03-05 12:00:00"));
    // Measured from the new record: no more time has passed.
    u->checkTimeSatietyValue();
    // Had the record stayed at 11:58:20, this second call would have charged another 100 seconds,
    // just as long as 50 points last, and left 0.
    EXPECT_EQ(u->getSatietyValue(), 50);
    // The logout time is not the screen clock.
    EXPECT_EQ(u->getOldTime()[2], 0);
}

// While playable, the time away is added to the counted seconds, and the whole minutes of the sum
// become plays: 30 + 100 = 130 seconds give two. While locked, the time away is taken off the
// cool-down instead. When that runs out, the game opens with ten plays, a full 600 seconds of
// cool-down and a dialog to show.
TEST_F(ClockAccountingTest, MiniGameCatchesUpOnTheTimeAway) {
    struct Case {
        const char* what;
        bool playable;
        int plays, countedUp, cooldown;
        // Lets the counted seconds turn into plays. It goes off when regained plays reach ten, but
        // stays on when a whole cool-down away refills them.
        bool backgroundFlag;
        // Seconds between logout and return; a negative value is a clock that was set back.
        long away;
        // Expected afterwards.
        bool playableAfter;
        int playsAfter, countedUpAfter, cooldownAfter;
        bool flagAfter, dialogDue;
    };
    // The sum decides, not the time away alone: 539 + 60 = 599 seconds hold nine minutes, which
    // lift one play to ten, while 500 + 150 = 650 is past the 599 that still credit, and the plays
    // stay at 5. An absence of 600 seconds is a case of its own, with ten plays and the count back
    // at 0.
    const Case cases[] = {
        {"two plays regained", true, 7, 30, 600, true, 100, true, 9, 130, 600, true, false},
        {"one play regained", true, 7, 30, 600, true, 40, true, 8, 70, 600, true, false},
        {"regained plays stop at ten", true, 9, 30, 600, true, 100, true, 10, 130, 600, false, false},
        {"without the background flag only seconds count", true, 7, 30, 600, false, 100, true, 7, 130, 600,
         false, false},
        {"under a minute counted", true, 7, 10, 600, true, 40, true, 7, 50, 600, true, false},
        {"599 counted seconds still credit", true, 1, 539, 600, true, 60, true, 10, 599, 600, false, false},
        {"past 599 counted seconds nothing is credited", true, 5, 500, 600, true, 150, true, 5, 650, 600,
         true, false},
        {"a whole cool-down away gives every play back", true, 5, 250, 600, true, 600, true, 10, 0, 600, true,
         false},
        {"ten plays: nothing", true, 10, 30, 123, true, 5000, true, 10, 30, 123, true, false},
        {"locked, cool-down runs on", false, 0, 0, 300, false, 120, false, 0, 0, 180, false, false},
        {"locked, cool-down over", false, 0, 0, 300, false, 300, true, 10, 0, 600, false, true},
        {"locked, clock set back", false, 0, 0, 300, false, -3600, false, 0, 0, 300, false, false},
    };
    for (const Case& c : cases) {
        resetAll();
        UserDefalutUtil* u = model();
        u->saveToisMiniGame(c.playable);
        u->saveToMiniGameCount(c.plays);
        u->saveToGameCountUpTime(c.countedUp);
        u->saveToMiniGameTime(c.cooldown);
        u->saveToGameCountUpBackgroundFlug(c.backgroundFlag);
        // Cleared beforehand, so a dialog flag found set below was raised by isNowTime.
        u->saveToisMiniGameDiarog(false);
        setLogoutSecondsAgo(c.away);
        u->isNowTime();
        EXPECT_EQ(u->getIsMiniGame(), c.playableAfter) << c.what;
        EXPECT_EQ(u->getMiniGameCount(), c.playsAfter) << c.what;
        EXPECT_EQ(u->getMiniGameCountUpTime(), c.countedUpAfter) << c.what;
        EXPECT_EQ(u->getMiniGameTime(), c.cooldownAfter) << c.what;
        EXPECT_EQ(u->getGameCountUpBackgroundFlug(), c.flagAfter) << c.what;
        EXPECT_EQ(u->getIsMiniGameDiarog(), c.dialogDue) << c.what;
        // The dialog is announced in two places, the saved flag above and this member of the
        // model, and they must agree.
        EXPECT_EQ(u->miniGameDialogPending, c.dialogDue) << c.what;
    }
}

// A running cool-down loses the seconds away. At zero or below, posting is allowed again, the
// dialog is due and the time is refilled for the next post, to 3600 for Twitter and 10800 for
// Facebook. With 100 seconds left, 100 away ends it and 99 leaves 1.
TEST_F(ClockAccountingTest, ShareCooldownsCatchUpOnTheTimeAway) {
    struct Case {
        const char* what;
        int kind;  // 0 LINE, 1 Twitter, 2 Facebook
        bool allowed;
        int left;
        long away;
        bool allowedAfter;
        int leftAfter;
        bool dialogDue;
    };
    const Case cases[] = {
        {"Twitter cool-down over", 1, false, 3000, 3500, true, 3600, true},
        {"LINE cool-down runs on", 0, false, 10800, 100, false, 10700, false},
        {"Facebook ends exactly", 2, false, 100, 100, true, 10800, true},
        {"LINE one second short", 0, false, 100, 99, false, 1, false},
        {"allowed posts are left alone", 1, true, 5, 100, true, 5, false},
        {"clock set back raises nothing", 0, false, 500, -7200, false, 500, false},
    };
    for (const Case& c : cases) {
        resetAll();
        UserDefalutUtil* u = model();
        // Both key lists, and the pending flags further down, are indexed by kind and must keep
        // the same order.
        const char* flags[] = {"SnsLineFlug", "SnsTwitterFlug", "SnsFacebookFlug"};
        const char* times[] = {"SnsLineTime", "SnsTwitterTime", "SnsFacebookTime"};
        store->setBoolForKey(flags[c.kind], c.allowed);
        store->setIntegerForKey(times[c.kind], c.left);
        setLogoutSecondsAgo(c.away);
        u->isNowTime();
        EXPECT_EQ(store->getBoolForKey(flags[c.kind], false), c.allowedAfter) << c.what;
        EXPECT_EQ(store->getIntegerForKey(times[c.kind], -1), c.leftAfter) << c.what;
        // All three flags are checked, so a cool-down that ends must not announce the dialog of
        // another service.
        const bool pending[] = {u->lineDialogPending, u->twitterDialogPending, u->facebookDialogPending};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pending[k], k == c.kind && c.dialogDue) << c.what << " kind " << k;
    }
}

// The record holds local fields, but the result is real seconds. In Berlin's spring the clock
// skips from 02:00 to 03:00, so 01:30 to 03:30 is one hour; in autumn that hour runs twice and the
// same readings are three hours apart. In New York the row spans a day of 23 hours, 82800 seconds.
TEST_F(ClockAccountingTest, ElapsedTimeFromAStoredLocalTime) {
    struct Case {
        const char* zone;
        const char* recorded;
        const char* now;
        double expected;
    };
    const Case cases[] = {
        {"Asia/Tokyo", "2024-03-05 11:00:00", "2024-03-05 12:00:00", 3600},
        {"Asia/Tokyo", "2024-01-31 23:59:30", "2024-02-01 00:00:30", 60},        // month end
        {"Asia/Tokyo", "2023-12-31 23:59:00", "2024-01-01 00:01:40", 160},       // year end
        {"Asia/Tokyo", "2024-02-28 12:00:00", "2024-03-01 12:00:00", 172800},    // leap day between
        {"Asia/Tokyo", "2024-03-05 12:00:00", "2024-03-05 11:00:00", 0},         // clock set back
        {"Europe/Berlin", "2024-03-31 01:30:00", "2024-03-31 03:30:00", 3600},   // spring forward
        {"Europe/Berlin", "2024-10-27 01:30:00", "2024-10-27 03:30:00", 10800},  // fall back
        {"America/New_York", "2024-03-09 23:00:00", "2024-03-10 23:00:00", 82800},
    };
    for (const Case& c : cases) {
        // The guard has to stand before the texts are read, since localTime turns its text into an
        // instant by the zone in force.
        TimeZoneGuard zone(c.zone);
        const UserDefalutUtil::IntMap record = recordOf(c.recorded);
        EXPECT_EQ(TimeRecord::elapsedSince(record, localTime(c.now)), c.expected)
            << c.zone << " " << c.recorded << " -> " << c.now;
    }
}

// The limit is 1400000000 seconds, a little over 44 years, and is itself still counted; one second
// more gives 0. So a nonsensical record costs the player nothing.
TEST_F(ClockAccountingTest, AbsencesLongerThanTheLimitCountAsNone) {
    const std::time_t recorded = localTime("1980-01-01 00:00:00");
    const UserDefalutUtil::IntMap record = TimeRecord::at(recorded);
    EXPECT_EQ(TimeRecord::elapsedSince(record, recorded + 1400000000), 1400000000.0);
    EXPECT_EQ(TimeRecord::elapsedSince(record, recorded + 1400000001), 0.0);
    const std::time_t now = localTime("2024-03-05 12:00:00");
    // Six zeros are no date, as there is no day 0, and the year 0 stands for 1900, which would be
    // far beyond the limit anyway.
    EXPECT_EQ(TimeRecord::elapsedSince({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, now), 0.0);
    // An empty record must be accepted too, without its fields being looked up as if they were
    // there.
    EXPECT_EQ(TimeRecord::elapsedSince({}, now), 0.0);
}

// Years count from 1900 and months from 0, so January 2024 is year 124, month 0. Tokyo is nine
// hours ahead of UTC, which gives the offset of 32400. Each value is flushed right after its
// write, and the comparison pins that order as well.
TEST_F(ClockAccountingTest, LogoutTimeIsTheLocalBrokenDownTime) {
    UserDefalutUtil* u = model();
    TimeZoneGuard zone("Asia/Tokyo");
    setNow("2024-01-02 03:04:05");
    u->gameLogInWithLogOutTimeResult();
    // The six fields as a save without the offset has them, then the offset.
    EXPECT_EQ(store->takeLog(),
              (Lines{"year=124", "flush", "month=0", "flush", "day=2", "flush", "hour=3", "flush", "min=4",
                     "flush", "sec=5", "flush", "gmtoff=32400", "flush"}));
    // Accounting measures from it but never moves it.
    setNow("2024-01-02 04:04:05");
    // An hour later the return is accounted for, yet the recorded hour must still be 3, not 4.
    u->isNowTime();
    EXPECT_EQ(u->getOldTime()[3], 3);
}

// The rows expect three outcomes. A later day of the same month sets the flag and notes the day,
// the same day or the first of the next month clears the flag, and December to January, or no
// logout at all, writes nothing and leaves the flag as it was.
TEST_F(ClockAccountingTest, LoginBonusComparesTheLogoutDayWithToday) {
    struct Case {
        const char* logout;  // nullptr: never went to the background
        const char* today;
        bool dueBefore;
        const char* written;  // the write, or nullptr for none
        // A row that names a day must name a written flag too, because both go into the expected
        // log together.
        const char* day;      // the day granted, or nullptr for none
    };
    const Case cases[] = {
        {"2024-03-05 22:00:00", "2024-03-06 07:00:00", false, "bonus=true", "bonusDay=20240306"},
        {"2024-03-05 22:00:00", "2024-04-01 07:00:00", false, "bonus=false", nullptr},
        {"2024-12-20 22:00:00", "2025-01-02 07:00:00", true, nullptr, nullptr},
        {"2024-01-10 22:00:00", "2024-01-11 07:00:00", false, "bonus=true", "bonusDay=20240111"},
        // The same day clears a bonus not yet collected.
        {"2024-03-05 08:00:00", "2024-03-05 22:00:00", true, "bonus=false", nullptr},
        {"2024-02-29 23:59:59", "2024-03-01 00:00:00", false, "bonus=false", nullptr},
        {nullptr, "2024-03-06 07:00:00", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        resetAll();
        UserDefalutUtil* u = model();
        if (c.logout) u->savetoNowTime(recordOf(c.logout));
        // The flag's earlier value shows whether loginBonus cleared it or left it alone. This
        // write is dropped from the log below, before the call under test.
        u->saveToCurrencyPointDiarog(c.dueBefore);
        setNow(c.today);
        store->takeLog();
        u->loginBonus();
        // Taken once and kept, as taking the log empties it.
        const Lines log = store->takeLog();
        if (c.day) {
            // The flag is written before the day, each with its own flush.
            EXPECT_EQ(log, (Lines{c.written, "flush", c.day, "flush"}))
                << (c.logout ? c.logout : "none") << " -> " << c.today;
        } else if (c.written) {
            EXPECT_EQ(log, (Lines{c.written, "flush"}))
                << (c.logout ? c.logout : "none") << " -> " << c.today;
        } else {
            EXPECT_TRUE(log.empty()) << (c.logout ? c.logout : "none") << " -> " << c.today;
        }
    }
}

// The rule alone, on the times given.
TEST_F(ClockAccountingTest, LoginBonusIsDueWhenTheDayHasMovedOn) {
    struct Case {
        const char* logout;  // nullptr: never went to the background
        const char* now;
        // No value means that the rule has no say and the stored flag stays, which is different
        // from false, which clears it.
        std::optional<bool> due;
    };
    const Case cases[] = {
        {"2024-03-05 22:00:00", "2024-03-06 07:00:00", true},
        {"2024-03-05 22:00:00", "2024-04-01 07:00:00", false},
        {"2024-12-20 22:00:00", "2025-01-02 07:00:00", std::nullopt},
        {"2024-01-10 22:00:00", "2024-01-11 07:00:00", true},
        {"2024-03-05 08:00:00", "2024-03-05 22:00:00", false},
        {nullptr, "2024-03-06 07:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        // An empty record stands for a player who never went to the background.
        const UserDefalutUtil::IntMap logout = c.logout ? recordOf(c.logout) : TimeRecord::Fields{};
        EXPECT_EQ(LoginBonus::dueAt(logout, localTime(c.now)), c.due) << (c.logout ? c.logout : "none");
    }
}

// The clock moved back a day for the trip to the background and forward again
// on return: the day of the last bonus never moves back, so that toggle pays
// once, days before the last bonus pay nothing, and the next real day pays.
TEST_F(ClockAccountingTest, LoginBonusIsGrantedOnceADayWhateverTheClockDoes) {
    UserDefalutUtil* u = model();
    engine::WallClock& clock = engine::WallClock::getInstance();
    int granted = 0;
    // One trip: move the clock back, log out, move it forward, return. Both amounts are in
    // seconds, and the clock keeps the difference, so trips add up.
    auto trip = [&](long back, long forward) {
        clock.advance(static_cast<double>(-back));
        u->gameLogInWithLogOutTimeResult();
        clock.advance(static_cast<double>(forward));
        u->isNowTime();
        u->loginBonus();
        if (u->getCurrencyIsDiarogShow()) {
            ++granted;
            // Collects the bonus. Otherwise the flag could still be set on the next trip and be
            // counted again.
            u->saveToCurrencyPointDiarog(false);
        }
    };
    setNow("2024-03-06 12:00:00");
    for (int i = 0; i < 5; ++i) trip(86400, 86400);
    // Each trip logs out on the 5th and returns on the 6th, which looks like a new day every time.
    // The first one notes 20240306, and the other four find that day already paid.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(store->getIntegerForKey("bonusDay", 0), 20240306);
    // Ten days back, then one forward: an earlier day than the last bonus.
    trip(10 * 86400, 86400);
    // The trip left on 25 February and came back on the 26th. Days are kept as year, month and day
    // in one number, so plain comparison puts 20240226 before 20240306.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(store->getIntegerForKey("bonusDay", 0), 20240306);
    // The next day reached going forward pays, once.
    setNow("2024-03-06 23:00:00");
    trip(0, 10 * 3600);
    trip(0, 3600);
    // The first trip ran from 23:00 to 09:00 on the 7th and paid; the second came back at 10:00
    // the same day and did not.
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(store->getIntegerForKey("bonusDay", 0), 20240307);
}

// One player in three zones a minute apart, starting at noon in Tokyo (19:00
// the day before in Los Angeles): the satiety falls by the real minute at each
// return and no change of zone makes a new day.
TEST_F(ClockAccountingTest, ATimeZoneChangeMeasuresTheRealTimeAway) {
    struct Step {
        const char* zone;
        long after;  // seconds after the start
        int satiety;
    };
    const std::time_t start = 1797994800;  // 2026-12-23 03:00:00 UTC
    // At level 1 a minute costs 30 points. The UTC step is the hard one for the bonus: the logout
    // was on the 22nd by Los Angeles time and the return is on the 23rd by UTC, though a minute
    // apart, so the logout has to be read in the zone of the return.
    const Step steps[] = {
        {"Asia/Tokyo", 0, 100},
        {"America/Los_Angeles", 60, 70},
        {"UTC", 120, 40},
        {"Asia/Tokyo", 180, 10},
    };
    UserDefalutUtil* u = model();
    setSlot(0, 1, 100, 100);
    engine::WallClock& clock = engine::WallClock::getInstance();
    for (const Step& step : steps) {
        // Lives for one step, so the logout at the end of the step is still recorded with this
        // zone's offset.
        TimeZoneGuard zone(step.zone);
        clock.set(start + step.after);
        u->loginBonus();
        u->isNowTime();
        EXPECT_EQ(u->getSatietyValue(), step.satiety) << step.zone;
        EXPECT_FALSE(u->getCurrencyIsDiarogShow()) << step.zone;
        // Starts the absence that the next step measures. The first step has none before it, hence
        // its full 100.
        u->gameLogInWithLogOutTimeResult();
    }
    // The default comes back, so no step noted a bonus day.
    EXPECT_EQ(store->getIntegerForKey("bonusDay", 0), 0);
}

// Three minutes across the hour that a fall-back repeats are three minutes.
// A save without the offset still reads its record as a local time, which
// daylight saving leaves ambiguous.
TEST_F(ClockAccountingTest, ADaylightSavingFallBackMeasuresTheRealTimeAway) {
    struct Case {
        const char* zone;
        std::time_t logout;
    };
    const Case cases[] = {
        {"America/New_York", 1730613480},  // 2024-11-03 01:58:00 EDT, back at 01:01 EST
        {"Europe/Berlin", 1729990680},     // 2024-10-27 02:58:00 CEST, back at 02:01 CET
    };
    for (const Case& c : cases) {
        TimeZoneGuard zone(c.zone);
        resetAll();
        UserDefalutUtil* u = model();
        setSlot(0, 1, 100, 100);
        engine::WallClock& clock = engine::WallClock::getInstance();
        clock.set(c.logout);
        u->gameLogInWithLogOutTimeResult();
        // Local time now reads 57 minutes earlier than at the logout. With the offset saved the
        // model still finds 180 seconds, which at level 1 are 90 of the 100 points.
        clock.set(c.logout + 180);
        u->isNowTime();
        EXPECT_EQ(u->getSatietyValue(), 10) << c.zone;
        const TimeRecord::Fields record = TimeRecord::at(c.logout);
        EXPECT_EQ(TimeRecord::elapsedSince(record, TimeRecord::utcOffsetAt(c.logout), c.logout + 180), 180.0)
            << c.zone;
        // The clock is already past the change, yet the record must come back unchanged: the
        // zone's offset at the recorded moment counts, not the present one.
        EXPECT_EQ(TimeRecord::inCurrentZone(record, TimeRecord::utcOffsetAt(c.logout)), record) << c.zone;
    }
}

// A clock at the ends of its span writes records, offsets and bonus days the
// store accepts: a local time past 9999 records the last second of 9999, one
// before 1900 the first of 1900.
TEST_F(ClockAccountingTest, RecordsKeepToTheStoresYears) {
    struct Case {
        const char* zone;
        std::time_t now;
        UserDefalutUtil::IntMap record;
    };
    // Tokyo is ahead of UTC and Los Angeles behind it, so each pushes the local time over its end
    // of the span. The year 8099 is 9999 counted from 1900.
    const Case cases[] = {
        {"Asia/Tokyo", engine::WallClock::kLatest, {{0, 8099}, {1, 11}, {2, 31}, {3, 23}, {4, 59}, {5, 59}}},
        {"America/Los_Angeles",
         engine::WallClock::kEarliest,
         {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}},
        {"UTC", engine::WallClock::kLatest, {{0, 8099}, {1, 11}, {2, 31}, {3, 23}, {4, 59}, {5, 59}}},
    };
    for (const Case& c : cases) {
        TimeZoneGuard zone(c.zone);
        resetAll();
        UserDefalutUtil* u = model();
        // A stored day gives loginBonus a logout to compare with. The call has to come before
        // gameLogInWithLogOutTimeResult, which overwrites that day.
        store->setIntegerForKey("day", 1);
        engine::WallClock::getInstance().set(c.now);
        u->loginBonus();
        u->gameLogInWithLogOutTimeResult();
        // Restarts the screen's clock at the present, so the second record is held to the same
        // limits as the logout.
        u->checkTimeSatietyValue();
        EXPECT_EQ(u->getOldTime(), c.record) << c.zone;
        EXPECT_EQ(u->getCheckToAccountDogplayerSatietyTime(), c.record) << c.zone;
        const std::vector<std::string> outside = StoreKeys::violations(*store);
        EXPECT_TRUE(outside.empty()) << c.zone << ": " << (outside.empty() ? "" : outside.front());
    }
}

// Creating the instance is itself the act under test. The log must show the two zeros of slot 0
// and no write for the other two slots.
TEST_F(ClockAccountingTest, FirstStartRewritesOnlySlotZerosEmptySatiety) {
    UserDefalutUtil::getInstance();
    EXPECT_EQ(store->takeLog(), (Lines{"SatietyExp=0", "flush", "ProvisionalSatiety=0", "flush"}));
}

}  // namespace
