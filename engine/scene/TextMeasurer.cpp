/*
 * Holds the one current measurer in a function-local static, created on first use. Null is swapped
 * for a new fixed-metrics measurer, so getInstance has an object to dereference.
 */
#include "engine/scene/TextMeasurer.h"

#include "engine/scene/FixedTextMeasurer.h"

namespace engine {

namespace {
std::unique_ptr<TextMeasurer>& installed() {
    static std::unique_ptr<TextMeasurer> measurer = std::make_unique<FixedTextMeasurer>();
    return measurer;
}
}  // namespace

TextMeasurer::~TextMeasurer() = default;

TextMeasurer& TextMeasurer::getInstance() {
    return *installed();
}

// Assigning destroys the previous measurer, so a reference kept from getInstance dangles
// afterwards.
void TextMeasurer::setInstance(std::unique_ptr<TextMeasurer> measurer) {
    installed() = measurer ? std::move(measurer) : std::make_unique<FixedTextMeasurer>();
}

}  // namespace engine
