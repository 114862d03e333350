/*
 * Hides tiles by walking a shuffled list of cell indices fixed at start; each update rewrites all
 * the visibility flags from the time alone, so a time that runs backwards shows tiles again.
 */
#include "engine/action/TurnOffTiles.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/scene/Node.h"

namespace engine {

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, std::uint32_t seed) {
    auto* action = new TurnOffTiles();
    action->initWithDuration(duration, gridSize);
    action->seed_ = seed;
    action->autorelease();
    return action;
}

void TurnOffTiles::startWithTarget(Node* target) {
    GridAction::startWithTarget(target);
    LayerComposite* composite = grid();
    const int count = composite->cols * composite->rows;
    order_.resize(static_cast<std::size_t>(count));
    std::iota(order_.begin(), order_.end(), 0);
    // Seeding here makes a restart with the same grid repeat the same order.
    std::mt19937 generator(seed_);
    std::shuffle(order_.begin(), order_.end(), generator);
    composite->cellVisible.assign(static_cast<std::size_t>(count), true);
}

void TurnOffTiles::update(float time) {
    LayerComposite* composite = grid();
    if (!composite) return;
    // Rounds down: of 10 tiles, 0.35 hides the first 3 in the order, and 1 hides all.
    const auto off = static_cast<std::size_t>(time * static_cast<float>(order_.size()));
    for (std::size_t i = 0; i < order_.size(); ++i) {
        composite->cellVisible[static_cast<std::size_t>(order_[i])] = i >= off;
    }
}

}  // namespace engine
