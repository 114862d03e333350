/*
 * Gives DogActor's shared operations their slot 0 names, reports the eaten food to the delegate,
 * and plays collection-book frames chosen by entry instead of by slot.
 */
#include "game/scenes/game/DogPlayer.h"

#include "game/model/UserDefalutUtil.h"

DogPlayer* DogPlayer::createDogPlayer(int, bool) {
    return createActor<DogPlayer>();
}

void DogPlayer::walkRandForDogAnimation(int) {
    walkStep();
}

void DogPlayer::stopDogAnimation() {
    scheduleNextWalk();
}

void DogPlayer::eatActionAnimation(ActionFoodMenu* food) {
    showEatFrame();
    if (delegate_) delegate_->eatAnimationFinishCallBack(food);
}

void DogPlayer::doZukanDogAnimation(int entry) {
    std::map<int, std::string> names = UserDefalutUtil::getInstance()->getZukanDictDog(entry);
    runTwoFrameLoop(names[1], names[2]);
}
