#pragma once

#include <string>

namespace engine {

// Where the frames of a run go: a window (SdlWindow) or nowhere (HeadlessFrontend).
class Frontend {
  public:
    virtual ~Frontend();

    // One frame of `dt` seconds of game time: pending input, the director's
    // step, drawing. False once the player has closed the window.
    virtual bool frame(float dt) = 0;
    // Whether the wall clock must be moved with game time. A window paced in
    // real time on the system clock moves by itself.
    virtual bool advancesWallClock() const = 0;
    // Renders the running scene at the design size (640x1136) to a PNG file.
    virtual bool screenshot(const std::string& path, std::string* error) = 0;
};

}  // namespace engine
