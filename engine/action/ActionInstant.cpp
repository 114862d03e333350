/*
 * Steps an instant action by showing its end state, ignoring dt.
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::step(float) {
    update(1);
}

}  // namespace engine
