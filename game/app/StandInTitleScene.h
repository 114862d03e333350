#pragma once

#include "engine/scene/Scene.h"
#include "game/app/StandInScreen.h"

// Runs at a first start until the title screen lands: it marks the story as
// seen when it enters the stage, as the title does, and a tap anywhere goes
// on to the game screen. It shows no banner.
class StandInTitleScene : public StandInScreen {
  public:
    static StandInTitleScene* create();
    // A new scene holding a new stand-in as its only child.
    static engine::Scene* createScene();

    bool init() override;
    const char* typeName() const override { return "StandInTitleScene"; }
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
};
