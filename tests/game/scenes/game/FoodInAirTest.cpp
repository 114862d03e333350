// A food taken from the tray is never lost: one still in the air when the
// game stops goes back to the tray at the next start, one eaten stays eaten.

#include "tests/game/scenes/game/GameSceneFixture.h"

namespace {

int number(GameHarness& game, const std::string& key) {
    return std::stoi(game.store(key));
}

}  // namespace

TEST_F(GameSceneTest, FoodInTheAirWhenTheGameStopsGoesBackToTheTray) {
    // A fresh game past the opening: 40 frogs, a hungry level-1 dog. Each
    // frog is thrown from the tray; the dog eats it 1.8 s after the throw.
    struct Case {
        const char* what;
        const char* play;  // after the tray has opened
        int frogs;         // owned after the restart
        int experience;    // 2 a frog eaten
    };
    const Case cases[] = {
        {"thrown, stopped in the air", "press 255/3/16/#0/#1/1\nwait 0.5\n", 40, 0},
        {"thrown and eaten", "press 255/3/16/#0/#1/1\nwait 3\n", 39, 2},
        {"one eaten, one in the air", "press 255/3/16/#0/#1/1\nwait 3\npress 255/3/16/#0/#1/1\nwait 0.3\n",
         39, 2},
        {"two in the air", "press 255/3/16/#0/#1/1\npress 255/3/16/#0/#1/1\nwait 0.3\n", 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness fresh;
        ASSERT_EQ(fresh.failure(), "");
        fresh.run("set Story false\nrestart\nwait 1.5\npress 255/3/5/0\nwait 0.3\n");
        fresh.run(c.play);
        ASSERT_EQ(fresh.lastError(), "");
        // Stopped as a killed process stops: no trip to the background.
        ASSERT_TRUE(fresh.restart());
        EXPECT_EQ(number(fresh, "Frog"), c.frogs);
        EXPECT_EQ(number(fresh, "EvolutionExp"), c.experience);
        EXPECT_EQ(fresh.store("FoodInAir"), "");
        // The bar promises no food that will never arrive.
        EXPECT_EQ(number(fresh, "ProvisionalSatiety"), number(fresh, "SatietyExp"));
        // A second start gives nothing more back.
        ASSERT_TRUE(fresh.restart());
        EXPECT_EQ(number(fresh, "Frog"), c.frogs);
    }
}

TEST_F(GameSceneTest, FoodGivenBackLowersOnlyItsOwnSlotsBarAndNotBelowTheSatiety) {
    // Slot 1 waited for a frog (sati 20) and a fish (10), slot 0 for a meat
    // (10) that its satiety had nearly caught up with.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"Satiety2Exp", "30"},
                                                          {"ProvisionalSatiety2", "70"},
                                                          {"SatietyExp", "45"},
                                                          {"ProvisionalSatiety", "50"},
                                                          {"Frog", "5"},
                                                          {"Fish", "0"},
                                                          {"Meet", "0"},
                                                          {"FoodInAir", "1:7 1:11 0:6"}}) {
        ASSERT_TRUE(game.set(key, value)) << key;
    }
    ASSERT_TRUE(game.restart());
    EXPECT_EQ(game.store("Frog"), "6");
    EXPECT_EQ(game.store("Fish"), "1");
    EXPECT_EQ(game.store("Meet"), "1");
    EXPECT_EQ(game.store("ProvisionalSatiety2"), "40");
    EXPECT_EQ(game.store("Satiety2Exp"), "30");
    EXPECT_EQ(game.store("ProvisionalSatiety"), "45");
    EXPECT_EQ(game.store("FoodInAir"), "");
}
