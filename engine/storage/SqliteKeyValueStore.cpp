#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/base/Log.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeString = "string";

// Whether a failure at open means the file itself is bad (and is moved aside)
// or something around it is (another process holds it, the disk is full).
bool blamesTheFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

int clampToInt(sqlite3_int64 value) {
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A column's text, embedded NULs included.
std::string columnText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// Steps a statement to its end and resets it; the result of the last step.
int run(sqlite3_stmt* statement) {
    int rc;
    do {
        rc = sqlite3_step(statement);
    } while (rc == SQLITE_ROW);
    sqlite3_reset(statement);
    return rc;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, std::string backupPath)
    : path_(std::move(path)), backupPath_(std::move(backupPath)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // A destructor that throws ends the program: a failing last flush (out of
    // memory building its statements) is logged instead, and the store still closes.
    try {
        if (!dirty_.empty()) flush();
    } catch (const std::exception& e) {
        Log::error("store %s: the last flush failed: %s", path_.c_str(), e.what());
    }
    disconnect();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& directory,
                                                               std::string* error) {
    std::string message;
    const auto fail = [&](const std::string& why) {
        Log::error("%s", why.c_str());
        if (error) *error = why;
        return nullptr;
    };
    if (!StoreFiles::prepareDirectory(directory, &message)) return fail(message);

    const std::filesystem::path dir(directory);
    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore((dir / kFileName).string(), (dir / kBackupName).string()));
    const std::string& path = store->path_;
    const std::string& backup = store->backupPath_;
    std::string recovery;
    std::error_code ec;

    // Round 0 opens the file as found; a damaged one is moved aside and round
    // 1 opens the copy restored from the backup, or a new file; round 2 only
    // follows a restored copy that was damaged too, and opens a new file.
    for (int round = 0;; ++round) {
        std::string cause;
        const Outcome outcome = store->connect(&cause);
        if (outcome == Outcome::Ok) break;
        if (outcome == Outcome::Unusable || round == 2)
            return fail(path + ": cannot open the store: " + cause);

        std::string movedTo;
        if (!StoreFiles::moveAside(path, &movedTo, &message)) return fail(message);
        std::string line = path +
                           (round == 0 ? ": " : ": the copy restored from the backup is damaged too: ") +
                           cause + "; moved it aside to " + movedTo;
        if (round == 0 && std::filesystem::exists(backup, ec)) {
            if (StoreFiles::copyDatabase(backup, path, &message)) {
                line += "; restored the last good state from " + backup;
            } else {
                std::string backupMovedTo;
                line += "; " + message;
                if (StoreFiles::moveAside(backup, &backupMovedTo, &message)) {
                    line += "; moved the backup aside to " + backupMovedTo;
                }
                line += "; starting empty";
            }
        } else {
            line += round == 0 ? "; there is no backup, starting empty" : "; starting empty";
        }
        Log::error("%s", line.c_str());
        recovery += (recovery.empty() ? "" : "\n") + line;
    }

    if (!StoreFiles::copyDatabase(path, backup, &message)) {
        Log::warning("%s: the backup was not refreshed: %s", path.c_str(), message.c_str());
    }
    if (error) *error = recovery;
    return store;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::connect(std::string* cause) {
    entries_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int code, const std::string& what) {
        *cause = what;
        disconnect();
        entries_.clear();
        return blamesTheFile(code) ? Outcome::Damaged : Outcome::Unusable;
    };
    if (rc != SQLITE_OK) return failed(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The first read is where a file that is no database shows itself.
    std::string verdict;
    rc = query("PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = columnText(row, 0);
    });
    if (rc != SQLITE_DONE) return failed(rc, sqlite3_errmsg(db_));
    if (verdict != "ok") return failed(SQLITE_CORRUPT, "failed its integrity check: " + verdict);

    // Nothing is written before the file is known to be ours: a database of
    // another program is moved aside as it was found.
    int ours = 0, others = 0;
    rc = query("SELECT name = 'kv' FROM sqlite_master WHERE type = 'table'",
               [&](sqlite3_stmt* row) { (sqlite3_column_int(row, 0) ? ours : others) += 1; });
    if (rc != SQLITE_DONE) return failed(rc, sqlite3_errmsg(db_));
    if (!ours && others) return failed(SQLITE_CORRUPT, "holds another program's tables, not the store's");

    if (ours) {
        rc = query("SELECT key, type, value FROM kv", [&](sqlite3_stmt* row) { load(row); });
        if (rc != SQLITE_DONE) return failed(rc, sqlite3_errmsg(db_));
    }

    if (!execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=NORMAL") ||
        !execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                 "WITHOUT ROWID")) {
        return failed(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));
    }
    return Outcome::Ok;
}

