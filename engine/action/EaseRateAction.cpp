/*
 * Stores the rate beside the wrapped action for derived curves to use.
 */
#include "engine/action/EaseRateAction.h"

namespace engine {

void EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    ActionEase::initWithAction(action);
    rate_ = rate;
}

}  // namespace engine
