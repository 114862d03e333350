#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TableViewCell.h"
#include "engine/scene/TableViewDataSource.h"
#include "engine/scene/TableViewDelegate.h"

namespace engine {

enum class ScrollViewDirection { Horizontal, Vertical, Both };
enum class TableViewVerticalFillOrder { TopDown, BottomUp };

// A scrolling list of cells clipped to its view size. The view's content size
// is the view box; the cells sit in a container whose position is the content
// offset (0 at the bottom-left; a top-down vertical list shows its first row at
// the top when the offset is minContainerOffset()). Touches are taken one by one
// at priority 0: a drag scrolls within bounds, a touch that ends where it began
// on a cell reports tableCellTouched.
class TableView : public Layer {
  public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize);
    const char* typeName() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    void setDirection(ScrollViewDirection direction);
    ScrollViewDirection getDirection() const { return direction_; }
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // The size of all rows together.
    const Size& getContainerSize() const { return containerSize_; }
    Node* getContainer() const { return container_; }

    // The container's position; clamped to the bounds. No animation is made:
    // `animated` is accepted for the callers' sake.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }

    // Asks the data source again for every row and keeps the offset within the
    // new bounds (a top-down list goes back to its first row).
    void reloadData();
    // A cell that left the view, for the data source to reuse; null when none.
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    // The row under a point in the view's own space, or -1.
    int indexFromPoint(const Vec2& viewPoint) const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  private:
    Size sizeOfCell(unsigned idx) const;
    Vec2 offsetFromIndex(unsigned idx) const;
    void updateContentSize();
    void layoutCells();
    void scrolled();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    ScrollViewDirection direction_ = ScrollViewDirection::Vertical;
    TableViewVerticalFillOrder fillOrder_ = TableViewVerticalFillOrder::BottomUp;
    Size viewSize_;
    Size containerSize_;
    Node* container_ = nullptr;
    std::vector<float> positions_;
    std::vector<RefPtr<TableViewCell>> cells_;
    std::vector<RefPtr<TableViewCell>> freed_;
    bool bounceable_ = true;
    Touch* touch_ = nullptr;
    bool dragging_ = false;
    bool touchMoved_ = false;
    TableViewCell* touchedCell_ = nullptr;
};

}  // namespace engine
