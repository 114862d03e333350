// The game's own screens drawn through SdlRenderer, one frame an iteration
// (a director step of 1/60 s, the drawing, and the flush or present), on
// SDL's software renderer on a surface and on the default renderer of a
// window, at the default window size (450x800) and the design size
// (640x1136), with each draw path side by side. CPU time is the whole
// process's, so that a renderer's own threads (llvmpipe's) are counted.
//
// Needs WANKO_ASSETS (the generated assets, as the tests do) and, for the
// window cases, a display: bench/run-screens runs it under Xvfb.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace engine;

// The scripted steps from a fresh save to each screen, at rest.
struct ScreenScript {
    const char* name;
    const char* script;
};

constexpr ScreenScript kScreens[] = {
    {"game_idle", "set Story false\nrestart\nwait 3\n"},
    {"game_tray", "set Story false\nrestart\nwait 3\npress 255/3/5/0\nwait 1\n"},
    {"shop", "set Story false\nset Currency 120\nrestart\nwait 1.5\npress 255/3/5/2\nwait 1\n"},
    {"minigame_running", "set Story false\nrestart\nwait 3\npress 255/3/5/1\nwait 1\npress #0/0/1/4/#0\n"},
    {"zukan", "set Story false\nrestart\nwait 3\npress 255/3/5/3\nwait 1\n"},
};

enum Output { kSoftware = 0, kWindow = 1 };

