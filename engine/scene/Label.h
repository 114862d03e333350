#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// Text in a TrueType font. The font name resolves to a file through FontMap.
// Without dimensions the content size is the text's measured size; with them
// the box is the dimensions (a zero height takes the measured height) and the
// text is wrapped and aligned inside. Anchored at the centre.
class Label : public Node {
  public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size(0, 0),
                         TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    const char* typeName() const override { return "Label"; }
    std::string describeExtras() const override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Shorthands for the engine's font map.
    static void setFontMap(const std::string& name, const std::string& file);
    static std::string resolveFont(const std::string& name);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
};

}  // namespace engine
