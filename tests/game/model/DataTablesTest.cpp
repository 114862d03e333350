/*
 * Tests the fixed data behind the game rules: the level tables read from plist assets, the payout
 * and food values, the saturating sum, the mini-game steps and the share kinds. The level-table
 * tests first put a plist in the assets directory or remove one, then read it through the model or
 * run the launch check on it. The remaining tests compare built-in values, with emphasis on inputs
 * just outside the valid range, which mostly read as zero.
 */
#include <climits>

#include "engine/base/Log.h"
#include "game/model/MiniGameRules.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/ShareKindInfo.h"
#include "tests/support/ModelTestSupport.h"

namespace {

class DataTablesTest : public ModelTest {};

const char* const kPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

std::string dictPlist(const std::string& entries) {
    return std::string(kPlistHead) + "<dict>" + entries + "</dict></plist>\n";
}

// Builds a table of levels 1 to 8 worth 10 to 80 and swaps the entry of one level for the given
// text. With no replacement text that level is left out: levels("3") has no key 3. The default
// empty key matches no level, so the table stays whole.
std::string levels(const std::string& replaceKey = "", const std::string& replacement = "") {
    std::string entries;
    for (int level = 1; level <= 8; ++level) {
        const std::string key = std::to_string(level);
        if (key == replaceKey) {
            entries += replacement;
        } else {
            entries += "<key>" + key + "</key><integer>" + std::to_string(level * 10) + "</integer>";
        }
    }
    return dictPlist(entries);
}

TEST_F(DataTablesTest, LevelTablesReadByDecimalKey) {
    writeAsset("EvolutionExp.plist", levels("3", "<key>3</key><string>35</string>"));
    UserDefalutUtil* u = model();
    EXPECT_EQ(u->getEvolutionDictObject(u->convertToStringFromInteger(1)), 10);
    EXPECT_EQ(u->getEvolutionDictObject("3"), 35);  // a string entry reads as its integer
    EXPECT_EQ(u->getEvolutionDictObject("9"), 0);
    EXPECT_EQ(u->getEvolutionDictObject(""), 0);
    EXPECT_EQ(u->getSatietyDictObject("8"), 100);
    EXPECT_EQ(u->getSatietyDictObject("0"), 0);
}

TEST_F(DataTablesTest, MissingTableReadsZeroEverywhere) {
    std::filesystem::remove(assets / "SatietyExp.plist");
    // Capturing starts before the model is fetched, so a message logged while the model starts up
    // is caught too.
    engine::LogCapture log;
    UserDefalutUtil* u = model();
    EXPECT_EQ(u->getSatietyDictObject("1"), 0);
    // One missing file must not affect the other table, which still gives 10 for level 1.
    EXPECT_EQ(u->getEvolutionDictObject("1"), 10);
    EXPECT_TRUE(log.contains("SatietyExp.plist: file not found")) << log.text();
}

// Each of the levels 1 to 8 must be present as a positive integer, and the message names the file
// and the level that fails. The string 60 passes, while abc and the real 2.5 do not. 4294967296 is
// 2 to the power 32, which would become 0 if cut to 32 bits. Keys are matched as text, so 01 does
// not stand in for 1.
TEST_F(DataTablesTest, LaunchCheckNamesTheFileAndTheLevel) {
    struct Case {
        const char* file;
        std::string content;  // empty: the file is missing
        std::string error;    // empty: the tables are fine
    };
    const Case cases[] = {
        {"EvolutionExp.plist", levels(), ""},
        {"EvolutionExp.plist", levels("6", "<key>6</key><string>60</string>"), ""},
        {"EvolutionExp.plist", "", "EvolutionExp.plist: file not found in the assets"},
        {"EvolutionExp.plist", "<plist><dict><key>1</key>",
         "EvolutionExp.plist: not a readable property list"},
        {"SatietyExp.plist", std::string(kPlistHead) + "<array><integer>1</integer></array></plist>",
         "SatietyExp.plist: the root is not a dictionary"},
        {"EvolutionExp.plist", levels("3"),
         "EvolutionExp.plist: level \"3\" is missing or not a positive integer"},
        {"SatietyExp.plist", levels("5", "<key>5</key><integer>0</integer>"),
         "SatietyExp.plist: level \"5\" is missing or not a positive integer"},
        {"SatietyExp.plist", levels("4", "<key>4</key><integer>-3</integer>"),
         "SatietyExp.plist: level \"4\" is missing or not a positive integer"},
        {"EvolutionExp.plist", levels("2", "<key>2</key><string>abc</string>"),
         "EvolutionExp.plist: level \"2\" is missing or not a positive integer"},
        {"EvolutionExp.plist", levels("7", "<key>7</key><real>2.5</real>"),
         "EvolutionExp.plist: level \"7\" is missing or not a positive integer"},
        {"EvolutionExp.plist", levels("8", "<key>8</key><integer>4294967296</integer>"),
         "EvolutionExp.plist: level \"8\" is missing or not a positive integer"},
        {"EvolutionExp.plist", levels("1", "<key>01</key><integer>10</integer>"),
         "EvolutionExp.plist: level \"1\" is missing or not a positive integer"},
    };
    for (const Case& c : cases) {
        // Resetting also keeps a broken file of one row from failing the next.
        resetAll();
        if (c.content.empty()) {
            std::filesystem::remove(assets / c.file);
        } else {
            writeAsset(c.file, c.content);
        }
        std::string error;
        EXPECT_EQ(UserDefalutUtil::validateLevelTables(&error), c.error.empty()) << c.error;
        // On success the message must still be empty.
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(DataTablesTest, PayoutTable) {
    UserDefalutUtil* u = model();
    // Only 1 to 4 pay out; an index on either side reads 0 and not a neighbouring entry.
    const int expected[][2] = {{-1, 0}, {0, 0}, {1, 50}, {2, 100}, {3, 500}, {4, 2000}, {5, 0}};
    for (const auto& [index, tickets] : expected)
        EXPECT_EQ(u->getCurrencyDictObject(index), tickets) << index;
}

// Each code yields an array with exactly one dictionary. An unknown code such as 10 or 19 yields
// one too, with all values 0, so callers can read entry 0 without a special case.
TEST_F(DataTablesTest, FoodValuesByFoodCode) {
    UserDefalutUtil* u = model();
    struct Case {
        int code;
        int paA, paB, exp, sati;
    };
    const Case cases[] = {
        {6, 10, 0, 1, 10},  {7, 3, 7, 2, 20},    {8, 7, 3, 2, 20}, {9, 0, 10, 1, 10}, {11, 20, 0, 2, 10},
        {12, 0, 20, 2, 10}, {13, 50, 50, 2, 10}, {10, 0, 0, 0, 0},  // no food has this code
        {19, 0, 0, 0, 0},  // the gym ticket's kind is not a food code
    };
    for (const Case& c : cases) {
        engine::RefPtr<FoodParameterArray> values = u->setParameter(c.code);
        ASSERT_TRUE(values);
        // The caller owns the one reference of the new array.
        EXPECT_EQ(values->getReferenceCount(), 1u);
        ASSERT_EQ(values->count(), 1u);
        const FoodParameterDict* food = values->getObjectAtIndex(0);
        // Asserted, not just expected, because the lines below dereference it.
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->getReferenceCount(), 1u);
        EXPECT_EQ(food->intForKey("paA"), c.paA) << c.code;
        EXPECT_EQ(food->intForKey("paB"), c.paB) << c.code;
        EXPECT_EQ(food->intForKey("exp"), c.exp) << c.code;
        EXPECT_EQ(food->intForKey("sati"), c.sati) << c.code;
        EXPECT_EQ(values->getObjectAtIndex(1), nullptr);
    }
}

// Near the limits the plain sum would overflow, which is undefined for a signed int: INT_MAX - 100
// + 500 is 400 too high and must stop at INT_MAX.
TEST_F(DataTablesTest, CountsSaturateInsteadOfWrapping) {
    const int cases[][3] = {
        {500, 2000, 2500}, {INT_MAX - 100, 500, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN},
        {-5, 3, -2},
    };
    for (const auto& [a, b, sum] : cases) EXPECT_EQ(saturatingAdd(a, b), sum) << a << " + " << b;
}

// regainsAPlay is true only exactly on a step, 60 to 540, which suits a counter checked every
// second. After an absence steps may have been jumped over, so playsRegainedAway counts whole
// minutes: 61 gives 1 and 599 gives 9. From 600 on it gives 0, and regainsAll takes over.
TEST_F(DataTablesTest, MiniGamePlaysComeBackByWholeSteps) {
    struct Case {
        int counted;
        bool onePlay;
        bool allPlays;
        int regainedAway;
    };
    const Case cases[] = {
        {0, false, false, 0},   {59, false, false, 0},     {60, true, false, 1},  {61, false, false, 1},
        {540, true, false, 9},  {599, false, false, 9},    {600, false, true, 0}, {1200, false, true, 0},
        {-60, false, false, 0}, {INT_MAX, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiniGameRules::regainsAPlay(c.counted), c.onePlay) << c.counted;
        EXPECT_EQ(MiniGameRules::regainsAll(c.counted), c.allPlays) << c.counted;
        EXPECT_EQ(MiniGameRules::playsRegainedAway(c.counted), c.regainedAway) << c.counted;
    }
}

// A fresh store holds each share kind's full cool-down, the most it can hold.
TEST_F(DataTablesTest, ShareKindsStartAtTheirFullCooldown) {
    UserDefalutUtil* u = model();
    ASSERT_EQ(ShareKindInfo::all().size(), 3u);
    // The loop variable must be a reference, because forKind is expected to return the address of
    // the table's own row.
    for (const ShareKindInfo& share : ShareKindInfo::all()) {
        EXPECT_EQ(ShareKindInfo::forKind(share.kind), &share);
        EXPECT_TRUE((u->*share.isAllowed)()) << share.kind;
        EXPECT_EQ((u->*share.time)(), share.cooldownSeconds) << share.kind;
        (u->*share.saveTime)(share.cooldownSeconds + 1);
        // One second more than the cool-down was saved, and the full cool-down comes back, so the
        // value is capped.
        EXPECT_EQ((u->*share.time)(), share.cooldownSeconds) << share.kind;
    }
    EXPECT_EQ(ShareKindInfo::forKind(8), nullptr);
}

}  // namespace
