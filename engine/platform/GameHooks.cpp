#include "engine/platform/GameHooks.h"

namespace engine {

GameHooks::~GameHooks() = default;

bool GameHooks::exportSave(const std::string& /*saveDir*/, std::string* /*text*/, std::string* error) {
    if (error) *error = "this program keeps no portable save";
    return false;
}

GameHooks::SaveImport GameHooks::checkSave(const std::string& text) {
    return importSave("", text);
}

GameHooks::SaveImport GameHooks::importSave(const std::string& /*saveDir*/, const std::string& /*text*/) {
    SaveImport result;
    result.line = "this program keeps no portable save";
    return result;
}

}  // namespace engine
