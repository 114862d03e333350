/*
 * Runs the engine with no game attached: launch() puts an empty scene in the director, the
 * lifecycle calls go straight to the director, and the store answers as one without a single key.
 */
#include "engine/platform/EmptyGameHooks.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool EmptyGameHooks::launch(const std::string&, const std::string&) {
    Director::getInstance()->runWithScene(Scene::create());
    return true;
}

void EmptyGameHooks::background() {
    Director::getInstance()->stopAnimation();
}

void EmptyGameHooks::foreground() {
    Director::getInstance()->startAnimation();
}

bool EmptyGameHooks::restart() {
    // The old director is dropped first, so launch() asks a new instance for its scene; launch()
    // ignores both directories, hence the empty ones.
    Director::purge();
    return launch({}, {});
}

bool EmptyGameHooks::storeLines(const std::string& key, std::vector<std::string>*, std::string* error) {
    // An empty key asks for the whole store: success with no lines added.
    if (key.empty()) return true;
    if (error) *error = "unknown key \"" + key + "\"";
    return false;
}

bool EmptyGameHooks::setStoreValue(const std::string& key, const std::string&, std::string* error) {
    if (error) *error = "unknown key \"" + key + "\"";
    return false;
}

}  // namespace engine
