#pragma once

#include "engine/scene/Node.h"

namespace engine {

// One row of a table view; the data source fills it with children.
class TableViewCell : public Node {
  public:
    static TableViewCell* create();
    const char* typeName() const override { return "TableViewCell"; }

    // The row it shows; -1 while it is not in use.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

  private:
    int idx_ = -1;
};

}  // namespace engine
