/*
 * Creates table cells through createNode; a fresh cell has index -1.
 */
#include "engine/scene/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createNode<TableViewCell>();
}

}  // namespace engine
