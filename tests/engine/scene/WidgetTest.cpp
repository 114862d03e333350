/*
 * Checks the size, visible part and drawing of labels, progress bars, sprites and colour layers.
 * Label sizes come from a measurer with simple known metrics, so they can be worked out by hand.
 * Drawing is checked by visiting a node with a RecordingRenderer under the identity transform and
 * reading back the recorded quads or lines. The font map is shared by all labels, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/FontMap.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextMeasurer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::errorLines;

namespace {

// Every text measures 10 per byte and 20 per line; remembers the font asked for.
class FakeMeasurer : public TextMeasurer {
  public:
    explicit FakeMeasurer(std::string* lastFont) : lastFont_(lastFont) {}
    Size measure(const std::string& text, const std::string& font, float, const Size&) override {
        *lastFont_ = font;
        // Line breaks add no height and the box is not looked at. A boxed label's width therefore
        // has to come from its box, while its height of 20 comes from here.
        return Size(10.0f * static_cast<float>(text.size()), 20);
    }

  private:
    std::string* lastFont_;
};

class WidgetTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FontMap::getInstance().clear();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, while the base fixture is still in place.
        FontMap::getInstance().clear();
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(WidgetTest, LabelResolvesItsFontAndTakesItsSizeFromTheMeasurerOrItsBox) {
    std::string font;
    TextMeasurer::setInstance(std::make_unique<FakeMeasurer>(&font));
    Label::setFontMap("nukamiso", "fonts/nukamiso-rounded.ttf");
    Label* label = Label::create("abc", "nukamiso", 35);
    // The measurer is handed the mapped file, not the short name the label was created with.
    EXPECT_EQ(font, "fonts/nukamiso-rounded.ttf");
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    // A new text is measured at once: 4 bytes give 40.
    label->setString("x100");
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    // A name without a mapping gets .ttf added, unless it already ends that way.
    EXPECT_EQ(Label::resolveFont("Arial"), "Arial.ttf");
    EXPECT_EQ(Label::resolveFont("Marker Felt.ttf"), "Marker Felt.ttf");

    Label* boxed = Label::create("two\nlines", "nukamiso", 24, Size(300, 0), TextHAlignment::Center);
    // The box fixes the width at 300, where the 9 bytes would measure 90. Its height of 0 leaves
    // the height to the measurer.
    EXPECT_EQ(boxed->getContentSize(), Size(300, 20));
    // The line break is printed as a backslash and an n, which keeps the description on one line.
    EXPECT_EQ(boxed->describeExtras(), " text=\"two\\nlines\"");
}

TEST_F(WidgetTest, FixedMetricsWrapAtTheBoxWidth) {
    TextMeasurer& measurer = TextMeasurer::getInstance();
    EXPECT_EQ(measurer.measure("abcde", "f.ttf", 10, Size()), Size(30, 12));
    EXPECT_EQ(measurer.measure("ab\nabcd", "f.ttf", 10, Size()), Size(24, 24));
    EXPECT_EQ(measurer.measure("abcde", "f.ttf", 10, Size(13, 0)), Size(12, 36));
    EXPECT_EQ(measurer.measure("まんぷく", "f.ttf", 10, Size()), Size(40, 12));
}

TEST_F(WidgetTest, ProgressTimerClampsAndShowsThePartOfItsBar) {
    writePng("expBar.png", 200, 20);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("expBar.png"));
    bar->setType(ProgressTimerType::Bar);
    // With the midpoint at the left and change along x alone, the bar grows rightwards and keeps
    // its full height.
    bar->setMidpoint(Vec2{0, 0});
    bar->setBarChangeRate(Vec2{1, 0});
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    struct Case {
        float set, stored;
        Rect fraction;
    };
    const Case cases[] = {
        {0, 0, Rect(0, 0, 0, 1)},
        {25, 25, Rect(0, 0, 0.25f, 1)},
        {140, 100, Rect(0, 0, 1, 1)},
        {-5, 0, Rect(0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.stored);
        EXPECT_EQ(bar->visibleFraction(), c.fraction);
    }
    bar->setPercentage(37.5f);
    EXPECT_EQ(bar->describeExtras(), " percent=37.5");

    // Drawn: the left quarter of the image, at the bar's place.
    bar->setPercentage(25);
    bar->setPosition(100, 10);
    RecordingRenderer renderer;
    bar->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.textures().size(), 1u);
    const TextureQuad& quad = renderer.textures()[0];
    // A quarter of 200 is 50. Position (100,10) is the centre of the full 200x20 bar, so its
    // corner lies at (0,0), and the visible part is drawn from there instead of being centred.
    EXPECT_EQ(quad.source, Rect(0, 0, 50, 20));
    EXPECT_EQ(quad.vertices[0], Vec2(0, 0));
    EXPECT_EQ(quad.vertices[3], Vec2(50, 20));

    // From the midpoint both ways.
    bar->setMidpoint(Vec2{0.5f, 0.5f});
    bar->setPercentage(50);
    // Half the width is spread evenly around 0.5, from 0.25 to 0.75.
    EXPECT_EQ(bar->visibleFraction(), Rect(0.25f, 0, 0.5f, 1));
}

TEST_F(WidgetTest, SpriteQuadsFollowTrimmingRotationAndMirroring) {
    // A 40x30 picture trimmed to 20x10, 5 right of the centre, stored rotated.
    SpriteFrame* frame =
        SpriteFrame::create("sheet.png", Rect(100, 200, 20, 10), true, Vec2{5, 0}, Size(40, 30));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    sprite->setPosition(20, 15);  // its box at (0, 0)
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.textures().size(), 1u);
    TextureQuad quad = renderer.textures()[0];
    EXPECT_TRUE(quad.rotated);
    // The rotated frame lies on its side in the sheet, so the area read there is 10x20 although
    // the picture is 20x10.
    EXPECT_EQ(quad.source, Rect(100, 200, 10, 20));
    // The box's centre is (20,15) and the offset moves the picture's centre to (25,15). A 20x10
    // picture around it runs from (15,10) to (35,20).
    EXPECT_EQ(quad.vertices[0], Vec2(15, 10));
    EXPECT_EQ(quad.vertices[3], Vec2(35, 20));

    sprite->setFlipX(true);
    // Without this, the first entry would still be the quad of the earlier visit.
    renderer.clear();
    sprite->visit(renderer, AffineTransform::identity());
    quad = renderer.textures()[0];
    // Mirrored inside its box: the picture's left edge now lands on the right.
    EXPECT_EQ(quad.vertices[0], Vec2(25, 10));
    EXPECT_EQ(quad.vertices[1], Vec2(5, 10));

    sprite->setColor(Color3B(105, 105, 105));
    sprite->setOpacity(0);
    renderer.clear();
    sprite->visit(renderer, AffineTransform::identity());
    // At opacity 0 no quad is recorded at all, not even a transparent one.
    EXPECT_TRUE(renderer.textures().empty());
}

TEST_F(WidgetTest, MissingImageLogsOnceAndDrawsNothing) {
    LogCapture capture;
    Sprite* sprite = Sprite::create("lost.png");
    // Callers get a usable sprite of zero size, not null, so they can go on without a check.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(errorLines(capture.text()), 1);
    EXPECT_TRUE(capture.contains("lost.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::identity());
    EXPECT_TRUE(renderer.lines().empty());

    writePng("found.png", 64, 32);
    EXPECT_EQ(Sprite::create("found.png")->getContentSize(), Size(64, 32));
}

TEST_F(WidgetTest, ColourLayerFillsItsBoxAndChildrenDrawAfterNegativeZ) {
    LayerColor* dim = LayerColor::create(Color4B(200, 200, 200, 255));
    EXPECT_EQ(dim->getContentSize(), Size(640, 1136));
    dim->setOpacity(128);
    LayerColor* behind = LayerColor::create(Color4B(1, 2, 3, 255), 10, 10);
    LayerColor* front = LayerColor::create(Color4B(4, 5, 6, 255), 20, 20);
    dim->addChild(front, 1);
    dim->addChild(behind, -1);
    RecordingRenderer renderer;
    dim->visit(renderer, AffineTransform::identity());
    // front was added first, yet behind is drawn before it and before the layer itself because of
    // its negative z. The layer's opacity replaces its own alpha of 255 and leaves the children at
    // 255.
    EXPECT_EQ(renderer.lines(), (std::vector<std::string>{"solid (0.0,0.0) (10.0,10.0) alpha=255",
                                                          "solid (0.0,0.0) (640.0,1136.0) alpha=128",
                                                          "solid (0.0,0.0) (20.0,20.0) alpha=255"}));
}
