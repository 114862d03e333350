/*
 * Gives the keypad interface its virtual destructor, defined out of line.
 */
#include "engine/input/KeypadDelegate.h"

namespace engine {

KeypadDelegate::~KeypadDelegate() = default;

}  // namespace engine
