/*
 * Shows a captioned screen that leads to the game scene on a tap. Entering the stage, not the tap,
 * saves the story flag, so quitting before tapping still counts as seen.
 */
#include "game/app/StandInTitleScene.h"

#include "engine/director/Director.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/GameScene.h"

StandInTitleScene* StandInTitleScene::create() {
    return engine::createNode<StandInTitleScene>();
}

engine::Scene* StandInTitleScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

bool StandInTitleScene::init() {
    if (!initWithCaption(engine::Color4B(250, 232, 200, 255),
                         "たいとる画面の代わり\n(title stand-in)\n\nタップでゲームへ"))
        return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void StandInTitleScene::onEnter() {
    StandInScreen::onEnter();
    UserDefalutUtil::getInstance()->saveToIsFirstStory(false);
}

bool StandInTitleScene::ccTouchBegan(engine::Touch*, engine::Event*) {
    // Claims every touch; a one-by-one touch that is not claimed gets no ended call.
    return true;
}

void StandInTitleScene::ccTouchEnded(engine::Touch*, engine::Event*) {
    // Switched off first, so a second tap cannot replace the scene again.
    setTouchEnabled(false);
    engine::Director::getInstance()->replaceScene(GameScene::createScene());
}
