#pragma once

#include "engine/scene/ParticleSystem.h"

namespace engine {

// The particle system drawn as one textured quad per particle.
class ParticleSystemQuad : public ParticleSystem {
  public:
    static ParticleSystemQuad* create(const std::string& plist);
    const char* typeName() const override { return "ParticleSystemQuad"; }
};

}  // namespace engine
