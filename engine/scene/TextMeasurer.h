#pragma once

#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {

// Measures laid-out text, so that labels get their content size from the real
// font. The SDL backend installs one built on its font engine; until then a
// fixed-metrics measurer answers (FixedTextMeasurer).
class TextMeasurer {
  public:
    virtual ~TextMeasurer();

    // The size of `text` in `fontFile` at `fontSize`, wrapped at
    // dimensions.width when that is not 0. Lines are separated by '\n'.
    virtual Size measure(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions) = 0;

    static TextMeasurer& getInstance();
    // Null restores the fixed-metrics measurer.
    static void setInstance(std::unique_ptr<TextMeasurer> measurer);
};

}  // namespace engine
