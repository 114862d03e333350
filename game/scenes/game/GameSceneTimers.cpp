// The game screen's notice dialogs and their queue, the mini-game and share
// timers, the foreground refresh, the review dialog and the two rewards that
// empty the satiety (gold gym ticket, video offer).
//
// [G4] These bodies are still to be written; the initialiser and the action
// layer already call them.

#include "game/scenes/game/GameScene.h"

void GameScene::showDialogOder(int) {}
void GameScene::removeTestImage(engine::Ref*) {}
void GameScene::testImage(float) {}
void GameScene::showLoginBonusDiarog(float) {}
void GameScene::showSNS_didFinishDialog_line(float) {}
void GameScene::showSNS_didFinishDialog_twitter(float) {}
void GameScene::showSNS_didFinishDialog_facebook(float) {}
void GameScene::checkToGameTime() {}
void GameScene::updateSnsTimer() {}
void GameScene::updateEpProgressBarForground(int) {}
void GameScene::foregroundAndroidDelay(float) {}
void GameScene::doSNS_postedStartTimer(int, int) {}
void GameScene::isGameCountUp(bool) {}
void GameScene::updateMiniGameCountUpTimer(float) {}
void GameScene::updateMiniGameLimit(float) {}
void GameScene::updateSNS_lineTime(float) {}
void GameScene::updateSNS_twitterTime(float) {}
void GameScene::updateSNS_facebookTime(float) {}
void GameScene::showReviewBonusDialog(float) {}
void GameScene::closeReviewBonusDialog() {}
void GameScene::removeReviewDiarog() {}
void GameScene::presentGimTicketUpdateProgress() {}
void GameScene::doKestranoBannerWithMovieForUpdateProgress() {}
