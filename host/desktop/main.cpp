// The `wanko` executable: the desktop game in a window, or a scripted run.
// It builds the desktop host for the game at every launch; in a window, share
// texts go to the system clipboard.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/script/AppRunner.h"
#include "game/app/GameAppInfo.h"
#include "game/app/GameApplicationHooks.h"
#include "host/desktop/DesktopHost.h"

namespace {

std::shared_ptr<GameHost> makeDesktopHost(const std::string& saveDir) {
    auto host = std::make_shared<DesktopHost>(saveDir);
    // The runner opens the window before the game launches; a headless run has no clipboard.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        host->setClipboardHook([](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0)
                engine::Log::warning("clipboard: %s", SDL_GetError());
        });
    }
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    GameApplicationHooks hooks(makeDesktopHost);
    return engine::AppRunner::main(argc, argv, GameAppInfo::get(), hooks, std::cout, std::cerr);
}
