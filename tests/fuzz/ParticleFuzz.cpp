// Particle files of any shape: an emitter is made or refused with one error
// line, and a made one stays within its bounds while it runs and draws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "AssetFuzzSupport.h"
#include "FuzzCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureInfo.h"
#include "engine/storage/Plist.h"

// Only a dictionary at the root gets as far as the emitter. Other input, including text that does
// not parse, just has the pool cleared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useSquareTextures(32);
    std::string errors;
    // Declared after `errors` because the log sink keeps a pointer to that string: the capture is
    // destroyed first and takes the sink away while the string still exists.
    const fuzz::ErrorCapture capture(&errors);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string parseError;
    const engine::Value root = engine::Plist::parse(text, "fuzz.plist", &parseError);
    if (root.getType() == engine::Value::Type::Dictionary) {
        engine::RefPtr<engine::ParticleSystemQuad> emitter(new engine::ParticleSystemQuad());
        // Gives back the reference that came with `new`, which leaves the RefPtr to keep the
        // emitter alive.
        emitter->release();
        if (!emitter->initWithDictionary(root.asValueMap(), "fuzz.plist")) {
            FUZZ_CHECK_SAYING(errors.find("fuzz.plist") != std::string::npos, errors);
            // The first line break must be the last character, so there is exactly one line. The
            // check before it rules out an empty log, where both sides would wrap to the same
            // value.
            FUZZ_CHECK_SAYING(errors.find('\n') == errors.size() - 1, errors);
        } else {
            FUZZ_CHECK(emitter->getTotalParticles() <= engine::ParticleSystem::kMaxParticles);
            engine::Director* director = engine::Director::getInstance();
            engine::Scene* scene = engine::Scene::create();
            director->runWithScene(scene);
            scene->addChild(emitter.get());
            engine::RecordingRenderer renderer;
            // Two seconds at sixty frames, drawn every tenth.
            for (int frame = 0; frame < 120; ++frame) {
                director->step(1.0f / 60);
                // Draws at frames 9, 19 and so on up to 119, twelve in all.
                if (frame % 10 != 9) continue;
                renderer.clear();
                director->drawScene(renderer);
                FUZZ_CHECK(emitter->getParticleCount() <= emitter->getTotalParticles());
                for (const engine::TextureQuad& quad : renderer.textures()) {
                    for (const engine::Vec2& corner : quad.vertices)
                        FUZZ_CHECK(std::isfinite(corner.x) && std::isfinite(corner.y));
                }
            }
            // The process goes on to further inputs, so the director and its running scene must
            // not carry over.
            engine::Director::purge();
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
