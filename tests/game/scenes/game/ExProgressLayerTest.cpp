/*
 * Checks how a status layer of bars and texts follows the stored values of the dogs. The tests put
 * values in the store, show a layer in the scene, then call its refresh and countdown methods or
 * let time pass, and read back both the layer's children and the store. Data runs both ways:
 * building only reads the store, a refresh may write capped values back, and a countdown tick
 * lowers the stored points. The store outlives a layer, so the loops set fresh values and remove
 * the old layer before the next case.
 */
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "game/model/SatietyDecay.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "tests/support/GamePartsFixture.h"

namespace {

// The helpers find children by tag and cast them unchecked, so a test must pass a tag of the right
// kind whose child is still on the layer.
class ExProgressLayerTest : public GamePartsTest {
  protected:
    // Slot 0's values; the provisional satiety follows the satiety unless given.
    void setDog(int level, int satiety, int experience, int provisional = -1000) {
        store()->saveToEvolutionLevel(level);
        store()->saveToSatietyValue(satiety);
        // -1000 means "not given", so it cannot itself be stored as a provisional value. Other
        // negatives pass through: setDog(1, -20, 0, -20) stores -20 twice.
        store()->saveToProvisionalSatiety(provisional == -1000 ? satiety : provisional);
        store()->saveToEvolValue(experience);
    }
    // Call it after the store is filled, since the layer takes its first texts and bars from
    // there. The pointer is good while the scene holds the layer.
    ExProgressLayer* show() {
        ExProgressLayer* layer = ExProgressLayer::create();
        scene_->addChild(layer, 6, 2);
        return layer;
    }
    static std::string text(ExProgressLayer* layer, int tag) {
        return static_cast<engine::Label*>(layer->getChildByTag(tag))->getString();
    }
    // After a bar has been removed there is nothing to read here; the test for missing bars
    // therefore looks at a text instead.
    static float percent(ExProgressLayer* layer, int tag) {
        return static_cast<engine::ProgressTimer*>(layer->getChildByTag(tag))->getPercentage();
    }
};

TEST_F(ExProgressLayerTest, BuildShowsTheStoredValues) {
    struct Case {
        const char* name;
        int level, satiety, provisional, experience, tickets;
        const char* satietyText;
        const char* evolutionText;
        const char* ticketText;
        float satietyBar, provisionalBar, evolutionBar;
    };
    // Bars are percentages of the text's fraction: at level 2, 5 of 20 experience gives 25. The
    // ticket text starts with a space in every row except the one with exactly 1000000 tickets, so
    // the spacing is part of what is compared.
    const Case cases[] = {
        {"level 2", 2, 40, 60, 5, 500, "40/100", "5/20", " 500 枚", 40, 60, 25},
        // The last level shows everything full whatever is stored.
        {"level 8", 8, 40, 40, 3, 500, "100/100", "500/500", " 500 枚", 100, 100, 100},
        // Above the scale: capped for the display only.
        {"satiety 120", 1, 120, 120, 0, 500, "100/100", "0/10", " 500 枚", 100, 100, 0},
        // No lower limit when building.
        {"negative satiety", 1, -20, -20, 0, 0, "-20/100", "0/10", " 0 枚", 0, 0, 0},
        {"a million tickets", 1, 30, 30, 0, 1000000, "30/100", "0/10", "1000000 枚", 30, 30, 0},
        {"one more", 1, 30, 30, 0, 1000001, "30/100", "0/10", " 1000001 枚", 30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order differs from the table's: setDog takes the experience before the provisional
        // satiety.
        setDog(c.level, c.satiety, c.experience, c.provisional);
        store()->saveToCurrencyPoint(c.tickets);
        ExProgressLayer* layer = show();
        EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), c.satietyText);
        EXPECT_EQ(text(layer, ExProgressLayer::kTagEvolutionText), c.evolutionText);
        EXPECT_EQ(text(layer, ExProgressLayer::kTagTicketText), c.ticketText);
        EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagSatietyBar), c.satietyBar);
        EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagProvisionalBar), c.provisionalBar);
        EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagEvolutionBar), c.evolutionBar);
        // The provisional bar is built hidden even when it holds a value, as in the first row,
        // where it stands at 60.
        EXPECT_FALSE(layer->getChildByTag(ExProgressLayer::kTagProvisionalBar)->isVisible());
        // Building never writes the store.
        EXPECT_EQ(store()->getSatietyValue(), c.satiety);
        layer->removeFromParent();
    }
}

