/*
 * Checks once, at construction, whether SDL video is running; if not, no hook is set and share
 * texts are only recorded.
 */
#include "host/desktop/DesktopHost.h"

#include <SDL.h>

#include "engine/base/Log.h"

DesktopHost::DesktopHost(const std::string& saveDirectory) : RecordingHost(saveDirectory) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    setClipboardHook([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log::warning("clipboard: %s", SDL_GetError());
    });
}
