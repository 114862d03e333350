#include "engine/platform/LateImageProbe.h"

#include "engine/base/ExpectedFiles.h"
#include "engine/director/Director.h"

namespace engine {

std::set<std::string> LateImageProbe::scan(Director& director) {
    if (ExpectedFiles::getInstance().empty()) return {};
    LateImageProbe probe;
    director.drawScene(probe);
    return probe.late_;
}

void LateImageProbe::drawTexture(const TextureQuad& quad) {
    if (ExpectedFiles::getInstance().isOnItsWay(quad.texture)) late_.insert(quad.texture);
}

}  // namespace engine
