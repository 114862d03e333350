#pragma once

#include <ostream>
#include <string>

#include "engine/platform/Frontend.h"

namespace engine {

// The page's window as a script run through the page's hook sees it: frames
// go to the window, and a screenshot is written to the page's file system,
// printed on the run's output as one PNG data URL line and removed again.
class WebScriptFrontend : public Frontend {
  public:
    WebScriptFrontend(Frontend& window, std::ostream& out) : window_(window), out_(out) {}

    bool frame(float dt) override { return window_.frame(dt); }
    bool advancesWallClock() const override { return window_.advancesWallClock(); }
    bool screenshot(const std::string& path, std::string* error) override;

    // "data:image/png;base64,..." for the bytes of a PNG file.
    static std::string dataUrl(const std::string& png);

  private:
    Frontend& window_;
    std::ostream& out_;
};

}  // namespace engine
