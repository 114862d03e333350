/*
 * Supplies fallback row sizes: a source that overrides neither size method reports a
 * default-constructed Size for its rows.
 */
#include "engine/scene/TableViewDataSource.h"

namespace engine {

TableViewDataSource::~TableViewDataSource() = default;

Size TableViewDataSource::cellSizeForTable(TableView*) {
    return Size();
}

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, unsigned) {
    return cellSizeForTable(table);
}

}  // namespace engine
