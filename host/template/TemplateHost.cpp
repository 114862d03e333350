#include "host/template/TemplateHost.h"

#include "engine/director/Director.h"

bool TemplateHost::start(const std::string& saveDir, const std::string& assetsDir) {
    // Set the director's frame to the surface's size and its renderer here,
    // before the launch.
    return hooks_.launch(saveDir, assetsDir);
}

void TemplateHost::frame(float dt) {
    hooks_.perFrame();
    engine::Director::getInstance()->step(dt);
}
