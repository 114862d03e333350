// Every way a save can be found at start, with what the store must make of it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/engine/storage/StoreFile.h"
#include "tests/support/TempDirectory.h"

using engine::KeyValueStore;
using engine::LogCapture;
using engine::WallClock;
namespace fs = std::filesystem;

namespace {

// What the store holds after the open.
enum class Holds {
    // The test uses the first three as indexes into its list of expected amounts, so their order
    // must match that list. Refused has no amount and must not be used as an index.
    Latest,   // the file's own values (Currency 1300)
    Backup,   // the backup's (Currency 1200)
    Nothing,  // a fresh store
    Refused,  // no store: the game says why in one line and stops
};

// Where one case finds its files. The test fills it in this order, without naming the members, so
// a new member must not be put between these.
struct Paths {
    std::string dir, db, backup, broken, brokenBackup;
};

// One row of the table: how to spoil a store that was closed in good order, and what the next open
// must make of it. The damage may change files, arm a fault, or both; an armed fault stays in
// force during that open.
struct Case {
    const char* what;
    std::function<void(const Paths&, FaultVfs&)> damage;
    Holds holds;
    // Log lines at the open (for Refused: none, the caller reports), and
    // text the log, or the error of a refused open, must contain.
    int lines;
    // Each text must occur somewhere; their order is not checked.
    std::vector<std::string> says;
    // Files the open must leave, by name, with their expected content ("*": any).
    std::vector<std::pair<std::string, std::string>> leaves;
    // Comes last with a default, so that rows may leave it out. It is set only where the store
    // opens but cannot write.
    bool readOnly = false;
};

// GoogleTest finds this function by its name and argument type and prints the case by its
// description; otherwise it would show the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Changes the bytes from `from` up to but not including `to`, stopping at the end of the file. XOR
// with a value other than 0 changes each byte it touches, so the damage cannot happen to leave one
// as it was.
void flipBytes(const std::string& path, std::size_t from, std::size_t to) {
    std::string bytes = TempDirectory::read(path);
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    TempDirectory::write(path, bytes);
}

// Opens the database at `path` or creates it, so the same helper builds a foreign file and adds a
// trigger to a good one. SQL results are not checked here: a mistake in a statement shows only as
// a case that fails its expectations.
void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The log and its index go too, because SQLite would take a log left under the same name for part
// of the database made there next. A file that does not exist is no error.
void removeStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
}

// Counts newlines, so a last line without one would not be counted.
int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

