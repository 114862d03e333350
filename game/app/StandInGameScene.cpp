/*
 * Shows a plain captioned screen and answers the three refresh calls with a log line each,
 * changing no game state. createScene attaches the layer under kTag, so a lookup by that tag on
 * the scene finds it.
 */
#include "game/app/StandInGameScene.h"

#include "engine/base/Log.h"

StandInGameScene* StandInGameScene::create() {
    return engine::createNode<StandInGameScene>();
}

engine::Scene* StandInGameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create(), 0, kTag);
    return scene;
}

bool StandInGameScene::init() {
    return initWithCaption(engine::Color4B(200, 230, 190, 255), "ゲーム画面の代わり\n(game screen stand-in)");
}

void StandInGameScene::checkToGameTime() {
    engine::Log::info("game screen stand-in: checkToGameTime");
}

void StandInGameScene::updateEpProgressBarForground(int slot) {
    engine::Log::info("game screen stand-in: updateEpProgressBarForground %d", slot);
}

void StandInGameScene::updateSnsTimer() {
    engine::Log::info("game screen stand-in: updateSnsTimer");
}
