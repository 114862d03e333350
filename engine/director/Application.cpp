/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "engine/director/Application.h"

namespace engine {

Application::~Application() = default;

}  // namespace engine
