/*
 * Checks which form a dog takes at a level, which frames and evolution image belong to that form,
 * and how equal parameters are told apart. Parameters go in through a slot's store setters and
 * show up only in the map doNowWalkDogSpriteFrame returns, with the stand frame under 1 and the
 * walk frame under 2. An empty map means that no form follows; keepCurrentWhenUndecided then falls
 * back on the frames the dog already has.
 */
#include <climits>
#include <cstdlib>
#include <set>

#include "engine/base/Log.h"
#include "game/model/DogLineage.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Names = UserDefalutUtil::NameMap;

class LineageTest : public ModelTest {};

TEST_F(LineageTest, NextFormFollowsTheLineage) {
    UserDefalutUtil* u = model();
    struct Case {
        int level;
        int a, b;
        const char* current;
        const char* expected;  // stand frame, or "" for an empty map
    };
    // From level 5 on, a above b gives the first form of a pair, b above a the second, and equal
    // values an empty map. At levels 7 and 8 the current form picks the pair: 40 against 30 turns
    // A6 into A7 but B6 into C7. Levels 0 and 9 lie outside the lineage and give an empty map.
    const Case cases[] = {
        {1, 0, 0, "dog1s.png", "dog1s.png"},
        {2, 5, 5, "dog1s.png", "dog2s.png"},
        {3, 0, 90, "dogH8s.png", "dog3s.png"},  // levels 1 to 4: whatever the parameters and form
        {4, 9, 1, "", "dog4s.png"},
        {5, 12, 11, "dog4s.png", "dogA5s.png"},
        {5, 11, 12, "dog4s.png", "dogB5s.png"},
        {5, 12, 12, "dog4s.png", ""},
        {6, 30, 20, "dogB5s.png", "dogA6s.png"},  // the level-5 branch does not bind level 6
        {6, 20, 30, "dogA5s.png", "dogB6s.png"},
        {7, 40, 30, "dogA6s.png", "dogA7s.png"},
        {7, 30, 40, "dogA6s.png", "dogB7s.png"},
        {7, 40, 30, "dogB6s.png", "dogC7s.png"},
        {7, 30, 40, "dogB6s.png", "dogD7s.png"},
        {7, 40, 30, "dogA5s.png", ""},  // not a form that leads to level 7
        {7, 40, 40, "dogA6s.png", ""},
        {8, 50, 40, "dogA7s.png", "dogA8s.png"},
        {8, 40, 50, "dogA7s.png", "dogB8s.png"},
        {8, 50, 40, "dogB7s.png", "dogC8s.png"},
        {8, 40, 50, "dogB7s.png", "dogD8s.png"},
        {8, 50, 40, "dogC7s.png", "dogE8s.png"},
        {8, 40, 50, "dogC7s.png", "dogF8s.png"},
        {8, 50, 40, "dogD7s.png", "dogG8s.png"},
        {8, 40, 50, "dogD7s.png", "dogH8s.png"},
        {8, 50, 40, "dogA6s.png", ""},
        {8, 50, 40, "", ""},
        {9, 50, 40, "dogA8s.png", ""},
        {0, 50, 40, "dog1s.png", ""},
    };
    for (const Case& c : cases) {
        u->saveToPlayer1Params(c.a, c.b);
        // The map argument holds the two values swapped, so a rule that read it instead of the
        // store would fail: for 12 and 11 at level 5 it would see 11 and 12 and pick B5 where A5
        // is expected.
        const Names next = u->doNowWalkDogSpriteFrame(c.level, {{1, c.b}, {2, c.a}}, c.current, 0);
        const std::string expected = c.expected;
        if (expected.empty()) {
            EXPECT_TRUE(next.empty()) << "level " << c.level << " from " << c.current;
            continue;
        }
        // Cuts the form code out of the stand frame by dropping the 3 characters of "dog" and the
        // 5 of "s.png": "dogA5s.png" has 10 characters and leaves 2, "A5", while "dog1s.png"
        // leaves "1".
        const std::string code = expected.substr(3, expected.size() - 8);
        EXPECT_EQ(
            next,
            (Names{{1, "dog" + code + "s.png"}, {2, "dog" + code + "w.png"}, {3, "dog" + code + "e.png"}}))
            << "level " << c.level << " from " << c.current;
    }
}

TEST_F(LineageTest, TheSlotChoosesWhoseStoredParametersDecide) {
    UserDefalutUtil* u = model();
    u->saveToPlayer1Params(1, 9);
    u->saveToPlayer2Params(9, 1);
    u->saveToPlayer3Params(1, 9);
    // Taken at its word this map would give dogA5 for each slot, so the dogB5 of slots 0 and 2 can
    // come only from their stored 1 and 9.
    const UserDefalutUtil::IntMap ignored = {{1, 100}, {2, 0}};
    EXPECT_EQ(u->doNowWalkDogSpriteFrame(5, ignored, "dog4s.png", 0)[1], "dogB5s.png");
    EXPECT_EQ(u->doNowWalkDogSpriteFrame(5, ignored, "dog4s.png", 1)[1], "dogA5s.png");
    EXPECT_EQ(u->doNowWalkDogSpriteFrame(5, ignored, "dog4s.png", 2)[1], "dogB5s.png");
}

