#pragma once

#include "engine/scene/TextMeasurer.h"

namespace engine {

// Text metrics without a font engine: every character (a UTF-8 code point) is
// 0.6 em wide, wide (non-ASCII) ones 1 em, and a line is 1.2 em high.
class FixedTextMeasurer : public TextMeasurer {
  public:
    Size measure(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions) override;
};

}  // namespace engine
