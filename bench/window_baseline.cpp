// The least a window costs, for bench/window-cpu to measure the game
// against in the same run: a window that clears and presents every frame
// at 60 frames a second ("every-frame"), or only when an event comes
// ("on-events"), or once and then quits ("once": start-up to the first
// present). The renderer is SDL's default unless SDL_RENDER_DRIVER names one.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "every-frame";
    const bool everyFrame = std::strcmp(mode, "every-frame") == 0;
    const bool once = std::strcmp(mode, "once") == 0;
    if (!everyFrame && !once && std::strcmp(mode, "on-events") != 0) {
        std::fprintf(stderr, "window_baseline: mode is every-frame, on-events or once, not %s\n", mode);
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450,
                                          800, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window_baseline: %s\n", SDL_GetError());
        return 1;
    }
    const auto present = [renderer] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    present();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 due = SDL_GetPerformanceCounter();
    for (bool running = !once; running;) {
        SDL_Event event;
        if (!everyFrame) {
            if (!SDL_WaitEvent(&event)) break;
            running = event.type != SDL_QUIT;
            present();
            continue;
        }
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        present();
        due += frequency / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due)
            SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        else
            due = now;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