TEST_F(LineageTest, AnEmptyCurrentNameIsLoggedAndTheRuleGoesOn) {
    UserDefalutUtil* u = model();
    u->saveToPlayer1Params(2, 1);
    engine::LogCapture log;
    EXPECT_EQ(u->doNowWalkDogSpriteFrame(6, {}, "", 0)[1], "dogA6s.png");
    EXPECT_TRUE(log.contains("DogFileWalkName NULL Error")) << log.text();
}

TEST_F(LineageTest, EvolutionImageOfTheNewForm) {
    UserDefalutUtil* u = model();
    struct Case {
        const char* stand;
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {"dog2s.png", 2, "shinkaDog2.png"},
        {"dog4s.png", 4, "shinkaDog4.png"},
        {"", 3, "shinkaDog3.png"},  // up to level 4 only the level counts
        {"dogA5s.png", 5, "shinkaDogA5.png"},
        {"dogB6s.png", 6, "shinkaDogB6.png"},
        {"dogD7s.png", 7, "shinkaDogD7.png"},
        {"dogH8s.png", 8, "shinkaDogH8.png"},
        // A dog that kept its frames because no form followed shows its own form.
        {"dog4s.png", 5, "shinkaDog4.png"},
        {"dogA6s.png", 8, "shinkaDogA6.png"},
        {"", 6, ""},
        {"dogX9s.png", 7, ""},
        {"dogA8s.png", 9, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(u->getEvolutionImage({{1, c.stand}}, c.level), c.expected) << c.stand << " at " << c.level;
    }
    EXPECT_EQ(u->getEvolutionImage({}, 5), "");
}

TEST_F(LineageTest, UndecidedEvolutionKeepsTheCurrentFrames) {
    const DogLineage::Frames current = DogLineage::frames("4");
    EXPECT_EQ(DogLineage::keepCurrentWhenUndecided({}, current), current);
    // A map whose names are all empty counts as undecided just as a map without entries does.
    EXPECT_EQ(DogLineage::keepCurrentWhenUndecided({{1, ""}, {2, ""}, {3, ""}}, current), current);
    EXPECT_EQ(DogLineage::keepCurrentWhenUndecided(DogLineage::frames("A5"), current),
              DogLineage::frames("A5"));
}

TEST_F(LineageTest, TieBreakAddsZeroToNine) {
    UserDefalutUtil* u = model();
    // With unequal values the flag alone picks: true returns the first number and false the
    // second, even where that is the smaller one, as in 5 for true, 5, 9.
    EXPECT_EQ(u->getParameterComparedTheSame(false, 5, 9), 9);
    EXPECT_EQ(u->getParameterComparedTheSame(true, 5, 9), 5);
    EXPECT_EQ(u->getParameterComparedTheSame(true, 9, 5), 9);

    // Over many draws a tie gains every value from 0 to 9 and nothing else.
    std::set<int> seen;
    // The fixed seed repeats the same sequence for draws from the drand48 family. With ten equally
    // likely results, 2000 draws leave practically no chance of missing one.
    srand48(7);
    for (int i = 0; i < 2000; ++i) seen.insert(u->getParameterComparedTheSame(i % 2 == 0, 7, 7));
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // Adding even 1 here would overflow int, so the result has to stay at the limit whatever is
    // drawn.
    EXPECT_EQ(u->getParameterComparedTheSame(true, INT_MAX, INT_MAX), INT_MAX);
}

TEST_F(LineageTest, FormCodesAndStandFrames) {
    const std::vector<std::string>& codes = DogLineage::allFormCodes();
    ASSERT_EQ(codes.size(), 20u);
    // Index 0 collects codes that levelOf does not know, so its expected count of 0 shows that
    // each listed code has a level. The other counts add up to the 20 codes: four single forms,
    // then 2, 2, 4 and 8.
    int perLevel[9] = {};
    for (const std::string& code : codes) {
        ++perLevel[DogLineage::levelOf(code)];
        EXPECT_EQ(DogLineage::formOfStandFrame(DogLineage::standFrame(code)), code);
    }
    EXPECT_EQ(std::vector<int>(perLevel, perLevel + 9), (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 4, 8}));
    EXPECT_EQ(DogLineage::formOfStandFrame("dogA5w.png"), "");
    EXPECT_EQ(DogLineage::levelOf("A9"), 0);
}

}  // namespace
