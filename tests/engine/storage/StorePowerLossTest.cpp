// Power loss after a killed session, through a recorded-write model that
// keeps only what was synced; the time a flush stays unsynced; and logs found
// beside a save that are not its own.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/engine/storage/StoreFile.h"
#include "tests/support/TempDirectory.h"

using engine::KeyValueStore;
using engine::LogCapture;
namespace fs = std::filesystem;

namespace {

// The exit status of a child that ran to its end (one killed by the fault layer exits 0).
constexpr int kRanToTheEnd = 7;

// Runs `session` in a child process that ends without closing anything, as
// when it is killed. Whether it ran to its end.
bool inKilledProcess(const std::function<void()>& session) {
    const pid_t child = ::fork();
    if (child == 0) {
        session();
        ::_exit(kRanToTheEnd);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == kRanToTheEnd;
}

// The store is left open, as a killed process leaves it.
std::unique_ptr<KeyValueStore> openIn(const std::string& dir) {
    std::string error;
    auto store = KeyValueStore::open(dir, kStoreFile, &error);
    if (!store) ::_exit(3);
    return store;
}

// "Currency" in the database at `path` read with SQLite alone, -1 when it cannot be read.
int currencyIn(const std::string& path) {
    if (!fs::exists(path)) return -1;
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'Currency'", -1, &row, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW)
            value = sqlite3_column_int(row, 0);
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

// A session leaves 100; the next sets 101 to 500 and is killed; the next
// start is cut off by a power cut at each of its writes in turn. What a sync
// put on the disk is never lost, and the backup never moves backwards.
TEST(StorePowerLossTest, APowerCutAfterAKilledSessionNeverTakesWhatASyncHeld) {
    StoppedStoreClock stoppedClock;
    int cutsWithTheBackupAt500 = 0;
    bool finished = false;
    int cut = 1;
    for (; !finished; ++cut) {
        SCOPED_TRACE("power cut at write " + std::to_string(cut) + " of the start");
        TempDirectory dir, durable;
        FaultVfs vfs;
        vfs.recordDurableContent(durable.path());
        { openIn(dir.path())->setIntegerForKey("Currency", 100); }
        // This start makes the backup of 100.
        { openIn(dir.path()); }
        ASSERT_FALSE(inKilledProcess([&] {
            auto store = openIn(dir.path());
            for (int value = 101; value <= 500; ++value) {
                store->setIntegerForKey("Currency", value);
                if (!store->flush()) ::_exit(4);
            }
            store.release();
            ::_exit(0);
        }));
        finished = inKilledProcess([&] {
            vfs.arm({FaultVfs::Op::Write, 0, cut, 1, "", true});
            auto store = openIn(dir.path());
            store->setIntegerForKey("Meet", 1);
            store->flush();
            store.release();
        });
        FaultVfs::cutPower(dir.path(), durable.path());
        const int backupHeld = currencyIn(dir.file(kStoreBackup));
        cutsWithTheBackupAt500 += backupHeld == 500;

        LogCapture log;
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        ASSERT_TRUE(store) << error;
        const int found = store->getIntegerForKey("Currency", -1);
        EXPECT_TRUE(found == 100 || found == 500) << found;
        if (backupHeld == 500) {
            EXPECT_EQ(found, 500) << log.text();
        }
        store.reset();
        EXPECT_GE(currencyIn(dir.file(kStoreBackup)), backupHeld) << log.text();
        ASSERT_LT(cut, 1000) << "the start never ends";
    }
    std::cout << cut - 1 << " power cuts, " << cutsWithTheBackupAt500
              << " with the backup at 500 on the disk\n";
    EXPECT_GT(cutsWithTheBackupAt500, 0);
}

// The longest time between a flush and the moment power loss could no
// longer take it, measured: a flush every 100 ms, each followed by the
// frame's `syncIfDue`, and after each one the durable state read back. The
// bound is the store's, plus the time to the next frame (here the next flush).
TEST(StorePowerLossTest, AFlushStaysUnsyncedForTwoSecondsAtMost) {
    using Clock = std::chrono::steady_clock;
    TempDirectory dir, durable, afterCut;
    FaultVfs vfs;
    vfs.recordDurableContent(durable.path());
    std::string error;
    auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
    ASSERT_TRUE(store) << error;
    std::vector<Clock::time_point> acknowledged(1, Clock::now());
    double longest = 0, longestStep = 0;
    for (int value = 1; value <= 50; ++value) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        store->setIntegerForKey("Currency", value);
        ASSERT_TRUE(store->flush());
        acknowledged.push_back(Clock::now());
        longestStep = std::max(
            longestStep, std::chrono::duration<double>(acknowledged.back() - acknowledged.end()[-2]).count());
        store->syncIfDue();
        // What a power cut now would leave.
        fs::remove_all(afterCut.path());
        fs::create_directory(afterCut.path());
        FaultVfs::cutPower(dir.path(), durable.path(), afterCut.path());
        const int kept = std::max(0, currencyIn(afterCut.file(kStoreFile)));
        if (kept < value) {
            const double age =
                std::chrono::duration<double>(Clock::now() - acknowledged[static_cast<std::size_t>(kept) + 1])
                    .count();
            longest = std::max(longest, age);
        }
    }
    std::cout << "the longest a flush stayed unsynced: " << longest << " s (flushes " << longestStep
              << " s apart at most)\n";
    EXPECT_LE(longest, std::chrono::duration<double>(engine::SqliteKeyValueStore::kLongestUnsynced).count() +
                           longestStep + 0.05);
}

namespace {

struct LogCase {
    const char* what;
    // Leaves the save of `dir` holding Currency 333 on its own, with a log
    // beside it that holds another value.
    std::function<void(const TempDirectory& dir, const TempDirectory& other)> place;
    // What the start must find, and the line it says (empty: none).
    int currency;
    std::string says;
};

void placeKilledLog(const TempDirectory& from, int value, const std::string& to) {
    ASSERT_FALSE(inKilledProcess([&] {
        auto store = openIn(from.path());
        store->setIntegerForKey("Currency", value);
        if (!store->flush()) ::_exit(4);
        // The copy is taken while the process is still alive, as a stray log would be.
        fs::copy_file(from.file(kStoreFile + "-wal"), to, fs::copy_options::overwrite_existing);
        store.release();
        ::_exit(0);
    }));
}

}  // namespace

// A log is replayed onto whatever database it lies beside: one that is not
// this save's, or is older than the file, is set aside and never replayed.
TEST(StoreLogTest, ALogThatIsNotTheSavesOwnIsSetAsideUnreplayed) {
    StoppedStoreClock stoppedClock;
    const LogCase cases[] = {
        {"its own log, left by a killed session",
         [](const TempDirectory& dir, const TempDirectory&) {
             { openIn(dir.path())->setIntegerForKey("Currency", 100); }
             placeKilledLog(dir, 333, dir.file("own-wal"));
             fs::rename(dir.file("own-wal"), dir.file(kStoreFile + "-wal"));
         },
         333, ""},
        {"another save's log",
         [](const TempDirectory& dir, const TempDirectory& other) {
             { openIn(dir.path())->setIntegerForKey("Currency", 333); }
             { openIn(other.path())->setIntegerForKey("Currency", 1); }
             placeKilledLog(other, 222, dir.file(kStoreFile + "-wal"));
         },
         333, "-wal: belongs to another save; moved it aside to "},
        {"an older log of this save",
         [](const TempDirectory& dir, const TempDirectory&) {
             { openIn(dir.path())->setIntegerForKey("Currency", 100); }
             placeKilledLog(dir, 111, dir.file("older-wal"));
             // The next start takes 111 in, and the save moves on to 333.
             { openIn(dir.path())->setIntegerForKey("Currency", 333); }
             fs::rename(dir.file("older-wal"), dir.file(kStoreFile + "-wal"));
         },
         333, "-wal: holds an older state (generation "},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir, other;
        c.place(dir, other);
        ASSERT_TRUE(fs::exists(dir.file(kStoreFile + "-wal")));
        const std::string log = TempDirectory::read(dir.file(kStoreFile + "-wal"));

        LogCapture lines;
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->getIntegerForKey("Currency", -1), c.currency) << lines.text();
        if (c.says.empty()) {
            EXPECT_EQ(lines.text(), "");
            continue;
        }
        EXPECT_EQ(std::count(lines.text().begin(), lines.text().end(), '\n'), 1) << lines.text();
        EXPECT_TRUE(lines.contains(dir.file(kStoreFile) + c.says)) << lines.text();
        // The log is kept as it was, under the name the damaged file would get.
        const std::string keptAs = dir.file(kStoreFile + ".broken-20240506-070809-wal");
        EXPECT_TRUE(lines.contains(keptAs + " without replaying it")) << lines.text();
        EXPECT_TRUE(TempDirectory::read(keptAs) == log);
        // The backup is made from the save's own state.
        store.reset();
        EXPECT_EQ(currencyIn(dir.file(kStoreBackup)), c.currency);
    }
}
