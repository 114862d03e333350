/*
 * Runs a tile effect on the outgoing scene, which is drawn on top, and calls finish once it ends,
 * so the incoming scene is uncovered tile by tile.
 */
#include "engine/director/TransitionTurnOffTiles.h"

#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/action/TurnOffTiles.h"
#include "engine/director/Director.h"

namespace engine {

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene) {
    auto* transition = new TransitionTurnOffTiles();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionTurnOffTiles::onEnter() {
    TransitionScene::onEnter();
    const Size area = Director::getInstance()->getWinSize();
    const float aspect = area.width / area.height;
    // The cast drops the fraction to leave whole columns: 640 by 1136 gives 12 * 0.563 = 6.76, so
    // 6 columns by 12 rows.
    const Size grid(static_cast<float>(static_cast<int>(12 * aspect)), 12);
    outScene_->runAction(Sequence::create(TurnOffTiles::create(duration_, grid),
                                          CallFunc::create(this, &TransitionScene::finish)));
}

}  // namespace engine
