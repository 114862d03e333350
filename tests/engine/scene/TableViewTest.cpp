/*
 * Checks which rows a vertical table asks for, where it puts them, how far it scrolls and what it
 * reports on touch. Rows is data source and delegate at once and records the calls it gets; the
 * fixture builds a 100x120 table on it at (200,300) for each test. The content offset is the
 * container's place relative to the view, so it is negative while content lies hidden below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/TableView.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Rows 100 wide and 50 high; every request makes a fresh cell tagged with its row.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return Size(100, 50); }
    TableViewCell* tableCellAtIndex(TableView*, unsigned idx) override {
        requested.push_back(idx);
        TableViewCell* cell = TableViewCell::create();
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    // Rows sets only the tag on its cells, so the index read here has to come from the table.
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }

    unsigned count = 5;
    std::vector<unsigned> requested;
    std::vector<int> touched;
    int scrolls = 0;
};

class TableViewTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        table = TableView::create(&rows, Size(100, 120));
        table->setDelegate(&rows);
        table->setDirection(ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(TableViewVerticalFillOrder::TopDown);
        table->setPosition(200, 300);
        scene_->addChild(table);
        // Comes after the direction and fill order, which decide where the rows go. The first test
        // expects each visible row to have been requested just once by then.
        table->reloadData();
    }
    Rows rows;
    TableView* table = nullptr;
};

}  // namespace

TEST_F(TableViewTest, TopDownListStartsAtItsFirstRowAndShowsOnlyVisibleRows) {
    // 5 rows of 50 in a 120 view: offset −130 puts row 0 at the top.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -130));
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -130));
    // At offset −130 the view shows content from y 130 to 250. Row 2 covers 100 to 150 and is
    // partly in sight; row 3 ends at 100 and is never asked for.
    EXPECT_EQ(rows.requested, (std::vector<unsigned>{0, 1, 2}));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 200));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    // The point is in view coordinates: 110 + 130 = 240 falls in row 0, and 5 + 130 = 135 in row
    // 2.
    EXPECT_EQ(table->indexFromPoint(Vec2{50, 110}), 0);
    EXPECT_EQ(table->indexFromPoint(Vec2{50, 5}), 2);
}

TEST_F(TableViewTest, OffsetSurvivesAReloadAndIsKeptWithinBounds) {
    table->setContentOffset(Vec2{0, -50});
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -50));
    // Saved, reloaded, restored: what the food tray does after each pick.
    const Vec2 saved = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(saved, false);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -50));

    // The rows are no wider than the view, so the 30 sideways is dropped, and y is held between
    // −130 and 0.
    table->setContentOffset(Vec2{30, 500});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    table->setContentOffset(Vec2{0, -1000});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -130));

    rows.count = 2;  // fits in the view: nothing to scroll
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getContainerSize(), Size(100, 100));
    // The container shrinks to 100 and rests at the bottom of the view, so row 0 starts at 50.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 50));
}

TEST_F(TableViewTest, DragScrollsWithinBoundsAndATapReportsTheCell) {
    // World (200..300, 300..420). Row 1 is at view y 20..70.
    tap(250, 340);
    EXPECT_EQ(rows.touched, (std::vector<int>{1}));

    // The finger travels 130 upwards, as far as the whole scroll range from −130 to 0.
    touch(TouchPhase::Began, 250, 320);
    touch(TouchPhase::Moved, 250, 380);
    touch(TouchPhase::Moved, 250, 450);
    touch(TouchPhase::Ended, 250, 450);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));  // clamped at the last row
    EXPECT_EQ(rows.touched.size(), 1u);                // a drag is not a tap
    EXPECT_GT(rows.scrolls, 0);
    // At offset 0 the view shows content y 0 to 120, which takes in the last row at 0 to 50.
    EXPECT_NE(table->cellAtIndex(4), nullptr);

    tap(250, 500);  // outside the view
    table->setVisible(false);
    // The same point hit a row earlier; now that the table is hidden, the count has to stay at 1.
    tap(250, 340);
    EXPECT_EQ(rows.touched.size(), 1u);
}