int SqliteKeyValueStore::query(const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    // Finalizing keeps the error message of the failed step.
    sqlite3_finalize(statement);
    return rc;
}

void SqliteKeyValueStore::load(sqlite3_stmt* row) {
    std::string key = columnText(row, 0);
    const std::string type = columnText(row, 1);
    if (type == kTypeInt) {
        entries_[key] = clampToInt(sqlite3_column_int64(row, 2));
    } else if (type == kTypeBool) {
        entries_[key] = sqlite3_column_int64(row, 2) != 0;
    } else if (type == kTypeString) {
        entries_[key] = columnText(row, 2);
    } else {
        Log::warning("%s: key \"%s\" has the unknown type \"%s\"; it reads as its default", path_.c_str(),
                     key.c_str(), type.c_str());
    }
}

void SqliteKeyValueStore::disconnect() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteKeyValueStore::execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto it = entries_.find(key);
    const int* value = it == entries_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

bool SqliteKeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto it = entries_.find(key);
    const bool* value = it == entries_.end() ? nullptr : std::get_if<bool>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteKeyValueStore::getStringForKey(const std::string& key,
                                                 const std::string& defaultValue) const {
    const auto it = entries_.find(key);
    const std::string* value = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool SqliteKeyValueStore::hasKey(const std::string& key) const {
    return entries_.count(key) != 0;
}

void SqliteKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}
void SqliteKeyValueStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void SqliteKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void SqliteKeyValueStore::set(const std::string& key, Entry value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_.insert(key);
}

bool SqliteKeyValueStore::writePending(std::string* cause) {
    if (run(begin_) != SQLITE_DONE) {
        *cause = sqlite3_errmsg(db_);
        return false;
    }
    for (const std::string& key : dirty_) {
        const Entry& entry = entries_.at(key);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&entry)) {
            sqlite3_bind_text(upsert_, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int64(upsert_, 3, *number);
        } else if (const bool* flag = std::get_if<bool>(&entry)) {
            sqlite3_bind_text(upsert_, 2, kTypeBool, -1, SQLITE_STATIC);
            sqlite3_bind_int64(upsert_, 3, *flag ? 1 : 0);
        } else {
            const std::string& text = std::get<std::string>(entry);
            sqlite3_bind_text(upsert_, 2, kTypeString, -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        const int rc = run(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) {
            *cause = sqlite3_errmsg(db_);
            run(rollback_);
            return false;
        }
    }
    if (run(commit_) != SQLITE_DONE) {
        *cause = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        return false;
    }
    return true;
}

void SqliteKeyValueStore::reportWriteFailure(const std::string& cause) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Log::error("%s: cannot save %zu changed value(s): %s; they stay in memory and the next flush tries again",
               path_.c_str(), dirty_.size(), cause.c_str());
}

bool SqliteKeyValueStore::flush() {
    if (dirty_.empty()) return true;
    std::string cause;
    if (!writePending(&cause)) {
        reportWriteFailure(cause);
        return false;
    }
    dirty_.clear();
    if (writeFailing_) {
        writeFailing_ = false;
        Log::info("%s: saving works again; every change is on disk", path_.c_str());
    }
    return true;
}

bool SqliteKeyValueStore::sync() {
    if (!flush()) return false;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("%s: the log was not checkpointed: %s", path_.c_str(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::vector<std::string> SqliteKeyValueStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [key, value] : entries_) names.push_back(key);
    return names;
}

}  // namespace engine
