/*
 * Sizes label text by laying it out with a font from the shared cache and returning the layout's
 * size.
 */
#include "engine/platform/sdl/SdlTextMeasurer.h"

#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/TextLayout.h"

namespace engine {

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<SdlFontCache> fonts) : fonts_(std::move(fonts)) {}

Size SdlTextMeasurer::measure(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions) {
    TTF_Font* font = fonts_->font(fontFile, fontSize);
    if (!font) return Size();
    // Only the width goes in, so dimensions.height has no effect on the result.
    return TextLayout(font, text, dimensions.width).size();
}

}  // namespace engine
