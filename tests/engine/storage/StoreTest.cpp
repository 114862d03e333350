/*
 * Exercises a key-value store kept in an SQLite file, through its public calls and, beside them,
 * through a second raw connection that reads the file or holds its lock. Most tests open a store
 * in a fresh temporary directory, write and flush, then damage, lock or reopen the file and check
 * both the values and the captured log. Where a process must die or lose its rights, a forked
 * child does it and reports through a pipe. A store has to be closed before the next one opens the
 * same file, so block scopes and resets mark where a session ends.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/StoreFile.h"
#include "tests/support/NoFileGrowth.h"
#include "tests/support/TempDirectory.h"

using engine::KeyValueStore;
using engine::LogCapture;
using engine::SqliteKeyValueStore;
using engine::WallClock;
namespace fs = std::filesystem;

namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// One plain SQLite connection beside the store's, to look at the file or hold its lock.
class Connection {
  public:
    // Opening creates the file when the first statement writes to a path that does not exist,
    // which the case with another program's database relies on.
    explicit Connection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Gives the first column of the first row as text, so a stored integer 777 comes back as
    // "777". A failed statement, an empty result and an SQL NULL all give the empty string.
    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            // The bytes belong to the statement and die with it, so they are copied before the
            // finalize.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Runs on the failure path too: after a failed prepare the pointer is null, and finalizing
        // null does nothing.
        sqlite3_finalize(statement);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Holds the database's write lock from a second connection while alive.
class LockHolder {
  public:
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    // In WAL mode others can still read meanwhile.
    explicit LockHolder(const std::string& path) : connection_(path) { connection_.exec("BEGIN IMMEDIATE"); }
    // The rollback runs before the member connection closes, so the lock is gone once the holder
    // is destroyed.
    ~LockHolder() { connection_.exec("ROLLBACK"); }

  private:
    Connection connection_;
};

class StoreTest : public ::testing::Test {
  protected:
    // Lives as long as the fixture, so the time stamp in the names of files moved aside is the
    // constant that brokenPath() spells out.
    StoppedStoreClock stoppedClock;

    // Records a failure but still returns null when the store does not open, so a caller that goes
    // on to use the store asserts on it first. Without an `error` argument the message lands in a
    // local string and still shows in the failure text.
    std::unique_ptr<KeyValueStore> open(std::string* error = nullptr) {
        std::string ignored;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, error ? error : &ignored);
        EXPECT_NE(store, nullptr) << (error ? *error : ignored);
        return store;
    }
    // Each case of a table starts from nothing.
    void emptyDirectory() {
        // Call this with no store open on the directory, since its files are removed from under
        // it. The loops meet this by letting each case's store go out of scope at the end of the
        // iteration.
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
    }
    std::string dbPath() const { return dir.file(kStoreFile); }
    std::string backupPath() const { return dir.file(kStoreBackup); }
    // The suffix follows the time stamp, so "-2-wal" names the log that would belong to a second
    // file moved aside in the same second.
    std::string brokenPath(const std::string& suffix = "") const {
        return dbPath() + ".broken-20240506-070809" + suffix;
    }

    TempDirectory dir;
};

}  // namespace

TEST_F(StoreTest, TypedValuesWithDefaultsAndTypeMismatches) {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getIntegerForKey("Currency", 500), 500);
    EXPECT_TRUE(store->getBoolForKey("Story", true));
    EXPECT_EQ(store->getStringForKey("Dogname", "dog1s.png"), "dog1s.png");
    // The reads above gave defaults for this key; none of them may have created it.
    EXPECT_FALSE(store->hasKey("Currency"));

    store->setIntegerForKey("Currency", 2500);
    store->setBoolForKey("Story", false);
    store->setStringForKey("Dogname", "dogA5s.png");
    EXPECT_EQ(store->getIntegerForKey("Currency", 500), 2500);
    EXPECT_FALSE(store->getBoolForKey("Story", true));
    EXPECT_EQ(store->getStringForKey("Dogname", ""), "dogA5s.png");
    EXPECT_TRUE(store->hasKey("Currency"));

    // A read of another type than the key holds yields the default.
    EXPECT_EQ(store->getIntegerForKey("Dogname", -1), -1);
    EXPECT_EQ(store->getIntegerForKey("Story", -1), -1);
    EXPECT_TRUE(store->getBoolForKey("Currency", true));
    EXPECT_EQ(store->getStringForKey("Currency", "none"), "none");

    // A key written with another type takes that type.
    store->setStringForKey("Currency", "lots");
    EXPECT_EQ(store->getIntegerForKey("Currency", 0), 0);
    EXPECT_EQ(store->getStringForKey("Currency", ""), "lots");
    // The keys were first set as Currency, Story, Dogname, so this pins a sorted list as well as
    // its content. Currency appears once although it changed type.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"Currency", "Dogname", "Story"}));
    EXPECT_TRUE(store->flush());
}

TEST_F(StoreTest, ValuesSurviveReopeningIncludingUnflushedOnesAtClose) {
    // Holds a quote that would end an SQL literal, a comment mark, a newline and multibyte text.
    // It serves as key and as value, so both must reach the database unaltered.
    const std::string awkward = "'); DROP TABLE kv; --\n\"quoted\" わんこ";
    // The explicit length keeps all three characters; built from the literal alone, the string
    // would stop at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        ASSERT_TRUE(store);
        // The two ends of the int range show that nothing is narrowed or wrapped on the way to the
        // file and back.
        store->setIntegerForKey("MiniGameTime", INT_MIN);
        store->setIntegerForKey("Currency", INT_MAX);
        store->setBoolForKey("accountDog2", true);
        store->setStringForKey(awkward, awkward);
        store->setStringForKey("nul", withNul);
        EXPECT_TRUE(store->flush());
        store->setIntegerForKey("Screen", 2);  // never flushed: the close writes it
    }
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getIntegerForKey("MiniGameTime", 0), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("Currency", 0), INT_MAX);
    EXPECT_TRUE(store->getBoolForKey("accountDog2", false));
    EXPECT_EQ(store->getStringForKey(awkward, ""), awkward);
    EXPECT_EQ(store->getStringForKey("nul", ""), withNul);
    EXPECT_EQ(store->getIntegerForKey("Screen", 0), 2);
    // Five keys set before the flush and one after it.
    EXPECT_EQ(store->keys().size(), 6u);
}

TEST_F(StoreTest, FileIsAWalDatabaseAndSyncPutsValuesInTheMainFile) {
    auto store = open();
    ASSERT_TRUE(store);
    store->setIntegerForKey("Currency", 777);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->path(), dbPath());
    EXPECT_TRUE(fs::exists(dbPath() + "-wal"));
    // WAL mode is recorded in the database file, so a second connection sees it without setting
    // it.
    EXPECT_EQ(Connection(dbPath()).text("PRAGMA journal_mode"), "wal");

    // After a sync the database file alone, without its log, holds the value.
    EXPECT_TRUE(store->sync());
    // Only the main file is copied, to a directory with no log beside it. A value still waiting in
    // the "-wal" file would be missing from the copy.
    TempDirectory elsewhere;
    fs::copy_file(dbPath(), elsewhere.file("copy.sqlite"));
    EXPECT_EQ(Connection(elsewhere.file("copy.sqlite")).text("SELECT value FROM kv WHERE key = 'Currency'"),
              "777");
}

TEST_F(StoreTest, UnusableDirectoryGivesNoStoreAndAnErrorNamingIt) {
    TempDirectory::write(dir.file("plain-file"), "not a directory");
    // A regular file where the directory should be, a path that would need that file as its
    // parent, and no path at all.
    for (const std::string& directory :
         {dir.file("plain-file"), dir.file("plain-file/save"), std::string()}) {
        SCOPED_TRACE(directory);
        LogCapture log;
        std::string error;
        EXPECT_EQ(KeyValueStore::open(directory, kStoreFile, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(error.find(directory) != std::string::npos) << error;
        // The caller reports it, once.
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(StoreTest, MissingDirectoryIsCreated) {
    // Starts out filled to show that a successful open clears it.
    std::string error = "stale";
    auto store = KeyValueStore::open(dir.file("a/b/wanko"), kStoreFile, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_regular_file(dir.file("a/b/wanko/" + kStoreFile)));
}

TEST_F(StoreTest, StoreLockedByAnotherProcessIsLeftAlone) {
    { open()->setIntegerForKey("Currency", 900); }
    Connection other(dbPath());
    // In WAL mode an exclusive transaction alone still lets other connections read. The exclusive
    // locking mode shuts them out as well, so the store cannot even look at the file.
    ASSERT_TRUE(other.exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    LogCapture log;
    std::string error;
    EXPECT_EQ(KeyValueStore::open(dir.path(), kStoreFile, &error), nullptr);
    EXPECT_TRUE(error.find(dbPath() + ": cannot open the store: database is locked") != std::string::npos)
        << error;
    // A lock is not damage: a healthy file in use elsewhere must keep its name.
    EXPECT_FALSE(fs::exists(brokenPath()));
    other.exec("ROLLBACK");
    other.exec("PRAGMA locking_mode=NORMAL");
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheLastGoodStateRestored) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"text instead of a database",
         [](const std::string& p) { TempDirectory::write(p, "just some text\n"); }},
        {"cut short",
         [](const std::string& p) {
             // The first 1000 bytes include SQLite's 100-byte header, so the file still presents
             // itself as a database but lacks the rest of its content.
             const std::string bytes = TempDirectory::read(p);
             TempDirectory::write(p, bytes.substr(0, 1000));
         }},
        {"pages overwritten",
         [](const std::string& p) {
             std::string bytes = TempDirectory::read(p);
             // Starts after the 100-byte header, so the file is still recognised as SQLite and the
             // damage shows only once its pages are read.
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
             TempDirectory::write(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) {
             fs::remove(p);
             // A sound database with a table of the expected name but other columns, so checking
             // the file's integrity is not enough to tell that it is no store.
             Connection(p).exec("CREATE TABLE kv (name TEXT, amount INTEGER)");
         }},
        {"a directory in its place",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDirectory();
        {
            auto store = open();
            ASSERT_TRUE(store);
            // This is the state that must come back: 1200 is saved here, the second session backs
            // it up on opening and then saves 1, and the restored store reads 1200.
            store->setIntegerForKey("Currency", 1200);
            store->setStringForKey("DognameNow1", "dogB6s.png");
        }
        {
            // This open makes the backup; the change after it is lost with the file.
            auto store = open();
            ASSERT_TRUE(store);
            store->setIntegerForKey("Currency", 1);
        }
        c.damage(dbPath());
        // Taken before the store opens, to compare with the moved file byte for byte. A directory
        // has no bytes to compare, so it leaves this empty and skips that check.
        const std::string damaged = fs::is_directory(dbPath()) ? "" : TempDirectory::read(dbPath());

        LogCapture log;
        std::string error;
        auto store = open(&error);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getIntegerForKey("Currency", 0), 1200);
        EXPECT_EQ(store->getStringForKey("DognameNow1", ""), "dogB6s.png");
        EXPECT_TRUE(log.contains("error: " + dbPath() + ": ")) << log.text();
        EXPECT_TRUE(log.contains("moved it aside to " + brokenPath())) << log.text();
        EXPECT_TRUE(log.contains("restored the last good state from " + backupPath())) << log.text();
        EXPECT_TRUE(log.contains(error)) << error;
        // The damaged file is kept as it was.
        ASSERT_TRUE(fs::exists(brokenPath()));
        if (!damaged.empty()) {
            EXPECT_TRUE(TempDirectory::read(brokenPath()) == damaged);
        }
        // The backup stands alone: no log of its own that could be lost or left behind.
        EXPECT_EQ(Connection(backupPath()).text("PRAGMA journal_mode"), "delete");
        EXPECT_FALSE(fs::exists(backupPath() + "-wal"));
        // A restored store must also take new values, not just read the old ones.
        store->setIntegerForKey("Currency", 1300);
        EXPECT_TRUE(store->flush());
    }
}

TEST_F(StoreTest, MovingAsideNeverReplacesAnEarlierBrokenFile) {
    TempDirectory::write(dbPath(), "garbage one");
    TempDirectory::write(brokenPath(), "kept from before");
    // A log without its database. Were the broken file moved to "-2", SQLite would take this
    // foreign log for that file's own.
    TempDirectory::write(brokenPath("-2-wal"), "a log kept from before");
    LogCapture log;
    std::string error;
    auto store = open(&error);
    ASSERT_TRUE(store);
    // "-2" is taken by a log of its own, so the file goes to "-3".
    EXPECT_EQ(TempDirectory::read(brokenPath()), "kept from before");
    EXPECT_EQ(TempDirectory::read(brokenPath("-2-wal")), "a log kept from before");
    EXPECT_EQ(TempDirectory::read(brokenPath("-3")), "garbage one");
    EXPECT_TRUE(
        log.contains("moved it aside to " + brokenPath("-3") + "; there is no backup, starting empty"))
        << log.text();
    EXPECT_TRUE(store->keys().empty());
}

TEST_F(StoreTest, DamagedBackupToo) {
    { open()->setIntegerForKey("Currency", 900); }
    TempDirectory::write(dbPath(), "garbage");
    // Replaces whatever backup there is, so neither file can supply the 900 and the read below
    // falls to its default of 500.
    TempDirectory::write(backupPath(), "garbage backup");
    LogCapture log;
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getIntegerForKey("Currency", 500), 500);
    EXPECT_TRUE(log.contains("moved it aside to " + brokenPath())) << log.text();
    EXPECT_TRUE(log.contains("starting empty")) << log.text();
    // Both bad files are kept; the new backup holds the fresh store.
    EXPECT_EQ(TempDirectory::read(brokenPath()), "garbage");
    EXPECT_TRUE(log.contains(backupPath() + ".broken-20240506-070809")) << log.text();
    EXPECT_EQ(TempDirectory::read(backupPath() + ".broken-20240506-070809"), "garbage backup");
    // The store is still open here, so the replacement backup was made by the open itself and not
    // at the close.
    EXPECT_EQ(Connection(backupPath()).text("PRAGMA quick_check"), "ok");
}

TEST_F(StoreTest, FailedWriteIsLoggedOnceKeptInMemoryAndRetried) {
    struct Case {
        const char* what;
        // Starts the obstruction and returns a guard that ends it when destroyed. The
        // shared_ptr<void> hides the guard's type yet still runs the right destructor, so one
        // table can hold both kinds.
        std::function<std::shared_ptr<void>(const std::string& db)> block;
        const char* cause;
    };
    const Case cases[] = {
        {"another process holds the write lock",
         [](const std::string& db) {
             return std::static_pointer_cast<void>(std::make_shared<LockHolder>(db));
         },
         "database is locked"},
        {"no file may grow (as on a full disk)",
         [](const std::string&) { return std::static_pointer_cast<void>(std::make_shared<NoFileGrowth>()); },
         "disk I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDirectory();
        auto store = open();
        ASSERT_TRUE(store);
        // A first value is saved before anything is blocked, so the failures below come from the
        // obstruction and not from setting up the file.
        store->setIntegerForKey("Currency", 10);
        ASSERT_TRUE(store->flush());

        LogCapture log;
        {
            const auto blocked = c.block(dbPath());
            store->setIntegerForKey("Currency", 20);
            EXPECT_FALSE(store->flush());
            // By the second failing flush two values wait, Currency and bonus. The log still has
            // its one line, which says 1 because it was written at the first failure.
            store->setBoolForKey("bonus", true);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_EQ(store->getIntegerForKey("Currency", 0), 20);
        EXPECT_TRUE(store->getBoolForKey("bonus", false));
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
        EXPECT_TRUE(log.contains("error: " + dbPath() + ": cannot save 1 changed value(s): " + c.cause))
            << log.text();

        log.clear();
        // Nothing was set since the failure, so this flush has to write the values kept from the
        // failed ones.
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(log.contains("info: " + dbPath() + ": saving works again")) << log.text();
        EXPECT_EQ(Connection(dbPath()).text("SELECT value FROM kv WHERE key = 'Currency'"), "20");
        EXPECT_EQ(Connection(dbPath()).text("SELECT value FROM kv WHERE key = 'bonus'"), "1");

        // After a success, a new failure is reported again.
        log.clear();
        {
            const auto blocked = c.block(dbPath());
            store->setIntegerForKey("Currency", 30);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_TRUE(log.contains("cannot save 1 changed value(s)")) << log.text();
        // The failed 30 is still only in memory. Closing the store after the obstruction has ended
        // must write it.
        store.reset();
        EXPECT_EQ(open()->getIntegerForKey("Currency", 0), 30);
    }
}

TEST_F(StoreTest, FlushedValueSurvivesTheProcessBeingKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // No store is open in this process yet: an SQLite connection must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        // The child leaves by _exit, which skips destructors and the rest of the test run. A
        // normal return would delete the directory the parent still needs and run the later tests
        // twice.
        if (!store) _exit(3);
        for (int i = 1; i <= 50; ++i) {
            store->setIntegerForKey("Counter", i);
            if (!store->flush()) _exit(4);
        }
        store->setStringForKey("DognameNow1", "dogH8s.png");
        if (!store->flush()) _exit(4);
        store->setIntegerForKey("Unflushed", 1);
        // Tell the parent the flush has returned, then wait to be killed.
        const char byte = 'k';
        if (write(ready[1], &byte, 1) != 1) _exit(5);
        // pause() returns after a handled signal, hence the loop; the child must never reach the
        // store's destructor, which would save the unflushed value.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that exits early makes the read
    // below return 0 instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child failed before its flush";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by SIGKILL proves that no close ran, so what is read next was put there by the
    // flushes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getIntegerForKey("Counter", 0), 50);
    EXPECT_EQ(store->getStringForKey("DognameNow1", ""), "dogH8s.png");
    EXPECT_FALSE(store->hasKey("Unflushed"));
}

TEST(SharedStoreTest, InstalledStoreIsTheSharedOne) {
    TempDirectory dir;
    std::string error;
    auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
    ASSERT_TRUE(store);
    // Taken before the move, which leaves `store` null.
    KeyValueStore* raw = store.get();
    KeyValueStore::setInstance(std::move(store));
    EXPECT_EQ(KeyValueStore::getInstance(), raw);
    // Removes the shared store while its directory still exists and before another test could see
    // it.
    KeyValueStore::setInstance(nullptr);
    EXPECT_EQ(KeyValueStore::getInstance(), nullptr);
}

TEST_F(StoreTest, WhatIsNoIntegerWhereOneBelongsReadsAsTheDefaultWithALine) {
    struct Case {
        // Pasted into the UPDATE as it stands, so text values bring their own quotes.
        const char* stored;  // SQL for the value of Currency, of type "int"
        int reads;
        const char* says;
    };
    // What is not an integer gives the default of 500; 1.5 is not cut to 1. An integer out of
    // range goes to the nearer limit instead: 99999999999 reads as 2147483647.
    const Case cases[] = {
        {"'NaN'", 500, "key \"Currency\" holds \"NaN\" where an integer belongs; it reads as its default"},
        {"'12abc'", 500, "key \"Currency\" holds \"12abc\" where an integer belongs"},
        {"1.5", 500, "key \"Currency\" holds \"1.5\" where an integer belongs"},
        {"NULL", 500, "key \"Currency\" holds \"\" where an integer belongs"},
        {"99999999999", INT_MAX,
         "key \"Currency\" holds 99999999999, beyond the integers the store keeps; it reads as 2147483647"},
        {"-99999999999", INT_MIN,
         "key \"Currency\" holds -99999999999, beyond the integers the store keeps; it reads as -2147483648"},
        {"1200", 1200, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        emptyDirectory();
        { open()->setIntegerForKey("Currency", 1); }
        // The store wrote the row itself, and only its value changes here, so it keeps the type it
        // was saved with.
        ASSERT_TRUE(Connection(dbPath()).exec(std::string("UPDATE kv SET value = ") + c.stored +
                                              " WHERE key = 'Currency'"));
        LogCapture log;
        auto store = open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getIntegerForKey("Currency", 500), c.reads);
        if (c.says) {
            // Capturing began before the open, so open and read together may log one line.
            EXPECT_EQ(lineCount(log.text()), 1) << log.text();
            EXPECT_TRUE(log.contains("warning: " + dbPath() + ": " + c.says)) << log.text();
        } else {
            EXPECT_EQ(log.text(), "");
        }
    }
}

namespace {

// How a folder is made one that may only be read.
enum class ReadOnlyBy { Permissions, Mount };

// Makes `dir` one this process may only read: its permissions (root, whom
// permissions do not stop, becomes nobody), or a read-only bind mount of it
// in a mount namespace of this process's own (with a user namespace, so no
// privilege is needed). False with `why` set when the system refuses.
bool makeReadOnly(ReadOnlyBy how, const std::string& dir, std::string* why) {
    // Reads errno, so it has to be called straight after the call that failed.
    const auto refused = [&](const char* what) {
        *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (how == ReadOnlyBy::Permissions) {
        if (::chmod(dir.c_str(), 0555) != 0) return refused("chmod");
        if (::geteuid() != 0) return true;
        // nobody must reach the folder through its parent.
        if (::chmod(fs::path(dir).parent_path().c_str(), 0755) != 0) return refused("chmod of the parent");
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. There is no way back, so this is for a child process.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return refused("becoming nobody");
        return true;
    }
    // Both ids are read before unshare, because inside a new user namespace they show as the
    // overflow id until the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // Linux refuses a new user namespace to a process with several threads; a freshly forked child
    // has one.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return refused("unshare");
    // An unprivileged process may write its gid_map only after setgroups has been denied.
    TempDirectory::write("/proc/self/setgroups", "deny");
    // Maps one id: "0 1000 1" makes user 1000 outside appear as root inside, which gives the right
    // to mount there.
    TempDirectory::write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    TempDirectory::write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    // Stops the mounts below from spreading to the namespace the process came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return refused("private mounts");
    // Binding the folder onto itself makes it a mount of its own. The read-only flag takes effect
    // only on a remount, hence the second step.
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return refused("bind mount");
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return refused("read-only remount");
    return true;
}

}  // namespace

// A folder that may only be read (a permission, a read-only disk) is played
// from memory with one line, as a file that may only be read is.
TEST_F(StoreTest, AFolderThatMayOnlyBeReadIsPlayedFromMemory) {
    for (const ReadOnlyBy how : {ReadOnlyBy::Permissions, ReadOnlyBy::Mount})
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(how == ReadOnlyBy::Permissions ? "permissions" : "a read-only bind mount");
            SCOPED_TRACE(killed ? "the last session was killed, its log is there" : "the last session ended");
            emptyDirectory();
            const std::string save = dir.file("save");
            // The save is made in a process of its own: this one keeps no SQLite state of the file
            // for the child below to inherit. A session that ends, or one killed after its flush.
            const pid_t maker = ::fork();
            ASSERT_GE(maker, 0);
            if (maker == 0) {
                auto store = KeyValueStore::open(save, kStoreFile, nullptr);
                if (!store) ::_exit(3);
                store->setIntegerForKey("Currency", 777);
                if (!store->flush()) ::_exit(4);
                // Letting go of the pointer without destroying the store skips its close, as a
                // kill would, so the log stays. The reset below then has nothing to close.
                if (killed) store.release();
                store.reset();
                ::_exit(0);
            }
            int made = -1;
            ASSERT_EQ(::waitpid(maker, &made, 0), maker);
            ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0);
            // Confirms the setup: a proper close removes the log, a killed session leaves it.
            ASSERT_EQ(fs::exists(save + "/" + kStoreFile + "-wal"), killed);
            std::vector<std::string> before;
            for (const auto& entry : fs::directory_iterator(save)) before.push_back(entry.path().filename());

            // The child reports what it saw in one line: the value, what flush said, the log.
            int report[2];
            ASSERT_EQ(::pipe(report), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(report[0]);
                // Assertions made in the child would not reach the parent's results, so everything
                // it sees goes into this line.
                std::string line, why;
                if (!makeReadOnly(how, save, &why)) {
                    line = "cannot make the folder read-only: " + why;
                } else {
                    LogCapture log;
                    std::string error;
                    auto store = KeyValueStore::open(save, kStoreFile, &error);
                    if (!store) {
                        line = "no store: " + error;
                    } else {
                        line = std::to_string(store->getIntegerForKey("Currency", 0)) + " ";
                        store->setIntegerForKey("Currency", 1);
                        line += std::to_string(store->getIntegerForKey("Currency", 0)) + " " +
                                (store->flush() ? "flushed" : "unflushed") + " " +
                                std::to_string(lineCount(log.text())) + " " + log.text();
                        store.reset();
                    }
                }
                if (::write(report[1], line.data(), line.size()) < 0) ::_exit(2);
                ::_exit(0);
            }
            ::close(report[1]);
            std::string seen;
            char buffer[512];
            // Reads until the child's end of the pipe closes, and before waiting for the child, so
            // a long report cannot fill the pipe and leave both processes stuck.
            for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
            ::close(report[0]);
            int status = 0;
            // A bind mount vanishes with the child's namespace, but a changed mode outlives it and
            // is put back next, so the folder can be opened for writing and emptied again.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ::chmod(save.c_str(), 0755);

            // The saved value is read, the change lives in memory; one line says the folder cannot be
            // written.
            EXPECT_EQ(
                seen.rfind("777 1 unflushed 1 error: " + save + ": cannot be written: the save folder: ", 0),
                0u)
                << seen;
            EXPECT_NE(seen.find("; playing on with the saved values in memory, and nothing is saved"),
                      std::string::npos)
                << seen;
            // Nothing was written or made there, and the value on disk is the old one.
            std::vector<std::string> after;
            for (const auto& entry : fs::directory_iterator(save)) after.push_back(entry.path().filename());
            EXPECT_EQ(after, before);
            std::string error;
            // The folder can be written again, so this is an ordinary open, and in the killed case
            // it must still find the value through the log left behind.
            EXPECT_EQ(KeyValueStore::open(save, kStoreFile, &error)->getIntegerForKey("Currency", 0), 777);
        }
}
