#pragma once

#include <string>

namespace engine {

class Director;
class SdlTextureCache;

// Loads the pictures a frame of the stage would draw before the frame is
// drawn, one at a time: a screen that shows many new pictures at once (a
// page's first frame) then need not decode and upload them all in the one
// task that draws it. Pictures still on their way (ExpectedFiles) are left
// to the frame, which waits for them.
class ImagePreloader {
  public:
    // Loads into `textures` the first picture `director`'s running scene (and
    // backdrop) would draw that it does not hold yet, and names it; "" when
    // it holds them all (nothing was loaded).
    static std::string loadNext(Director& director, SdlTextureCache& textures);
};

}  // namespace engine
