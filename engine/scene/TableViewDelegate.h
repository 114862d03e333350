#pragma once

namespace engine {

class TableView;
class TableViewCell;

// What a table view reports.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate();

    // A touch that began and ended on the cell without scrolling.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell);
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell);
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell);
    virtual void scrollViewDidScroll(TableView* table);
    virtual void scrollViewDidZoom(TableView* table);
};

}  // namespace engine
