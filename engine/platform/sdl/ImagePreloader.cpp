#include "engine/platform/sdl/ImagePreloader.h"

#include "engine/base/ExpectedFiles.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlTextureCache.h"

namespace engine {

std::string ImagePreloader::loadNext(Director& director, SdlTextureCache& textures) {
    ImagePreloader probe(textures);
    director.drawScene(probe);
    // A picture that cannot be loaded is reported (once) as its draw would.
    if (!probe.next_.empty()) textures.image(probe.next_);
    return probe.next_;
}

void ImagePreloader::drawTexture(const TextureQuad& quad) {
    if (!next_.empty() || quad.texture.empty()) return;
    if (textures_.isCached(quad.texture) || textures_.hasFailed(quad.texture)) return;
    if (ExpectedFiles::getInstance().isOnItsWay(quad.texture)) return;
    next_ = quad.texture;
}

}  // namespace engine
