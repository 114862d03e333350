// The retained draw path against the immediate one on the game's own screens,
// on the software renderer and on a window's default renderer:
// the title and its pages, the game screen with the dog walking, the tray, the
// shop's pages, the mini game and its twirled score, the collection book and
// a detail opening and closing, the settings and the how-to-play pages over
// them, an evolution, and the cross-fades (one begun a few frames after the
// screen before it), the slide and the turn-off-tiles grid between them. The
// retained renderer draws every frame (what it draws depends on the frame
// before); every few frames the immediate one draws the same frame afresh and
// the two pictures must agree within 1 per channel. The retained frames are
// also shown as a window that copies only the changed areas the renderer
// reports (the rest stays as shown before) would show them, and that picture
// must agree too.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Director;
using engine::SdlRenderer;

// How a window's retained frames reach it: through a canvas texture, drawn
// whole, or drawn on where they changed (a back buffer that keeps its
// picture: here it does, since it is read back and never presented).
enum class WindowMode { Canvas, WholeFrames, KeepsPicture };

// Where a frame is drawn: SDL's software renderer on a surface of the
// window's size, or the default renderer (OpenGL where there is one) of a
// window of SDL's off-screen video driver, which needs no display. Either is
// on one draw path; picture() holds the pixels of the last frame.
class Output {
  public:
    Output(int width, int height, bool window, WindowMode mode, SdlRenderer::DrawPath path) {
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (window) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                error_ = std::string("no off-screen video: ") + SDL_GetError();
                return;
            }
            video_ = true;
            window_ = SDL_CreateWindow("draw path", 0, 0, width, height, 0);
            if (window_)
                sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        } else {
            sdl_ = SDL_CreateSoftwareRenderer(picture_);
        }
        if (!sdl_) {
            error_ = std::string("no renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl_, &info);
        name_ = info.name;
        renderer_ = std::make_unique<SdlRenderer>(sdl_, std::make_shared<engine::SdlFontCache>());
        renderer_->setDrawPath(path);
        renderer_->setWholeFrames(mode == WindowMode::WholeFrames);
        renderer_->setOutputKeepsPicture(mode == WindowMode::KeepsPicture);
    }
    ~Output() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_FreeSurface(picture_);
        if (shown_) SDL_FreeSurface(shown_);
    }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    // Draws the running scene; whether the picture changed. A window's frame
    // is read back, not presented, so that its back buffer stays as drawn.
    // shown() then takes the areas the renderer says it drew on.
    bool draw() {
        Director* director = Director::getInstance();
        // As a window draws: on the retained path, the pictures a frame needs
        // first are loaded together.
        renderer_->drawFrame(*director,
                             engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
        SDL_RenderFlush(sdl_);
        if (window_) {
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture_->pixels, picture_->pitch);
        }
        if (!shown_) {
            shown_ =
                SDL_CreateRGBSurfaceWithFormat(0, picture_->w, picture_->h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(shown_, nullptr, SDL_MapRGB(shown_->format, 255, 0, 255));
        }
        SDL_BlendMode blend;
        SDL_GetSurfaceBlendMode(picture_, &blend);
        SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
        for (const engine::FrameRecord::Area& area : renderer_->changedAreas()) {
            SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
            SDL_BlitSurface(picture_, &rect, shown_, &rect);
        }
        SDL_SetSurfaceBlendMode(picture_, blend);
        return renderer_->frameChanged();
    }
    SDL_Surface* picture() const { return picture_; }
    // What a window that shows only the changed areas of each frame shows.
    SDL_Surface* shown() const { return shown_; }

  private:
    SDL_Surface* picture_ = nullptr;
    SDL_Surface* shown_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool video_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string name_;
    std::string error_;
};

// Empty when the pictures agree within 1 per channel; otherwise where they
// first differ and how many pixels do.
std::string compare(SDL_Surface* a, SDL_Surface* b) {
    long differing = 0;
    int largest = 0, x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
    std::string first;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] == rb[x]) continue;
            bool far = false;
            for (int shift = 0; shift < 32; shift += 8) {
                const int ca = static_cast<int>((ra[x] >> shift) & 0xFF),
                          cb = static_cast<int>((rb[x] >> shift) & 0xFF);
                if (std::abs(ca - cb) > 1) far = true;
                largest = std::max(largest, std::abs(ca - cb));
            }
            if (!far) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            if (differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d,%d) retained %08x immediate %08x", x, y, ra[x], rb[x]);
                first = text;
            }
        }
    }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ by up to " + std::to_string(largest) + " within (" +
           std::to_string(x0) + "," + std::to_string(y0) + ")-(" + std::to_string(x1) + "," +
           std::to_string(y1) + "), first at " + first;
}

struct Walk {
    const char* where;
    // A script run before the frames (presses, settings, restarts); empty for none.
    const char* script;
    double seconds;
};

