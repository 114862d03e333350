// Two copies of the game on one save folder: the real executable started
// while another process holds the folder, and two copies started at the same
// moment on a damaged save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolderLock.h"
#include "game/model/StoreKeys.h"
#include "tests/e2e/WankoRun.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A started `wanko --script` on a save folder, its output in files of its own.
class Game {
  public:
    Game(const std::string& script, const std::string& saveDir, const std::string& outputs, int startFd)
        : outputs_(outputs) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        // Started copies wait for the same signal, so that they start together.
        char go = 0;
        if (startFd >= 0 && ::read(startFd, &go, 1) < 0) ::_exit(98);
        const int out = ::open((outputs + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((outputs + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl(WANKO_EXECUTABLE, WANKO_EXECUTABLE, "--script", script.c_str(), "--save-dir", saveDir.c_str(),
                "--clock", "2026-12-23 10:00:00", "--seed", "1", static_cast<char*>(nullptr));
        ::_exit(99);
    }
    Outcome wait() {
        int raw = 0;
        Outcome run;
        if (::waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
        run.out = TempDirectory::read(outputs_ + ".out");
        run.err = TempDirectory::read(outputs_ + ".err");
        return run;
    }

  private:
    std::string outputs_;
    pid_t pid_ = -1;
};

// Another process that holds what the game holds: the folder's lock (as a
// copy in its start-up does), or the open store with values of its own.
class OtherProcess {
  public:
    enum class Holds { Lock, Store };

    OtherProcess(const std::string& saveDir, Holds holds) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            std::string error;
            engine::SaveFolderLock::Result result;
            std::shared_ptr<engine::SaveFolderLock> lock;
            std::unique_ptr<engine::KeyValueStore> store;
            if (holds == Holds::Lock) {
                lock = engine::SaveFolderLock::acquire(
                    saveDir, engine::KeyValueStore::lockName(StoreKeys::kFileName), &result, &error);
                if (!lock) ::_exit(3);
            } else {
                store = engine::KeyValueStore::open(saveDir, StoreKeys::kFileName, &error);
                if (!store) ::_exit(3);
                store->setIntegerForKey("Currency", 450);
                if (!store->flush()) ::_exit(4);
            }
            char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(5);
            if (store) {
                // Values set after the other copy was turned away.
                store->setIntegerForKey("Currency", 400);
                store->setIntegerForKey("Cabbage", 41);
                if (!store->flush()) ::_exit(4);
                store.reset();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char byte = 0;
        ready_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    bool ready() const { return ready_; }
    // Lets it finish; its exit status.
    int finish() {
        const char byte = 'g';
        if (::write(go_, &byte, 1) != 1) return -1;
        ::close(go_);
        int raw = 0;
        return ::waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool ready_ = false;
};

class SaveFolderTest : public ::testing::Test {
  protected:
    std::string save() const { return dir.file("save"); }
    std::string saveFile(const std::string& name) const { return (fs::path(save()) / name).string(); }
    std::string script(const std::string& text) const {
        const std::string file = dir.file("script.txt");
        TempDirectory::write(file, text);
        return file;
    }
    Outcome wanko(const std::string& text) { return Game(script(text), save(), dir.file("run"), -1).wait(); }
    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(save())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".broken-") != std::string::npos) names.push_back(name);
        }
        return names;
    }
    // A save whose backup holds Currency `value`, its file damaged.
    void damagedSaveWithBackup(int value) {
        fs::remove_all(save());
        std::string error;
        for (int start = 0; start < 2; ++start) {
            auto store = engine::KeyValueStore::open(save(), StoreKeys::kFileName, &error);
            ASSERT_TRUE(store) << error;
            store->setIntegerForKey("Currency", value);
        }
        ASSERT_TRUE(fs::exists(saveFile(engine::KeyValueStore::backupName(StoreKeys::kFileName))));
        TempDirectory::write(saveFile(StoreKeys::kFileName), "garbage where the save was");
    }

    TempDirectory dir;
};

bool saysTheFolderIsInUse(const Outcome& run, const std::string& folder) {
    return std::count(run.err.begin(), run.err.end(), '\n') == 1 &&
           run.err.find(folder + ": the save folder is in use by another running copy") != std::string::npos;
}

}  // namespace

TEST_F(SaveFolderTest, ASecondCopyExitsWithOneLineAndTheFirstLosesNothing) {
    const std::string play = "set Currency 350\nset Cabbage 99\nstore Currency\n";
    {
        // The other copy has the store open: this one is turned away, and the other's values stay.
        OtherProcess other(save(), OtherProcess::Holds::Store);
        ASSERT_TRUE(other.ready());
        const Outcome second = wanko(play);
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_EQ(second.out, "");
        EXPECT_TRUE(saysTheFolderIsInUse(second, save())) << second.err;
        EXPECT_EQ(other.finish(), 0);
    }
    const Outcome after = wanko("store Currency\nstore Cabbage\n");
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "Currency=400\nCabbage=41\n");

    {
        // The other copy is in its start-up on a damaged save: this one repairs nothing.
        damagedSaveWithBackup(4321);
        OtherProcess other(save(), OtherProcess::Holds::Lock);
        ASSERT_TRUE(other.ready());
        const Outcome second = wanko(play);
        EXPECT_EQ(second.status, 1) << second.err;
        EXPECT_TRUE(saysTheFolderIsInUse(second, save())) << second.err;
        EXPECT_EQ(TempDirectory::read(saveFile(StoreKeys::kFileName)), "garbage where the save was");
        EXPECT_EQ(brokenFiles(), std::vector<std::string>{});
        EXPECT_EQ(other.finish(), 0);
    }
    const Outcome repaired = wanko("store Currency\n");
    EXPECT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_EQ(repaired.out, "Currency=4321\n");
}

TEST_F(SaveFolderTest, TwoCopiesStartingTogetherOnADamagedSaveRepairItOnce) {
    int turnedAway = 0;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        damagedSaveWithBackup(4321);
        const std::string file = script("store Currency\nset Meet 7\n");
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        Game a(file, save(), dir.file("a"), start[0]);
        Game b(file, save(), dir.file("b"), start[0]);
        // One byte each, so both read theirs at the same moment.
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        ::close(start[0]);
        ::close(start[1]);
        for (const Outcome& run : {a.wait(), b.wait()}) {
            if (run.status == 1) {
                // Turned away before it read anything.
                EXPECT_TRUE(saysTheFolderIsInUse(run, save())) << run.err;
                EXPECT_EQ(run.out, "");
                ++turnedAway;
            } else {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.out, "Currency=4321\n") << run.err;
            }
        }
        // The damage was repaired once, from the backup, and both the file and the backup hold it.
        EXPECT_EQ(brokenFiles().size(), 1u);
        const Outcome next = wanko("store Currency\nstore Meet\n");
        EXPECT_EQ(next.out, "Currency=4321\nMeet=7\n") << next.err;
        if (::testing::Test::HasFailure()) break;
    }
    std::cout << turnedAway << " of " << kRounds << " rounds had one copy turned away\n";
}
