// `wanko --export` and `wanko --import` as a player runs them: a save moved
// from one save directory to another and back, one line for each run, and
// the file the browser's page is tested with (tests/web/transfer.test.mjs).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolderLock.h"
#include "tests/e2e/WankoRun.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Runs the real executable's export and import inside a temporary directory and checks exit
// status, printed lines and what the store holds afterwards. Every test begins by building the
// same known save from a script at this clock time. Where saves are compared, each is listed
// through a further run of the game, and both listings use the same clock so that only the
// transfer can make them differ. Refused transfers must also leave no new files behind.
constexpr const char* kMade = "2026-12-23 10:00:00";

// The test framework builds a new fixture for each test, so each gets its own directory. Runs
// resolve relative names there, so "desk" in the arguments and dir.file("desk") are the same
// folder.
class SaveTransferExecutableTest : public ::testing::Test {
  protected:
    Outcome wanko(const std::string& args) { return runWanko(dir.path(), args); }
    // The known save (tests/e2e/transfer/known_save.txt) in `saveDir`.
    void makeKnownSave(const std::string& saveDir) {
        // An ASSERT returns only from this helper. The calling test is marked as failed but
        // carries on.
        const Outcome run = wanko("--script '" WANKO_KNOWN_SAVE_SCRIPT "' --save-dir " + saveDir +
                                  " --clock '" + kMade + "' --seed 1");
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // Every key as `store` prints it, at the clock `clock`.
    std::map<std::string, std::string> store(const std::string& saveDir, const std::string& clock) {
        TempDirectory::write(dir.file("store.txt"), "store\n");
        const Outcome run = wanko("--script store.txt --save-dir " + saveDir + " --clock '" + clock + "'");
        // EXPECT and not ASSERT, because ASSERT can be used only in a function that returns void.
        EXPECT_EQ(run.status, 0) << run.err;
        std::map<std::string, std::string> values;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first "=", so a value may hold more of them: "Currency=3456" gives key
            // "Currency" and value "3456". Lines without one are dropped.
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }
    std::string file(const std::string& name) { return dir.file(name); }

    TempDirectory dir;
};

TEST_F(SaveTransferExecutableTest, ASaveMovesToAnotherDirectoryAndTheKeptFileUndoesTheLoad) {
    makeKnownSave("phone");
    const Outcome exported = wanko("--export dogs.json --save-dir phone --clock '2026-12-23 10:05:00'");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "wanko: the save in phone is written to dogs.json\n");
    EXPECT_EQ(exported.err, "");

    // The other device has dogs of its own.
    TempDirectory::write(file("other.txt"),
                         "set Story false\nset Currency 99\nset EvolutionLevel 2\nbackground\n");
    ASSERT_EQ(wanko("--script other.txt --save-dir desk --clock '2026-12-23 09:00:00'").status, 0);
    const std::map<std::string, std::string> desk = store("desk", "2026-12-23 09:00:00");

    const Outcome imported = wanko("--import dogs.json --save-dir desk --clock '2026-12-23 10:10:00'");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    // The written time comes from the export's clock, 10:05:00, while the kept file's name comes
    // from the import's, 10:10:00. The plain parentheses capture that file's path; the escaped
    // ones are part of the message.
    const std::regex line(
        "wanko: dogs.json: the save written 2026-12-23 10:05:00 is loaded; the replaced save is kept in "
        "(desk/wanko-replaced-20261223-101000.json) \\(import it to undo\\)\n");
    std::smatch kept;
    // The whole output has to match, so a second line would fail. The captures point into
    // imported.out, which must therefore outlive kept.
    ASSERT_TRUE(std::regex_match(imported.out, kept, line)) << imported.out;
    // Read at the moment the save was made, both directories hold the same.
    EXPECT_EQ(store("desk", kMade), store("phone", kMade));
    // Two empty listings would also be equal, so one known value shows that the save really
    // arrived.
    EXPECT_EQ(store("desk", kMade).at("Currency"), "3456");

    // Uses the path just as the import printed it, which shows that a player can follow the
    // message's advice.
    const Outcome undone =
        wanko("--import " + kept[1].str() + " --save-dir desk --clock '2026-12-23 10:20:00'");
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(store("desk", "2026-12-23 09:00:00"), desk);
}

