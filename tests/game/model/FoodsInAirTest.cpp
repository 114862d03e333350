// The stored record of the foods in the air: its text, and the damaged
// values the store repairs.

#include <gtest/gtest.h>

#include "game/model/FoodsInAir.h"
#include "game/model/StoreKeys.h"

TEST(FoodsInAirTest, ParsesOnlySlotsAndFoodCodesOfTheGame) {
    using Foods = std::vector<FoodsInAir::Food>;
    EXPECT_EQ(FoodsInAir::parse(""), Foods{});
    EXPECT_EQ(FoodsInAir::parse("0:7 2:13 1:11"), (Foods{{0, 7}, {2, 13}, {1, 11}}));
    for (const char* bad : {"3:7", "0:5", "0:10", "0:0", "0:7x", "07", "0:", ":7", "0:007", "-1:7", "a:7"}) {
        EXPECT_EQ(FoodsInAir::parse(bad), std::nullopt) << bad;
        EXPECT_FALSE(StoreKeys::get("FoodInAir").accepts(std::string(bad))) << bad;
    }
    EXPECT_TRUE(StoreKeys::get("FoodInAir").accepts(std::string("")));
    EXPECT_TRUE(StoreKeys::get("FoodInAir").accepts(std::string("1:6 1:6")));
}

TEST(FoodsInAirTest, AnEatenFoodTakesOutTheOldestOfItsKind) {
    EXPECT_EQ(FoodsInAir::added("", {0, 7}), "0:7");
    EXPECT_EQ(FoodsInAir::added("0:7", {0, 6}), "0:7 0:6");
    EXPECT_EQ(FoodsInAir::removed("0:7 0:6 0:7", {0, 7}), "0:6 0:7");
    // Eaten by another slot than it was thrown to: still taken out.
    EXPECT_EQ(FoodsInAir::removed("1:7 0:6", {0, 7}), "0:6");
    EXPECT_EQ(FoodsInAir::removed("0:6", {0, 7}), "0:6");
    // A damaged record counts as empty.
    EXPECT_EQ(FoodsInAir::added("junk", {2, 13}), "2:13");
}
