#pragma once

#include <memory>

#include "engine/platform/Frontend.h"
#include "engine/platform/sdl/OffscreenRenderer.h"

namespace engine {

class SdlFontCache;

// No window: frames are stepped as fast as the machine allows and nothing is
// drawn, except a picture when a screenshot is asked for.
class HeadlessFrontend : public Frontend {
  public:
    explicit HeadlessFrontend(std::shared_ptr<SdlFontCache> fonts);

    bool frame(float dt) override;
    bool advancesWallClock() const override { return true; }
    bool screenshot(const std::string& path, std::string* error) override;

    OffscreenRenderer& offscreen() { return offscreen_; }

  private:
    OffscreenRenderer offscreen_;
};

}  // namespace engine