// Where the frames go: a software renderer on a surface, or a window's
// default renderer (shown, so that presenting is real).
class FrameTarget {
  public:
    FrameTarget(Output output, int width, int height, std::shared_ptr<SdlFontCache> fonts) {
        if (output == kSoftware) {
            // The format of a window's own pixels on X11.
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                error_ = std::string("no display: ") + SDL_GetError();
                return;
            }
            video_ = true;
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's window does
            window_ = SDL_CreateWindow("bench", 0, 0, width, height, 0);
            if (window_)
                renderer_ =
                    SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer_) {
            if (error_.empty()) error_ = std::string("no renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        name_ = info.name;
        sdl_ = std::make_unique<SdlRenderer>(renderer_, std::move(fonts));
    }
    ~FrameTarget() {
        sdl_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    SdlRenderer& renderer() { return *sdl_; }

    // Draws the running scene; true when the output changed.
    bool frame() {
        Director* director = Director::getInstance();
        sdl_->beginFrame(Rect(director->getVisibleOrigin(), director->getVisibleSize()));
        director->drawScene(*sdl_);
        sdl_->endFrame();
        const bool changed = sdl_->frameChanged();
        if (window_) {
            if (changed) SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderFlush(renderer_);
        }
        return changed;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool video_ = false;
    std::unique_ptr<SdlRenderer> sdl_;
    std::string name_;
    std::string error_;
};

// Args: screen, output, width, height, draw path.
void BM_Screen(benchmark::State& state) {
    const ScreenScript& screen = kScreens[state.range(0)];
    const auto output = static_cast<Output>(state.range(1));
    const int width = static_cast<int>(state.range(2)), height = static_cast<int>(state.range(3));
    const auto path = static_cast<SdlRenderer::DrawPath>(state.range(4));

    GameHarness game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    game.run(screen.script);
    if (!game.lastError().empty()) {
        state.SkipWithError((std::string(screen.name) + ": " + game.lastError()).c_str());
        return;
    }
    FrameTarget target(output, width, height, std::make_shared<SdlFontCache>());
    if (!target.error().empty()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.renderer().setDrawPath(path);
    // Settle the caches and any opening animation.
    for (int i = 0; i < 60; ++i) {
        game.step(1.0 / 60);
        target.frame();
    }
    double drawn = 0;
    for (auto _ : state) {
        game.step(1.0 / 60);
        if (target.frame()) ++drawn;
    }
    state.SetLabel(std::string(screen.name) + " " + target.name() + " " + std::to_string(width) + "x" +
                   std::to_string(height) +
                   (path == SdlRenderer::DrawPath::Immediate ? " immediate" : " retained"));
    state.counters["drawn"] = drawn / static_cast<double>(state.iterations());
}

void screenArgs(benchmark::internal::Benchmark* bench) {
    const bool window = std::getenv("DISPLAY") != nullptr;
    for (int screen = 0; screen < static_cast<int>(std::size(kScreens)); ++screen) {
        for (int output : {kSoftware, kWindow}) {
            if (output == kWindow && !window) continue;
            for (auto [w, h] : {std::pair{450, 800}, std::pair{640, 1136}}) {
                for (int path : {0, 1}) bench->Args({screen, output, w, h, path});
            }
        }
    }
}

BENCHMARK(BM_Screen)->Apply(screenArgs)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The moving shows between and on the screens: from a screen at rest (the
// setup, not timed), the press that starts the show, then every frame of it.
struct ShowScript {
    const char* name;
    const char* setup;
    const char* start;
    double seconds;
};

constexpr ShowScript kShows[] = {
    {"open_shop_crossfade", "set Story false\nrestart\nwait 2", "press 255/3/5/2", 0.5},
    {"settings_back_crossfade", "set Story false\nrestart\npress 255/3/5/4\nwait 1.5", "tap 140 68", 1.0},
    {"title_to_game_tiles", "set Story true\nrestart\nwait 1", "press #0/6/#0", 0.5},
    {"minigame_score_show", "set Story false\nrestart\npress 255/3/5/1\nwait 1\npress #0/0/1/4/#0\nwait 0.35",
     "press #0/0/1/4/#0", 4.4},
    {"evolution_show", "set Story false\nset EvolutionExp 8\nrestart\npress 255/3/5/0\nwait 0.3",
     "press 255/3/16/#0/#1/1", 9.0},
    {"book_detail_open", "set Story false\nrestart\npress 255/3/5/3\nwait 1.2", "press #0/#1/11", 1.5},
};

// A frame that clears and presents: the least a frame loop costs on the output.
void BM_BaselineClearPresent(benchmark::State& state) {
    const auto output = static_cast<Output>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    FrameTarget target(output, width, height, std::make_shared<SdlFontCache>());
    if (!target.error().empty()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    SDL_Renderer* sdl = target.renderer().sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        if (output == kWindow) {
            SDL_RenderPresent(sdl);
        } else {
            SDL_RenderFlush(sdl);
        }
    }
    state.SetLabel(target.name() + " " + std::to_string(width) + "x" + std::to_string(height));
}

// Args: show, output, width, height. The time is per frame of the show
// (retained path), CPU time of the whole process.
void BM_Show(benchmark::State& state) {
    const ShowScript& show = kShows[state.range(0)];
    const auto output = static_cast<Output>(state.range(1));
    const int width = static_cast<int>(state.range(2)), height = static_cast<int>(state.range(3));
    GameHarness game;
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    FrameTarget target(output, width, height, std::make_shared<SdlFontCache>());
    if (!target.error().empty()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    const int frames = static_cast<int>(show.seconds * 60);
    double drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.run(show.setup);
        if (!game.lastError().empty()) {
            state.SkipWithError((std::string(show.name) + ": " + game.lastError()).c_str());
            return;
        }
        for (int i = 0; i < 2; ++i) target.frame();
        state.ResumeTiming();
        game.run(show.start);
        for (int i = 0; i < frames; ++i) {
            game.step(1.0 / 60);
            if (target.frame()) ++drawn;
        }
    }
    if (!game.lastError().empty())
        state.SkipWithError((std::string(show.name) + ": " + game.lastError()).c_str());
    state.SetLabel(std::string(show.name) + " " + target.name() + " " + std::to_string(width) + "x" +
                   std::to_string(height));
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["frames"] = frames;
    state.counters["drawn"] = drawn / static_cast<double>(state.iterations() * frames);
    state.counters["ms_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * frames) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void showArgs(benchmark::internal::Benchmark* bench) {
    const bool window = std::getenv("DISPLAY") != nullptr;
    for (int show = 0; show < static_cast<int>(std::size(kShows)); ++show) {
        for (int output : {kSoftware, kWindow}) {
            if (output == kWindow && !window) continue;
            bench->Args({show, output, 450, 800});
        }
    }
}

BENCHMARK(BM_BaselineClearPresent)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        bench->Args({kSoftware, 450, 800});
        if (std::getenv("DISPLAY")) bench->Args({kWindow, 450, 800});
    })
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show)->Apply(showArgs)->MeasureProcessCPUTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