TEST_F(SaveTransferExecutableTest, ARefusedFileChangesNothingAndSaysWhyOnOneLine) {
    makeKnownSave("desk");
    const std::map<std::string, std::string> before = store("desk", kMade);
    // The length is given because the text holds zero bytes: without it the string would end after
    // 7 of the 10. The literal is split since "E" is a hex digit and would be read as part of the
    // \x7f escape.
    TempDirectory::write(file("junk.json"), std::string("\x7f"
                                                        "ELF\x02\x01\x01\0\0\0",
                                                        10));
    // The second line is 22 characters long and ends inside a string, so the error is expected one
    // past it, at column 23.
    TempDirectory::write(file("cut.json"), "{\n  \"checksum\": \"sha256:");
    const struct {
        std::string args;
        const char* err;
    } cases[] = {
        {"--import junk.json",
         "wanko: junk.json: not a save file (line 1, column 1: not a JSON value); the save in desk is "
         "unchanged\n"},
        {"--import cut.json",
         "wanko: cut.json: not a save file (line 2, column 23: the text ends inside a string); the save in "
         "desk "
         "is unchanged\n"},
        {"--import missing.json", "wanko: missing.json: no such file\n"},
        {"--import .", "wanko: .: not a file\n"},
        {"--export out.json --save-dir nowhere", "wanko: nowhere holds no save (no wanko.sqlite)\n"},
    };
    for (const auto& c : cases) {
        // Cases that name no save directory run on "desk", the one compared afterwards.
        const std::string args =
            c.args.find("--save-dir") == std::string::npos ? c.args + " --save-dir desk" : c.args;
        const Outcome run = wanko(args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
    }
    EXPECT_EQ(store("desk", kMade), before);
    // A refused import must stop before it sets the old save aside.
    for (const auto& entry : fs::directory_iterator(dir.file("desk"))) {
        EXPECT_EQ(entry.path().filename().string().find("wanko-replaced"), std::string::npos) << entry.path();
    }
    // A refused export must create neither the save directory it was given nor the output file.
    EXPECT_FALSE(fs::exists(file("nowhere")));
    EXPECT_FALSE(fs::exists(file("out.json")));
}

// A game playing on the save holds its folder: neither runs, and nothing changes.
TEST_F(SaveTransferExecutableTest, ASaveInUseByARunningGameIsNeitherExportedNorReplaced) {
    makeKnownSave("desk");
    // Exported before the lock is taken, so the import below has a good file and the lock is the
    // only reason left to refuse it.
    ASSERT_EQ(wanko("--export dogs.json --save-dir desk").status, 0);
    const std::map<std::string, std::string> before = store("desk", kMade);
    {
        engine::SaveFolderLock::Result held = engine::SaveFolderLock::Result::Failed;
        std::string error;
        // The test process itself plays the running game, taking the lock under the name derived
        // from the store's file name. The enclosing block ends its life before the last listing,
        // whose own run needs the folder free.
        const auto lock = engine::SaveFolderLock::acquire(
            dir.file("desk"), engine::KeyValueStore::lockName("wanko.sqlite"), &held, &error);
        ASSERT_TRUE(lock) << error;
        for (const char* args :
             {"--import dogs.json --save-dir desk", "--export again.json --save-dir desk"}) {
            const Outcome run = wanko(args);
            EXPECT_EQ(run.status, 1) << args;
            EXPECT_NE(run.err.find("in use by another running copy of the game"), std::string::npos)
                << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    EXPECT_FALSE(fs::exists(file("again.json")));
    for (const auto& entry : fs::directory_iterator(dir.file("desk"))) {
        EXPECT_EQ(entry.path().filename().string().find("wanko-replaced"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(store("desk", kMade), before);
}

// The browser's test loads this file into the page: the desktop writes it
// byte for byte. After a change to the store's keys, write it anew with
//   TZ=Asia/Tokyo build/wanko --script tests/e2e/transfer/known_save.txt
//       --save-dir /tmp/k --clock "2026-12-23 10:00:00" --seed 1
//   TZ=Asia/Tokyo build/wanko --export tests/web/fixtures/desktop-save.json
//       --save-dir /tmp/k --clock "2026-12-23 10:05:00"
TEST_F(SaveTransferExecutableTest, TheDesktopWritesTheFileThePageIsTestedWith) {
    makeKnownSave("desk");
    const Outcome run = wanko("--export desk.json --save-dir desk --clock '2026-12-23 10:05:00'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The export's time is part of the file, so the clocks used here must stay equal to those in
    // the commands above or the bytes will differ.
    EXPECT_EQ(TempDirectory::read(file("desk.json")), TempDirectory::read(WANKO_DESKTOP_SAVE_FIXTURE));
}

}  // namespace
