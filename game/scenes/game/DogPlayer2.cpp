/*
 * Forwards to the shared DogActor operations, adding only the report to its delegate once the eat
 * frame is set.
 */
#include "game/scenes/game/DogPlayer2.h"

DogPlayer2* DogPlayer2::createDogPlayer2(int, bool) {
    return createActor<DogPlayer2>();
}

void DogPlayer2::walkRandForDogAnimation2(int) {
    walkStep();
}

void DogPlayer2::stopDogAnimation2() {
    scheduleNextWalk();
}

void DogPlayer2::eatActionAnimation2(ActionFoodMenu* food) {
    showEatFrame();
    if (delegate_) delegate_->eatAnimationFinishCallBack2(food);
}
