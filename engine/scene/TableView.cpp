/*
 * Shows a scrolling list of cells while keeping only those in view attached. reloadData asks the
 * data source for the count and sizes, stores where each row starts, and sets the container's
 * offset; every offset change clamps the container, then layoutCells recycles cells that left and
 * requests those that came in. Recycled cells wait in a free list for the data source to dequeue.
 * Touches either move the container or, if the finger hardly moves, report a tap on a cell to the
 * delegate.
 */
#include "engine/scene/TableView.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {
// How far a finger moves before a touch becomes a drag.
constexpr float kDragThreshold = 10.0f;
}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(dataSource, viewSize)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!Layer::init()) return false;
    dataSource_ = dataSource;
    container_ = Node::create();
    // With the anchor ignored, the container's position is its bottom-left corner and can serve
    // directly as the content offset.
    container_->ignoreAnchorPointForPosition(true);
    container_->setAnchorPoint(Vec2{0, 0});
    addChild(container_);
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void TableView::setDirection(ScrollViewDirection direction) {
    // Row positions are not recomputed here but in reloadData, so choose the direction before
    // loading.
    direction_ = direction;
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // Before the first load there is nothing to lay out again, and the data source is not asked.
    if (!cells_.empty() || !positions_.empty()) reloadData();
}

void TableView::setViewSize(const Size& size) {
    viewSize_ = size;
    setContentSize(size);
}

Vec2 TableView::minContainerOffset() const {
    // Content 1000 high in a view of 300 may move down to -700, which shows its top. Content of
    // 200 gives 0, so it cannot scroll, and the minimum never exceeds the maximum, as std::clamp
    // requires.
    return Vec2{std::min(0.0f, viewSize_.width - containerSize_.width),
                std::min(0.0f, viewSize_.height - containerSize_.height)};
}

Vec2 TableView::maxContainerOffset() const {
    return Vec2{0, 0};
}

Vec2 TableView::getContentOffset() const {
    return container_->getPosition();
}

