// The food tray of the action layer: rows, sizes, picks, the full-satiety
// notice and the gold gym ticket dialog.

#include <climits>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TableViewCell.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/model/StoreKeys.h"
#include "tests/game/scenes/game/GameSceneFixture.h"

namespace {

// The fields follow the order of the tray's rows, and the tests fill them by position: {0, 3, 0,
// 0, 1, 0, 0, 0} means three frogs and one fish. Moving a field changes every such list.
struct Owned {
    int meet = 0, frog = 0, cabbage = 0, caterpillar = 0, fish = 0, gold = 0, sweat = 0, ticket = 0;
};

// Must run before the tray is created, because the tray takes its rows from these counts.
void setOwned(const Owned& o) {
    UserDefalutUtil* s = UserDefalutUtil::getInstance();
    s->saveToBuySelectFoodWithCount(12, o.meet, {});
    s->saveToBuySelectFoodWithCount(13, o.frog, {});
    s->saveToBuySelectFoodWithCount(14, o.cabbage, {});
    s->saveToBuySelectFoodWithCount(15, o.caterpillar, {});
    // For this id and for 22 the counts travel in the map and the plain count stays 0. They are
    // read back under other keys: fish, key 1 here, under 16, and the ticket, key 4, under 19.
    s->saveToBuySelectFoodWithCount(16, 0, {{1, o.fish}, {2, o.gold}, {3, o.sweat}});
    s->saveToBuySelectFoodWithCount(22, 0, {{4, o.ticket}});
}

// Records what the tray asks of the game screen.
class RecordingDelegate final : public ActionChangeDelegate {
  public:
    virtual ~RecordingDelegate() = default;
    // Notes the code without throwing anything, so no food appears and no satiety changes when the
    // tray is tested alone.
    void giveFoodRandAnimation(int foodCode) override { thrown.push_back(foodCode); }
    void presentGimTicketUpdateProgress() override { ++gimTickets; }
    void doChangeIsScreenDogrun(int) override {}
    void doSceneChange(int) override {}
    void doKestranoBannerWithMovieForUpdateProgress() override {}
    std::vector<int> thrown;
    // Counts up over the whole test and is not reset between cases.
    int gimTickets = 0;
};

}  // namespace

// Offers the tray in two settings: inside the real game screen, where a pick reaches the dog, and
// alone, where the recording delegate receives it. The row helpers work on whichever tray was
// opened last.
class FoodTrayTest : public GameSceneTest {
  protected:
    // The game screen's tray, opened with the food toggle.
    ActionChangeLayer* openTray() {
        if (!open()) return nullptr;
        // A countdown tick would lower the satieties the test has just set.
        stopCountdown();
        layer = screen->getActionLayer();
        EXPECT_TRUE(game.press("255/3/5/0")) << game.lastError();
        return layer;
    }
    // The tray alone, with a recording delegate.
    ActionChangeLayer* openAlone() {
        engine::Scene* scene = engine::Scene::create();
        layer = ActionChangeLayer::create();
        // The delegate is a member of the fixture, so it is still there for as long as the test
        // uses the tray.
        layer->setDelegate(&delegate);
        scene->addChild(layer);
        show(scene);
        // The tray starts hidden and the food toggle is not pressed here, so it is shown by hand.
        layer->getTable()->setVisible(true);
        return layer;
    }
    // Taps row `i` of the tray where the player would, scrolling to the end
    // of the tray first when the row is out of view.
    void tapRow(unsigned i) {
        engine::TableView* table = layer->getTable();
        // A row out of view has no cell. After scrolling to the end the lookup is repeated, and a
        // row still missing fails below.
        if (!table->cellAtIndex(i)) table->setContentOffset(table->maxContainerOffset());
        engine::TableViewCell* cell = table->cellAtIndex(i);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on as if
        // the row had been tapped.
        ASSERT_NE(cell, nullptr) << i;
        engine::Node* image = cell->getChildByTag(static_cast<int>(i));
        ASSERT_NE(image, nullptr);
        const engine::Size size = image->getContentSize();
        // The tap needs a point on the screen, not one inside the row. Because it is a real touch,
        // a layer lying over the tray can catch it, which the full-satiety test relies on.
        const engine::Vec2 centre = image->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        game.tap(centre.x, centre.y);
    }
    // Gives an empty string for a row out of view, so a comparison fails instead of crashing;
    // rowColour() has no such check and needs a visible row.
    std::string rowText(unsigned i) {
        engine::TableViewCell* cell = layer->getTable()->cellAtIndex(i);
        auto* label = cell ? dynamic_cast<engine::Label*>(cell->getChildByTag(100)) : nullptr;
        return label ? label->getString() : "";
    }
    engine::Color3B rowColour(unsigned i) {
        return layer->getTable()->cellAtIndex(i)->getChildByTag(100)->getColor();
    }

