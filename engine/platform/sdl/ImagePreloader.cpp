#include "engine/platform/sdl/ImagePreloader.h"

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/scene/TextureVisitor.h"

namespace engine {

std::string ImagePreloader::loadNext(Director& director, SdlTextureCache& textures) {
    // The first picture drawn that is not held, has not failed and is not on its way.
    std::string next;
    TextureVisitor probe([&](const TextureQuad& quad) {
        if (next.empty() && !quad.texture.empty() && textures.wouldLoad(quad.texture)) next = quad.texture;
    });
    director.drawScene(probe);
    // A picture that cannot be loaded is reported (once) as its draw would.
    if (!next.empty()) textures.image(next);
    return next;
}

}  // namespace engine
