#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeLayer.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/scenes/game/GameScene.h"
#include "tests/support/GameHarness.h"

// The game screen headless on the virtual clock, built from what the test has
// written into the store beforehand.
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(game.failure(), ""); }

    static UserDefalutUtil* store() { return UserDefalutUtil::getInstance(); }

    // Runs `scene` in place of the one before, if any, and its first frame.
    void show(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
            game.step(1.0 / 60);
        } else {
            game.runScene(scene);
        }
    }

    // Runs a new game screen.
    GameScene* open() {
        show(GameScene::createScene());
        screen = dynamic_cast<GameScene*>(game.node("255"));
        return screen;
    }

    // Holds the bars still, so a test sees only what the feeding writes.
    void stopCountdown() {
        if (screen && screen->getProgressLayer()) {
            screen->getProgressLayer()->unschedule(&ExProgressLayer::getProvisionalSatietyPercentDown);
        }
    }

    // The children of the screen whose tag is a food code.
    std::vector<int> foodsOnScreen() const {
        std::vector<int> tags;
        for (engine::Node* child : screen->getChildren()) {
            if (GameScene::isFoodCode(child->getTag())) tags.push_back(child->getTag());
        }
        return tags;
    }

    // Lines of the last take of host or audio calls that contain `text`.
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    GameHarness game;
    GameScene* screen = nullptr;
};