TEST_F(ExProgressLayerTest, ChildrenStackFromTheTitle) {
    setDog(1, 30, 0);
    ExProgressLayer* layer = show();
    // Title, evolution bar, satiety title and satiety bar go down in steps of 35: 1033, 998, 963,
    // 928. The provisional bar lies 10 above the satiety bar.
    auto at = [&](int tag) { return layer->getChildByTag(tag)->getPosition(); };
    EXPECT_EQ(at(ExProgressLayer::kTagTitle), (engine::Vec2{180, 1033}));
    EXPECT_EQ(at(ExProgressLayer::kTagEvolutionBar), (engine::Vec2{180, 998}));
    EXPECT_EQ(at(ExProgressLayer::kTagSatietyTitle), (engine::Vec2{180, 963}));
    EXPECT_EQ(at(ExProgressLayer::kTagSatietyBar), (engine::Vec2{180, 928}));
    EXPECT_EQ(at(ExProgressLayer::kTagProvisionalBar), (engine::Vec2{180, 938}));
    EXPECT_EQ(at(ExProgressLayer::kTagTicketIcon), (engine::Vec2{400, 928}));
    EXPECT_EQ(at(ExProgressLayer::kTagTicketText), (engine::Vec2{530, 928}));
    // Texts sit to the right of the bars' start by their own width.
    const float satietyWidth = layer->getChildByTag(ExProgressLayer::kTagSatietyText)->getContentSize().width;
    // The text's width depends on the font, so x is worked out from the measured label; only y is
    // fixed, 23 above the satiety bar.
    EXPECT_EQ(at(ExProgressLayer::kTagSatietyText), (engine::Vec2{180 + satietyWidth + 40, 951}));
    // Entering again (a screen pushed over and popped) builds nothing twice.
    layer->retain();
    // The scene gives up its reference here, so the retain above keeps the layer alive until it is
    // added again. Passing false leaves its actions and timers in place, as for a screen that
    // comes back.
    layer->removeFromParentAndCleanup(false);
    scene_->addChild(layer);
    layer->release();
    EXPECT_EQ(layer->getChildrenCount(), 12u);
}

TEST_F(ExProgressLayerTest, RefreshCapsAndWritesBack) {
    struct Case {
        const char* name;
        int level, satiety, provisional;
        const char* text;
        float bar;
        int storedSatiety, storedProvisional;
    };
    // Capping is not symmetrical: 120 and 130 are both stored as 100, while -20 is only shown as 0
    // and stays -20 in the store. This also differs from building, which shows "-20/100".
    const Case cases[] = {
        {"above the scale is written back as 100", 1, 120, 130, "100/100", 100, 100, 100},
        {"exactly 100", 1, 100, 100, "100/100", 100, 100, 100},
        {"negative shows empty", 1, -20, -20, "0/100", 0, -20, -20},
        {"last level: full, store untouched", 8, 40, 70, "100/100", 100, 40, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer is built at 50 and the case's values are stored afterwards, so what is checked
        // below comes from the refresh and not from the build.
        setDog(c.level, 50, 0);
        ExProgressLayer* layer = show();
        store()->saveToSatietyValue(c.satiety);
        store()->saveToProvisionalSatiety(c.provisional);
        layer->updateEvolutionBarWithSatietyBar(0);
        EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), c.text);
        EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagSatietyBar), c.bar);
        EXPECT_EQ(store()->getSatietyValue(), c.storedSatiety);
        EXPECT_EQ(store()->getProvisionalSatietyValue(), c.storedProvisional);
        layer->removeFromParent();
    }
}