// Builds the table when the tests are registered, before any store exists. The lambdas capture
// nothing and get the paths and the faults of their own case when it runs.
std::vector<Case> cases() {
    // The three texts expected when a bad file is set aside and the backup takes its place. A
    // missing file has nothing to set aside, so that row spells out its own text.
    const auto restoredSays = [](const char* why) {
        return std::vector<std::string>{why, "moved it aside to ", "restored the last good state from "};
    };
    return {
        {"an empty file",
         [](const Paths& p, FaultVfs&) { TempDirectory::write(p.db, ""); },
         Holds::Backup,
         1,
         restoredSays("holds no saved values"),
         {{"broken", ""}}},
        {"no file",
         [](const Paths& p, FaultVfs&) { removeStore(p.db); },
         Holds::Backup,
         1,
         {"is missing; restored the last good state from "},
         {}},
        {"cut short inside the first page",
         [](const Paths& p, FaultVfs&) { fs::resize_file(p.db, 1000); },
         Holds::Backup,
         1,
         restoredSays(""),
         {{"broken", "*"}}},
        {"cut to its first page",
         [](const Paths& p, FaultVfs&) { fs::resize_file(p.db, 4096); },
         Holds::Backup,
         1,
         restoredSays(""),
         {{"broken", "*"}}},
        {"header bytes flipped",
         [](const Paths& p, FaultVfs&) { flipBytes(p.db, 0, 16); },
         Holds::Backup,
         1,
         restoredSays("file is not a database"),
         {{"broken", "*"}}},
        {"data page bytes flipped",
         [](const Paths& p, FaultVfs&) { flipBytes(p.db, 4096 + 100, 8192); },
         Holds::Backup,
         1,
         restoredSays(""),
         {{"broken", "*"}}},
        {"text in its place",
         [](const Paths& p, FaultVfs&) { TempDirectory::write(p.db, "Currency=99999\n"); },
         Holds::Backup,
         1,
         restoredSays("file is not a database"),
         {{"broken", "Currency=99999\n"}}},
        {"a directory in its place",
         [](const Paths& p, FaultVfs&) {
             // The file has to go first, since create_directory fails where something else has the
             // name.
             removeStore(p.db);
             fs::create_directory(p.db);
         },
         Holds::Backup,
         1,
         restoredSays("is not a file"),
         {}},
        {"a named pipe in its place",
         [](const Paths& p, FaultVfs&) {
             // Opening a pipe can wait until something opens its other end, so the store has to
             // look at the kind of file first; a mistake there may hang the test instead of
             // failing it.
             removeStore(p.db);
             ::mkfifo(p.db.c_str(), 0644);
         },
         Holds::Backup,
         1,
         restoredSays("is not a file"),
         {}},
        {"a symbolic link to the file kept elsewhere",
         [](const Paths& p, FaultVfs&) {
             // Unlike the two links below, this one leads to a good store, which must be used
             // through the link without a word in the log.
             fs::rename(p.db, p.dir + "/elsewhere.sqlite");
             fs::create_symlink(p.dir + "/elsewhere.sqlite", p.db);
         },
         Holds::Latest,
         0,
         {},
         {}},
        {"a symbolic link to nothing",
         [](const Paths& p, FaultVfs&) {
             // A check that follows links would find nothing here and take the file for missing.
             // The expected message shows that the link itself is noticed and moved aside.
             removeStore(p.db);
             fs::create_symlink(p.dir + "/nowhere.sqlite", p.db);
         },
         Holds::Backup,
         1,
         restoredSays("is a symbolic link that leads to no file"),
         {}},
        {"a loop of symbolic links",
         [](const Paths& p, FaultVfs&) {
             // The link leads to itself, so following it never reaches a file and the system
             // reports an error. The outcome must be the same as for a link to nothing.
             removeStore(p.db);
             fs::create_symlink(p.db, p.db);
         },
         Holds::Backup,
         1,
         restoredSays("is a symbolic link that leads to no file"),
         {}},
        {"another program's database",
         [](const Paths& p, FaultVfs&) {
             // The file is a sound SQLite database, so reading it gives no error; only its tables
             // show that it is not a save.
             removeStore(p.db);
             makeDatabase(p.db, "CREATE TABLE scores (name TEXT, points INTEGER)");
         },
         Holds::Backup,
         1,
         restoredSays("holds another program's tables"),
         {{"broken", "*"}}},
        {"a table of the store's name with other columns",
         [](const Paths& p, FaultVfs&) {
             removeStore(p.db);
             makeDatabase(p.db, "CREATE TABLE kv (name TEXT, amount INTEGER)");
         },
         Holds::Backup,
         1,
         restoredSays("has a table kv of another shape than the store's"),
         {{"broken", "*"}}},
        {"a kv table without its primary key",
         [](const Paths& p, FaultVfs&) {
             // The columns have the right names, but without the key one name could have several
             // rows. An accepted file would give 4321 instead of the 1200 expected from the
             // backup.
             removeStore(p.db);
             makeDatabase(p.db,
                          "CREATE TABLE kv (key TEXT, type TEXT, value);"
                          "INSERT INTO kv VALUES ('Currency', 'int', 4321)");
         },
         Holds::Backup,
         1,
         restoredSays("has a table kv of another shape than the store's"),
         {{"broken", "*"}}},
        {"a check on the values",
         [](const Paths& p, FaultVfs&) {
             // The 999 stored here satisfies the check, so reading would work, but a later write
             // of 1000 or more would be refused. The store must see this from the table's
             // definition.
             removeStore(p.db);
             makeDatabase(p.db,
                          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                          "value CHECK (value < 1000)) WITHOUT ROWID;"
                          "INSERT INTO kv VALUES ('Currency', 'int', 999)");
         },
         Holds::Backup,
         1,
         restoredSays("has a table kv of another shape than the store's"),
         {{"broken", "*"}}},
        {"a trigger that computes for ever",
         [](const Paths& p, FaultVfs&) {
             // Added to the good store, whose values stay intact. The recursion has no end, so the
             // first update of kv would never return; the trigger has to be found in the schema
             // before anything is written.
             makeDatabase(p.db,
                          "CREATE TRIGGER forever AFTER UPDATE ON kv BEGIN WITH RECURSIVE c(x) AS "
                          "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c; END");
         },
         Holds::Backup,
         1,
         restoredSays("holds the trigger \"forever\", which is not the store's"),
         {{"broken", "*"}}},
        {"a trigger that refuses every write",
         [](const Paths& p, FaultVfs&) {
             // Reading would still give 1300, but RAISE(ABORT) makes an update of a row fail, so
             // the file must be turned down although its values are good.
             makeDatabase(p.db,
                          "CREATE TRIGGER refuse BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no'); END");
         },
         Holds::Backup,
         1,
         restoredSays("holds the trigger \"refuse\", which is not the store's"),
         {{"broken", "*"}}},
        {"a view",
         [](const Paths& p, FaultVfs&) { makeDatabase(p.db, "CREATE VIEW everything AS SELECT * FROM kv"); },
         Holds::Backup,
         1,
         restoredSays("holds the view \"everything\", which is not the store's"),
         {{"broken", "*"}}},
        {"another table beside the store's",
         [](const Paths& p, FaultVfs&) { makeDatabase(p.db, "CREATE TABLE extra (x)"); },
         Holds::Backup,
         1,
         restoredSays("holds the table \"extra\", which is not the store's"),
         {{"broken", "*"}}},
        {"an index of its own",
         [](const Paths& p, FaultVfs&) { makeDatabase(p.db, "CREATE INDEX byType ON kv (type)"); },
         Holds::Backup,
         1,
         restoredSays("holds the index \"byType\", which is not the store's"),
         {{"broken", "*"}}},
        {"the table of the first versions, with a rowid",
         [](const Paths& p, FaultVfs&) {
             // Differs from the store's own table only in lacking WITHOUT ROWID. The columns and
             // the key are the same, so it must be accepted in silence, and 1300 kept.
             removeStore(p.db);
             makeDatabase(p.db,
                          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                          "INSERT INTO kv VALUES ('Currency', 'int', 1300)");
         },
         Holds::Latest,
         0,
         {},
         {}},
        {"only keys the game does not keep",
         [](const Paths& p, FaultVfs&) {
             // The table has the right shape, but SomethingElse is not among the names knownKey
             // accepts, so the file counts as holding nothing of the game's.
             removeStore(p.db);
             makeDatabase(p.db,
                          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                          "WITHOUT ROWID; INSERT INTO kv VALUES ('SomethingElse', 'int', 4321)");
         },
         Holds::Backup,
         1,
         restoredSays("holds none of the keys the game keeps"),
         {{"broken", "*"}}},
        {"a file older than its backup",
         [](const Paths& p, FaultVfs&) { makeDatabase(p.db, "PRAGMA user_version = 0"); },
         Holds::Backup,
         1,
         restoredSays("holds an older state (generation 0) than its backup (generation 1)"),
         {{"broken", "*"}}},
        {"a named pipe in place of the log",
         [](const Paths& p, FaultVfs&) { ::mkfifo((p.db + "-wal").c_str(), 0644); },
         Holds::Latest,
         1,
         {"-wal: is not a file; moved it aside to "},
         {{"broken-wal", "*"}}},
        {"a directory in place of the log's index",
         [](const Paths& p, FaultVfs&) { fs::create_directory(p.db + "-shm"); },
         Holds::Latest,
         1,
         {"-shm: is not a file; moved it aside to "},
         {{"broken-shm", "*"}}},
        {"the file and its backup both damaged",
         [](const Paths& p, FaultVfs&) {
             // The two contents differ so that the check afterwards can tell which file ended up
             // under which name.
             TempDirectory::write(p.db, "garbage");
             TempDirectory::write(p.backup, "garbage backup");
         },
         Holds::Nothing,
         1,
         {"moved it aside to ", "is damaged too", "starting empty"},
         {{"broken", "garbage"}, {"brokenBackup", "garbage backup"}}},
        {"a damaged file and no backup",
         [](const Paths& p, FaultVfs&) {
             // With no backup the store starts empty, but the damaged file must still be kept
             // under the broken name, not deleted.
             TempDirectory::write(p.db, "garbage");
             fs::remove(p.backup);
         },
         Holds::Nothing,
         1,
         {"there is no backup, starting empty"},
         {{"broken", "garbage"}}},
        {"an empty file and a backup that holds nothing",
         [](const Paths& p, FaultVfs&) {
             TempDirectory::write(p.db, "");
             // makeDatabase would open the old backup rather than replace it, and its CREATE TABLE
             // would fail on the kv already there.
             fs::remove(p.backup);
             makeDatabase(p.backup,
                          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
         },
         Holds::Nothing,
         0,
         {},
         {}},
        {"a good file and a damaged backup",
         [](const Paths& p, FaultVfs&) { TempDirectory::write(p.backup, "garbage backup"); },
         Holds::Latest,
         0,
         {},
         {}},
        {"a garbage log beside a good file",
         [](const Paths& p, FaultVfs&) { TempDirectory::write(p.db + "-wal", std::string(5000, 'w')); },
         Holds::Latest,
         0,
         {},
         {}},
        {"the broken name taken",
         [](const Paths& p, FaultVfs&) {
             // A file set aside earlier must not be overwritten: it keeps its content and the new
             // one gets the name ending in -2.
             TempDirectory::write(p.db, "garbage one");
             TempDirectory::write(p.broken, "kept from before");
         },
         Holds::Backup,
         1,
         restoredSays("file is not a database"),
         {{"broken", "kept from before"}, {"broken-2", "garbage one"}}},
        {"the broken name and the next one's log taken",
         [](const Paths& p, FaultVfs&) {
             // The name ending in -2 is free, but a log already lies beside it. A database moved
             // there would be read together with that foreign log, so the store must go on to -3.
             TempDirectory::write(p.db, "garbage one");
             TempDirectory::write(p.broken, "kept from before");
             TempDirectory::write(p.broken + "-2-wal", "a log kept from before");
         },
         Holds::Backup,
         1,
         restoredSays("file is not a database"),
         {{"broken", "kept from before"},
          {"broken-2-wal", "a log kept from before"},
          {"broken-3", "garbage one"}}},
        {"a copy cut short left its temporary files",
         [](const Paths& p, FaultVfs&) {
             // The test ends by looking for names with .tmp in them, so the open has to clear away
             // all four, not only the copy itself.
             for (const char* suffix : {".tmp", ".tmp-journal", ".tmp-wal", ".tmp-shm"})
                 TempDirectory::write(p.backup + suffix, "left over");
         },
         Holds::Latest,
         0,
         {},
         {}},
        {"a file that may only be read",
         [](const Paths&, FaultVfs& vfs) {
             // From the first such open on, for as long as it is armed, opening the store file for
             // writing gives a read-only file. Reading works, so the values are there and the last
             // field expects a read-only store.
             vfs.arm({FaultVfs::Op::OpenWritable, EACCES, 1, INT_MAX, kStoreFile});
         },
         Holds::Latest,
         1,
         {"cannot be written", "playing on with the saved values in memory"},
         {},
         true},
        {"a file that may not be opened",
         [](const Paths&, FaultVfs& vfs) {
             // A file that cannot be opened may still be good, so the store must refuse rather
             // than restore the older backup over it. The end of the test finds 1300 again once
             // the fault is gone.
             vfs.arm({FaultVfs::Op::Open, EACCES, 1, INT_MAX, kStoreFile});
         },
         Holds::Refused,
         0,
         {"cannot open the store", "Permission denied"},
         {}},
        {"a disk that fails reading",
         [](const Paths&, FaultVfs& vfs) {
             // A read error says nothing about the content, so it must not be treated as damage:
             // no file is renamed and the open is refused.
             vfs.arm({FaultVfs::Op::Read, EIO, 1, INT_MAX, kStoreFile});
         },
         Holds::Refused,
         0,
         {"cannot open the store", "disk I/O error (Input/output error)"},
         {}},
        {"a full disk",
         [](const Paths&, FaultVfs& vfs) {
             // The values can be read without writing, so the open succeeds; only copying them to
             // the backup fails, and that costs one log line.
             vfs.arm({FaultVfs::Op::Write, ENOSPC, 1, INT_MAX, ""});
         },
         Holds::Latest,
         1,
         {"the backup was not refreshed", "database or disk is full"},
         {}},
        {"an empty file on a full disk",
         [](const Paths& p, FaultVfs& vfs) {
             // The bad file is first moved aside, then the copy of the backup runs into the full
             // disk. The error has to tell both, since the file is no longer under its own name.
             TempDirectory::write(p.db, "");
             vfs.arm({FaultVfs::Op::Write, ENOSPC, 1, INT_MAX, ""});
         },
         Holds::Refused,
         0,
         {"holds no saved values; moved it aside to ", "database or disk is full"},
         {{"broken", ""}}},
    };
}

}  // namespace