    ActionChangeLayer* layer = nullptr;
    RecordingDelegate delegate;
};

TEST_F(FoodTrayTest, RowsAndSizeFollowTheOwnedFood) {
    struct Case {
        Owned owned;
        std::vector<std::string> frames;
        int wideRows;      // rows whose count has four characters or more
        float heightRows;  // height = heightRows × image height − heightCut
        float heightCut;
    };
    // The first four foods have a row even at a count of 0, the others only when owned. Height
    // does not grow evenly: five and six rows share one size, 6 image heights less 150.
    const Case cases[] = {
        {{}, {"food0.png", "food1.png", "food2.png", "food3.png"}, 0, 5, 50},
        {{100, 5, 0, 999, 0, 0, 0, 0}, {"food0.png", "food1.png", "food2.png", "food3.png"}, 2, 5, 50},
        {{1, 1, 1, 1, 0, 0, 0, 3},
         {"food0.png", "food1.png", "food2.png", "food3.png", "food7.png"},
         0,
         6,
         150},
        {{1, 1, 1, 1, 2, 0, 2, 0},
         {"food0.png", "food1.png", "food2.png", "food3.png", "food4.png", "food6.png"},
         0,
         6,
         150},
        {{1, 1, 1, 1, 2, 2, 2, 0},
         {"food0.png", "food1.png", "food2.png", "food3.png", "food4.png", "food5.png", "food6.png"},
         0,
         7,
         250},
        {{1, 1, 1, 1, 1, 1, 1, 1000},
         {"food0.png", "food1.png", "food2.png", "food3.png", "food4.png", "food5.png", "food6.png",
          "food7.png"},
         1,
         8,
         330},
    };
    for (const Case& c : cases) {
        setOwned(c.owned);
        ASSERT_NE(openAlone(), nullptr);
        std::vector<std::string> frames;
        for (const auto& entry : layer->getEntries()) frames.push_back(entry.file);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(layer->getEntryCount(), static_cast<int>(c.frames.size()));
        engine::TableView* table = layer->getTable();
        EXPECT_EQ(table->getTag(), 16);
        EXPECT_EQ(table->getPosition(), engine::Vec2(20, 258));
        const engine::Size image = layer->getEntries().front().sprite->getContentSize();
        // The "x" counts as a character, so 100 and 999 make "x100" and "x999", two wide rows, and
        // the width becomes image.width + 50 + 100.
        EXPECT_FLOAT_EQ(table->getViewSize().width, image.width + 50 + 50.0f * c.wideRows);
        EXPECT_FLOAT_EQ(table->getViewSize().height, c.heightRows * image.height - c.heightCut);
        EXPECT_EQ(layer->cellSizeForTable(table), engine::Size(image.width, image.height + 5));
    }
}

TEST_F(FoodTrayTest, OpensHiddenAndTogglesWithTheFoodButton) {
    setOwned({0, 3, 0, 0, 1, 0, 0, 0});
    ASSERT_NE(open(), nullptr);
    layer = screen->getActionLayer();
    EXPECT_FALSE(layer->getTable()->isVisible());
    // This read and the next drop what opening the screen logged, leaving the lines of the button
    // press.
    game.hostLines();
    game.audioLines();
    ASSERT_TRUE(game.press("255/3/5/0"));
    EXPECT_TRUE(layer->getTable()->isVisible());
    EXPECT_TRUE(contains(game.hostLines(), "sendEvent \"ゲーム画面\" \"ゲーム_「あいてむ」ボタン\""));
    EXPECT_TRUE(contains(game.audioLines(), "playEffect foodItem.mp3"));
    engine::Node* hint = layer->getChildByTag(ActionChangeLayer::kTagSwipeHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), engine::Vec2(190, 428));
    EXPECT_EQ(rowText(0), "x0");
    EXPECT_EQ(rowColour(0), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(rowText(1), "x3");
    EXPECT_EQ(rowColour(1), (engine::Color3B{1, 1, 1}));
    ASSERT_TRUE(game.press("255/3/5/0"));
    EXPECT_FALSE(layer->getTable()->isVisible());
}