TEST_F(ExProgressLayerTest, RefreshFollowsExperienceAndTheHiddenBar) {
    setDog(3, 50, 0);
    ExProgressLayer* layer = show();
    store()->saveToEvolValue(30);
    store()->saveToProvisionalSatiety(-5);
    layer->updateEvolutionBarWithSatietyBar(0);
    layer->updateProvisionalSatietyBar(0);
    EXPECT_EQ(text(layer, ExProgressLayer::kTagEvolutionText), "30/40");
    // At level 3 the threshold is 40, so 30 points give 75 percent.
    EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagEvolutionBar), 75);
    EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagProvisionalBar), 0);
    // The layer's own provisional value is held at 0 although -5 was stored.
    EXPECT_EQ(layer->getProvisional(), 0);
}

TEST_F(ExProgressLayerTest, SlotsReadTheirOwnValues) {
    // The methods count slots from 0 while the store's names count from 1: slot 1 reads the "2"
    // values and slot 2 the "3" values.
    store()->saveToEvolution2Level(2);
    store()->saveToEvol2Value(10);
    store()->saveToSatiety2Value(70);
    store()->saveToEvolution3Level(4);
    store()->saveToEvol3Value(15);
    store()->saveToSatiety3Value(20);
    ExProgressLayer* layer = show();
    EXPECT_FLOAT_EQ(layer->getNowEvolutionPercent(1), 50);
    EXPECT_FLOAT_EQ(layer->getNowSatietyPercent(1), 70);
    EXPECT_FLOAT_EQ(layer->getNowEvolutionPercent(2), 25);
    // The threshold is left behind by the last evolution percentage worked out: level 4 needs 60,
    // and 15 of 60 is the 25 above. It must still be 60 after the calls with bad slots, which
    // shows that they did not load another level.
    EXPECT_EQ(layer->getThreshold(), 60);
    EXPECT_FLOAT_EQ(layer->getNowSatietyPercent(2), 20);
    // No such slot: 0, and nothing read.
    EXPECT_FLOAT_EQ(layer->getNowEvolutionPercent(3), 0);
    EXPECT_FLOAT_EQ(layer->getNowProvisionalSatietyPercent(-1), 0);
    EXPECT_EQ(layer->getThreshold(), 60);
    // Nothing is asserted after this: the test passes if a refresh for a slot that does not exist
    // simply returns.
    layer->updateEvolutionBarWithSatietyBar(3);
}

TEST_F(ExProgressLayerTest, MissingBarsAreLogged) {
    setDog(1, 30, 0);
    ExProgressLayer* layer = show();
    for (int tag : {ExProgressLayer::kTagEvolutionBar, ExProgressLayer::kTagSatietyBar,
                    ExProgressLayer::kTagProvisionalBar})
        layer->removeChildByTag(tag);
    // The capture has to exist before the refreshes, whose messages it is to hold.
    engine::LogCapture log;
    layer->updateEvolutionBarWithSatietyBar(0);
    layer->updateProvisionalSatietyBar(0);
    EXPECT_TRUE(log.contains("Instance evolTimer NULL---- error"));
    EXPECT_TRUE(log.contains("Instance satiTimer NULL---- error"));
    EXPECT_TRUE(log.contains("Instance provSatiTimer NULL---- error"));
    // The texts are still refreshed.
    EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), "30/100");
}

// The rates themselves are the model's (asserted in ClockAccountingTest);
// here the bar counts down at its level's.
TEST_F(ExProgressLayerTest, CountdownRunsAtTheLevelsInterval) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        const float interval = SatietyDecay::secondsPerPoint(level);
        // The wait below is the interval less 0.1 seconds, which must stay above zero.
        ASSERT_GT(interval, 0.1f);
        // The dog on show is the second one; slot 0 stays at level 1.
        store()->saveToBackScreen(1);
        store()->saveToEvolution2Level(level);
        store()->saveToSatiety2Value(50);
        store()->saveToProvisionalSatiety2(50);
        ExProgressLayer* layer = show();
        EXPECT_FLOAT_EQ(layer->getCountdownInterval(), interval);
        // Stopping just short of the interval shows that no point is lost early; the next advance
        // crosses it, and exactly one point must go.
        advance(interval - 0.1f);
        EXPECT_EQ(store()->getSatiety2Value(), 50);
        advance(0.1f + kLag);
        // The last level counts down from its full bar.
        const int expected = level == 8 ? 99 : 49;
        EXPECT_EQ(store()->getSatiety2Value(), expected);
        EXPECT_EQ(store()->getProvisionalSatietyValue2(), expected);
        layer->removeFromParent();
    }
}

