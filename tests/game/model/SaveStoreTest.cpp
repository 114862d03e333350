/*
 * Checks what the save model writes to its key-value store and what it reads back, from a fresh
 * store through restarts to a reopened save directory. Most tests are tables of rows: a lambda or
 * its arguments drive the model, and the result is compared either as text built by show or as the
 * list of lines the store logged. A logged write reads "key=value" and a flush reads "flush", so
 * both the content and the order of the writes are checked. takeLog hands over the log and empties
 * it, so setup writes have to be drained before the call under test. The last test turns to the
 * key list itself, which reads and sets values as text.
 */
#include <functional>
#include <set>

#include "game/model/StoreKeys.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Map = UserDefalutUtil::IntMap;
using Names = UserDefalutUtil::NameMap;
using Lines = std::vector<std::string>;

std::string show(int v) {
    return std::to_string(v);
}
// Without this overload a bool would be promoted to int and print as 1 or 0, and the expected
// texts with true and false would not match.
std::string show(bool v) {
    return v ? "true" : "false";
}
// Returns the text as it is, so that the map version below can call show on string values in the
// same way as on numbers and flags.
std::string show(const std::string& v) {
    return v;
}
// The three overloads above have to stay declared before this template: the call to show inside it
// finds int, bool and std::string versions only if they are already visible, because
// argument-dependent lookup does not search this namespace for those types.
template <class V>
std::string show(const std::map<int, V>& m) {
    std::string text;
    // std::map iterates in ascending key order, so the text does not depend on the order of
    // insertion. {2: false, 1: true} gives "1:true 2:false", and an empty map gives an empty text.
    for (const auto& [key, value] : m) {
        // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        // The separator goes in front of each entry except the first, which is recognised by the
        // text still being empty. This leaves no trailing space that the expected strings would
        // have to carry.
        text += (text.empty() ? "" : " ") + std::to_string(key) + ":" + show(value);
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
    }
    return text;
}

// Adds nothing to ModelTest; it gives these tests a suite name of their own.
class SaveStoreTest : public ModelTest {};

