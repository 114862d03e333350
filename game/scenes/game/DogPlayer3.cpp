/*
 * Hands its work to the shared DogActor bodies and, after showEatFrame, passes the food to its own
 * delegate.
 */
#include "game/scenes/game/DogPlayer3.h"

DogPlayer3* DogPlayer3::createDogPlayer3(int, bool) {
    return createActor<DogPlayer3>();
}

void DogPlayer3::walkRandForDogAnimation3(int) {
    walkStep();
}

void DogPlayer3::stopDogAnimation3() {
    scheduleNextWalk();
}

void DogPlayer3::eatActionAnimation3(ActionFoodMenu* food) {
    showEatFrame();
    if (delegate_) delegate_->eatAnimationFinishCallBack3(food);
}
