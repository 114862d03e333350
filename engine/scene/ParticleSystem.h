#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/storage/Value.h"

namespace engine {

// A particle emitter configured from a particle property list (the usual
// emitter keys; gravity mode, and radial mode for emitterType 1). Particles live
// in the emitter's own space. It runs on the scheduler's per-frame update while
// on the stage; with auto-remove it leaves its parent once its duration has
// passed and the last particle has died. Randomness comes from the engine's
// own generator (seedRandom), never the C library's.
class ParticleSystem : public Node {
  public:
    enum class Mode { Gravity = 0, Radius = 1 };
    static constexpr float kDurationInfinity = -1;
    // No emitter holds more particles than this.
    static constexpr unsigned kMaxParticles = 10000;

    // Null, with one error line naming the file, when the file is missing or
    // malformed, a number in it is not finite, or its texture cannot be found.
    // Numbers past what could be drawn (counts, sizes, speeds, lives) are
    // capped, with one warning line naming the file and the key.
    static ParticleSystem* create(const std::string& plist);
    bool initWithFile(const std::string& plist);
    bool initWithDictionary(const ValueMap& dict, const std::string& name);
    const char* typeName() const override { return "ParticleSystem"; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    void setDuration(float duration) { duration_ = duration; }
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    // At most kMaxParticles.
    void setTotalParticles(unsigned total);
    unsigned getTotalParticles() const { return totalParticles_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const std::string& getTextureName() const { return texture_; }
    Mode getEmitterMode() const { return mode_; }

    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    static void seedRandom(std::uint32_t seed);

  private:
    struct Particle {
        Vec2 pos;
        float r, g, b, a;
        float dr, dg, db, da;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        Vec2 dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    struct ColorF {
        float r = 0, g = 0, b = 0, a = 0;
    };

    void addParticle();
    static float random11();

    std::string texture_;
    Size textureSize_;
    Mode mode_ = Mode::Gravity;
    unsigned totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float angle_ = 0, angleVar_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    ColorF startColor_, startColorVar_, endColor_, endColorVar_;
    Vec2 posVar_;
    // Gravity mode.
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
