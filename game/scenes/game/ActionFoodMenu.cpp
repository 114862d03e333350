/*
 * Plays the throw of one food as a single chained action and reports its end. Entering the stage
 * starts it: a rise, a fall to a random spot and a short settle run one after another, and a
 * callback at the end of the chain calls the delegate. The delegate is looked up only then, so it
 * can be set up to that point; without one the throw ends silently.
 */
#include "game/scenes/game/ActionFoodMenu.h"

#include <cstdlib>

#include "engine/action/CallFunc.h"
#include "engine/action/EaseBounceOut.h"
#include "engine/action/EaseIn.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/director/Director.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ScaledDraw.h"

ActionFoodMenu* ActionFoodMenu::createFood(engine::SpriteFrame* frame, int) {
    auto* food = new ActionFoodMenu();
    // The food is not in the autorelease pool yet, so a failed start has to delete it by hand.
    if (!food->initWithSpriteFrame(frame)) {
        delete food;
        return nullptr;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    food->setPosition(visible.width * 0.5f, visible.height * 0.5f - 200);
    food->autorelease();
    return food;
}

void ActionFoodMenu::onEnter() {
    Sprite::onEnter();
    doFoodAnimation();
}

void ActionFoodMenu::doFoodAnimation() {
    using namespace engine;
    UserDefalutUtil::getInstance()->isFeedingIdle = false;
    // Both spins are drawn before the landing spot, which keeps the order of the lrand48 sequence,
    // though spinDown is used only in the fall.
    const long spinUp = lrand48();
    const long spinDown = lrand48();

    // Up to the top of the throw, spinning and growing.
    FiniteTimeAction* rise = Spawn::create(
        EaseIn::create(MoveTo::create(1.0f, Vec2{400, 700}), 1.0f),
        RotateBy::create(1.0f, static_cast<float>(scaledDraw(spinUp, 360))), ScaleTo::create(1.0f, 1.8f));

    // The landing spot, away from the left edge and from the bottom.
    int x = scaledDraw(lrand48(), 600);
    int y = scaledDraw(lrand48(), 1000);
    // A low draw is replaced, not shifted: x = 120 is dropped, and a new draw of 130 gives 340.
    // With y = 800 the fall adds 100 and -200 to the height of 700 and ends at 600.
    if (x <= 200) x = scaledDraw(lrand48(), 390) + 210;
    if (y <= 500) y = scaledDraw(lrand48(), 490) + 510;

    // Two moves at once: moves stack, so the food ends at (x, y - 200).
    FiniteTimeAction* fall =
        Spawn::create(MoveTo::create(0.8f, Vec2{400, static_cast<float>(y)}),
                      RotateBy::create(1.0f, static_cast<float>(scaledDraw(spinDown, 180))),
                      MoveTo::create(1.0f, Vec2{static_cast<float>(x), 500}),
                      EaseBounceOut::create(ScaleTo::create(1.0f, 1.0f)));
    // The last 0.8 s of kThrowSeconds (1.0 + 1.0 + 0.8); a changed duration here has to be changed
    // there too.
    FiniteTimeAction* settle = EaseSineInOut::create(ScaleTo::create(0.8f, 0.8f));

    runAction(Sequence::create(rise, fall, settle, CallFunc::create([this] { responsToSelector(); })));
}

void ActionFoodMenu::responsToSelector() {
    if (delegate_) delegate_->didFinishFoodAnimationCall();
}