// The route through the screens. Presses go through the runner (each takes a
// frame of its own); the frames between are stepped and drawn here.
const Walk kRoute[] = {
    {"title", "", 1.5},
    {"opening page 2", "press #0/8/4", 1.1},
    {"opening page 3", "press #0/8/4", 1.1},
    {"title to game (turn-off-tiles)", "press #0/6/#0", 2.5},
    {"game screen", "set Story false\nrestart", 3.0},
    {"tray open", "press 255/3/5/0", 1.2},
    {"tray closed", "press 255/3/5/0", 1.0},
    {"shop (cross-fade)", "press 255/3/5/2", 1.5},
    {"shop superfood", "press #0/0/1/#0/3", 0.5},
    {"shop sets", "press #0/0/1/#0/4", 0.5},
    {"shop dog", "press #0/0/1/#0/6", 0.5},
    {"game screen, briefly", "restart\nwait 2", 0.2},
    {"shop soon after (cross-fade)", "press 255/3/5/2", 1.0},
    {"mini game", "restart\npress 255/3/5/1", 1.2},
    {"mini game running", "press #0/0/1/4/#0", 0.35},
    {"mini game stopped", "press #0/0/1/4/#0", 4.1},
    {"back to game", "press #0/0/1/6/#0", 2.0},
    {"collection book", "press 255/3/5/3", 1.2},
    {"collection detail", "press #0/#1/11", 1.5},
    {"collection detail closed", "press #0/9/5/#0", 1.2},
    {"collection book again", "restart\npress 255/3/5/3", 1.2},
    {"collection back to game (cross-fade)", "press #0/#6/#0", 2.0},
    {"settings", "restart\npress 255/3/5/4", 1.5},
    {"how to play over the settings", "press #0/0/1/17/#0", 1.0},
    {"how to play back to the settings (slide-in)", "press #0/#1/0/7/#0", 1.5},
    {"settings back to game (cross-fade)", "tap 140 68", 2.0},
    {"evolution show", "set EvolutionExp 8\nrestart\npress 255/3/5/0\nwait 0.3\npress 255/3/16/#0/#1/1", 9.5},
};

struct Case {
    int width;
    int height;
    bool window;
    WindowMode mode;
};

class DrawPathTest : public ::testing::TestWithParam<Case> {};

TEST_P(DrawPathTest, EveryScreenLooksTheSameOnBothPaths) {
    const auto [width, height, window, mode] = GetParam();
    GameHarness game;
    ASSERT_EQ(game.failure(), "");
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    ASSERT_TRUE(game.launch()) << game.failure();

    Output retained(width, height, window, mode, SdlRenderer::DrawPath::Retained);
    Output immediate(width, height, window, WindowMode::Canvas, SdlRenderer::DrawPath::Immediate);
    ASSERT_EQ(retained.error(), "");
    ASSERT_EQ(immediate.error(), "");
    int frame = 0, compared = 0, unchanged = 0;
    for (const Walk& walk : kRoute) {
        if (*walk.script) {
            game.run(walk.script);
            ASSERT_EQ(game.lastError(), "") << walk.where;
        }
        const int frames = static_cast<int>(walk.seconds * 60);
        for (int i = 0; i < frames; ++i, ++frame) {
            game.step(1.0 / 60);
            if (!retained.draw()) ++unchanged;
            if (i % 3 != 0 && i != frames - 1) continue;
            immediate.draw();
            ++compared;
            for (SDL_Surface* picture : {retained.picture(), retained.shown()}) {
                const std::string difference = compare(picture, immediate.picture());
                if (difference.empty()) continue;
                const auto dir = std::filesystem::temp_directory_path();
                IMG_SavePNG(picture, (dir / "draw-path-retained.png").string().c_str());
                IMG_SavePNG(immediate.picture(), (dir / "draw-path-immediate.png").string().c_str());
                FAIL() << walk.where << ", frame " << frame << " at " << width << "x" << height << " on "
                       << retained.name() << (picture == retained.shown() ? ", changed areas shown" : "")
                       << ": " << difference << " (pictures in " << dir.string() << "/draw-path-*.png)";
            }
        }
    }
    EXPECT_GT(compared, 300);
    // Screens at rest were recognised as such: the path does skip work.
    EXPECT_GT(unchanged, 60);
}

#if DRAW_PATH_ON_A_WINDOW
constexpr Case kCases[] = {{450, 800, true, WindowMode::Canvas},
                           {450, 800, true, WindowMode::WholeFrames},
                           {450, 800, true, WindowMode::KeepsPicture}};
#else
constexpr Case kCases[] = {{450, 800, false, WindowMode::Canvas}, {640, 1136, false, WindowMode::Canvas}};
#endif

INSTANTIATE_TEST_SUITE_P(Outputs, DrawPathTest, ::testing::ValuesIn(kCases), [](const auto& param) {
    return std::to_string(param.param.width) + "x" + std::to_string(param.param.height) +
           (param.param.window ? "Window" : "Surface") +
           (param.param.mode == WindowMode::WholeFrames    ? "WholeFrames"
            : param.param.mode == WindowMode::KeepsPicture ? "KeepingItsPicture"
                                                           : "");
});

}  // namespace
