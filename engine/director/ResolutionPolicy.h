#pragma once

namespace engine {

// How the design area is fitted to the frame. NO_BORDER fills the frame and
// crops the design area's overflowing sides; SHOW_ALL shows it whole.
enum class ResolutionPolicy { NO_BORDER, SHOW_ALL, EXACT_FIT };

}  // namespace engine
