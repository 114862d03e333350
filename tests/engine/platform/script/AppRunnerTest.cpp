/*
 * Runs the application's entry point inside the test process with invented program details, and
 * checks its exit status, its texts and the folders it picks. runWith passes in string streams and
 * hooks that fail the test if the game is started, and returns what came out. The folder test
 * changes environment variables, which the whole process shares, so it unsets each one after use.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/script/AppRunner.h"

namespace engine {
namespace {

// Hooks the runs below never reach: each one ends before the game starts.
class UnreachedHooks : public GameHooks {
  public:
    bool launch(const std::string&, const std::string&) override { return reached(); }
    void background() override { reached(); }
    void foreground() override { reached(); }
    bool restart() override { return reached(); }
    bool storeLines(const std::string&, std::vector<std::string>*, std::string*) override {
        return reached();
    }
    bool setStoreValue(const std::string&, const std::string&, std::string*) override { return reached(); }
    // Asking for lines or for a failure does not mean that the game started, so these two answer
    // with nothing and do not fail the test.
    std::vector<std::string> takeHostLines() override { return {}; }
    void perFrame() override { reached(); }
    std::string failure() const override { return {}; }

  private:
    // ADD_FAILURE records the failure and carries on, so false is returned as well to stop the run
    // from going further.
    static bool reached() {
        ADD_FAILURE() << "the game was reached";
        return false;
    }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The program name goes in before any pointer is taken, because an insertion can move the strings.
// args outlives the call, so the pointers in argv stay valid throughout it.
Outcome runWith(const AppInfo& app, std::vector<std::string> args) {
    args.insert(args.begin(), "demo");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    UnreachedHooks hooks;
    std::ostringstream out, err;
    const int status = AppRunner::main(static_cast<int>(argv.size()), argv.data(), app, hooks, out, err);
    return {status, out.str(), err.str()};
}

TEST(AppRunner, SpeaksWithTheNamesAndTextsTheProgramGivesIt) {
    AppInfo app;
    app.name = "demo";
    app.version = "9.8.7";
    app.usage = "usage: demo [options]\n";
    app.logVariable = "DEMO_LOG";

    const Outcome help = runWith(app, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, "usage: demo [options]\n");

    const Outcome version = runWith(app, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "demo 9.8.7\n");

    const Outcome bad = runWith(app, {"--bogus"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "demo: unknown option --bogus (see demo --help)\n");

    const Outcome missing = runWith(app, {"--script", "/nonexistent/demo-script.txt"});
    EXPECT_EQ(missing.status, 2);
    // Only the beginning is compared, since the reason that follows is not fixed here.
    EXPECT_TRUE(missing.err.starts_with("demo: cannot read script /nonexistent/demo-script.txt: "))
        << missing.err;
}

TEST(AppRunner, DefaultFoldersFollowTheProgramsNameAndVariables) {
    AppInfo app;
    app.name = "demo";
    app.assetsVariable = "DEMO_ASSETS_FOR_TEST";
    app.assetDirs = {"/nonexistent/demo-build-assets", "/nonexistent/demo-installed-assets"};

    setenv("XDG_DATA_HOME", "/tmp/demo-data", 1);
    // The program's name is appended to the data folder.
    EXPECT_EQ(AppRunner::defaultSaveDir(app), "/tmp/demo-data/demo");
    unsetenv("XDG_DATA_HOME");

    // None exists: the first of the program's own folders.
    unsetenv("DEMO_ASSETS_FOR_TEST");
    EXPECT_EQ(AppRunner::defaultAssetsDir(app, ""), "/nonexistent/demo-build-assets");
    setenv("DEMO_ASSETS_FOR_TEST", "/tmp", 1);
    // The variable wins over the program's own list.
    EXPECT_EQ(AppRunner::defaultAssetsDir(app, ""), "/tmp");
    unsetenv("DEMO_ASSETS_FOR_TEST");

    // A relative folder is relative to the executable's, so that an installed tree can move.
    app.assetDirs = {"../share"};
    // Resolved from the executable's folder: /usr/bin and ../share give /usr/share.
    EXPECT_EQ(AppRunner::defaultAssetsDir(app, "/usr/bin/demo"), "/usr/share");
    EXPECT_EQ(AppRunner::defaultAssetsDir(app, "/nonexistent/prefix/bin/demo"), "/nonexistent/prefix/share");
    EXPECT_EQ(AppRunner::defaultAssetsDir(app, ""), "")
        << "without an executable there is nothing to resolve";
}

}  // namespace
}  // namespace engine
