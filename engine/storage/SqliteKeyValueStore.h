#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveFolderLock;

// The key-value store on one SQLite database file in the store's directory: a table of (key TEXT PRIMARY KEY,
// type, value) with type "int", "bool" or "string", and nothing else. Every row is read into memory at open;
// reads never touch the file. The database runs in WAL mode with synchronous=NORMAL, so a flush is one small
// append to the log with no fsync: it survives the process being killed at any moment. A checkpoint with
// fsync follows the first flush that comes kLongestUnsynced after the last one, and `syncIfDue` makes one
// for a flush left unsynced that long, so power loss takes at most the flushes of the last kLongestUnsynced
// (and a frame), never the file's consistency.
//
// The database header carries the store's identity (the application id, random, set at the first open) and
// its generation (the user version, bumped by every flush); the backup copy carries both. They tell a log
// that belongs to another save or to an older state of this one (set aside, never replayed), and a file
// older than its backup (a power cut lost its tail: the backup is restored). Only bound parameters and the
// store's own numbers reach SQL. Main thread only.
class SqliteKeyValueStore final : public KeyValueStore {
  public:
    // How long a write waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 200;
    // The longest a flush stays without fsync.
    static constexpr std::chrono::milliseconds kLongestUnsynced{2000};

    // See KeyValueStore::open.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& directory,
                                                     const std::string& fileName, std::string* error,
                                                     const KeyFilter& known = {});

    // Syncs what is pending, then closes the database.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const override;
    bool hasKey(const std::string& key) const override;

    void setIntegerForKey(const std::string& key, int value) override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;

    bool flush() override;
    // Flushes, then checkpoints the log into the database file with fsync and
    // empties the log.
    bool sync() override;
    void syncIfDue() override;

    std::vector<std::string> keys() const override;
    const std::string& path() const override { return path_; }
    // The copy of the last good state, refreshed at each open of a store
    // that holds values.
    const std::string& backupPath() const { return backupPath_; }
    // The file could be opened for reading only: values change in memory
    // and nothing is written.
    bool readOnly() const { return readOnly_; }
    // Keys changed since the last successful flush.
    std::size_t pendingCount() const { return dirty_.size(); }
    // The number of flushes the file has seen, and its identity (0 before the first open that may write).
    std::int32_t generation() const { return generation_; }
    std::uint32_t identity() const { return identity_; }

  private:
    using Entry = std::variant<int, bool, std::string>;
    // Damaged: the file itself is bad and is moved aside. Unusable: something
    // around it is (the disk, another process's lock), so it is left as it
    // is. ReadOnly: it may be read but not written.
    enum class Outcome { Ok, Damaged, Unusable, ReadOnly };
    // What the backup offers when the store's file is lost.
    enum class Backup { Holds, Empty, Missing, Damaged, Unusable };
    struct BackupState {
        Backup state = Backup::Missing;
        std::uint32_t identity = 0;
        std::int32_t generation = 0;
    };
    // Which write of the file is failing: flushes, or the checkpoint of a sync.
    enum class Outage { None, Flush, Checkpoint };

    SqliteKeyValueStore(std::string path, std::string backupPath, KeyFilter known);

    // Opens the file, checks it and loads it, writing nothing; on failure
    // `cause` says why and the connection is closed again. `unchanging`: for
    // a file in a folder that may only be read and has no log, where SQLite
    // cannot make the index a log-mode database is read through.
    Outcome connect(bool readOnly, std::string* cause, bool unchanging = false);
    // Makes an opened file ready for flushes: the log mode, the table and
    // the statements.
    Outcome prepareWriting(std::string* cause);
    void disconnect();
    // Opens the backup on a connection of its own to see what it holds.
    BackupState inspectBackup(std::string* cause) const;
    // Sets aside a "-wal" or "-shm" beside the file that is not a file, and a
    // log that is not this file's, before SQLite opens them. False when one
    // cannot be moved (`error` set); `lines` receives what was done.
    bool setAsideStrangers(const struct tm& now, std::vector<std::string>* lines, std::string* error);
    bool holdsKnownKeys() const;
    // A checkpoint with fsync; the failure is reported once.
    bool checkpoint(int mode);
    // Runs `sql`, handing each row to `onRow`; SQLITE_DONE when all went well.
    int query(const char* sql, const std::function<void(sqlite3_stmt*)>& onRow);
    Outcome failure(int rc, const std::string& what, std::string* cause);
    void load(sqlite3_stmt* row);
    bool execute(const char* sql);
    void set(const std::string& key, Entry value);
    bool writePending(std::string* cause);
    void reportWriteFailure(Outage outage, const std::string& what, const std::string& cause);
    void reportWritesWork(Outage ended);

    std::string path_;
    std::string backupPath_;
    KeyFilter known_;
    std::shared_ptr<SaveFolderLock> lock_;
    std::int32_t generation_ = 0;
    std::uint32_t identity_ = 0;
    // Flushes since the last checkpoint with fsync, and its moment.
    bool unsynced_ = false;
    std::chrono::steady_clock::time_point lastSynced_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Entry> entries_;
    std::set<std::string> dirty_;
    bool readOnly_ = false;
    // A failing write is logged once; the next message is the recovery.
    Outage outage_ = Outage::None;
};

}  // namespace engine
