#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. Covers the design area, anchored at
// (0, 0) and ignoring the anchor for its position.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
