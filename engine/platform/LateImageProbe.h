#pragma once

#include <set>
#include <string>

namespace engine {

class Director;

// Tells which pictures on their way (ExpectedFiles) a frame of the stage
// would draw, without drawing it: a frontend holds such a frame back, so that
// a screen never shows with blank sprites.
class LateImageProbe {
  public:
    // The pictures of `director`'s running scene (and backdrop) still on their way.
    static std::set<std::string> scan(Director& director);
};

}  // namespace engine
