/*
 * Holds a text and its font settings, keeps the node's content size in step with them, and hands
 * both to the renderer when visited. Creation and the setters for text, font and dimensions all
 * end in updateSize, which asks the shared text measurer. Font names go through the global
 * FontMap.
 */
#include "engine/scene/Label.h"

#include "engine/scene/FontMap.h"
#include "engine/scene/TextMeasurer.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    // The file is resolved here and in setFontName only, so a later setFontMap does not reach
    // labels that already hold a file.
    fontFile_ = resolveFont(fontName);
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Measuring comes last because it reads the text, font file, size and dimensions set above.
    updateSize();
    return true;
}

std::string Label::describeExtras() const {
    std::string shown;
    for (char ch : text_) {
        // A line break is printed as a backslash and an n, so the description stays on one line.
        if (ch == '\n') {
            shown += "\\n";
        } else {
            shown += ch;
        }
    }
    return " text=\"" + shown + "\"";
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateSize();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    fontFile_ = resolveFont(fontName);
    updateSize();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    updateSize();
}

void Label::setFontMap(const std::string& name, const std::string& file) {
    FontMap::getInstance().set(name, file);
}

std::string Label::resolveFont(const std::string& name) {
    return FontMap::getInstance().resolve(name);
}

void Label::updateSize() {
    const Size measured = TextMeasurer::getInstance().measure(text_, fontFile_, fontSize_, dimensions_);
    // The width alone decides: (200, 0) with a measured height of 48 gives a 200x48 box, while (0,
    // 80) gives the measured size.
    if (dimensions_.width > 0) {
        setContentSize(
            Size(dimensions_.width, dimensions_.height > 0 ? dimensions_.height : measured.height));
    } else {
        setContentSize(measured);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (text_.empty() || opacity_ == 0) return;
    LabelDraw label;
    label.text = text_;
    label.fontFile = fontFile_;
    label.fontSize = fontSize_;
    label.dimensions = dimensions_;
    label.size = contentSize_;
    label.hAlignment = hAlignment_;
    label.vAlignment = vAlignment_;
    label.color = color_;
    label.opacity = opacity_;
    label.transform = transform;
    renderer.drawLabel(label);
}

}  // namespace engine