TEST_F(FoodTrayTest, PickThrowsOneAndSavesTheCount) {
    setOwned({0, 3, 0, 0, 1, 0, 0, 0});
    ASSERT_NE(openAlone(), nullptr);
    tapRow(0);  // x0: ignored
    EXPECT_TRUE(delegate.thrown.empty());
    tapRow(1);
    EXPECT_EQ(delegate.thrown, std::vector<int>{7});
    EXPECT_EQ(store()->getToBuySelectFoodWithCount()[13], 2);
    EXPECT_EQ(rowText(1), "x2");
    tapRow(4);  // the last fish: its row stays, at x0 in red
    EXPECT_EQ(delegate.thrown, (std::vector<int>{7, 11}));
    // The count is 0 but the row remains, since a pick does not rebuild the rows; a newly created
    // tray would leave the fish out.
    EXPECT_EQ(store()->getToBuySelectFoodWithCount()[16], 0);
    EXPECT_EQ(layer->getEntryCount(), 5);
    EXPECT_EQ(rowText(4), "x0");
    tapRow(4);
    EXPECT_EQ(delegate.thrown.size(), 2u);
}

// Counts below 0 in a damaged save read as 0: their rows show x0, give
// nothing, and the store holds 0 again.
TEST_F(FoodTrayTest, NegativeCountsFeedNothing) {
    // INT_MIN is the extreme case: taking one more from it, or negating it, would overflow.
    setOwned({-1, INT_MIN, 2, 0, 0, 0, 0, -1});
    ASSERT_NE(openAlone(), nullptr);
    EXPECT_EQ(rowText(0), "x0");
    EXPECT_EQ(rowText(1), "x0");
    tapRow(0);
    tapRow(1);
    EXPECT_TRUE(delegate.thrown.empty());
    // A pick from a sound row saves the counts, and the damaged ones must come out of that as 0.
    tapRow(2);
    EXPECT_EQ(delegate.thrown, std::vector<int>{8});
    const UserDefalutUtil::IntMap owned = store()->getToBuySelectFoodWithCount();
    EXPECT_EQ(owned.at(12), 0);
    EXPECT_EQ(owned.at(13), 0);
    EXPECT_EQ(owned.at(14), 1);
    EXPECT_EQ(owned.at(19), 0);
    // Looks at the stored values themselves, because the getter above already turns negative
    // counts into 0 and could hide a bad save.
    EXPECT_EQ(StoreKeys::violations(*engine::KeyValueStore::getInstance()), std::vector<std::string>{});
}

TEST_F(FoodTrayTest, ScrollPositionSurvivesAPick) {
    setOwned({5, 5, 5, 5, 5, 5, 5, 5});
    ASSERT_NE(openAlone(), nullptr);
    engine::TableView* table = layer->getTable();
    // 30 short of the end, so a jump to either end after the pick would be noticed.
    table->setContentOffset(table->maxContainerOffset() - engine::Vec2(0, 30));
    const engine::Vec2 before = table->getContentOffset();
    // Row 6 has to be in view already; otherwise tapRow() would scroll by itself and spoil the
    // comparison.
    ASSERT_NE(table->cellAtIndex(6), nullptr);
    ASSERT_NE(before, table->minContainerOffset());
    tapRow(6);
    ASSERT_EQ(delegate.thrown, std::vector<int>{13});
    EXPECT_EQ(table->getContentOffset(), before);
}

