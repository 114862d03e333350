#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/Viewport.h"

namespace engine {
namespace {

// A software renderer on a surface of the given size, as a window of that size would be drawn.
class SdlRendererTest : public ::testing::Test {
  protected:
    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, std::make_shared<SdlFontCache>());
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    static SolidQuad solid(const Rect& r, Color4B color) {
        return {{Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                 Vec2(r.getMinX(), r.getMaxY()), Vec2(r.getMaxX(), r.getMaxY())},
                color};
    }
    // The colour at a pixel as 0xRRGGBB.
    unsigned pixel(int x, int y) {
        SDL_RenderFlush(sdl);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

// Every channel within 2 of the other.
bool close(unsigned a, unsigned b) {
    for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
        if (x - y > 2 || y - x > 2) return false;
    }
    return true;
}

constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
const Rect kDesign(0, 0, 640, 1136);

TEST_F(SdlRendererTest, AWindowThatIsNot9By16ShowsTheCentreOfTheDesignArea) {
    open(600, 800);
    const Rect visible = Viewport::noBorderVisibleRect(Size(640, 1136), Size(600, 800));
    renderer->beginFrame(visible);
    renderer->drawSolid(solid(kDesign, kBlue));
    // A band at the very top of the design area lies above what the window shows.
    renderer->drawSolid(solid(Rect(0, 1000, 640, 136), kRed));
    // A square at the design centre lands at the window's centre, scaled by 600/640.
    renderer->drawSolid(solid(Rect(300, 548, 40, 40), kRed));
    renderer->endFrame();
    EXPECT_EQ(pixel(300, 0), 0x0000FFu);
    EXPECT_EQ(pixel(300, 400), 0xFF0000u);
    EXPECT_EQ(pixel(300 + 17, 400 - 17), 0xFF0000u);
    EXPECT_EQ(pixel(300 + 21, 400), 0x0000FFu);
}

TEST_F(SdlRendererTest, ClipsNestAndComeOff) {
    open(640, 1136);
    renderer->beginFrame(kDesign);
    renderer->pushClip(Rect(100, 100, 200, 200));
    renderer->pushClip(Rect(200, 0, 400, 250));  // intersected: x 200..300, y 100..250
    renderer->drawSolid(solid(kDesign, kRed));
    renderer->popClip();
    renderer->popClip();
    renderer->drawSolid(solid(Rect(600, 0, 40, 40), kBlue));
    renderer->endFrame();
    EXPECT_EQ(pixel(250, 1136 - 200), 0xFF0000u);
    EXPECT_EQ(pixel(150, 1136 - 200), 0x000000u);  // inside the outer clip only
    EXPECT_EQ(pixel(250, 1136 - 280), 0x000000u);
    EXPECT_EQ(pixel(620, 1136 - 20), 0x0000FFu);  // drawn after the clips came off
}

TEST_F(SdlRendererTest, LayersCompositeWithOpacityOffsetAndHiddenCells) {
    struct Case {
        const char* what;
        LayerComposite composite;
        unsigned bottomLeft, bottomRight, topLeft, topRight;  // quarter centres
    };
    LayerComposite faded;
    faded.opacity = 128;
    LayerComposite slid;  // half a screen to the left, as a slide-in midway
    slid.offset = Vec2(-320, 0);
    LayerComposite tiles;  // a 2x2 grid with the bottom-left tile turned off
    tiles.cols = 2;
    tiles.rows = 2;
    tiles.cellVisible = {false, true, true, true};
    const Case cases[] = {
        {"faded", faded, 0x80007Fu, 0x80007Fu, 0x80007Fu, 0x80007Fu},
        {"slid", slid, 0xFF0000u, 0x0000FFu, 0xFF0000u, 0x0000FFu},
        {"tiles", tiles, 0x0000FFu, 0xFF0000u, 0xFF0000u, 0xFF0000u},
    };
    open(640, 1136);
    for (const Case& c : cases) {
        renderer->beginFrame(kDesign);
        renderer->drawSolid(solid(kDesign, kBlue));
        renderer->beginLayer();
        renderer->drawSolid(solid(kDesign, kRed));
        renderer->endLayer(c.composite);
        renderer->endFrame();
        const unsigned got[4] = {pixel(160, 852), pixel(480, 852), pixel(160, 284), pixel(480, 284)};
        const unsigned want[4] = {c.bottomLeft, c.bottomRight, c.topLeft, c.topRight};
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(close(got[q], want[q])) << c.what << " quarter " << q << ": " << std::hex << got[q];
        }
    }
}

// The retained path draws only what changed: pixels scribbled on the output
// where nothing changed stay, those under a changed quad are drawn again, and
// after invalidate() (an exposed or reset window) the whole picture is.
TEST_F(SdlRendererTest, RetainedFramesRedrawWhatChangedAndAllAfterInvalidate) {
    open(640, 1136);
    renderer->setDrawPath(SdlRenderer::DrawPath::Retained);
    auto frame = [&](float squareX) {
        renderer->beginFrame(kDesign);
        renderer->drawSolid(solid(kDesign, kBlue));
        renderer->drawSolid(solid(Rect(squareX, 500, 40, 40), kRed));
        renderer->endFrame();
        return renderer->frameChanged();
    };
    const auto scribble = [&](int x, int y) {
        const SDL_Rect dot{x, y, 4, 4};
        SDL_FillRect(surface, &dot, SDL_MapRGB(surface->format, 0, 255, 0));
    };
    EXPECT_TRUE(frame(100));
    EXPECT_EQ(pixel(120, 1136 - 520), 0xFF0000u);

    scribble(10, 10);
    EXPECT_FALSE(frame(100));  // the same calls: nothing drawn
    EXPECT_EQ(pixel(10, 10), 0x00FF00u);

    EXPECT_TRUE(frame(300));  // the square moved: its old and new places are drawn
    EXPECT_EQ(pixel(120, 1136 - 520), 0x0000FFu);
    EXPECT_EQ(pixel(320, 1136 - 520), 0xFF0000u);
    EXPECT_EQ(pixel(10, 10), 0x00FF00u);

    renderer->invalidate();
    EXPECT_TRUE(frame(300));
    EXPECT_EQ(pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(pixel(320, 1136 - 520), 0xFF0000u);

    renderer->setDrawPath(SdlRenderer::DrawPath::Immediate);
    EXPECT_TRUE(frame(300));  // the immediate path draws, and says so, every frame
}

// A fade (a frame with a layer, drawn whole) that begins soon after the
// screen before it was kept as a picture keeps the incoming screen's picture
// at once: its later frames draw neither that screen nor the unchanged
// outgoing layer again, and show both as drawn.
TEST_F(SdlRendererTest, AFadeSoonAfterAnotherScreenDrawsTheIncomingScreenOnce) {
    open(640, 1136);
    renderer->setDrawPath(SdlRenderer::DrawPath::Retained);
    const auto before = [&](float squareX) {
        renderer->beginFrame(kDesign);
        renderer->drawSolid(solid(kDesign, kBlue));
        renderer->drawSolid(solid(Rect(squareX, 500, 40, 40), kRed));
        renderer->endFrame();
    };
    constexpr Color4B kGreen{0, 255, 0, 255};
    const auto fading = [&](std::uint8_t opacity) {
        renderer->beginFrame(kDesign);
        renderer->drawSolid(solid(kDesign, kRed));
        for (int i = 0; i < 4; ++i) renderer->drawSolid(solid(Rect(40 + 120.0f * i, 100, 80, 80), kGreen));
        renderer->beginLayer();
        renderer->drawSolid(solid(Rect(300, 800, 40, 40), kBlue));
        LayerComposite composite;
        composite.opacity = opacity;
        renderer->endLayer(composite);
        renderer->endFrame();
    };
    before(100);
    before(300);  // the moved square is drawn over a kept picture of the background
    fading(250);
    fading(240);
    const std::size_t start = renderer->quadsDrawn();
    for (int i = 0; i < 10; ++i) fading(static_cast<std::uint8_t>(230 - 10 * i));
    EXPECT_EQ(renderer->quadsDrawn() - start, 0u);
    EXPECT_EQ(pixel(100, 1136 - 140), 0x00FF00u);
    EXPECT_EQ(pixel(20, 20), 0xFF0000u);
    EXPECT_TRUE(close(pixel(320, 1136 - 820), 0x73008Cu)) << std::hex << pixel(320, 1136 - 820);
}

}  // namespace
}  // namespace engine
