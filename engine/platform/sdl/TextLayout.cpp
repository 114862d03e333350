/*
 * Breaks a text into measured lines for a given font. The constructor splits it at newlines and
 * hands each piece to addParagraph(), which keeps a piece that fits and otherwise cuts lines off
 * its front until nothing is left. size() then derives the box from the stored lines, so nothing
 * is measured again.
 */
#include "engine/platform/sdl/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Marks that read wrongly at the start of a line (Japanese line-breaking rules).
bool mustNotStartLine(std::string_view character) {
    static constexpr std::string_view kClosers[] = {"、", "。", "，", "．", "！", "？", "」", "』", "）",
                                                    "】", "ー", "…",  "っ", "ゃ", "ゅ", "ょ", "ッ", "ャ",
                                                    "ュ", "ョ", "!",  "?",  ".",  ",",  ")",  ":",  ";"};
    return std::find(std::begin(kClosers), std::end(kClosers), character) != std::end(kClosers);
}

}  // namespace

TextLayout::TextLayout(TTF_Font* font, const std::string& text, float wrapWidth) {
    if (!font) return;
    // Set before the empty-text return, so an empty text still reports its font's line height.
    lineHeight_ = TTF_FontLineSkip(font);
    if (text.empty()) return;
    // A width of 100.7 wraps at 100 whole pixels; zero or less becomes 0, which addParagraph()
    // takes as no wrapping.
    const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        // Empty pieces count too: "a\n" gives the lines "a" and "", so a trailing newline adds to
        // the height.
        addParagraph(font,
                     text.substr(start, newline == std::string::npos ? std::string::npos : newline - start),
                     wrap);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
}

void TextLayout::addParagraph(TTF_Font* font, const std::string& text, int wrapWidth) {
    if (wrapWidth <= 0 || textWidth(font, text) <= wrapWidth) {
        lines_.push_back({text, textWidth(font, text)});
        return;
    }
    std::string rest = text;
    while (!rest.empty()) {
        // Grow the line one character at a time until the next one would cross the width.
        std::size_t fit = 0;
        std::size_t lastSpace = std::string::npos;
        while (fit < rest.size()) {
            const std::size_t next =
                std::min(rest.size(), fit + sequenceLength(static_cast<unsigned char>(rest[fit])));
            // The first character is taken even when it is wider than the wrap width; otherwise
            // the line would stay empty and the outer loop would never end.
            if (fit > 0 && textWidth(font, rest.substr(0, next)) > wrapWidth) break;
            if (rest[fit] == ' ') lastSpace = fit;
            fit = next;
        }
        std::size_t cut = fit;
        if (cut < rest.size()) {
            // With characters 10 wide and a wrap width of 50, "ab cde" fits up to byte 5, then
            // goes back to the space at 2: the lines are "ab" and "cde". A space at 0 is no use,
            // as it would leave an empty line.
            if (lastSpace != std::string::npos && lastSpace > 0) {
                cut = lastSpace;
            } else {
                // Pull the previous character down with a closer so the closer does not open the next line.
                const std::size_t len = sequenceLength(static_cast<unsigned char>(rest[cut]));
                if (mustNotStartLine(std::string_view(rest).substr(cut, len))) {
                    std::size_t prev = cut;
                    do {
                        // Steps back over UTF-8 continuation bytes to the start of the previous
                        // character: with three-byte characters, a cut at 6 moves to 3. If that
                        // reaches 0 the cut stays, since the line has no other character to keep.
                        --prev;
                    } while (prev > 0 && (static_cast<unsigned char>(rest[prev]) & 0xC0) == 0x80);
                    if (prev > 0) cut = prev;
                }
            }
        }
        std::string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines_.push_back({line, textWidth(font, line)});
        std::size_t skip = cut;
        while (skip < rest.size() && rest[skip] == ' ') ++skip;
        rest.erase(0, skip);
    }
}

Size TextLayout::size() const {
    int width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    return Size(static_cast<float>(width), static_cast<float>(lineHeight_ * static_cast<int>(lines_.size())));
}

}  // namespace engine
