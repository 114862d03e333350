/*
 * Detaches the director's renderer, so a frame is a bare step that never reports closing, while
 * pictures come from a separate offscreen renderer on request.
 */
#include "engine/platform/script/HeadlessFrontend.h"

#include "engine/director/Director.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(std::shared_ptr<SdlFontCache> fonts) : offscreen_(std::move(fonts)) {
    Director::getInstance()->setRenderer(nullptr);
}

bool HeadlessFrontend::frame(float dt) {
    Director::getInstance()->step(dt);
    return true;
}

bool HeadlessFrontend::screenshot(const std::string& path, std::string* error) {
    return offscreen_.capture(path, error);
}

}  // namespace engine