// A new fixture is made for each case, so no fault or file carries over. Members are destroyed in
// reverse order: the directory goes before the file system and the clock, and the stores, being
// local to the test, are closed before any of them.
class StoreDamageTest : public ::testing::TestWithParam<Case> {
  protected:
    // The names of files moved aside contain the time, so it has to stand still for the test to
    // know them beforehand.
    StoppedStoreClock stoppedClock;

    FaultVfs vfs;
    TempDirectory dir;
};

// The keys the program keeps, as the game would tell the store.
static bool knownKey(const std::string& key) {
    // Only the open under test gets this filter; the others in the test open without one.
    return key == "Currency" || key == "DognameNow1" || key == "Dogname";
}

// Before each case: a store that held Currency 1200 when its backup was made
// at the last open, and 1300 since.
TEST_P(StoreDamageTest, OpensAsItShould) {
    const Case& c = GetParam();
    {
        const Paths p{dir.path(), dir.file(kStoreFile), dir.file(kStoreBackup),
                      dir.file(kStoreFile + ".broken-20240506-070809"),
                      dir.file(kStoreBackup + ".broken-20240506-070809")};
        std::string error;
        {
            // This store is closed at the end of its block, so that the next open finds 1200 and
            // copies it to the backup.
            auto store = KeyValueStore::open(p.dir, kStoreFile, &error);
            ASSERT_TRUE(store) << error;
            store->setIntegerForKey("Currency", 1200);
            store->setStringForKey("DognameNow1", "dogB6s.png");
        }
        {
            // The backup is made during this open, before 1300 is set. The two amounts therefore
            // tell which file a later value came from.
            auto store = KeyValueStore::open(p.dir, kStoreFile, &error);
            ASSERT_TRUE(store) << error;
            store->setIntegerForKey("Currency", 1300);
        }
        // Both stores are closed by now, so the files are complete and no connection holds them
        // while they are changed.
        c.damage(p, vfs);

        // Starts after the damage, so that only lines of the open under test are counted.
        LogCapture log;
        std::unique_ptr<KeyValueStore> store = KeyValueStore::open(p.dir, kStoreFile, &error, knownKey);
        // Lifted at once, before any check, so that the later write, flush and reopening meet a
        // working disk.
        vfs.disarm();
        EXPECT_EQ(lineCount(log.text()), c.lines) << log.text();
        for (const std::string& text : c.says) {
            // A refused open logs nothing itself; its texts are looked for in the error that the
            // caller would report.
            EXPECT_TRUE((c.holds == Holds::Refused ? error : log.text()).find(text) != std::string::npos)
                << "missing \"" << text << "\" in: " << (c.holds == Holds::Refused ? error : log.text());
        }
        // In the order of Holds. 500 is the default passed to getIntegerForKey below, so it stands
        // for a store without the key.
        const int expected[] = {1300, 1200, 500};
        if (c.holds == Holds::Refused) {
            EXPECT_EQ(store, nullptr);
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_TRUE(error.find(p.db) != std::string::npos) << error;
        } else {
            ASSERT_NE(store, nullptr) << error;
            EXPECT_EQ(store->getIntegerForKey("Currency", 500), expected[static_cast<int>(c.holds)]);
            // A cast to a reference throws if the store is of another type, which fails the test.
            EXPECT_EQ(dynamic_cast<engine::SqliteKeyValueStore&>(*store).readOnly(), c.readOnly);
        }
        for (const auto& [name, content] : c.leaves) {
            // Cuts off the six letters of "broken" and adds the rest to the path: "broken-2"
            // becomes p.broken + "-2". The backup's name is handled first because it begins with
            // the same letters.
            const std::string file = name == "brokenBackup" ? p.brokenBackup : p.broken + name.substr(6);
            // Looks at the entry itself without following a link.
            ASSERT_TRUE(fs::exists(fs::symlink_status(file))) << file;
            // Entries marked * are not opened: one of them is a pipe, where reading could wait for
            // ever, and another is a directory.
            if (content != "*") {
                EXPECT_EQ(TempDirectory::read(file), content) << file;
            }
        }
        // Nothing else is renamed, and no temporary file is left.
        for (const auto& entry : fs::directory_iterator(p.dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            if (name.find(".broken-") == std::string::npos) continue;
            bool listed = false;
            for (const auto& [expectedName, content] : c.leaves) {
                const std::string file =
                    expectedName == "brokenBackup" ? p.brokenBackup : p.broken + expectedName.substr(6);
                // A log that was moved along with a listed file is allowed without a row having to
                // name it.
                listed = listed || fs::path(file).filename() == name ||
                         fs::path(file).filename().string() + "-wal" == name;
            }
            // A directory, pipe or link moved aside is named in the log line alone.
            listed = listed || log.contains(entry.path().string());
            EXPECT_TRUE(listed) << name << " was renamed; log: " << log.text();
        }

        // After the open, and once faults are gone, a later open keeps what this one held.
        if (c.holds != Holds::Refused && !c.readOnly) {
            // Writing another key shows that the store works after a restore, not only that it can
            // be read. It must be flushed and closed before the same file is opened again.
            store->setStringForKey("Dogname", "dogA5s.png");
            EXPECT_TRUE(store->flush());
            store.reset();
            auto again = KeyValueStore::open(p.dir, kStoreFile, &error);
            ASSERT_TRUE(again) << error;
            // The same amount again means that the second open did not find fault with the file
            // and fall back once more.
            EXPECT_EQ(again->getIntegerForKey("Currency", 500), expected[static_cast<int>(c.holds)]);
            EXPECT_EQ(again->getStringForKey("Dogname", ""), "dogA5s.png");
        }
        if (c.holds == Holds::Refused || c.readOnly) {
            // Nothing was lost: with the fault gone the next open finds the last values.
            store.reset();
            auto again = KeyValueStore::open(p.dir, kStoreFile, &error);
            ASSERT_TRUE(again) << error;
            // The empty file was moved aside before the copy failed: the backup is restored now.
            const bool emptyFileMovedAside = !c.leaves.empty();
            EXPECT_EQ(again->getIntegerForKey("Currency", 500), emptyFileMovedAside ? 1200 : 1300);
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// each is made from the description: "an empty file" becomes AnEmptyFile. Two descriptions that
// differ only in punctuation or spacing could clash.
INSTANTIATE_TEST_SUITE_P(FoundStates, StoreDamageTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = param.param.what; *c; ++c) {
                                 // The character functions are defined only for unsigned char
                                 // values and EOF, so a negative char must be converted first.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name +=
                                         upper
                                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c)))
                                             : *c;
                                     upper = false;
                                 } else {
                                     // Blanks and punctuation are dropped and the next letter is
                                     // made a capital, so "the store's" ends up as TheStoreS.
                                     upper = true;
                                 }
                             }
                             return name;
                         });
