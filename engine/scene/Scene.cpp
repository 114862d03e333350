/*
 * Pins the scene's origin to (0, 0) and reads its size from the director during init.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2{0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
