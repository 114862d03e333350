/*
 * Gives the optional notifications empty bodies, so a delegate has to implement just
 * tableCellTouched and overrides the others when it wants them.
 */
#include "engine/scene/TableViewDelegate.h"

namespace engine {

TableViewDelegate::~TableViewDelegate() = default;

void TableViewDelegate::tableCellHighlight(TableView*, TableViewCell*) {}
void TableViewDelegate::tableCellUnhighlight(TableView*, TableViewCell*) {}
void TableViewDelegate::tableCellWillRecycle(TableView*, TableViewCell*) {}
void TableViewDelegate::scrollViewDidScroll(TableView*) {}
void TableViewDelegate::scrollViewDidZoom(TableView*) {}

}  // namespace engine
