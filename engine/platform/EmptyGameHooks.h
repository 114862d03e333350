#pragma once

#include "engine/platform/GameHooks.h"

namespace engine {

// The game seam before a game is plugged in: an empty scene, a store that
// defines no key, no host calls. Background and foreground stop and start the
// director's animation, as an application would.
class EmptyGameHooks : public GameHooks {
  public:
    bool launch(const std::string& saveDir, const std::string& assetsDir) override;
    void background() override;
    void foreground() override;
    bool restart() override;
    bool storeLines(const std::string& key, std::vector<std::string>* lines, std::string* error) override;
    bool setStoreValue(const std::string& key, const std::string& value, std::string* error) override;
    std::vector<std::string> takeHostLines() override { return {}; }
    void perFrame() override {}
    std::string failure() const override { return {}; }
};

}  // namespace engine
