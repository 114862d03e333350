/*
 * Exercises the key-value store against real files in a temporary directory: typed access,
 * reopening, damaged files, locks, failed writes and a killed process. A typical case opens a
 * store, changes values, closes it by letting the pointer go, then disturbs or inspects the files
 * and opens again. A second, plain SQLite connection reads what has reached the disk, so those
 * checks do not depend on the values the store keeps in memory. The fixture stops the wall clock,
 * which makes the names of files moved aside predictable, and captured log text shows what was
 * reported and how often.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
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

// Counts newline characters, so an empty text has 0 lines and a last line without its newline is
// not counted.
int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// One plain SQLite connection beside the store's, to look at the file or hold its lock.
class Connection {
  public:
    // The result is not looked at here; a failed open shows up in the exec or text call that
    // follows. sqlite3_open creates a missing file, which the "another program's database" case
    // relies on.
    explicit Connection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~Connection() { sqlite3_close(db_); }
    // The handle has one owner: a copy would close it a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Returns the first column of the first row. A statement that fails, a result without rows and
    // an SQL NULL all come back as an empty string, so expecting a non-empty text also proves that
    // the query worked.
    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // The column's text belongs to the statement, so it is copied into result before this
        // call. Finalizing is needed on each path, because sqlite3_close refuses while a statement
        // is open; after a failed prepare the pointer is null and this does nothing.
        sqlite3_finalize(statement);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Holds the database's write lock from a second connection while alive.
class LockHolder {
  public:
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // hold nothing back.
    explicit LockHolder(const std::string& path) : connection_(path) { connection_.exec("BEGIN IMMEDIATE"); }
    // The body of a destructor runs before the members are destroyed, so the connection is still
    // open for the rollback.
    ~LockHolder() { connection_.exec("ROLLBACK"); }

  private:
    Connection connection_;
};

// Each test gets a fixture object of its own, and so a directory of its own. Stores are locals of
// the test bodies, hence closed before the directory member goes away.
class StoreTest : public ::testing::Test {
  protected:
    StoppedStoreClock stoppedClock;

    // May return null: EXPECT_NE records the failure but does not stop the test, so callers that
    // go on using the pointer check it with ASSERT_TRUE first.
    std::unique_ptr<KeyValueStore> open(std::string* error = nullptr) {
        std::string ignored;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, error ? error : &ignored);
        EXPECT_NE(store, nullptr) << (error ? *error : ignored);
        return store;
    }
    // Each case of a table starts from nothing.
    void emptyDirectory() {
        // remove_all takes the directory itself too, so it has to be created again. No store may
        // be open in it at this point; the loops keep theirs local to one round, so the previous
        // one is already closed.
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
    }
    std::string dbPath() const { return dir.file(kStoreFile); }
    std::string backupPath() const { return dir.file(kStoreBackup); }
    // The name matches only while stoppedClock is alive. The suffix goes after the time: "-3"
    // gives "store.sqlite.broken-20240506-070809-3".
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
    // Reading with a default must not create the key.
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
    // The default is -1 so that a false converted to 0 would be noticed.
    EXPECT_EQ(store->getIntegerForKey("Story", -1), -1);
    EXPECT_TRUE(store->getBoolForKey("Currency", true));
    EXPECT_EQ(store->getStringForKey("Currency", "none"), "none");

    // A key written with another type takes that type.
    store->setStringForKey("Currency", "lots");
    EXPECT_EQ(store->getIntegerForKey("Currency", 0), 0);
    EXPECT_EQ(store->getStringForKey("Currency", ""), "lots");
    // The order matters in this comparison: keys come sorted by name, not in the order they were
    // first written (Currency, Story, Dogname), and Currency is listed once despite its change of
    // type.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"Currency", "Dogname", "Story"}));
    EXPECT_TRUE(store->flush());
}

TEST_F(StoreTest, ValuesSurviveReopeningIncludingUnflushedOnesAtClose) {
    // Serves as both key and value: quotes, a semicolon, a newline and multibyte characters would
    // break or alter any SQL that had the text pasted into it.
    const std::string awkward = "'); DROP TABLE kv; --\n\"quoted\" わんこ";
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        ASSERT_TRUE(store);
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
    // MiniGameTime, Currency, accountDog2, the awkward key, "nul" and Screen: nothing lost,
    // nothing added.
    EXPECT_EQ(store->keys().size(), 6u);
}

TEST_F(StoreTest, FileIsAWalDatabaseAndSyncPutsValuesInTheMainFile) {
    auto store = open();
    ASSERT_TRUE(store);
    store->setIntegerForKey("Currency", 777);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->path(), dbPath());
    // Checked while the store is open, since SQLite normally removes the log when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(dbPath() + "-wal"));
    EXPECT_EQ(Connection(dbPath()).text("PRAGMA journal_mode"), "wal");

    // After a sync the database file alone, without its log, holds the value.
    EXPECT_TRUE(store->sync());
    // Opening the original would read its log as well. A copy of the main file in another
    // directory has no log beside it, so the value can only come from the main file.
    TempDirectory elsewhere;
    fs::copy_file(dbPath(), elsewhere.file("copy.sqlite"));
    EXPECT_EQ(Connection(elsewhere.file("copy.sqlite")).text("SELECT value FROM kv WHERE key = 'Currency'"),
              "777");
}

TEST_F(StoreTest, UnusableDirectoryGivesNoStoreAndAnErrorNamingIt) {
    // The first path then exists but is no directory, and the second cannot be created because its
    // parent is a file.
    TempDirectory::write(dir.file("plain-file"), "not a directory");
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
    // Starts non-empty to show that a successful open clears it.
    std::string error = "stale";
    auto store = KeyValueStore::open(dir.file("a/b/wanko"), kStoreFile, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_regular_file(dir.file("a/b/wanko/" + kStoreFile)));
}

TEST_F(StoreTest, StoreLockedByAnotherProcessIsLeftAlone) {
    { open()->setIntegerForKey("Currency", 900); }
    // SQLite locks work between connections, so a second one in this process can play the other
    // process.
    Connection other(dbPath());
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in. Exclusive locking mode, set before
    // this connection first reads the file, shuts out other connections altogether.
    ASSERT_TRUE(other.exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    LogCapture log;
    std::string error;
    EXPECT_EQ(KeyValueStore::open(dir.path(), kStoreFile, &error), nullptr);
    EXPECT_TRUE(error.find(dbPath() + ": cannot open the store: database is locked") != std::string::npos)
        << error;
    // A lock is no damage: the file must stay where it is, or the other process would lose its
    // store.
    EXPECT_FALSE(fs::exists(brokenPath()));
    other.exec("ROLLBACK");
    other.exec("PRAGMA locking_mode=NORMAL");
}

// Each round plays two sessions, damages the closed file and opens a third time. The first session
// leaves 1200, the second open backs that up and then writes 1, so a restored store reads 1200.
TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheLastGoodStateRestored) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"text instead of a database",
         [](const std::string& p) { TempDirectory::write(p, "just some text\n"); }},
        {"cut short",
         [](const std::string& p) {
             const std::string bytes = TempDirectory::read(p);
             // The first 100 bytes, SQLite's header, survive the cut, so the file still begins
             // like a database.
             TempDirectory::write(p, bytes.substr(0, 1000));
         }},
        {"pages overwritten",
         [](const std::string& p) {
             std::string bytes = TempDirectory::read(p);
             // Starting at 100 spares the header and ruins everything behind it, the schema
             // included.
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
             TempDirectory::write(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) {
             // Without the removal the CREATE TABLE would fail, as kv already exists, and the good
             // file would stay. The new file is sound to SQLite; only its columns differ from the
             // key and value the store uses.
             fs::remove(p);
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
        // Has to be read before the next open, which moves the file away. A directory has no bytes
        // to compare, so it is marked by an empty string and the comparison below is skipped.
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
        store->setIntegerForKey("Currency", 1300);
        EXPECT_TRUE(store->flush());
    }
}

TEST_F(StoreTest, MovingAsideNeverReplacesAnEarlierBrokenFile) {
    TempDirectory::write(dbPath(), "garbage one");
    TempDirectory::write(brokenPath(), "kept from before");
    // SQLite finds a log by the database's name plus "-wal". A file moved to "-2" would therefore
    // be paired with this older, unrelated log.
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
    TempDirectory::write(backupPath(), "garbage backup");
    LogCapture log;
    auto store = open();
    ASSERT_TRUE(store);
    // 500 is the default passed in: the 900 is in neither file any more.
    EXPECT_EQ(store->getIntegerForKey("Currency", 500), 500);
    EXPECT_TRUE(log.contains("moved it aside to " + brokenPath())) << log.text();
    EXPECT_TRUE(log.contains("starting empty")) << log.text();
    // Both bad files are kept; the new backup holds the fresh store.
    EXPECT_EQ(TempDirectory::read(brokenPath()), "garbage");
    EXPECT_TRUE(log.contains(backupPath() + ".broken-20240506-070809")) << log.text();
    EXPECT_EQ(TempDirectory::read(backupPath() + ".broken-20240506-070809"), "garbage backup");
    // The backup was garbage before the open, so a sound database here means the open itself wrote
    // a new one.
    EXPECT_EQ(Connection(backupPath()).text("PRAGMA quick_check"), "ok");
}

TEST_F(StoreTest, FailedWriteIsLoggedOnceKeptInMemoryAndRetried) {
    struct Case {
        const char* what;
        // Returns an object that blocks writing for as long as it lives. A shared_ptr<void> can
        // hold either kind and still runs the right destructor, because it remembers the type it
        // was made with.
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
        store->setIntegerForKey("Currency", 10);
        ASSERT_TRUE(store->flush());

        LogCapture log;
        {
            // Must be a named variable: a temporary would be destroyed at the end of this
            // statement and lift the block before the flushes.
            const auto blocked = c.block(dbPath());
            store->setIntegerForKey("Currency", 20);
            EXPECT_FALSE(store->flush());
            store->setBoolForKey("bonus", true);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_EQ(store->getIntegerForKey("Currency", 0), 20);
        EXPECT_TRUE(store->getBoolForKey("bonus", false));
        // The first flush fails with only Currency pending, hence "1 changed value(s)". The second
        // fails with bonus pending as well and adds no line.
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
        EXPECT_TRUE(log.contains("error: " + dbPath() + ": cannot save 1 changed value(s): " + c.cause))
            << log.text();

        log.clear();
        // Nothing is set before this flush, so it succeeds in saving 20 and the bonus only if the
        // failed flushes kept both pending.
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(log.contains("info: " + dbPath() + ": saving works again")) << log.text();
        EXPECT_EQ(Connection(dbPath()).text("SELECT value FROM kv WHERE key = 'Currency'"), "20");
        // A true is stored as 1.
        EXPECT_EQ(Connection(dbPath()).text("SELECT value FROM kv WHERE key = 'bonus'"), "1");

        // After a success, a new failure is reported again.
        log.clear();
        {
            const auto blocked = c.block(dbPath());
            store->setIntegerForKey("Currency", 30);
            EXPECT_FALSE(store->flush());
        }
        EXPECT_TRUE(log.contains("cannot save 1 changed value(s)")) << log.text();
        // The block is already lifted, so the close can save the 30 that the flush could not.
        store.reset();
        EXPECT_EQ(open()->getIntegerForKey("Currency", 0), 30);
    }
}

TEST_F(StoreTest, FlushedValueSurvivesTheProcessBeingKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // No store is open in the parent yet: an SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        // _exit skips destructors and exit handlers, so the child leaves the fixture it inherited
        // from the parent alone.
        if (!store) _exit(3);
        for (int i = 1; i <= 50; ++i) {
            store->setIntegerForKey("Counter", i);
            if (!store->flush()) _exit(4);
        }
        store->setStringForKey("DognameNow1", "dogH8s.png");
        if (!store->flush()) _exit(4);
        // Set after the last flush. A normal close would save it, but SIGKILL leaves no chance for
        // one, so it must be missing later.
        store->setIntegerForKey("Unflushed", 1);
        // Tell the parent the flush has returned, then wait to be killed.
        const char byte = 'k';
        if (write(ready[1], &byte, 1) != 1) _exit(5);
        // pause returns after a handled signal, hence the loop.
        for (;;) pause();
    }
    // The parent has to give up its own writing end. Otherwise the read below would wait forever
    // if the child exited early; now it returns 0 and the assertion fails.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child failed before its flush";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting until the child is gone ensures that its file locks are released before the store is
    // opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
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
    // Taken before the move, which leaves the unique_ptr null.
    KeyValueStore* raw = store.get();
    KeyValueStore::setInstance(std::move(store));
    EXPECT_EQ(KeyValueStore::getInstance(), raw);
    // Clears the shared store while its directory still exists, and leaves none behind for other
    // tests in the process.
    KeyValueStore::setInstance(nullptr);
    EXPECT_EQ(KeyValueStore::getInstance(), nullptr);
}
