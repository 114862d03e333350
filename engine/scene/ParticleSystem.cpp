/*
 * Loads an emitter's settings from a property list and simulates and draws its particles. Loading
 * runs from file to dictionary: numbers are bounded first, then the particle count and texture are
 * checked, and only then are the settings copied into fields. Each update emits particles while
 * the emitter is active, then ages, moves and removes them. Drawing reads the resulting list and
 * changes nothing in it. All emitters share one random engine, so the values one of them gets
 * depend on how many the others have drawn before.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureInfo.h"
#include "engine/storage/Plist.h"

namespace engine {

namespace {

// The fixed starting seed makes a run repeat the same sequence as long as the draws happen in the
// same order. The engine is built on first use and then shared by all callers.
std::mt19937& generator() {
    static std::mt19937 engine(20240601u);
    return engine;
}

// An absent key is not an error: it yields the fallback, which is 0 unless the caller passes
// another.
float number(const ValueMap& dict, const char* key, float fallback = 0) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

// The largest magnitude each numeric key may have; beyond it nothing could be
// drawn anyway (a particle far wider than the screen, more particles than any
// effect needs, a life longer than any screen stays up).
struct KeyBound {
    const char* key;
    double limit;
};
// Limits apply to magnitude, so each allows the same range below zero. The angle limit is a
// hundred full turns.
constexpr double kColour = 1, kSize = 2048, kSpeed = 5000, kAcceleration = 10000, kLife = 60,
                 kDistance = 4096, kDegrees = 36000;
// Each numeric key that initWithDictionary reads has an entry here. A key read there but not
// listed here would skip both the finite test and the cap.
constexpr KeyBound kBounds[] = {
    {"maxParticles", ParticleSystem::kMaxParticles},
    {"duration", 3600},
    {"emitterType", 1},
    {"angle", kDegrees},
    {"angleVariance", kDegrees},
    {"particleLifespan", kLife},
    {"particleLifespanVariance", kLife},
    {"startParticleSize", kSize},
    {"startParticleSizeVariance", kSize},
    {"finishParticleSize", kSize},
    {"finishParticleSizeVariance", kSize},
    {"rotationStart", kDegrees},
    {"rotationStartVariance", kDegrees},
    {"rotationEnd", kDegrees},
    {"rotationEndVariance", kDegrees},
    {"startColorRed", kColour},
    {"startColorGreen", kColour},
    {"startColorBlue", kColour},
    {"startColorAlpha", kColour},
    {"startColorVarianceRed", kColour},
    {"startColorVarianceGreen", kColour},
    {"startColorVarianceBlue", kColour},
    {"startColorVarianceAlpha", kColour},
    {"finishColorRed", kColour},
    {"finishColorGreen", kColour},
    {"finishColorBlue", kColour},
    {"finishColorAlpha", kColour},
    {"finishColorVarianceRed", kColour},
    {"finishColorVarianceGreen", kColour},
    {"finishColorVarianceBlue", kColour},
    {"finishColorVarianceAlpha", kColour},
    {"sourcePositionx", kDistance},
    {"sourcePositiony", kDistance},
    {"sourcePositionVariancex", kDistance},
    {"sourcePositionVariancey", kDistance},
    {"gravityx", kAcceleration},
    {"gravityy", kAcceleration},
    {"speed", kSpeed},
    {"speedVariance", kSpeed},
    {"radialAcceleration", kAcceleration},
    {"radialAccelVariance", kAcceleration},
    {"tangentialAcceleration", kAcceleration},
    {"tangentialAccelVariance", kAcceleration},
    {"maxRadius", kDistance},
    {"maxRadiusVariance", kDistance},
    {"minRadius", kDistance},
    {"rotatePerSecond", kDegrees},
    {"rotatePerSecondVariance", kDegrees},
};

// The emitter's numbers within their bounds: a number past its bound is capped,
// with one warning line naming the file and the key; a key that is no finite
// number (inf, nan, or past the double range) refuses the file with one error line.
std::optional<ValueMap> boundedNumbers(const ValueMap& dict, const std::string& name) {
    // Capping works on a copy, so the caller's dictionary keeps its original numbers.
    ValueMap bounded = dict;
    for (const KeyBound& bound : kBounds) {
        auto it = bounded.find(bound.key);
        if (it == bounded.end()) continue;
        // Read as a double because the fields are floats: 1e300 is still finite here and gets
        // capped, whereas a float could not hold it.
        const double value = it->second.asDouble();
        if (!std::isfinite(value)) {
            Log::error("ParticleSystem: \"%s\": \"%s\" is not a finite number", name.c_str(), bound.key);
            return std::nullopt;
        }
        // The sign survives the cap: a speed of -9000 becomes -5000. A duration of -1, the
        // infinite marker, is within its bound and passes unchanged.
        if (std::fabs(value) > bound.limit) {
            const double capped = std::copysign(bound.limit, value);
            Log::warning("ParticleSystem: \"%s\": \"%s\" %g is beyond %g; using %g", name.c_str(), bound.key,
                         value, bound.limit, capped);
            it->second = Value(capped);
        }
    }
    return bounded;
}

}  // namespace

// Restarts the shared sequence, which affects every emitter and not just one.
void ParticleSystem::seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

// Uniform from -1 up to but not including 1. Callers use it as base + variance * random11(), so a
// variance of 5 around 20 gives 15 to 25.
float ParticleSystem::random11() {
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return distribution(generator());
}

// Only a fully initialised emitter reaches autorelease; one that failed to load is deleted
// directly and the caller gets null.
ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        Log::error("ParticleSystem: cannot find the particle file \"%s\"", plist.c_str());
        return false;
    }
    // Plist reports a file it cannot parse.
    const Value root = Plist::readFile(path);
    if (root.isNull()) return false;
    if (root.getType() != Value::Type::Dictionary) {
        Log::error("ParticleSystem: \"%s\" is not a particle file (its root is not a dictionary)",
                   plist.c_str());
        return false;
    }
    // A copy, because the texture entry may be rewritten below before the dictionary is passed on.
    ValueMap dict = root.asValueMap();
    // The texture sits next to the particle file.
    auto texture = dict.find("textureFileName");
    if (texture != dict.end() && !texture->second.asString().empty()) {
        const std::string name = texture->second.asString();
        // For "fx/fire.plist" the prefix is "fx/". Without a slash, find_last_of gives npos,
        // adding 1 wraps it to 0, and the prefix is empty.
        const std::string nextTo = path.substr(0, path.find_last_of('/') + 1) + name;
        // When no such file exists the entry keeps its plain name, and the texture lookup in
        // initWithDictionary gets that instead.
        if (FileUtils::getInstance().isFileExist(nextTo)) dict["textureFileName"] = Value(nextTo);
    }
    return initWithDictionary(dict, plist);
}

// The name serves only the log lines. Refusals all come before the numeric settings are assigned,
// though texture_ is already replaced when the image turns out to have no size.
bool ParticleSystem::initWithDictionary(const ValueMap& given, const std::string& name) {
    const std::optional<ValueMap> bounded = boundedNumbers(given, name);
    if (!bounded) return false;
    const ValueMap& dict = *bounded;
    const auto has = [&](const char* key) { return dict.count(key) != 0; };
    if (!has("maxParticles") || number(dict, "maxParticles") <= 0) {
        Log::error("ParticleSystem: \"%s\" has no positive \"maxParticles\"", name.c_str());
        return false;
    }
    auto textureIt = dict.find("textureFileName");
    texture_ = textureIt == dict.end() ? std::string() : textureIt->second.asString();
    // An empty texture name skips the lookup and is refused in the same way as an image whose size
    // is unknown.
    const std::optional<Size> size =
        texture_.empty() ? std::nullopt : TextureInfo::getInstance().imageSize(texture_);
    if (!size) {
        Log::error("ParticleSystem: \"%s\": the texture \"%s\" cannot be loaded", name.c_str(),
                   texture_.c_str());
        return false;
    }
    textureSize_ = *size;

    setAnchorPoint(Vec2{0.5f, 0.5f});
    // The cast stays in range because the count is known to be positive and capped at
    // kMaxParticles. This must come before emissionRate_ is derived from totalParticles_ below.
    setTotalParticles(static_cast<unsigned>(number(dict, "maxParticles")));
    // Without a duration key the emitter runs until stopSystem is called.
    duration_ = number(dict, "duration", kDurationInfinity);
    angle_ = number(dict, "angle");
    angleVar_ = number(dict, "angleVariance");
    life_ = number(dict, "particleLifespan");
    lifeVar_ = number(dict, "particleLifespanVariance");
    startSize_ = number(dict, "startParticleSize");
    startSizeVar_ = number(dict, "startParticleSizeVariance");
    endSize_ = number(dict, "finishParticleSize");
    endSizeVar_ = number(dict, "finishParticleSizeVariance");
    startSpin_ = number(dict, "rotationStart");
    startSpinVar_ = number(dict, "rotationStartVariance");
    endSpin_ = number(dict, "rotationEnd");
    endSpinVar_ = number(dict, "rotationEndVariance");
    const auto color = [&](const char* prefix) {
        const std::string p = prefix;
        return ColorF{number(dict, (p + "Red").c_str()), number(dict, (p + "Green").c_str()),
                      number(dict, (p + "Blue").c_str()), number(dict, (p + "Alpha").c_str())};
    };
    startColor_ = color("startColor");
    startColorVar_ = color("startColorVariance");
    endColor_ = color("finishColor");
    endColorVar_ = color("finishColorVariance");
    setPosition(number(dict, "sourcePositionx"), number(dict, "sourcePositiony"));
    posVar_ = Vec2{number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey")};
    // The cast drops fractions, and anything other than 1 selects gravity mode.
    mode_ = static_cast<int>(number(dict, "emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    gravity_ = Vec2{number(dict, "gravityx"), number(dict, "gravityy")};
    speed_ = number(dict, "speed");
    speedVar_ = number(dict, "speedVariance");
    radialAccel_ = number(dict, "radialAcceleration");
    radialAccelVar_ = number(dict, "radialAccelVariance");
    tangentialAccel_ = number(dict, "tangentialAcceleration");
    tangentialAccelVar_ = number(dict, "tangentialAccelVariance");
    startRadius_ = number(dict, "maxRadius");
    startRadiusVar_ = number(dict, "maxRadiusVariance");
    endRadius_ = number(dict, "minRadius");
    // No key feeds this variance, so in radius mode each particle ends exactly at minRadius.
    endRadiusVar_ = 0;
    rotatePerSecond_ = number(dict, "rotatePerSecond");
    rotatePerSecondVar_ = number(dict, "rotatePerSecondVariance");
    // Emits a full population over one mean lifetime: 500 particles living 2 seconds give 250 per
    // second. With no positive lifespan the count itself becomes the rate per second.
    emissionRate_ =
        life_ > 0 ? static_cast<float>(totalParticles_) / life_ : static_cast<float>(totalParticles_);
    return true;
}

// Reserving up front keeps addParticle from reallocating while the list grows to the limit.
// Lowering the total drops no live particles; emission just waits until enough have died. The
// emission rate is not recomputed.
void ParticleSystem::setTotalParticles(unsigned total) {
    totalParticles_ = std::min(total, kMaxParticles);
    particles_.reserve(totalParticles_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only. Live particles stay in the list, and update goes on ageing them until they
// die.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Starts emission again from time zero and discards live particles at once.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    particles_.clear();
}

// Each random11() call takes the next value of the shared sequence, so adding, removing or
// reordering calls changes all later particles for a given seed. Both modes draw three values in
// their branch; a finish size of -1 draws one fewer.
void ParticleSystem::addParticle() {
    Particle p{};
    // A variance larger than the lifespan could give a negative life, so it stops at 0. Such a
    // particle is removed in the same update that emitted it.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    p.pos = Vec2{posVar_.x * random11(), posVar_.y * random11()};
    // Clamping both end colours keeps the fade between them within 0 to 1 for the particle's life.
    const auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float start[4] = {clamp01(startColor_.r + startColorVar_.r * random11()),
                            clamp01(startColor_.g + startColorVar_.g * random11()),
                            clamp01(startColor_.b + startColorVar_.b * random11()),
                            clamp01(startColor_.a + startColorVar_.a * random11())};
    const float end[4] = {clamp01(endColor_.r + endColorVar_.r * random11()),
                          clamp01(endColor_.g + endColorVar_.g * random11()),
                          clamp01(endColor_.b + endColorVar_.b * random11()),
                          clamp01(endColor_.a + endColorVar_.a * random11())};
    // Divisor for the per-second changes below; the floor avoids dividing by zero for a particle
    // with no life. A size going from 10 to 30 over 2 seconds gives a deltaSize of 10.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.r = start[0];
    p.g = start[1];
    p.b = start[2];
    p.a = start[3];
    p.dr = (end[0] - start[0]) / life;
    p.dg = (end[1] - start[1]) / life;
    p.db = (end[2] - start[2]) / life;
    p.da = (end[3] - start[3]) / life;
    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    p.size = startSize;
    // A finish size of -1 keeps the start size.
    const float endSize = endSize_ == -1 ? startSize : std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.deltaSize = (endSize - startSize) / life;
    const float startSpin = startSpin_ + startSpinVar_ * random11();
    const float endSpin = endSpin_ + endSpinVar_ * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    // Settings hold degrees, while the trigonometric calls need radians.
    const float a = (angle_ + angleVar_ * random11()) * std::numbers::pi_v<float> / 180.0f;
    if (mode_ == Mode::Gravity) {
        const float s = speed_ + speedVar_ * random11();
        p.dir = Vec2{std::cos(a), std::sin(a)} * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * random11();
        const float endRadius = endRadius_ + endRadiusVar_ * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Despite the field's name the stored value is in radians per second, matching p.angle: a
        // setting of 90 is stored as about 1.571.
        p.degreesPerSecond =
            (rotatePerSecond_ + rotatePerSecondVar_ * random11()) * std::numbers::pi_v<float> / 180.0f;
    }
    particles_.push_back(p);
}

// Emission comes first, so new particles are already aged and moved by dt in this same call.
void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // This is the interval in seconds between two particles: 250 per second gives 0.004.
        const float rate = 1.0f / emissionRate_;
        // No time is saved up while the emitter is full; otherwise freed slots would be refilled
        // in a burst.
        if (particles_.size() < totalParticles_) emitCounter_ += dt;
        // The remainder carries over to the next frame. With an interval of 0.004 and 0.018 on the
        // counter, four particles are emitted and about 0.002 stays.
        while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // The infinite marker is -1 and would compare below any elapsed time, so it has to be
        // excluded explicitly.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle takes the dead one's place, which avoids shifting the rest but
            // does not keep their order. The index stays put because the moved particle has not
            // been updated yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            Vec2 radial;
            // A particle exactly at the emitter's origin has no outward direction, and dividing by
            // its zero length must be avoided.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 acceleration = radial * p.radialAccel + tangential + gravity_;
            // Velocity changes before position, so the move already uses this frame's
            // acceleration.
            p.dir += acceleration * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is rebuilt from angle and radius each frame, replacing the random offset
            // set by addParticle. Both axes are negated: angle 0 with radius 100 lies at (-100,
            // 0).
            p.pos = Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Kept last because leaving the parent may release the final reference to this emitter, so no
    // member may be touched afterwards.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    const float toByte = 255.0f;
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // The sign is flipped, so a rotation of 90 turns the offset (1, 0) into (0, -1).
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        // Rotates an offset about the particle's centre, moves it to the particle's position, and
        // only then applies the node's transform.
        const auto corner = [&](float x, float y) {
            return transform.apply(Vec2{p.pos.x + x * c - y * s, p.pos.y + x * s + y * c});
        };
        TextureQuad quad;
        quad.texture = texture_;
        quad.source = Rect(0, 0, textureSize_.width, textureSize_.height);
        quad.vertices = {corner(-half, -half), corner(half, -half), corner(-half, half), corner(half, half)};
        // The last step of a fade can overshoot slightly, so values are clamped before the cast.
        // Fractions are dropped: 0.5 gives 127.
        const auto byte = [&](float v) {
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * toByte);
        };
        quad.color = Color3B(byte(p.r), byte(p.g), byte(p.b));
        // Particle alpha is scaled by the node's own opacity: 200 with an opacity of 128 gives
        // 100.
        quad.opacity = static_cast<std::uint8_t>(byte(p.a) * opacity_ / 255);
        renderer.drawTexture(quad);
    }
}

}  // namespace engine
