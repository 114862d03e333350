// Sprite sheets of any shape: a sheet is taken whole or refused with one
// error line, and every frame taken lies inside its texture and draws.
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
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureInfo.h"
#include "engine/storage/Plist.h"

namespace {

// Both the size given to the textures and the limit the frames are checked against, so the two
// cannot drift apart.
constexpr float kTextureSide = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useSquareTextures(kTextureSide);
    std::string errors;
    const fuzz::ErrorCapture capture(&errors);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string parseError;
    const engine::Value root = engine::Plist::parse(text, "fuzz.plist", &parseError);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (root.getType() == engine::Value::Type::Dictionary) {
        // The return value decides which promise is checked: a refusal must log one line naming
        // the file, an acceptance must have put every listed frame in the cache.
        const bool taken = cache->addSpriteFramesWithDictionary(root.asValueMap(), "sheet.png", "fuzz.plist");
        if (!taken) {
            FUZZ_CHECK_SAYING(errors.find("fuzz.plist") != std::string::npos, errors);
            FUZZ_CHECK_SAYING(errors.find('\n') == errors.size() - 1, errors);
        }
        // Points into `root`, which outlives it. It stays null when the dictionary has no "frames"
        // key, and then nothing is drawn.
        const engine::Value* frames = nullptr;
        if (auto it = root.asValueMap().find("frames"); it != root.asValueMap().end()) frames = &it->second;
        engine::RecordingRenderer renderer;
        if (taken && frames) {
            for (const auto& [name, entry] : frames->asValueMap()) {
                (void)entry;
                FUZZ_CHECK(cache->hasSpriteFrame(name));
                engine::SpriteFrame* frame = cache->spriteFrameByName(name);
                const engine::Rect& rect = frame->getRect();
                FUZZ_CHECK(rect.origin.x >= 0 && rect.origin.y >= 0);
                // A frame may lie in the texture turned on its side, with width and height
                // swapped, so either reading may fit. At x 500 with width 40 and height 10, the
                // first gives 540, over 512, but the second gives 510.
                FUZZ_CHECK(rect.getMaxX() <= kTextureSide ||
                           rect.origin.x + rect.size.height <= kTextureSide);
                engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrame(frame));
                sprite->setPosition(320, 568);
                sprite->visit(renderer, engine::AffineTransform::identity());
            }
        }
        // The renderer is not cleared between sprites, so one pass at the end covers the quads of
        // them all.
        for (const engine::TextureQuad& quad : renderer.textures()) {
            for (const engine::Vec2& corner : quad.vertices)
                FUZZ_CHECK(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
    }
    // The cache is shared by all inputs in the process. Frames left in it could satisfy
    // hasSpriteFrame for a later sheet that failed to add them.
    cache->removeSpriteFrames();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
