/*
 * Draws scenes into an off-screen picture and compares single pixels with the colours expected
 * there. The fixture writes small test images into a temporary folder and makes that the only
 * search path. Each test builds a scene, hands it to the Director, and has an OffscreenRenderer
 * draw what is on stage. Text measuring and drawing share one font cache. Director, TextMeasurer
 * and FileUtils are process-wide, so TearDown puts them back for the tests that follow.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionSlideInL.h"
#include "engine/director/TransitionTurnOffTiles.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/platform/sdl/TestFont.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Drops alpha and splits the rest: 0xFF2850A0 becomes 40, 80, 160.
Rgb rgb(unsigned argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

// Writes a w x h PNG whose left half is `left` and right half `right`.
void writeTwoToneImage(const fs::path& path, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // The right half takes the odd column: a width of 5 splits into 2 and 3.
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    // Alpha is fixed at 255, whatever the SDL_Color holds, so the pictures are opaque.
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, 255));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class ScreenshotTest : public ::testing::Test {
  protected:
    // The old search paths are read before they are replaced, since TearDown needs them. With the
    // temporary folder as the only path, the tests find just the pictures they write themselves.
    void SetUp() override {
        dir = temp.path();
        writeTwoToneImage(dir / "twotone.png", 100, 60, {255, 0, 0, 255}, {0, 255, 0, 255});
        writeTwoToneImage(dir / "bar.png", 400, 40, {255, 220, 0, 255}, {255, 220, 0, 255});
        savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir.string()});
        fonts = std::make_shared<SdlFontCache>();
        TextMeasurer::setInstance(std::make_unique<SdlTextMeasurer>(fonts));
        Director::purge();
    }
    // The Director goes first so that its scenes are gone before the measurer and the search paths
    // change under them.
    void TearDown() override {
        Director::purge();
        TextMeasurer::setInstance(nullptr);
        FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    // Screen pixel of a design point (y up) in the 640x1136 picture.
    Rgb at(const OffscreenRenderer& shot, float x, float y) const {
        // Rows count down from the top, so design y 950 is row 186. Points need a y above 0,
        // because y = 0 would give row 1136, one past the last.
        return rgb(shot.pixel(static_cast<int>(x), static_cast<int>(1136 - y)));
    }

    TempDirectory temp;
    fs::path dir;
    std::vector<std::string> savedPaths;
    std::shared_ptr<SdlFontCache> fonts;
};

// A macro rather than a function, so a failure is reported at the check itself and shows the
// sampled expression. The argument is evaluated once, and each channel may be off by 3 to allow
// for rounding in blending and scaling.
#define EXPECT_RGB_NEAR(actual, er, eg, eb)   \
    do {                                      \
        const Rgb got = (actual);             \
        EXPECT_NEAR(got.r, er, 3) << #actual; \
        EXPECT_NEAR(got.g, eg, 3) << #actual; \
        EXPECT_NEAR(got.b, eb, 3) << #actual; \
    } while (0)

TEST_F(ScreenshotTest, ASmallSceneDrawsWhereItsNodesAre) {
    // Without a font that has these glyphs the test fails instead of being skipped.
    const std::string font = japaneseTestFont();
    ASSERT_FALSE(font.empty())
        << "no Japanese font: neither nukamiso.ttf in the assets nor Motoya L Maruberi";

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(40, 80, 160, 255)), 0);

    Sprite* plain = Sprite::create("twotone.png");
    // Sprites are centred on their position, so this one covers x 110 to 210 and y 920 to 980. The
    // samples 25 to either side fall in the middle of the two colours.
    plain->setPosition(160, 950);
    scene->addChild(plain, 1);
    Sprite* turned = Sprite::create("twotone.png");
    turned->setPosition(480, 950);
    turned->setRotation(90);  // clockwise: the red left half ends on top
    scene->addChild(turned, 1);

    Label* label = Label::create("わんこ", font, 64);
    label->setPosition(320, 780);
    label->setColor(Color3B(255, 255, 255));
    scene->addChild(label, 1);

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimerType::Bar);
    // A midpoint at the left edge and a change rate in x only make the bar fill from left to right
    // at full height.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(30);
    bar->setPosition(320, 600);
    scene->addChild(bar, 1);

    // A dimming layer over the lower part of the screen, an opaque panel on it.
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255), 640, 400);
    // 128 of 255 is about half, so the background 40, 80, 160 comes out as 20, 40, 80 under the
    // black layer.
    dim->setOpacity(128);
    LayerColor* panel = LayerColor::create(Color4B(250, 250, 250, 255), 200, 100);
    panel->setPosition(220, 150);
    dim->addChild(panel);
    scene->addChild(dim, 5);

    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);

    OffscreenRenderer shot(fonts);
    std::string error;
    ASSERT_TRUE(shot.render(&error)) << error;
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(shot.savePng("platform_screenshot.png", &error)) << error;

    EXPECT_RGB_NEAR(at(shot, 20, 1100), 40, 80, 160);  // background
    EXPECT_RGB_NEAR(at(shot, 160 - 25, 950), 255, 0, 0);
    EXPECT_RGB_NEAR(at(shot, 160 + 25, 950), 0, 255, 0);
    EXPECT_RGB_NEAR(at(shot, 160, 950 + 40), 40, 80, 160);  // above the 60-high sprite
    EXPECT_RGB_NEAR(at(shot, 480, 950 + 25), 255, 0, 0);
    EXPECT_RGB_NEAR(at(shot, 480, 950 - 25), 0, 255, 0);
    // Turned by 90 degrees, the sprite covers x 450 to 510, so 520 is already background. Unturned
    // it would reach 530 and this sample would be green.
    EXPECT_RGB_NEAR(at(shot, 480 + 40, 950), 40, 80, 160);  // the turned sprite is 60 wide

    // 30 % of the 400-wide bar from its left edge at x = 120.
    EXPECT_RGB_NEAR(at(shot, 125, 600), 255, 220, 0);
    // 30 % of 400 is 120, so the fill ends at x = 240. The samples at 235 and 245 pin that edge
    // from both sides.
    EXPECT_RGB_NEAR(at(shot, 235, 600), 255, 220, 0);
    EXPECT_RGB_NEAR(at(shot, 245, 600), 40, 80, 160);
    EXPECT_RGB_NEAR(at(shot, 500, 600), 40, 80, 160);

    // Half the background shows through the dimming layer; the panel on it stays opaque.
    EXPECT_RGB_NEAR(at(shot, 20, 50), 20, 40, 80);
    EXPECT_RGB_NEAR(at(shot, 320, 200), 250, 250, 250);
    // The layer is 400 high and starts at the bottom, so y = 450 lies above it.
    EXPECT_RGB_NEAR(at(shot, 20, 450), 40, 80, 160);  // above the dimming layer

    // The label: white ink inside its box, background around it.
    const Size box = label->getContentSize();
    EXPECT_GT(box.width, 150);  // three wide glyphs at 64 px
    EXPECT_LT(box.width, 250);
    // Samples the label's box about once per pixel and counts those bright in all three channels.
    // The background's red is 40, so it cannot pass for ink. The share must lie between a
    // twentieth and a half: less would mean missing text, more a filled rectangle.
    int ink = 0, pixels = 0;
    for (float x = 320 - box.width / 2; x < 320 + box.width / 2; x += 1) {
        for (float y = 780 - box.height / 2; y < 780 + box.height / 2; y += 1) {
            const Rgb c = at(shot, x, y);
            ++pixels;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++ink;
        }
    }
    EXPECT_GT(ink, pixels / 20) << "the text is drawn";
    EXPECT_LT(ink, pixels / 2) << "as glyphs, not a filled box";
    EXPECT_RGB_NEAR(at(shot, 320, 780 + box.height / 2 + 10), 40, 80, 160);
}

TEST_F(ScreenshotTest, AMissingImageOrFontIsReportedOnceAndDrawsNothing) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    // Starts before the nodes are made, so a report given at creation counts as well as one given
    // while drawing.
    LogCapture log;
    Sprite* missing = Sprite::create("nowhere.png");
    ASSERT_NE(missing, nullptr);
    missing->setPosition(320, 568);
    scene->addChild(missing);
    Label* unreadable = Label::create("text", "nofont.ttf", 40);
    ASSERT_NE(unreadable, nullptr);
    unreadable->setPosition(320, 300);
    scene->addChild(unreadable);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);
    OffscreenRenderer shot(fonts);
    std::string error;
    ASSERT_TRUE(shot.render(&error)) << error;
    // Drawn a second time on purpose: a renderer that tried the missing files again for each
    // picture would report them twice.
    ASSERT_TRUE(shot.render(&error)) << error;
    EXPECT_RGB_NEAR(at(shot, 320, 568), 10, 20, 30);
    EXPECT_RGB_NEAR(at(shot, 320, 300), 10, 20, 30);
    for (const std::string name : {"nowhere.png", "nofont.ttf"}) {
        std::size_t lines = 0;
        // Counts how often the name occurs in the log, going on one character past each hit.
        // Exactly one means reported, and not repeated.
        for (std::size_t i = log.text().find(name); i != std::string::npos; i = log.text().find(name, i + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << name << " in: " << log.text();
    }
}

// Halfway through each transition both scenes show, each the way its effect has it.
TEST_F(ScreenshotTest, TransitionsShowBothScenesHalfway) {
    // make wraps the incoming scene in the transition under test, and check looks at the picture
    // taken halfway through.
    struct Case {
        const char* name;
        std::function<Scene*(Scene*)> make;
        std::function<void(const OffscreenRenderer&)> check;
    };
    // Samples a grid 20 pixels apart, 32 columns by 57 rows, and returns the share of points the
    // test accepts. The total is counted in the inner loop's step.
    auto fraction = [&](const OffscreenRenderer& shot, auto&& isIt) {
        int hits = 0, all = 0;
        for (int x = 10; x < 640; x += 20) {
            for (int y = 10; y < 1136; y += 20, ++all)
                hits += isIt(at(shot, static_cast<float>(x), static_cast<float>(y)));
        }
        return static_cast<double>(hits) / all;
    };
    const Case cases[] = {
        {"cross-fade", [](Scene* in) { return TransitionCrossFade::create(1, in); },
         [&](const OffscreenRenderer& shot) {
             // The old scene has no blue and the new one no red, so both channels can be well
             // above zero only in a mix of the two.
             const Rgb mid = at(shot, 320, 568);
             EXPECT_GT(mid.r, 60);
             EXPECT_GT(mid.b, 60);
         }},
        {"slide-in-left", [](Scene* in) { return TransitionSlideInL::create(1, in); },
         [&](const OffscreenRenderer& shot) {
             // The samples lie near the two sides, far from the moving edge, so the check does not
             // hang on the exact progress.
             EXPECT_RGB_NEAR(at(shot, 40, 568), 0, 0, 255);  // the new scene comes in from the left
             EXPECT_RGB_NEAR(at(shot, 600, 568), 255, 0, 0);
         }},
        {"turn-off-tiles", [](Scene* in) { return TransitionTurnOffTiles::create(1, in); },
         [&](const OffscreenRenderer& shot) {
             // The limits are tight so that a blended pixel counts as neither colour. The two
             // shares can then add up to more than 0.99 only if nearly every tile is shown whole
             // or not at all.
             const double red = fraction(shot, [](Rgb c) { return c.r > 250 && c.b < 5; });
             const double blue = fraction(shot, [](Rgb c) { return c.b > 250 && c.r < 5; });
             EXPECT_GT(red, 0.2);
             EXPECT_GT(blue, 0.2);
             EXPECT_GT(red + blue, 0.99) << "whole tiles, no blend";
             // Tiles are tens of pixels wide: a run of one or two pixels of the other
             // colour inside a line of them is a seam between two tiles.
             auto thinRuns = [&](int count, auto&& colourAt) {
                 // Walks along one line and closes a run at each colour change. Runs that touch
                 // either end are left out, as the picture's border may cut a tile short. For red,
                 // red, blue, red the change at 2 closes a run from 0, which is skipped, and the
                 // change at 3 closes [2, 3), one pixel long, which counts.
                 int found = 0, start = 0;
                 for (int i = 1; i <= count; ++i) {
                     if (i < count && colourAt(i) == colourAt(i - 1)) continue;
                     found += start > 0 && i < count && i - start <= 2;  // the run [start, i)
                     start = i;
                 }
                 return found;
             };
             int seams = 0;
             for (int y = 3; y < 1136; y += 7)
                 seams += thinRuns(640, [&](int x) { return shot.pixel(x, y); });
             for (int x = 3; x < 640; x += 7)
                 seams += thinRuns(1136, [&](int y) { return shot.pixel(x, y); });
             EXPECT_EQ(seams, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh Director, so the scenes of the case before have no part in
        // its picture.
        Director::purge();
        Scene* out = Scene::create();
        out->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
        Scene* in = Scene::create();
        in->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        Director* director = Director::getInstance();
        director->runWithScene(out);  // on the stage at once
        // The Director is given the transition, not the new scene. The transition holds that scene
        // and shows both while it runs.
        director->replaceScene(c.make(in));
        // 31 steps of a 60th bring the one-second transition to about its middle.
        for (int frame = 0; frame <= 30; ++frame) director->step(1.0f / 60);
        OffscreenRenderer shot(fonts);
        std::string error;
        ASSERT_TRUE(shot.render(&error)) << error;
        ASSERT_TRUE(shot.savePng(std::string("platform_transition_") + c.name + ".png", &error)) << error;
        c.check(shot);
        // 71 steps in all are some 1.18 s, past the transition's end, so only the blue scene may
        // be left. The corner sample would show a tile or a strip of the old scene that stayed
        // behind.
        for (int frame = 0; frame < 40; ++frame) director->step(1.0f / 60);
        ASSERT_TRUE(shot.render(&error)) << error;
        EXPECT_RGB_NEAR(at(shot, 320, 568), 0, 0, 255);
        EXPECT_RGB_NEAR(at(shot, 10, 10), 0, 0, 255);
    }
}

}  // namespace
}  // namespace engine

namespace engine {

TEST_F(ScreenshotTest, AParticleFileAskingForGiantFastParticlesDrawsThemAtTheCap) {
    // Once a crash inside SDL: particles 100000 wide, flung and pulled hard.
    writeTwoToneImage(dir / "dot.png", 32, 32, {255, 255, 255, 255}, {255, 255, 255, 255});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the particle system reads the file.
    std::ofstream(dir / "Giant.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>2147483647</integer><key>duration</key><real>-1</real>"
           "<key>particleLifespan</key><real>1e9</real><key>speed</key><real>1e9</real>"
           "<key>angleVariance</key><real>180</real><key>gravityy</key><real>-1e12</real>"
           "<key>startParticleSize</key><real>100000</real><key>finishParticleSize</key><real>100000</real>"
           "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
           "<key>textureFileName</key><string>dot.png</string></dict></plist>\n";
    LogCapture capture;
    ParticleSystemQuad* giant = ParticleSystemQuad::create("Giant.plist");
    ASSERT_NE(giant, nullptr) << capture.text();
    giant->setPosition(320, 568);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)), 0);
    scene->addChild(giant, 1);
    Director::getInstance()->runWithScene(scene);
    // The same renderer draws both pictures below, so the second is made with whatever it kept
    // from the first.
    OffscreenRenderer shot(fonts);
    std::string error;
    // A fifth of a second, drawn twice: some thirty particles, each as wide as the cap.
    for (int frame = 1; frame <= 12; ++frame) {
        Director::getInstance()->step(1.0f / 60);
        // Draws after frames 6 and 12 only, once with few particles and once with more of them.
        if (frame % 6 != 0) continue;
        ASSERT_TRUE(shot.render(&error)) << error;
    }
    // The file asks for 2147483647 particles, and the system must cut that down to its own limit.
    EXPECT_EQ(giant->getTotalParticles(), ParticleSystem::kMaxParticles);
    // They cover the emitter.
    EXPECT_EQ(at(shot, 320, 568).r, 255);
}

}  // namespace engine
