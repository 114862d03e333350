/*
 * Estimates a text's box by adding up fixed advances code point by code point, breaking lines at
 * newlines and wherever the next character would pass the wrap width, with no regard for spaces.
 */
#include "engine/scene/FixedTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size FixedTextMeasurer::measure(const std::string& text, const std::string&, float fontSize,
                                const Size& dimensions) {
    const float wrap = dimensions.width;
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
            continue;
        }
        // One code point: skip its continuation bytes.
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        const float advance = (byte < 0x80 ? 0.6f : 1.0f) * fontSize;
        // At size 10 and width 20, three ASCII letters reach 18 and a fourth would reach 24, so it
        // wraps.
        if (wrap > 0 && line > 0 && line + advance > wrap) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
        i += length;
    }
    widest = std::max(widest, line);
    return Size(std::ceil(widest), std::ceil(static_cast<float>(lines) * fontSize * 1.2f));
}

}  // namespace engine
