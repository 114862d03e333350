/*
 * Anchors the interface by defining its virtual destructor in one source file.
 */
#include "engine/platform/GameHooks.h"

namespace engine {

GameHooks::~GameHooks() = default;

}  // namespace engine
