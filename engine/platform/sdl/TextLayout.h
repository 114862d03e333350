#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"

// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine {

// Text broken into lines the way labels show it: at each '\n', and when a
// wrap width is given, before the character that would cross it (at the last
// space of the line when there is one; closing punctuation never starts a line).
class TextLayout {
  public:
    struct Line {
        std::string text;
        int width = 0;
    };

    TextLayout(TTF_Font* font, const std::string& text, float wrapWidth);

    const std::vector<Line>& lines() const { return lines_; }
    int lineHeight() const { return lineHeight_; }
    // The widest line by the number of lines times the line height.
    Size size() const;

  private:
    void addParagraph(TTF_Font* font, const std::string& text, int wrapWidth);

    std::vector<Line> lines_;
    int lineHeight_ = 0;
};

}  // namespace engine