TEST_F(SaveStoreTest, FreshInstallReadsTheDefaults) {
    UserDefalutUtil* u = model();
    const std::string dogFrames = "1:dog1s.png 2:dog1w.png 3:dog1e.png";
    const std::string noTime = "0:0 1:0 2:0 3:0 4:0 5:0";
    // The read is stored as a function and runs in the loop at the end of the test, not while the
    // table is built. The name in what is printed when a row fails, since the compared texts alone
    // often look alike.
    struct Case {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"meal tickets", [&] { return show(u->getCurrencyValue()); }, "500"},
        {"owned food", [&] { return show(u->getToBuySelectFoodWithCount()); },
         "12:20 13:40 14:40 15:20 16:0 17:0 18:0 19:0"},
        {"levels",
         [&] {
             // Values from three separate getters are packed into a map under the slots 0 to 2, so
             // one row and one text cover all three dogs.
             return show(Map{{0, u->getEvolLevel()}, {1, u->getEvol2Level()}, {2, u->getEvol3Level()}});
         },
         "0:1 1:1 2:1"},
        {"experience",
         [&] {
             return show(Map{
                 {0, u->getEvolutionValue()}, {1, u->getEvolution2Value()}, {2, u->getEvolution3Value()}});
         },
         "0:0 1:0 2:0"},
        {"satiety",
         [&] {
             return show(
                 Map{{0, u->getSatietyValue()}, {1, u->getSatiety2Value()}, {2, u->getSatiety3Value()}});
         },
         "0:0 1:0 2:0"},
        {"provisional satiety",
         [&] {
             return show(Map{{0, u->getProvisionalSatietyValue()},
                             {1, u->getProvisionalSatietyValue2()},
                             {2, u->getProvisionalSatietyValue3()}});
         },
         "0:0 1:0 2:0"},
        {"parameters slot 0", [&] { return show(u->getPlayer1Parameter()); }, "1:0 2:0"},
        {"parameters slot 1", [&] { return show(u->getPlayer2Parameter()); }, "1:0 2:0"},
        {"parameters slot 2", [&] { return show(u->getPlayer3Parameter()); }, "1:0 2:0"},
        {"frames slot 0", [&] { return show(u->getNowDog1FileName()); }, dogFrames},
        {"frames slot 1", [&] { return show(u->getNowDog2FileName()); }, dogFrames},
        {"frames slot 2", [&] { return show(u->getNowDog3FileName()); }, dogFrames},
        {"previous stand frames",
         [&] {
             return u->getOldDog1FileName() + " " + u->getOldDog2FileName() + " " + u->getOldDog3FileName();
         },
         "dog1s.png dog1s.png dog1s.png"},
        {"extra dogs", [&] { return show(u->getIsDogPlayer()); }, "1:false 2:false"},
        {"back screen", [&] { return show(u->getBackScreen()); }, "0"},
        {"login bonus due", [&] { return show(u->getCurrencyIsDiarogShow()); }, "false"},
        {"story", [&] { return show(u->isGetFirstStory()); }, "true"},
        {"switches",
         [&] {
             // The keys 0 to 3 are made up for this row and only fix the order in the text: BGM,
             // sound, satiety notification, game notification. These switches are integers, so
             // they show as 1 and not as true.
             return show(Map{{0, u->getBGM_ToggleSW()},
                             {1, u->getSound_ToggleSW()},
                             {2, u->getSatietyNotification_ToggleSW()},
                             {3, u->getGameNotifiation_ToggleSW()}});
         },
         "0:1 1:1 2:1 3:1"},
        {"mini game",
         [&] {
             // Six values of mixed types are joined by spaces in the order of the calls. "true 10
             // 600 true 0 false" therefore reads as mini game flag true, count 10, time 600,
             // dialog flag true, count-up time 0 and background flag false.
             return show(u->getIsMiniGame()) + " " + show(u->getMiniGameCount()) + " " +
                    show(u->getMiniGameTime()) + " " + show(u->getIsMiniGameDiarog()) + " " +
                    show(u->getMiniGameCountUpTime()) + " " + show(u->getGameCountUpBackgroundFlug());
         },
         "true 10 600 true 0 false"},
        {"share posts",
         [&] {
             // The three flags come first, then the three times in the same order of services.
             // Only the middle time differs: 3600 for Twitter against 10800 for the other two.
             return show(u->getIsSNS_linePost()) + " " + show(u->getIsSNS_twitterPost()) + " " +
                    show(u->getIsSNS_facebookPost()) + " " + show(u->getSNS_lineTime()) + " " +
                    show(u->getSNS_twitterTime()) + " " + show(u->getSNS_facebookTime());
         },
         "true true true 10800 3600 10800"},
        {"logout time", [&] { return show(u->getOldTime()); }, noTime},
        {"screen accounting time", [&] { return show(u->getCheckToAccountDogplayerSatietyTime()); }, noTime},
        {"collection", [&] { return show(u->getUserEvolutionCollection()); },
         "2:false 3:false 4:false 5:false 6:false 7:false 8:false 9:false 10:false 11:false 12:false "
         "13:false "
         "14:false 15:false 16:false 17:false 18:false 19:false 20:false"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
}

// Every setter writes its own key and flushes at once; together they cover
// exactly the keys the runner's key list defines.
TEST_F(SaveStoreTest, EverySetterWritesItsKeyAndFlushes) {
    UserDefalutUtil* u = model();
    // The expected lines are the complete log of one write, flushes included. A setter that stores
    // two values is expected to flush after each one, as in "ParamA=11", "flush", "ParamB=12",
    // "flush". An empty list means that the call must not touch the store.
    struct Case {
        std::function<void()> write;
        Lines expected;
    };
    // The keys 1 to 3 select the numbered store key of a slot: entry 2 ends up in DognameNow2,
    // Dogname2Now2 or Dogname3Now2, depending on the setter.
    const Names frames = {{1, "dogA5s.png"}, {2, "dogA5w.png"}, {3, "dogA5e.png"}};
    // The fields follow struct tm: the year counts from 1900 and the month from 0. This record is
    // 2024-03-05 09:30:59, so it is stored with year=124 and month=2.
    const Map time = {{0, 124}, {1, 2}, {2, 5}, {3, 9}, {4, 30}, {5, 59}};
    // The rows share one model and one store and run from top to bottom, so a row sees what
    // earlier rows saved. The row for the eaten food, for example, needs the row before it to have
    // put 1:7 into the record. Take care when moving or inserting rows.
    const Case cases[] = {
        {[&] { u->saveToSatietyValue(7); }, {"SatietyExp=7", "flush"}},
        {[&] { u->saveToSatiety2Value(-20); }, {"Satiety2Exp=-20", "flush"}},
        {[&] { u->saveToSatiety3Value(9); }, {"Satiety3Exp=9", "flush"}},
        {[&] { u->saveToProvisionalSatiety(1); }, {"ProvisionalSatiety=1", "flush"}},
        {[&] { u->saveToProvisionalSatiety2(2); }, {"ProvisionalSatiety2=2", "flush"}},
        {[&] { u->saveToProvisionalSatiety3(3); }, {"ProvisionalSatiety3=3", "flush"}},
        {[&] { u->saveToEvolValue(4); }, {"EvolutionExp=4", "flush"}},
        {[&] { u->saveToEvol2Value(5); }, {"Evolution2Exp=5", "flush"}},
        {[&] { u->saveToEvol3Value(6); }, {"Evolution3Exp=6", "flush"}},
        {[&] { u->saveToEvolutionLevel(2); }, {"EvolutionLevel=2", "flush"}},
        {[&] { u->saveToEvolution2Level(3); }, {"Evolution2Level=3", "flush"}},
        {[&] { u->saveToEvolution3Level(4); }, {"Evolution3Level=4", "flush"}},
        {[&] { u->saveToPlayer1Params(11, 12); }, {"ParamA=11", "flush", "ParamB=12", "flush"}},
        {[&] { u->saveToPlayer2Params(21, 22); }, {"Param2A=21", "flush", "Param2B=22", "flush"}},
        {[&] { u->saveToPlayer3Params(31, 32); }, {"Param3A=31", "flush", "Param3B=32", "flush"}},
        {[&] { u->saveToNowDog1FileName(frames); },
         {"DognameNow1=dogA5s.png", "flush", "DognameNow2=dogA5w.png", "flush", "DognameNow3=dogA5e.png",
          "flush"}},
        {[&] { u->saveToNowDog2FileName(frames); },
         {"Dogname2Now1=dogA5s.png", "flush", "Dogname2Now2=dogA5w.png", "flush", "Dogname2Now3=dogA5e.png",
          "flush"}},
        {[&] { u->saveToNowDog3FileName(frames); },
         {"Dogname3Now1=dogA5s.png", "flush", "Dogname3Now2=dogA5w.png", "flush", "Dogname3Now3=dogA5e.png",
          "flush"}},
        {[&] { u->saveToOldDog1FileName("dog4s.png"); }, {"Dogname=dog4s.png", "flush"}},
        {[&] { u->saveToOldDog2FileName("dog2s.png"); }, {"Dogname2=dog2s.png", "flush"}},
        {[&] { u->saveToOldDog3FileName(""); }, {"Dogname3=", "flush"}},
        {[&] { u->saveToBuyDogPlayer(true, 1); }, {"accountDog2=true", "flush"}},
        {[&] { u->saveToBuyDogPlayer(true, 2); }, {"accountDog3=true", "flush"}},
        // A number that is no slot writes nothing.
        {[&] { u->saveToBuyDogPlayer(false, 7); }, {}},
        {[&] { u->saveToBuyDogPlayer(true, 0); }, {}},
        {[&] { u->saveToBackScreen(2); }, {"Screen=2", "flush"}},
        {[&] { u->saveToCurrencyPoint(1234); }, {"Currency=1234", "flush"}},
        {[&] { u->saveToCurrencyPointDiarog(true); }, {"bonus=true", "flush"}},
        {[&] { u->saveToIsFirstStory(false); }, {"Story=false", "flush"}},
        {[&] { u->saveToBGM_toggleSW(0); }, {"BGM=0", "flush"}},
        {[&] { u->saveToSound_toggleSW(0); }, {"Sound=0", "flush"}},
        {[&] { u->saveToSatietyNotification_toggleSW(0); }, {"SatietyNotification=0", "flush"}},
        {[&] { u->saveToGameNotification_toggleSW(0); }, {"GameNotification=0", "flush"}},
        {[&] { u->saveToisMiniGame(false); }, {"MiniGameFlug=false", "flush"}},
        {[&] { u->saveToMiniGameTime(599); }, {"MiniGameTime=599", "flush"}},
        {[&] { u->saveToMiniGameCount(3); }, {"MiniGameCount=3", "flush"}},
        {[&] { u->saveToisMiniGameDiarog(false); }, {"MiniGameDiarogFlug=false", "flush"}},
        {[&] { u->saveToGameCountUpTime(61); }, {"MiniGameCountup=61", "flush"}},
        {[&] { u->saveToGameCountUpBackgroundFlug(true); }, {"MiniGameCountupFlug=true", "flush"}},
        {[&] { u->saveToSNS_isLinePost(false); }, {"SnsLineFlug=false", "flush"}},
        {[&] { u->saveToSNS_isTwitterPost(false); }, {"SnsTwitterFlug=false", "flush"}},
        {[&] { u->saveToSNS_isFacebookPost(false); }, {"SnsFacebookFlug=false", "flush"}},
        {[&] { u->saveToSNS_linePostTime(100); }, {"SnsLineTime=100", "flush"}},
        {[&] { u->saveToSNS_twitterPostTime(200); }, {"SnsTwitterTime=200", "flush"}},
        {[&] { u->saveToSNS_facebookPostTime(300); }, {"SnsFacebookTime=300", "flush"}},
        {[&] { u->saveToBuySelectFoodWithCount(12, 19, {}); }, {"Meet=19", "flush"}},
        {[&] { u->saveToBuySelectFoodWithCount(13, 39, {}); }, {"Frog=39", "flush"}},
        {[&] { u->saveToBuySelectFoodWithCount(14, 38, {}); }, {"Cabbage=38", "flush"}},
        {[&] { u->saveToBuySelectFoodWithCount(15, 18, {}); }, {"Caterpillar=18", "flush"}},
        {[&] {
             // For this kind the count argument is ignored and the map decides: entries 1, 2 and 3
             // go to Fish, Gold and Sweat. Gold=0 shows that a zero present in the map is written.
             // Entry 4 is left alone here although the map holds it.
             u->saveToBuySelectFoodWithCount(21, 0, {{1, 3}, {2, 0}, {3, 1}, {4, 2}});
         },
         {"Fish=3", "flush", "Gold=0", "flush", "Sweat=1", "flush"}},
        {[&] {
             // The same map with kind 25 takes the other path: only entry 4 is used, which gives
             // GimTicket=2.
             u->saveToBuySelectFoodWithCount(25, 0, {{1, 3}, {2, 0}, {3, 1}, {4, 2}});
         },
         {"GimTicket=2", "flush"}},
        // The record of the foods in the air rides with the next flush.
        {[&] { u->noteFoodThrown(1, 7); }, {"FoodInAir=1:7"}},
        {[&] { u->noteFoodEaten(1, 7); }, {"FoodInAir="}},
        {[&] { u->savetoNowTime(time); },
         {"year=124", "flush", "month=2", "flush", "day=5", "flush", "hour=9", "flush", "min=30", "flush",
          "sec=59", "flush"}},
        {[&] { u->checkAccountDogplayerSatietyTime(time); },
         {"syear=124", "flush", "smonth=2", "flush", "sday=5", "flush", "shour=9", "flush", "smin=30",
          "flush", "ssec=59", "flush"}},
        // The UTC offsets beside the two records and the day of the login bonus
        // are written by the clock accounting (Tokyo, 2024-03-05 12:00:00).
        {[&] { u->gameLogInWithLogOutTimeResult(); },
         {"year=124", "flush", "month=2", "flush", "day=5", "flush", "hour=12", "flush", "min=0", "flush",
          "sec=0", "flush", "gmtoff=32400", "flush"}},
        {[&] { u->checkTimeSatietyValue(); },
         {"syear=124",
          "flush",
          "smonth=2",
          "flush",
          "sday=5",
          "flush",
          "shour=12",
          "flush",
          "smin=0",
          "flush",
          "ssec=0",
          "flush",
          "sgmtoff=32400",
          "flush",
          "SatietyExp=0",
          "flush",
          "ProvisionalSatiety=0",
          "flush",
          "Satiety3Exp=0",
          "flush",
          "ProvisionalSatiety3=0",
          "flush"}},
        {[&] {
             // Earlier rows left day=5 in the store, the same day as the test clock. Setting it
             // back to 4 makes the last logout fall on another day, so the bonus becomes due.
             store->setIntegerForKey("day", 4);
             // Drops the line left by the setup above, so that the log compared for this row holds
             // only what loginBonus writes. Its bonusDay packs the date into one number: 2024 *
             // 10000 + 3 * 100 + 5 = 20240305.
             store->takeLog();
             u->loginBonus();
         },
         {"bonus=true", "flush", "bonusDay=20240305", "flush"}},
    };
    std::set<std::string> written;
    for (const Case& c : cases) {
        c.write();
        // Taking the log after each row keeps the rows apart; otherwise the lines of one row would
        // appear again in the next.
        const Lines lines = store->takeLog();
        EXPECT_EQ(lines, c.expected) << c.expected.front();
        for (const std::string& line : lines) {
            // Keeps the part before the equals sign: "Currency=1234" counts as Currency, and
            // "FoodInAir=" still counts as FoodInAir. A flush line names no key and is skipped.
            // The set absorbs keys that several rows write.
            if (line != "flush") written.insert(line.substr(0, line.find('=')));
        }
    }
    // The collection keys are written by unlocking; see the collection tests.
    std::set<std::string> defined;
    for (const StoreKey& key : StoreKeys::all()) {
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a prefix test. Collection20 is left out, while a name with that word further in would
        // stay.
        if (std::string(key.name).rfind("Collection", 0) != 0) defined.insert(key.name);
    }
    // Equality works in both directions: it fails for a defined key that no row writes and for a
    // written key that the list does not define. A new store key outside the collection therefore
    // needs a row in this table.
    EXPECT_EQ(written, defined);
}

// Complements the table above with the edges of the ranges. Kinds 16 and 19 write entries 1 to 3,
// as 21 does above; 22 writes entry 4, as 25 does; 11 and 26 lie outside and write nothing,
// whatever count is passed.
TEST_F(SaveStoreTest, OwnedFoodWritesFollowTheKindRanges) {
    UserDefalutUtil* u = model();
    const Map counts = {{1, 3}, {2, 0}, {3, 1}, {4, 2}};
    struct Case {
        int kind;
        int count;
        Map counts;
        Lines expected;
    };
    const Case cases[] = {
        {16, 0, counts, {"Fish=3", "flush", "Gold=0", "flush", "Sweat=1", "flush"}},
        {22, 0, counts, {"GimTicket=2", "flush"}},
        {11, 5, counts, {}},
        {26, 5, counts, {}},
        {19, 5, counts, {"Fish=3", "flush", "Gold=0", "flush", "Sweat=1", "flush"}},
        // An entry the map lacks keeps what is stored instead of being zeroed.
        {17, 0, {{2, 4}}, {"Gold=4", "flush"}},
        {23, 0, {{1, 4}}, {}},
    };
    // The rows build on one store without a reset, and the two checks after the loop rely on the
    // values they leave behind.
    for (const Case& c : cases) {
        u->saveToBuySelectFoodWithCount(c.kind, c.count, c.counts);
        EXPECT_EQ(store->takeLog(), c.expected) << "kind " << c.kind;
    }
    // Reading uses other keys than writing: entries 1 and 4 of the saved map come back under 16
    // and 19. Fish is still 3 because the last row, with kind 23, must not store its entry 1 of
    // value 4.
    EXPECT_EQ(u->getToBuySelectFoodWithCount()[16], 3);
    // The 2 is entry 4, stored as GimTicket by the row of kind 22. Do not mix up the two
    // numberings: as a kind, 19 writes Fish, Gold and Sweat, but as a key of this map it holds the
    // ticket count.
    EXPECT_EQ(u->getToBuySelectFoodWithCount()[19], 2);
}

TEST_F(SaveStoreTest, FrameMapsWriteOnlyTheEntriesTheyHold) {
    UserDefalutUtil* u = model();
    // Entry 2 is missing on purpose. The setter must skip it instead of storing an empty name.
    u->saveToNowDog2FileName({{1, "dogB5s.png"}, {3, "dogB5e.png"}});
    EXPECT_EQ(store->takeLog(),
              (Lines{"Dogname2Now1=dogB5s.png", "flush", "Dogname2Now3=dogB5e.png", "flush"}));
    // The middle frame was never stored, so it reads as the default dog1w.png between the two new
    // names.
    EXPECT_EQ(show(u->getNowDog2FileName()), "1:dogB5s.png 2:dog1w.png 3:dogB5e.png");
}

TEST_F(SaveStoreTest, DogPlayerMapAskedForSlotZeroReadsFalseWithoutTheStore) {
    UserDefalutUtil::BoolMap owned = model()->getIsDogPlayer();
    // operator[] on a std::map inserts a missing key with a value-initialised value, which is
    // false for bool. The map returned by the model holds just the keys 1 and 2.
    EXPECT_FALSE(owned[0]);
    // Two entries from the model plus the one for slot 0 that the lookup above inserted.
    EXPECT_EQ(owned.size(), 3u);
    EXPECT_TRUE(store->takeLog().empty());
}

// The flags are reset before the login-bonus check and the accounting run, so
// what the first accounting raises survives the creation.
TEST_F(SaveStoreTest, CreationLoadsTablesThenChecksBonusThenAccounts) {
    // The clock has to be set before the instance exists, because creating it already compares the
    // current time with the stored logout record. Here 25 hours lie between the two, and the date
    // has changed.
    setNow("2024-03-06 12:00:00");
    for (const auto& [key, value] : recordOf("2024-03-05 11:00:00")) {
        // The key of a record entry is its position in this array, so the order of the names must
        // match the order of the time fields, from year to second.
        const char* keys[] = {"year", "month", "day", "hour", "min", "sec"};
        store->setIntegerForKey(keys[key], value);
    }
    store->setBoolForKey("MiniGameFlug", false);
    store->setIntegerForKey("MiniGameTime", 300);
    // Empties the log of the setup writes; without this, log.front() below would show one of them
    // and not the first write of the creation.
    store->takeLog();

    // The creation itself is under test, so its log is taken directly after this call.
    UserDefalutUtil* u = UserDefalutUtil::getInstance();
    const Lines log = store->takeLog();
    ASSERT_FALSE(log.empty());
    // The stored day is 5 and the clock says 6, so the bonus check writes. Its line being first
    // shows that it runs before the accounting writes anything.
    EXPECT_EQ(log.front(), "bonus=true");
    EXPECT_TRUE(u->miniGameDialogPending);
    EXPECT_TRUE(u->isDogReady);
    EXPECT_TRUE(u->isFeedingIdle);
    // Creation stores that a bonus is due but does not raise the flag for its dialog.
    EXPECT_FALSE(u->loginBonusDialogPending);
    // A known entry of the evolution table shows that the tables are loaded once creation has
    // finished.
    EXPECT_EQ(u->getEvolutionDictObject("8"), 80);
    EXPECT_EQ(UserDefalutUtil::getInstance(), u);
}

// A cold start on the same save measures again from the stored logout time.
TEST_F(SaveStoreTest, RestartStartsColdOnTheSameStore) {
    setLogoutSecondsAgo(100);
    store->setIntegerForKey("SatietyExp", 100);
    store->setIntegerForKey("ProvisionalSatiety", 100);
    UserDefalutUtil* first = model();
    // In this setup 100 seconds of absence cost 50 points: 100 - 50 = 50.
    EXPECT_EQ(first->getSatietyValue(), 50);
    // Set by hand to show that the flag lives in the instance and does not reach the next one
    // through the store.
    first->miniGameDialogPending = true;

    UserDefalutUtil::destroyInstanceForRestart();
    UserDefalutUtil* second = model();
    EXPECT_FALSE(second->miniGameDialogPending);
    // The logout record is still the old one, so the second start takes off the same 50 points
    // again: 50 - 50 = 0.
    EXPECT_EQ(second->getSatietyValue(), 0);
}

// What the setters flushed is on disk: a process started afresh on the same
// save directory reads it back.
TEST_F(SaveStoreTest, ColdStartOnTheSameSaveDirectoryReadsWhatWasSaved) {
    const std::string saveDir = (assets / "save").string();
    // Used twice, so that both runs open the same directory and file name. The lambda returns
    // nothing because ASSERT_TRUE can be used only in functions returning void.
    auto openStore = [&] {
        std::string error;
        std::unique_ptr<engine::KeyValueStore> opened =
            engine::KeyValueStore::open(saveDir, StoreKeys::kFileName, &error);
        ASSERT_TRUE(opened) << error;
        // Hands ownership to the store class; the local pointer is empty afterwards.
        engine::KeyValueStore::setInstance(std::move(opened));
    };
    openStore();
    UserDefalutUtil* u = UserDefalutUtil::getInstance();
    // No explicit save follows these calls. The test relies on each setter having flushed its own
    // value.
    u->saveToCurrencyPoint(1234);
    u->saveToNowDog2FileName({{1, "dogB5s.png"}, {2, "dogB5w.png"}, {3, "dogB5e.png"}});
    u->saveToUserCollection(5, "dogA5s.png");
    u->saveToSNS_isLinePost(false);
    u->saveToSatietyValue(-20);

    UserDefalutUtil::destroyInstanceForRestart();
    // Takes the first store out of use before the directory is opened again, so the values checked
    // below have to come from the file and not from memory.
    engine::KeyValueStore::setInstance(nullptr);
    openStore();
    u = UserDefalutUtil::getInstance();
    EXPECT_EQ(u->getCurrencyValue(), 1234);
    EXPECT_EQ(u->getNowDog2FileName()[1], "dogB5s.png");
    EXPECT_EQ(u->getNowDog2FileName()[3], "dogB5e.png");
    EXPECT_TRUE(u->getUserEvolutionCollection()[5]);
    // The neighbouring entry guards against an unlock that marks more than the one collection
    // number it was given.
    EXPECT_FALSE(u->getUserEvolutionCollection()[6]);
    EXPECT_FALSE(u->getIsSNS_linePost());
    // The cold start's accounting empties the dog left below zero.
    EXPECT_EQ(u->getSatietyValue(), 0);
    Lines lines;
    std::string error;
    // The middle frame is checked through the key list, which reads the store without going
    // through the model.
    ASSERT_TRUE(StoreKeys::lines(*engine::KeyValueStore::getInstance(), "Dogname2Now2", &lines, &error));
    EXPECT_EQ(lines, Lines{"Dogname2Now2=dogB5w.png"});
}

TEST_F(SaveStoreTest, KeyListPrintsAndTypeChecksForTheRunner) {
    store->setIntegerForKey("Currency", 42);
    store->setStringForKey("Dogname", "dogA5s.png");
    Lines lines;
    std::string error;
    // An empty key asks for the whole list: one line for each defined key, including keys that
    // were never stored.
    ASSERT_TRUE(StoreKeys::lines(*store, "", &lines, &error));
    ASSERT_EQ(lines.size(), StoreKeys::all().size());
    Lines names;
    // The names are cut out before the order is checked, because whole lines can sort differently.
    // Dogname comes before Dogname2, but "Dogname=" comes after "Dogname2=", since the equals sign
    // follows the digits in ASCII.
    for (const std::string& line : lines) names.push_back(line.substr(0, line.find('=')));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const std::set<std::string> all(lines.begin(), lines.end());
    // The first two lines show stored values, the others the defaults of keys that this test did
    // not set.
    for (const char* line : {"Currency=42", "Dogname=dogA5s.png", "Dogname2=dog1s.png", "Story=true",
                             "Collection20=false", "SnsTwitterTime=3600", "EvolutionLevel=1"}) {
        EXPECT_EQ(all.count(line), 1u) << line;
    }

    struct Case {
        const char* key;
        const char* value;
        bool ok;
        const char* shown;  // the `store KEY` line afterwards, or the error
    };
    // 2147483647 is the largest 32-bit signed integer, so the value one higher must be refused and
    // not wrapped. Trailing characters and an empty text are no integers either. A boolean takes
    // the words true and false but not 1, and a string may contain a space.
    const Case cases[] = {
        {"Currency", "2147483647", true, "Currency=2147483647"},
        {"Satiety2Exp", "-20", true, "Satiety2Exp=-20"},
        {"Currency", "2147483648", false, "Currency takes an integer, not \"2147483648\""},
        {"Currency", "12x", false, "Currency takes an integer, not \"12x\""},
        {"Currency", "", false, "Currency takes an integer, not \"\""},
        {"accountDog2", "true", true, "accountDog2=true"},
        {"accountDog2", "1", false, "accountDog2 takes true or false, not \"1\""},
        {"Dogname", "dog B", true, "Dogname=dog B"},
        {"NoSuchKey", "1", false, "unknown store key \"NoSuchKey\""},
    };
    for (const Case& c : cases) {
        // Clears the log and the error of the row before, so that the checks below judge only this
        // call.
        store->takeLog();
        error.clear();
        EXPECT_EQ(StoreKeys::setFromText(*store, c.key, c.value, &error), c.ok) << c.key << " " << c.value;
        if (c.ok) {
            Lines one;
            // A key must match in full: asking for Dogname gives one line and not those of
            // Dogname2 and Dogname3 as well.
            ASSERT_TRUE(StoreKeys::lines(*store, c.key, &one, &error));
            EXPECT_EQ(one, Lines{c.shown});
            EXPECT_EQ(store->log().back(), "flush");
        } else {
            EXPECT_EQ(error, c.shown);
            // A refused value must leave no trace: neither a write nor a flush is logged.
            EXPECT_TRUE(store->log().empty());
        }
    }
    Lines none;
    // Listing an unknown key reports failure instead of succeeding with an empty list.
    EXPECT_FALSE(StoreKeys::lines(*store, "NoSuchKey", &none, &error));
}

}  // namespace
