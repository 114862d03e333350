// A screen at rest that shows nothing moving must leave the director nothing
// to do until its next timer, so that a window or the page can sleep instead
// of stepping and drawing sixty unchanged frames a second.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "tests/support/GameHarness.h"

namespace {

struct Still {
    const char* screen;
    const char* script;
};

class StillScreensTest : public ::testing::TestWithParam<Still> {};

TEST_P(StillScreensTest, AtRestNothingIsDueBeforeTheNextTimer) {
    GameHarness game;
    ASSERT_EQ(game.failure(), "");
    game.run(GetParam().script);
    ASSERT_EQ(game.lastError(), "") << GetParam().screen;
    // Every opening animation has ended.
    game.step(3.0);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_GT(director->timeUntilNextChange(), 2 * director->getAnimationInterval()) << GetParam().screen;
}

INSTANTIATE_TEST_SUITE_P(Screens, StillScreensTest,
                         ::testing::Values(Still{"title", "restart"},
                                           Still{"shop", "set Story false\nrestart\npress 255/3/5/2"},
                                           Still{"book", "set Story false\nrestart\npress 255/3/5/3"},
                                           Still{"settings", "set Story false\nrestart\npress 255/3/5/4"}),
                         [](const auto& param) { return std::string(param.param.screen); });

}  // namespace
