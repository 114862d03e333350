/*
 * Supplies the defaults for a game that does not override them: a launch done in one step, and
 * refusals for exporting, checking and importing a save.
 */
#include "engine/platform/GameHooks.h"

namespace engine {

GameHooks::~GameHooks() = default;

// The step number is ignored and each call launches again, so the caller must stop at the first
// Done or Failed.
GameHooks::LaunchStep GameHooks::launchStep(int /*step*/, const std::string& saveDir,
                                            const std::string& assetsDir) {
    return launch(saveDir, assetsDir) ? LaunchStep::Done : LaunchStep::Failed;
}

bool GameHooks::exportSave(const std::string& /*saveDir*/, std::string* /*text*/, std::string* error) {
    if (error) *error = "this program keeps no portable save";
    return false;
}

namespace {

GameHooks::SaveImport noPortableSave() {
    // loaded stays false and refusal stays unset, because the text was never examined.
    GameHooks::SaveImport result;
    result.line = "this program keeps no portable save";
    return result;
}

}  // namespace

GameHooks::SaveImport GameHooks::checkSave(const std::string& /*text*/) {
    return noPortableSave();
}

GameHooks::SaveImport GameHooks::importSave(const std::string& /*saveDir*/, const std::string& /*text*/) {
    return noPortableSave();
}

}  // namespace engine
