#pragma once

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

// The key-value store on one SQLite database, "wanko.sqlite" in the store's
// directory: a table of (key TEXT PRIMARY KEY, type, value) with type "int",
// "bool" or "string". Every row is read into memory at open; reads never
// touch the file. The database runs in WAL mode with synchronous=NORMAL, so a
// flush is one small append to the log with no fsync: it survives the
// process being killed at any moment, and power loss can only take the most
// recent flushes since the last checkpoint or `sync`, never the file's
// consistency. Only bound parameters reach SQL. Main thread only.
class SqliteKeyValueStore final : public KeyValueStore {
  public:
    // How long a write waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 200;

    // See KeyValueStore::open.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& directory, std::string* error);

    // Flushes what is pending, then closes the database.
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
    // Flushes, then checkpoints the log into the database file with fsync.
    bool sync() override;

    std::vector<std::string> keys() const override;
    const std::string& path() const override { return path_; }
    // The copy of the last good state, refreshed at each open.
    const std::string& backupPath() const { return backupPath_; }
    // Keys changed since the last successful flush.
    std::size_t pendingCount() const { return dirty_.size(); }

  private:
    using Entry = std::variant<int, bool, std::string>;
    enum class Outcome { Ok, Damaged, Unusable };

    SqliteKeyValueStore(std::string path, std::string backupPath);

    // Opens the file, checks it and loads it; on failure `cause` says why and
    // the connection is closed again.
    Outcome connect(std::string* cause);
    void disconnect();
    // Runs `sql`, handing each row to `onRow`; SQLITE_DONE when all went well.
    int query(const char* sql, const std::function<void(sqlite3_stmt*)>& onRow);
    void load(sqlite3_stmt* row);
    bool execute(const char* sql);
    void set(const std::string& key, Entry value);
    bool writePending(std::string* cause);
    void reportWriteFailure(const std::string& cause);

    std::string path_;
    std::string backupPath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Entry> entries_;
    std::set<std::string> dirty_;
    // A failed write is logged once; the next message is the recovery.
    bool writeFailing_ = false;
};

}  // namespace engine
