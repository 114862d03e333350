/*
 * Runs the director's scene through a visitor that collects texture names, keeping those still
 * expected; the set names a picture once however many quads use it.
 */
#include "engine/platform/LateImageProbe.h"

#include "engine/base/ExpectedFiles.h"
#include "engine/director/Director.h"
#include "engine/scene/TextureVisitor.h"

namespace engine {

std::set<std::string> LateImageProbe::scan(Director& director) {
    const ExpectedFiles& expected = ExpectedFiles::getInstance();
    if (expected.empty()) return {};
    std::set<std::string> late;
    TextureVisitor probe([&](const TextureQuad& quad) {
        if (expected.isOnItsWay(quad.texture)) late.insert(quad.texture);
    });
    director.drawScene(probe);
    return late;
}

}  // namespace engine