TEST_F(ExProgressLayerTest, EachTickWritesBothBarsBack) {
    struct Case {
        const char* name;
        int satiety, provisional;
        int afterFirstStep;  // stored satiety between the two steps
        int satietyAfter, provisionalAfter;
        const char* text;
    };
    // One tick costs each value one point in total, over two steps. With 30 and 50, the first step
    // stores 49 as provisional and leaves 30, and the second makes it 29. With 50 and 50, the
    // first step already stores 49 for both and the second takes nothing more. 120 counts down
    // from the capped 100, giving 99.
    const Case cases[] = {
        // Food on its way: the provisional value is ahead and the satiety keeps its own.
        {"food thrown", 30, 50, 30, 29, 49, "29/100"},
        {"even", 50, 50, 49, 49, 49, "49/100"},
        // The bar cannot go below 0, and neither does the store.
        {"empty", 0, 0, 0, 0, 0, "0/100"},
        {"above the scale", 120, 120, 99, 99, 99, "99/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDog(1, c.satiety, 0, c.provisional);
        ExProgressLayer* layer = show();
        // Despite its name this performs a tick: it lowers the provisional value and writes the
        // store at once. Calling it directly lets the test look at the store between the two
        // steps.
        layer->getProvisionalSatietyPercentDown(0);
        EXPECT_EQ(store()->getSatietyValue(), c.afterFirstStep);
        EXPECT_EQ(store()->getProvisionalSatietyValue(), c.provisionalAfter);
        // The second step follows in the next frames.
        advance(3 * kFrame);
        EXPECT_EQ(store()->getSatietyValue(), c.satietyAfter);
        EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), c.text);
        layer->removeFromParent();
    }
}

TEST_F(ExProgressLayerTest, NegativeSatietyIsStoredAsZeroAfterARefreshAndATick) {
    setDog(1, 30, 0);
    ExProgressLayer* layer = show();
    store()->saveToSatietyValue(-30);
    store()->saveToProvisionalSatiety(-30);
    // This refresh empties the bars but leaves -30 in the store; the 0 checked at the end is
    // written by the countdown. As the bar stops at 0, it does not matter whether one tick or
    // several fall within the wait.
    layer->updateEvolutionBarWithSatietyBar(0);
    layer->updateProvisionalSatietyBar(0);
    EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), "0/100");
    advance(2.0f + kLag);
    EXPECT_EQ(store()->getSatietyValue(), 0);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 0);
}

TEST_F(ExProgressLayerTest, LastLevelCountsDownAndARefreshFillsItAgain) {
    setDog(8, 40, 0);
    ExProgressLayer* layer = show();
    // Long enough for one point at level 8. The countdown starts from the full bar, so the stored
    // 40 becomes 99 and not 39.
    advance(6.0f + kLag);
    EXPECT_EQ(store()->getSatietyValue(), 99);
    EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagSatietyBar), 99);
    layer->updateEvolutionBarWithSatietyBar(0);
    EXPECT_FLOAT_EQ(percent(layer, ExProgressLayer::kTagSatietyBar), 100);
    EXPECT_EQ(text(layer, ExProgressLayer::kTagSatietyText), "100/100");
    // At the last level a refresh fills the display only, so bar and store now differ: 100 shown,
    // 99 stored.
    EXPECT_EQ(store()->getSatietyValue(), 99);
}

TEST_F(ExProgressLayerTest, SharedInstanceIsNeverInitialised) {
    ExProgressLayer* shared = ExProgressLayer::sharedExProgressLayer();
    EXPECT_EQ(shared, ExProgressLayer::sharedExProgressLayer());
    // With no children, the shared instance has no bars or texts to look up, and its interval of 0
    // shows that no countdown rate was set.
    EXPECT_EQ(shared->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(shared->getCountdownInterval(), 0);
}

}  // namespace
