/*
 * Anchors the interface by defining its virtual destructor in one source file.
 */
#include "engine/platform/Frontend.h"

namespace engine {

Frontend::~Frontend() = default;

}  // namespace engine
