#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

// The look shared by the stand-ins that run until the real title and game
// screens land: a full colour layer with a caption saying which screen stands
// in and how to go on.
class StandInScreen : public engine::Layer {
  public:
    const char* typeName() const override { return "StandInScreen"; }

  protected:
    bool initWithCaption(const engine::Color4B& color, const std::string& caption);
};
