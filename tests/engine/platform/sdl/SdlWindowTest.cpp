#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlWindow.h"

using engine::SdlWindow;

TEST(SdlWindow, KnowsTheOpenGlRasterisersThatRunOnTheCpu) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlWindow::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

// On the display-less video driver: the window takes SDL's software renderer
// exactly when the accelerated one would rasterise OpenGL on the CPU, and keeps
// the renderer SDL_RENDER_DRIVER names.
TEST(SdlWindow, DrawsWithTheSoftwareRendererWhenOpenGlRunsOnTheCpu) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(probe) << SDL_GetError();
    SDL_Renderer* accelerated = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED);
    std::string expected = "software";
    std::string acceleratedName;
    std::string gl;
    if (accelerated) {
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(accelerated, &info), 0);
        acceleratedName = info.name;
        gl = SdlWindow::openGlRenderer(accelerated);
        if (!SdlWindow::isSoftwareRasteriser(gl)) expected = acceleratedName;
        SDL_DestroyRenderer(accelerated);
    }
    SDL_DestroyWindow(probe);

    auto fonts = std::make_shared<engine::SdlFontCache>();
    std::string error;
    {
        std::unique_ptr<SdlWindow> window = SdlWindow::create("test", 90, 160, fonts, &error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->rendererName(), expected) << "OpenGL here: " << gl;
    }
    if (!acceleratedName.empty()) {
        // Asked for by name, the accelerated renderer stays whatever runs it.
        setenv("SDL_RENDER_DRIVER", acceleratedName.c_str(), 1);
        std::unique_ptr<SdlWindow> window = SdlWindow::create("test", 90, 160, fonts, &error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->rendererName(), acceleratedName);
    }
    unsetenv("SDL_RENDER_DRIVER");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::Director::purge();
}
