/*
 * Distorts a grid by recomputing its vertices on each update. Every vertex is turned around a
 * centre by an angle that swings with time and grows with distance, always from its undistorted
 * place, so errors don't build up between updates.
 */
#include "engine/action/Twirl.h"

#include <cmath>
#include <numbers>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

Twirl* Twirl::create(float duration, const Size& gridSize, const Vec2& position, unsigned twirls,
                     float amplitude) {
    auto* action = new Twirl();
    action->initWithDuration(duration, gridSize);
    action->position_ = position;
    action->twirls_ = twirls;
    action->amplitude_ = amplitude;
    action->autorelease();
    return action;
}

void Twirl::startWithTarget(Node* target) {
    GridAction::startWithTarget(target);
    // Fills the mesh at once, without waiting for the first timed update.
    update(0);
}

Vec2 Twirl::warp(float i, float j, float time) const {
    const Size area = Director::getInstance()->getWinSize();
    const Vec2 v{i * area.width / gridSize_.width, j * area.height / gridSize_.height};
    // Offset from the middle of the grid, in cells; its length scales the angle.
    const Vec2 avg{i - gridSize_.width / 2.0f, j - gridSize_.height / 2.0f};
    const float r = avg.length();
    const float pi = std::numbers::pi_v<float>;
    const float amp = 0.1f * amplitude_ * amplitudeRate_;
    // The cosine starts at a quarter turn, so the angle is about 0 at times 0 and 1. With one
    // twirl, r 5 and amp 0.2, time 0.25 gives -1 radian.
    const float a = r * std::cos(pi / 2.0f + time * pi * static_cast<float>(twirls_) * 2) * amp;
    const Vec2 d{std::sin(a) * (v.y - position_.y) + std::cos(a) * (v.x - position_.x),
                 std::cos(a) * (v.y - position_.y) - std::sin(a) * (v.x - position_.x)};
    return position_ + d;
}

void Twirl::update(float time) {
    LayerComposite* composite = grid();
    if (!composite) return;
    const int cols = composite->cols;
    const int rows = composite->rows;
    // Vertices outnumber cells by one each way: 4 by 3 cells need 20, stored row by row.
    composite->vertices.resize(static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1));
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= cols; ++x) {
            // Sample the full-resolution grid at this mesh vertex.
            const float i = gridSize_.width * static_cast<float>(x) / static_cast<float>(cols);
            const float j = gridSize_.height * static_cast<float>(y) / static_cast<float>(rows);
            composite->vertices[static_cast<std::size_t>(y) * static_cast<std::size_t>(cols + 1) +
                                static_cast<std::size_t>(x)] = warp(i, j, time);
        }
    }
}

}  // namespace engine
