// Showing a frame a rectangle at a time: what is copied to the window, in
// GL's window coordinates (from the bottom-left), that the drawing is handed
// on before the first copy, and that a frame of a new size (the first, a
// resized window) is swapped whole instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/SubBufferPresenter.h"

namespace {

using engine::FrameRecord;
using engine::SubBufferPresenter;

TEST(SubBufferPresenter, CopiesEachChangedAreaFromTheBottomLeftAfterAFlush) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::vector<std::string> calls;
    SubBufferPresenter presenter([&] { calls.push_back("flush"); },
                                 [&](int x, int y, int w, int h) {
                                     calls.push_back(std::to_string(x) + "," + std::to_string(y) + " " +
                                                     std::to_string(w) + "x" + std::to_string(h));
                                 });
    struct Case {
        const char* what;
        std::vector<FrameRecord::Area> areas;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"the whole output", {{0, 0, 450, 800}}, {"flush", "0,0 450x800"}},
        {"the dog near the top and a label near the bottom",
         {{100, 10, 180, 70}, {0, 700, 450, 800}},
         {"flush", "100,730 80x60", "0,0 450x100"}},
        {"an empty area among them", {{5, 5, 5, 9}, {1, 2, 3, 4}}, {"flush", "1,796 2x2"}},
    };
    // The first frame sets the back buffer's size with a swap.
    EXPECT_FALSE(presenter.present(renderer, {{0, 0, 450, 800}}, 450, 800));
    EXPECT_EQ(calls, std::vector<std::string>{});
    long copies = 0;
    long long pixels = 0;
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_TRUE(presenter.present(renderer, c.areas, 450, 800)) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        for (const FrameRecord::Area& area : c.areas) {
            copies += area.empty() ? 0 : 1;
            pixels += area.pixels();
        }
    }
    EXPECT_EQ(presenter.copies(), copies);
    EXPECT_EQ(presenter.copiedPixels(), pixels);
    // Resized: the back buffer keeps its old size until a swap, so nothing
    // is copied from it; the frame after is drawn whole and copied.
    calls.clear();
    EXPECT_FALSE(presenter.present(renderer, {{0, 0, 10, 10}}, 600, 900));
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_TRUE(presenter.present(renderer, {{0, 0, 600, 900}}, 600, 900));
    EXPECT_EQ(calls, (std::vector<std::string>{"flush", "0,0 600x900"}));
    EXPECT_EQ(presenter.swaps(), 2);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SubBufferPresenter, IsNotMadeForARendererOtherThanOpenGl) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_EQ(SubBufferPresenter::create(nullptr, renderer), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
