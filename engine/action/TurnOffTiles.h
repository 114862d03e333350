#pragma once

#include <cstdint>
#include <vector>

#include "engine/action/GridAction.h"

namespace engine {

// Hides the grid's tiles one by one in a shuffled order, all of them by the end.
class TurnOffTiles : public GridAction {
  public:
    static TurnOffTiles* create(float duration, const Size& gridSize, std::uint32_t seed = 0);
    void startWithTarget(Node* target) override;
    void update(float time) override;

  private:
    std::uint32_t seed_ = 0;
    std::vector<int> order_;
};

}  // namespace engine
