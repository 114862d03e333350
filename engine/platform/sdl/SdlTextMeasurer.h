#pragma once

#include <memory>

#include "engine/scene/TextMeasurer.h"

namespace engine {

class SdlFontCache;

// Label sizes from the real font, laid out exactly as SdlRenderer draws them.
class SdlTextMeasurer : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(std::shared_ptr<SdlFontCache> fonts);

    // A missing font measures as nothing (0 x 0).
    Size measure(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions) override;

  private:
    std::shared_ptr<SdlFontCache> fonts_;
};

}  // namespace engine
