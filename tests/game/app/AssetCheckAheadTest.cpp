#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A copy of the generated assets (links to their files) with one byte of the
// game screen's background changed.
class DamagedAssets {
  public:
    DamagedAssets() {
        const fs::path generated = std::getenv("WANKO_ASSETS");
        for (const fs::directory_entry& entry : fs::directory_iterator(generated)) {
            if (entry.path().filename() == "bs1.png") continue;
            fs::create_symlink(entry.path(), fs::path(folder_.path()) / entry.path().filename());
        }
        std::string bytes = TempDirectory::read(generated / "bs1.png");
        bytes[100] = static_cast<char>(bytes[100] ^ 0x40);
        TempDirectory::write(folder_.file("bs1.png"), bytes);
    }
    std::string path() const { return folder_.path(); }

  private:
    TempDirectory folder_;
};

// The asset check begun while the window opens is the one the launch
// reports, and only for the folder it was begun on.
TEST(AssetCheckAhead, TheLaunchOnTheFolderTakesItsResultAndNoOtherDoes) {
    GameHarness game;
    ASSERT_EQ(game.failure(), "");
    const DamagedAssets damaged;
    GameApplicationHooks& hooks = game.hooks();

    hooks.prepareAhead(damaged.path());
    EXPECT_FALSE(hooks.prepare(game.saveDir(), damaged.path()));
    EXPECT_NE(hooks.failure().find("bs1.png: its checksum differs from the asset manifest's"),
              std::string::npos)
        << hooks.failure();

    // Begun on the damaged folder, then launched on the good one: the good one is checked.
    hooks.prepareAhead(damaged.path());
    EXPECT_TRUE(hooks.prepare(game.saveDir(), game.assetsDir())) << hooks.failure();
    // Launched again without one begun: checked then.
    EXPECT_FALSE(hooks.prepare(game.saveDir(), damaged.path()));
    EXPECT_NE(hooks.failure().find("bs1.png"), std::string::npos) << hooks.failure();
    EXPECT_TRUE(hooks.prepare(game.saveDir(), game.assetsDir())) << hooks.failure();
}

}  // namespace
