#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

// Puts `scene` on show as the running scene (in place of one that runs
// already, without a transition) and runs the frames of 0.1 s that bring it
// on the stage.
inline void showScene(GameHarness& game, engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        game.runScene(scene);
    }
    game.step(0.1);
}