// The unnamed flag has no effect: the container jumps to the clamped offset at once.
void TableView::setContentOffset(const Vec2& offset, bool) {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 clamped{std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    if (direction_ == ScrollViewDirection::Vertical) clamped.x = 0;
    if (direction_ == ScrollViewDirection::Horizontal) clamped.y = 0;
    container_->setPosition(clamped);
    scrolled();
}

Size TableView::sizeOfCell(unsigned idx) const {
    // The data source takes a non-const table, hence the cast. Without a data source a cell has
    // the default size.
    return dataSource_ ? dataSource_->tableCellSizeForIndex(const_cast<TableView*>(this), idx) : Size();
}

void TableView::updateContentSize() {
    const unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // One extra entry holds the total length: rows of 40, 60 and 50 give 0, 40, 100, 150. An empty
    // list still has one entry, so an empty vector means that nothing was loaded yet.
    positions_.assign(count + 1, 0);
    float along = 0;
    float across = 0;
    const bool horizontal = direction_ == ScrollViewDirection::Horizontal;
    for (unsigned i = 0; i < count; ++i) {
        positions_[i] = along;
        const Size s = sizeOfCell(i);
        along += horizontal ? s.width : s.height;
        across = std::max(across, horizontal ? s.height : s.width);
    }
    positions_[count] = along;
    // Across the scrolling axis the content is as large as the view, which leaves nothing to
    // scroll that way.
    containerSize_ = horizontal ? Size(along, viewSize_.height) : Size(viewSize_.width, along);
    container_->setContentSize(containerSize_);
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (direction_ == ScrollViewDirection::Horizontal) return Vec2{positions_[idx], 0};
    float y = positions_[idx];
    // Positions count from the first row but y grows upwards, so top-down lists are turned over.
    // With rows of 40, 60 and 50, row 0 sits at 150 - 0 - 40 = 110 and row 2 at 150 - 100 - 50 =
    // 0.
    if (fillOrder_ == TableViewVerticalFillOrder::TopDown)
        y = containerSize_.height - y - sizeOfCell(idx).height;
    return Vec2{0, y};
}

int TableView::indexFromPoint(const Vec2& viewPoint) const {
    // Fewer than two entries means not loaded or no rows.
    if (positions_.size() < 2) return -1;
    // Into the container's space, then along the list.
    const Vec2 p = viewPoint - container_->getPosition();
    if (p.x < 0 || p.y < 0 || p.x > containerSize_.width || p.y > containerSize_.height) return -1;
    float along;
    if (direction_ == ScrollViewDirection::Horizontal) {
        along = p.x;
    } else {
        along = fillOrder_ == TableViewVerticalFillOrder::TopDown ? containerSize_.height - p.y : p.y;
    }
    const auto count = static_cast<int>(positions_.size()) - 1;
    // Finds the first row starting past the point and steps back one. With starts 0, 40, 100, a
    // point at 40 belongs to row 1. The total is left out of the search, so the far edge at 150
    // still gives the last row.
    auto it = std::upper_bound(positions_.begin(), positions_.end() - 1, along);
    const int idx = static_cast<int>(it - positions_.begin()) - 1;
    return std::clamp(idx, 0, count - 1);
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : cells_) {
        if (cell->getIdx() == static_cast<int>(idx)) return cell.get();
    }
    // Null also covers valid rows that are out of view, as only attached cells are searched.
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    // Null tells the data source to make a new cell.
    if (freed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = freed_.front();
    freed_.erase(freed_.begin());
    // The data source takes it over; the table holds it again once shown.
    cell->autorelease();
    // This retain pays for the release that autorelease defers, so the cell survives when the
    // local RefPtr lets go on return.
    cell->retain();
    return cell.get();
}

void TableView::updateCellAtIndex(unsigned idx) {
    // The last entry is the total and not a row, hence the + 1.
    if (!dataSource_ || idx + 1 >= positions_.size()) return;
    // The old cell is put in the free list before the data source is asked, so it may come
    // straight back for the same row. It is also added there before leaving `cells_`, so a
    // reference always exists.
    if (TableViewCell* old = cellAtIndex(idx)) {
        if (delegate_) delegate_->tableCellWillRecycle(this, old);
        container_->removeChild(old, true);
        old->reset();
        auto it = std::find_if(cells_.begin(), cells_.end(), [&](const auto& c) { return c.get() == old; });
        freed_.push_back(*it);
        cells_.erase(it);
    }
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The row stays blank, and the next layoutCells asks for it again while it is in view.
    if (!cell) return;
    cell->setIdx(static_cast<int>(idx));
    // With the anchor at (0, 0) the position set below is the cell's bottom-left corner.
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(Vec2{0, 0});
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != container_) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container_->addChild(cell);
    }
    cells_.push_back(RefPtr<TableViewCell>(cell));
}

