#pragma once

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view asks for its rows.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource();

    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // The size of every cell (used when tableCellSizeForIndex is not overridden).
    virtual Size cellSizeForTable(TableView* table);
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx);
    // A cell for the row: a new one, or one taken back with dequeueCell. It is
    // retained by the table while shown.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

}  // namespace engine
