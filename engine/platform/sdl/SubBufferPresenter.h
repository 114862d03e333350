#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/sdl/FrameRecord.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Shows a window's OpenGL frames a rectangle at a time. The frame is drawn
// on the back buffer, which is never swapped and so keeps its picture
// (without a swap, nothing but drawing changes a GL buffer); after each
// frame only the rectangles it drew on are copied from there to the window
// (GLX_MESA_copy_sub_buffer). A swap would copy or flip the whole window
// and leave the back buffer undefined, so that every frame would have to be
// drawn (or copied from a canvas texture) whole.
class SubBufferPresenter {
  public:
    // Copies a rectangle of the back buffer to the window: GL window
    // coordinates, from the bottom-left corner.
    using Copy = std::function<void(int x, int y, int width, int height)>;

    // `flush` hands what was drawn to the GPU, `copy` shows a rectangle of it.
    SubBufferPresenter(std::function<void()> flush, Copy copy);

    // One for `window`, whose `renderer` is SDL's OpenGL renderer with a GLX
    // context offering GLX_MESA_copy_sub_buffer; null anywhere else (another
    // renderer or video driver, EGL, no such extension).
    static std::unique_ptr<SubBufferPresenter> create(SDL_Window* window, SDL_Renderer* renderer);

    // Shows `areas` (output pixels from the top-left, as SdlRenderer
    // reports them) of a `width` x `height` output drawn by `renderer`.
    // Returns false when the output has another size than the frame shown
    // before (the first frame, a resized window): GLX fits the back buffer
    // to the window only at a swap, so this frame is swapped whole instead,
    // and as a swap leaves the back buffer undefined, the next frame must be
    // drawn whole.
    bool present(SDL_Renderer* renderer, const std::vector<FrameRecord::Area>& areas, int width, int height);

    // How many rectangles were copied, and how many pixels, and how many
    // frames were swapped whole, since it was made.
    long copies() const { return copies_; }
    long swaps() const { return swaps_; }
    long long copiedPixels() const { return copiedPixels_; }

  private:
    std::function<void()> flush_;
    Copy copy_;
    int width_ = 0;
    int height_ = 0;
    long copies_ = 0;
    long long copiedPixels_ = 0;
    long swaps_ = 0;
};

}  // namespace engine