void TableView::layoutCells() {
    const unsigned count = positions_.empty() ? 0 : static_cast<unsigned>(positions_.size() - 1);
    // The rows that touch the view.
    std::vector<bool> wanted(count, false);
    const Vec2 offset = container_->getPosition();
    for (unsigned i = 0; i < count; ++i) {
        const Vec2 at = offsetFromIndex(i) + offset;
        const Size s = sizeOfCell(i);
        const bool horizontal = direction_ == ScrollViewDirection::Horizontal;
        const float lo = horizontal ? at.x : at.y;
        const float hi = lo + (horizontal ? s.width : s.height);
        const float view = horizontal ? viewSize_.width : viewSize_.height;
        // Both comparisons are strict: in a view of 100, a row from 100 to 140 or from -40 to 0
        // only meets the edge and gets no cell.
        wanted[i] = hi > 0 && lo < view;
    }
    // Cells that left the view go to the free list.
    for (auto it = cells_.begin(); it != cells_.end();) {
        const int idx = (*it)->getIdx();
        // The index test comes first because it guards the access to `wanted`.
        if (idx < 0 || idx >= static_cast<int>(count) || !wanted[static_cast<std::size_t>(idx)]) {
            if (delegate_) delegate_->tableCellWillRecycle(this, it->get());
            container_->removeChild(it->get(), true);
            (*it)->reset();
            freed_.push_back(*it);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    // Filling comes after recycling so that the data source can reuse the cells just freed.
    for (unsigned i = 0; i < count; ++i) {
        if (wanted[i] && !cellAtIndex(i)) updateCellAtIndex(i);
    }
}

void TableView::reloadData() {
    for (auto& cell : cells_) {
        if (delegate_) delegate_->tableCellWillRecycle(this, cell.get());
        container_->removeChild(cell.get(), true);
        cell->reset();
        freed_.push_back(cell);
    }
    cells_.clear();
    // The cell now waits in the free list, so a touch in progress must not report it as tapped.
    touchedCell_ = nullptr;
    // Has to be read before updateContentSize, which makes the vector non-empty.
    const bool first = positions_.empty();
    updateContentSize();
    Vec2 offset = container_->getPosition();
    if (first && direction_ != ScrollViewDirection::Horizontal &&
        fillOrder_ == TableViewVerticalFillOrder::TopDown) {
        // A top-down list starts at its first row.
        offset = minContainerOffset();
    }
    // Clamps the old offset to the new content size and, through scrolled, attaches the cells.
    setContentOffset(offset);
}

void TableView::scrolled() {
    if (positions_.empty()) return;
    layoutCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool TableView::ccTouchBegan(Touch* touch, Event*) {
    // A hidden ancestor hides the table too, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // One finger at a time: a second touch is refused until the first ends or is cancelled.
    if (touch_) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
    touch_ = touch;
    dragging_ = true;
    touchMoved_ = false;
    touchedCell_ = nullptr;
    const int idx = indexFromPoint(local);
    if (idx >= 0) {
        touchedCell_ = cellAtIndex(static_cast<unsigned>(idx));
        if (touchedCell_ && delegate_) delegate_->tableCellHighlight(this, touchedCell_);
    }
    return true;
}

void TableView::ccTouchMoved(Touch* touch, Event*) {
    if (touch != touch_ || !dragging_) return;
    // The threshold is measured from the start of the touch and only until it is first reached;
    // after that even the smallest move scrolls.
    if (!touchMoved_ && touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
    if (!touchMoved_) {
        touchMoved_ = true;
        if (touchedCell_ && delegate_) delegate_->tableCellUnhighlight(this, touchedCell_);
        // Forgetting the cell ensures that the end of a drag is not taken for a tap.
        touchedCell_ = nullptr;
    }
    // The drag in the view's own space.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    setContentOffset(getContentOffset() + delta);
}

void TableView::ccTouchEnded(Touch* touch, Event*) {
    if (touch != touch_) return;
    TableViewCell* cell = touchedCell_;
    // The touch state is cleared before the delegate is called, so a handler that reloads the
    // table finds no touch in progress.
    touch_ = nullptr;
    dragging_ = false;
    touchedCell_ = nullptr;
    if (!touchMoved_ && cell) {
        const Vec2 local = convertToNodeSpace(touch->getLocation());
        if (Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local) && delegate_) {
            // The handlers may reload the table or drop the cell, so this reference keeps it alive
            // through both calls.
            RefPtr<TableViewCell> keep(cell);
            delegate_->tableCellUnhighlight(this, cell);
            delegate_->tableCellTouched(this, cell);
        }
    }
}

void TableView::ccTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_) return;
    // After a drag has begun the cell is already null, so it is not unhighlighted twice.
    if (touchedCell_ && delegate_) delegate_->tableCellUnhighlight(this, touchedCell_);
    touch_ = nullptr;
    dragging_ = false;
    touchedCell_ = nullptr;
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning before pushClip keeps pushes and pops paired.
    if (!visible_) return;
    const AffineTransform world = nodeToParentTransform().concat(parentTransform);
    renderer.pushClip(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    // `world` serves only the clip rectangle; the base visit is given the parent's transform, as
    // this method was.
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
