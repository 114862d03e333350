/*
 * Checks the rules for stored values at the three places that apply them: the list of violations,
 * the model's getters and the creation of the model. The list only reports, while getters and
 * creation also write a valid value back, so the tests look at the store's log to tell reporting
 * from repairing. Integers move to the nearest end of their range, and frame names fall back to
 * the default of their key.
 */
#include <climits>
#include <functional>

#include "engine/base/Log.h"
#include "game/model/StoreKeys.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class StoreValidationTest : public ModelTest {};

// A fresh install, and every key at its default, holds every invariant.
TEST_F(StoreValidationTest, DefaultsAreInRange) {
    EXPECT_EQ(StoreKeys::violations(*store), Lines{});
    for (const StoreKey& key : StoreKeys::all()) {
        // Both overloads are asked for each key, whatever its type, so the default of the type a
        // key does not use has to be accepted too.
        EXPECT_TRUE(key.accepts(key.intDefault)) << key.name;
        EXPECT_TRUE(key.accepts(std::string(key.stringDefault))) << key.name;
    }
}

// Each read clamps a value outside the key's range to its nearest end, says
// so once and writes the repair back; the ends themselves are read as they are.
TEST_F(StoreValidationTest, ReadsClampLogOnceAndWriteBack) {
    UserDefalutUtil* u = model();
    using U = UserDefalutUtil;
    // Wraps a pointer to a getter into a plain function, so that simple getters and the lookups in
    // the food map fit the same field of a case.
    auto getter = [u](int (U::*read)()) { return std::function<int()>([u, read] { return (u->*read)(); }); };
    auto owned = [u](int kind) {
        return std::function<int()>([u, kind] { return u->getToBuySelectFoodWithCount()[kind]; });
    };
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    // Values lie just outside a range, far outside or exactly on an end. A 9 is not needed to test
    // the top level: 2147483647 must become 8, while a stored 8 has to pass untouched.
    const Case cases[] = {
        {"EvolutionLevel", 2147483647, getter(&U::getEvolLevel), 8},
        {"Evolution2Level", 0, getter(&U::getEvol2Level), 1},
        {"Evolution3Level", 8, getter(&U::getEvol3Level), 8},
        {"Meet", -1, owned(12), 0},
        {"GimTicket", INT_MIN, owned(19), 0},
        {"Currency", -5, getter(&U::getCurrencyValue), 0},
        {"Currency", INT_MAX, getter(&U::getCurrencyValue), INT_MAX},
        {"SatietyExp", 2100000000, getter(&U::getSatietyValue), 120},
        {"Satiety2Exp", -100, getter(&U::getSatiety2Value), -100},
        {"ProvisionalSatiety3", -101, getter(&U::getProvisionalSatietyValue3), -100},
        {"EvolutionExp", -1, getter(&U::getEvolutionValue), 0},
        {"MiniGameTime", 601, getter(&U::getMiniGameTime), 600},
        {"MiniGameCount", -3, getter(&U::getMiniGameCount), 0},
        {"MiniGameCountup", -1, getter(&U::getMiniGameCountUpTime), 0},
        {"SnsTwitterTime", 3601, getter(&U::getSNS_twitterTime), 3600},
        {"SnsLineTime", 10800, getter(&U::getSNS_lineTime), 10800},
        {"Screen", 3, getter(&U::getBackScreen), 2},
        {"Screen", -1, getter(&U::getBackScreen), 0},
    };
    for (const Case& c : cases) {
        store->setIntegerForKey(c.key, c.stored);
        // Drops the line written by the setup, so that the log holds only what the read itself
        // writes.
        store->takeLog();
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.stored;
        // The stored value is valid, so the read must neither write nor log. Rewriting the same
        // number would fail here too.
        if (c.stored == c.expected) {
            EXPECT_EQ(store->takeLog(), Lines{}) << c.key;
            EXPECT_EQ(log.text(), "") << c.key;
            continue;
        }
        const std::string repaired = std::string(c.key) + "=" + std::to_string(c.expected);
        EXPECT_EQ(store->takeLog(), (Lines{repaired, "flush"})) << c.key;
        EXPECT_TRUE(log.contains(std::string("\"") + c.key + "\" held " + std::to_string(c.stored)))
            << log.text();
        // The second read finds the repaired value in the store and therefore stays silent. If the
        // getter clamped only its result, the message would come back with every read.
        log.clear();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log.text(), "") << c.key;
        EXPECT_EQ(store->takeLog(), Lines{}) << c.key;
    }
    EXPECT_EQ(StoreKeys::violations(*store), Lines{});
}

// The fallback depends on the key and not on the name found there: dogA5s.png in the place of a
// walk frame becomes dog1w.png, not dogA5w.png. The valid dogH8e.png and the empty Dogname cause
// no write.
TEST_F(StoreValidationTest, FrameNamesMustBeFramesOfTheirKind) {
    UserDefalutUtil* u = model();
    store->setStringForKey("DognameNow1", "dogZ9s.png");
    store->setStringForKey("Dogname2Now2", "dogA5s.png");  // a stand frame where the walk frame goes
    store->setStringForKey("Dogname3Now3", "dogH8e.png");
    store->setStringForKey("Dogname", "");
    store->setStringForKey("Dogname2", "dog1w.png");
    store->takeLog();
    EXPECT_EQ(u->getNowDog1FileName()[1], "dog1s.png");
    EXPECT_EQ(u->getNowDog2FileName()[2], "dog1w.png");
    EXPECT_EQ(u->getNowDog3FileName()[3], "dogH8e.png");
    // A form the lineage left open stores an empty previous name.
    EXPECT_EQ(u->getOldDog1FileName(), "");
    EXPECT_EQ(u->getOldDog2FileName(), "dog1s.png");
    EXPECT_EQ(store->takeLog(), (Lines{"DognameNow1=dog1s.png", "flush", "Dogname2Now2=dog1w.png", "flush",
                                       "Dogname2=dog1s.png", "flush"}));
}

// The monkey's check: every key outside its range, with the range, and
// nothing written; the store's creation then repairs them all.
TEST_F(StoreValidationTest, ViolationsAreListedAndRepairedAtCreation) {
    store->setIntegerForKey("EvolutionLevel", 9);
    store->setIntegerForKey("Frog", -1);
    store->setIntegerForKey("SatietyExp", 50);
    store->setStringForKey("Dogname3Now2", "cat.png");
    store->takeLog();
    // The list follows the order of the key names, not the order of the writes above, and
    // SatietyExp is missing from it because 50 lies within its range.
    EXPECT_EQ(StoreKeys::violations(*store),
              (Lines{"Dogname3Now2=cat.png (valid: a walk frame)", "EvolutionLevel=9 (valid: 1 to 8)",
                     "Frog=-1 (valid: 0 or more)"}));
    EXPECT_EQ(store->takeLog(), Lines{});

    UserDefalutUtil* u = UserDefalutUtil::getInstance();
    // This has to come before the getters below: they repair what they read, so asking them first
    // would hide a creation that had left the bad values in place.
    EXPECT_EQ(StoreKeys::violations(*store), Lines{});
    EXPECT_EQ(u->getEvolLevel(), 8);
    EXPECT_EQ(u->getToBuySelectFoodWithCount()[13], 0);
    EXPECT_EQ(u->getNowDog3FileName()[2], "dog1w.png");
}

}  // namespace
