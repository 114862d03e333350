#pragma once

#include "engine/scene/Scene.h"
#include "game/app/StandInScreen.h"

// Runs where the game screen belongs until it lands, with the operations the
// application calls on the game screen when it comes back to the foreground
// (they only log). Tag 255, the only child of its scene, as the game screen.
class StandInGameScene : public StandInScreen {
  public:
    static constexpr int kTag = 255;

    static StandInGameScene* create();
    // A new scene holding a new stand-in (tag 255) as its only child.
    static engine::Scene* createScene();

    bool init() override;
    const char* typeName() const override { return "StandInGameScene"; }

    void checkToGameTime();
    void updateEpProgressBarForground(int slot);
    void updateSnsTimer();
};