TEST_F(FoodTrayTest, FullDogIsRefusedAtOneHundredAndFedAtNinetyNine) {
    setOwned({4, 0, 0, 0, 0, 0, 0, 0});
    store()->saveToSatietyValue(99);
    // The refusal goes by the provisional value, which includes food still on its way: the satiety
    // is 99 throughout, and just this value changes from 100 to 99 further down.
    store()->saveToProvisionalSatiety(100);
    ASSERT_NE(openTray(), nullptr);
    game.audioLines();
    tapRow(0);
    EXPECT_TRUE(foodsOnScreen().empty());
    EXPECT_EQ(store()->getToBuySelectFoodWithCount()[12], 4);
    engine::Node* notice = game.node("255/3/111/1000");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), 10);
    ASSERT_NE(game.node("255/3/111/1000/600"), nullptr);
    EXPECT_TRUE(store()->isFeedingIdle);
    tapRow(0);  // the blocker takes the touch
    EXPECT_EQ(store()->getToBuySelectFoodWithCount()[12], 4);

    ASSERT_TRUE(game.press("255/3/111/1000/600/#1/601")) << game.lastError();
    EXPECT_EQ(game.node("255/3/111"), nullptr);
    EXPECT_TRUE(contains(game.audioLines(), "playEffect sound.mp3"));

    store()->saveToProvisionalSatiety(99);
    tapRow(0);
    EXPECT_EQ(foodsOnScreen(), std::vector<int>{6});
    EXPECT_EQ(store()->getToBuySelectFoodWithCount()[12], 3);
    // 99 + 10 = 109: a throw may take the provisional value past 100, and it is cut back later,
    // when the bars are refreshed.
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 109);
}

TEST_F(FoodTrayTest, GymTicketDialogConsumesOnlyWhenThereIsSatietyToEmpty) {
    setOwned({0, 0, 0, 0, 0, 0, 0, 2});
    ASSERT_NE(openAlone(), nullptr);
    // With no fish, gold or sweat owned, the ticket comes right after the four fixed rows,
    // numbered 0 to 3.
    const unsigned ticketRow = 4;

    // While this flag is false, a tap on the ticket must not even open the dialog.
    store()->isFeedingIdle = false;  // a food is flying
    tapRow(ticketRow);
    EXPECT_EQ(layer->getChildByTag(ActionChangeLayer::kTagGimPanel), nullptr);
    store()->isFeedingIdle = true;

    struct Case {
        int provisional;
        int button;
        int ticketsAfter;
        int emptied;  // calls of presentGimTicketUpdateProgress so far
    };
    // The cases build on each other, so their order matters. Accepting (101) at 0 notifies the
    // delegate but keeps both tickets, declining (102) at 40 changes nothing, and accepting at 40
    // uses one ticket and notifies again.
    for (const Case& c : {Case{0, 101, 2, 1}, Case{40, 102, 2, 1}, Case{40, 101, 1, 2}}) {
        store()->saveToProvisionalSatiety(c.provisional);
        tapRow(ticketRow);
        ASSERT_NE(layer->getChildByTag(ActionChangeLayer::kTagGimDimming), nullptr);
        ASSERT_NE(layer->getChildByTag(ActionChangeLayer::kTagNoTouch), nullptr);
        engine::Node* panel = layer->getChildByTag(ActionChangeLayer::kTagGimPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getZOrder(), 10);
        // The tray was added to its scene without a tag, so the path starts with its place among
        // the children, #0.
        ASSERT_TRUE(game.press("#0/100/#1/" + std::to_string(c.button))) << game.lastError();
        EXPECT_EQ(store()->getToBuySelectFoodWithCount()[19], c.ticketsAfter) << c.provisional;
        EXPECT_EQ(delegate.gimTickets, c.emptied);
        // Panel, dimming and blocker must go together whichever button was pressed; a blocker left
        // behind would swallow the next case's tap.
        EXPECT_EQ(layer->getChildByTag(ActionChangeLayer::kTagGimPanel), nullptr);
        EXPECT_EQ(layer->getChildByTag(ActionChangeLayer::kTagGimDimming), nullptr);
        EXPECT_EQ(layer->getChildByTag(ActionChangeLayer::kTagNoTouch), nullptr);
    }
    EXPECT_EQ(rowText(ticketRow), "x1");
}
