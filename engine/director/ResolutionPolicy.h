#pragma once

namespace engine {

// How the design area is fitted to the frame. NoBorder fills the frame and
// crops the design area's overflowing sides; ShowAll shows it whole.
enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

}  // namespace engine
