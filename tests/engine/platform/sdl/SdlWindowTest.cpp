#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Scene.h"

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

// A window whose picture stands still sleeps between its timers instead of
// drawing sixty unchanged frames a second, and steps the time it slept, so
// that game time keeps up with the clock and the timers fire on time.
TEST(SdlWindow, AStillWindowSleepsUntilItsNextTimer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::Director::purge();
    auto fonts = std::make_shared<engine::SdlFontCache>();
    std::string error;
    {
        std::unique_ptr<SdlWindow> window = SdlWindow::create("test", 90, 160, fonts, &error);
        ASSERT_TRUE(window) << error;
        window->setSleepWhenStill(true);
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        std::vector<double> fired;
        scene->schedule([&fired, director](float) { fired.push_back(director->getTotalTime()); }, "tick",
                        0.25f);
        const Uint64 start = SDL_GetPerformanceCounter();
        int frames = 0;
        while (fired.size() < 4 && frames < 1000) {
            window->frame(window->measureFrameTime());
            ++frames;
        }
        const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        // A frame may fire a timer in its step and the next in the time it sleeps.
        ASSERT_GE(fired.size(), 4u);
        // At 60 frames a second a second of four timers takes 60 frames.
        EXPECT_LT(frames, 30);
        EXPECT_GE(window->sleeps(), 3);
        for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 0.25, 0.05) << i;
        EXPECT_NEAR(director->getTotalTime(), wall, 0.1);
    }
    unsetenv("SDL_RENDER_DRIVER");
    engine::Director::purge();
}

namespace {

// The mappings of OpenGL drivers (Mesa's DRI drivers and LLVM) in this process.
int openGlDriverMappings() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"_dri.so", "libgallium", "libLLVM", "libGLX_mesa"}) {
            if (line.find(name) != std::string::npos) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace

// On a machine without a GPU the window draws in software without loading
// an OpenGL driver (llvmpipe and its threads would stay mapped for nothing).
TEST(SdlWindow, WithoutAGpuNoOpenGlDriverIsLoaded) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("SDL_RENDER_DRIVER");
    const int before = openGlDriverMappings();
    auto fonts = std::make_shared<engine::SdlFontCache>();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create("test", 90, 160, fonts, &error);
    ASSERT_TRUE(window) << error;
    if (!SdlWindow::hasGpuDevice()) {
        EXPECT_EQ(window->rendererName(), "software");
        EXPECT_EQ(openGlDriverMappings(), before);
    }
    window.reset();
    engine::Director::purge();
}
