// The action menu's share and arrow menu, promotion menu, share posts, the
// share-wait and mini-game-wait notices and the video-offer poll.
//
// [G4] These bodies are still to be written; the layer's set-up and the game
// screen already call them.

#include "game/scenes/game/ActionChangeLayer.h"

void ActionChangeLayer::createBackScreenChangeButtonWithSocialButton(std::map<int, bool>) {}
void ActionChangeLayer::doChangeSceneWithAction(engine::Ref*) {}
void ActionChangeLayer::respondsToBackScreenSelector(engine::Ref*) {}
void ActionChangeLayer::callToSocialNativeClass(engine::Ref*) {}
void ActionChangeLayer::doSnsContributionToUpdateProgress(int) {}
void ActionChangeLayer::snsPostCallback(bool, int) {}
void ActionChangeLayer::showSNS_elapsedTimeDialog(int) {}
void ActionChangeLayer::removeSNS_timeDialog(engine::Ref*) {}
void ActionChangeLayer::testImageAC() {}
void ActionChangeLayer::removeDiarog(engine::Ref*) {}
void ActionChangeLayer::miniGameNotification() {}
void ActionChangeLayer::callToKestranoBannerWithMovie(engine::Ref*) {}
void ActionChangeLayer::getTapJoySt(float) {}
