/*
 * Puts finished OpenGL frames on an X11 window by copying just the changed rectangles. create()
 * checks in turn that the renderer, window system, GLX entry points, current context and extension
 * fit, and returns null at the first that does not, so the caller presents whole frames instead.
 * present() compares the output size with the last one it saw: a new size swaps the frame, a known
 * one flushes and copies.
 */
#include "engine/platform/sdl/SubBufferPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <string>
#include <utility>

namespace engine {

SubBufferPresenter::SubBufferPresenter(std::function<void()> flush, Copy copy)
    : flush_(std::move(flush)), copy_(std::move(copy)) {}

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::create(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    SDL_SysWMinfo wm;
    // SDL checks this version before it fills wm, so it is set ahead of the query.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    // GLX's own entry points, looked up rather than linked: SDL loaded the
    // library. The renderer's context is current on this thread.
    using CurrentDisplay = Display* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(Display*, int);
    using CopySubBuffer = void (*)(Display*, unsigned long, int, int, int, int);
    using Flush = void (*)();
    const auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable =
        reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto queryExtensions =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    const auto flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"));
    if (!currentDisplay || !currentDrawable || !queryExtensions || !copySubBuffer || !flush) return nullptr;
    Display* display = currentDisplay();
    // An EGL context (or none) has no current GLX drawable; one of another
    // window is not this window's.
    if (!display || display != wm.info.x11.display || currentDrawable() != wm.info.x11.window) return nullptr;
    const char* extensions = queryExtensions(display, DefaultScreen(display));
    // A non-null entry point does not prove that GLX supports the call, so the extension list
    // decides. The added spaces let the name match as a whole word even when it stands first or
    // last.
    const std::string list = std::string(" ") + (extensions ? extensions : "") + " ";
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return nullptr;
    const unsigned long drawable = wm.info.x11.window;
    // The lambda holds the display and window handles without owning them, so present() must not
    // run once the window is destroyed.
    return std::make_unique<SubBufferPresenter>(
        flush, [copySubBuffer, display, drawable](int x, int y, int width, int height) {
            copySubBuffer(display, drawable, x, y, width, height);
        });
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

bool SubBufferPresenter::present(SDL_Renderer* renderer, const std::vector<FrameRecord::Area>& areas,
                                 int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        SDL_RenderPresent(renderer);
        ++swaps_;
        return false;
    }
    if (areas.empty()) return true;
    // SDL keeps its draws in a queue until a present or a flush.
    SDL_RenderFlush(renderer);
    flush_();
    for (const FrameRecord::Area& area : areas) {
        if (area.empty()) continue;
        // Areas count y downwards and GL upwards, so the lower edge gives the start: with height
        // 600, an area from y0 100 to y1 150 is copied from y 450, 50 high.
        copy_(area.x0, height - area.y1, area.x1 - area.x0, area.y1 - area.y0);
        ++copies_;
        copiedPixels_ += area.pixels();
    }
    return true;
}

}  // namespace engine
