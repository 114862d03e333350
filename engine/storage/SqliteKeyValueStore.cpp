#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeString = "string";

// Whether a failure means the file itself is bad (and is moved aside), rather
// than something around it (a full or failing disk, a permission, another
// process's lock), which leaves the file alone.
bool blamesTheFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        // A table of the store's name with other columns, or SQL that a
        // database of another program's rejects.
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// Whether a failure says the file may be read but not written.
bool onlyForbidsWriting(int rc, int systemErrno) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
        default:
            return false;
    }
}

// SQLite's message, with the system's cause where the failure came from the
// file system ("disk I/O error (No space left on device)").
std::string errorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int systemErrno = db ? sqlite3_system_errno(db) : 0;
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            if (systemErrno != 0) text += std::string(" (") + std::strerror(systemErrno) + ")";
            break;
        default:
            break;
    }
    return text;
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

// Runs `sql` on `db`, handing each row to `onRow`; SQLITE_DONE when all went well.
int queryOn(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    // Finalizing keeps the error message of the failed step.
    sqlite3_finalize(statement);
    return rc;
}

// The first read is where a file that is no database shows itself; then
// SQLite's own check, then whether the tables are the store's. Nothing is
// written. SQLITE_OK, or the failing code with `cause` set.
int checkStore(sqlite3* db, bool* hasTable, std::string* cause) {
    std::string verdict;
    int rc = queryOn(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = columnText(row, 0);
    });
    if (rc != SQLITE_DONE) {
        *cause = errorText(db, rc);
        return rc;
    }
    if (verdict != "ok") {
        // The check's report may run over several lines; the log keeps one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        *cause = "failed its integrity check: " + verdict;
        return SQLITE_CORRUPT;
    }
    int ours = 0, others = 0;
    rc = queryOn(db, "SELECT name = 'kv' FROM sqlite_master WHERE type = 'table'",
                 [&](sqlite3_stmt* row) { (sqlite3_column_int(row, 0) ? ours : others) += 1; });
    if (rc != SQLITE_DONE) {
        *cause = errorText(db, rc);
        return rc;
    }
    if (!ours && others) {
        *cause = "holds another program's tables, not the store's";
        return SQLITE_CORRUPT;
    }
    *hasTable = ours != 0;
    return SQLITE_OK;
}

std::string describe(StoreFiles::Entry entry) {
    switch (entry) {
        case StoreFiles::Entry::NotAFile:
            return "is not a file";
        case StoreFiles::Entry::BrokenLink:
            return "is a symbolic link that leads to no file";
        case StoreFiles::Entry::Missing:
            return "is missing";
        case StoreFiles::Entry::File:
            break;
    }
    return "holds no saved values";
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
                                                               const std::string& fileName,
                                                               std::string* error) {
    // Moved-aside files are named after this moment.
    const WallClock& clock = WallClock::getInstance();
    const struct tm now = clock.localTime(clock.now());

    std::string message;
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!StoreFiles::prepareDirectory(directory, &message)) return fail(message);

    const std::filesystem::path dir(directory);
    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore((dir / fileName).string(), (dir / backupName(fileName)).string()));
    SqliteKeyValueStore& s = *store;
    const std::string& path = s.path_;
    const std::string& backup = s.backupPath_;
    StoreFiles::removeTemporaries(path);
    StoreFiles::removeTemporaries(backup);

    // A file that may be read but not written is played from memory.
    const auto playFromMemory =
        [&](const std::string& whyNotWritable) -> std::unique_ptr<SqliteKeyValueStore> {
        std::string cause;
        if (s.connect(true, &cause) != Outcome::Ok)
            return fail(path + ": cannot open the store: " + whyNotWritable);
        s.readOnly_ = true;
        const std::string line = path + ": cannot be written: " + whyNotWritable +
                                 "; playing on with the saved values in memory, and nothing is saved";
        Log::error("%s", line.c_str());
        if (error) *error = line;
        return std::move(store);
    };

    std::string cause;
    const StoreFiles::Entry entry = StoreFiles::inspect(path);
    Outcome outcome = Outcome::Ok;
    if (entry == StoreFiles::Entry::NotAFile || entry == StoreFiles::Entry::BrokenLink) {
        outcome = Outcome::Damaged;
        cause = describe(entry);
    } else if (entry == StoreFiles::Entry::File) {
        outcome = s.connect(false, &cause);
    }
    if (outcome == Outcome::Unusable) return fail(path + ": cannot open the store: " + cause);
    if (outcome == Outcome::ReadOnly) return playFromMemory(cause);

    // A file that is damaged, missing or holds nothing gives way to the
    // backup when the backup holds values.
    std::string recovery;
    bool restored = false;
    if (outcome == Outcome::Damaged || s.entries_.empty()) {
        std::string backupCause;
        const Backup state = s.inspectBackup(&backupCause);
        if (state == Backup::Unusable) {
            s.disconnect();
            return fail(path + ": cannot open the store: " +
                        (outcome == Outcome::Damaged ? cause + ", and the backup " : "the backup ") + backup +
                        " cannot be read: " + backupCause);
        }
        if (outcome == Outcome::Damaged || state == Backup::Holds || state == Backup::Damaged) {
            s.disconnect();
            std::string line = path + ": " + (outcome == Outcome::Damaged ? cause : describe(entry));
            std::string movedTo;
            if (!StoreFiles::moveAside(path, now, &movedTo, &message)) return fail(line + "; " + message);
            if (!movedTo.empty()) line += "; moved it aside to " + movedTo;
            if (state == Backup::Holds) {
                if (!StoreFiles::copyDatabase(backup, path, &message)) return fail(line + "; " + message);
                line += "; restored the last good state from " + backup;
                restored = true;
            } else if (state == Backup::Damaged) {
                line += "; the backup " + backup + " " + backupCause;
                std::string backupMovedTo;
                if (!StoreFiles::moveAside(backup, now, &backupMovedTo, &message))
                    return fail(line + "; " + message);
                line += " and was moved aside to " + backupMovedTo + "; starting empty";
            } else {
                line += "; there is no backup, starting empty";
            }
            Log::error("%s", line.c_str());
            recovery = line;
        }
    }
    if (!s.db_) {
        // The restored copy, or a new file.
        outcome = s.connect(false, &cause);
        if (outcome == Outcome::Damaged) return fail(path + ": the copy restored from the backup " + cause);
        if (outcome == Outcome::Unusable) return fail(path + ": cannot open the store: " + cause);
        if (outcome == Outcome::ReadOnly) return playFromMemory(cause);
    }

    outcome = s.prepareWriting(&cause);
    if (outcome == Outcome::ReadOnly) return playFromMemory(cause);
    if (outcome != Outcome::Ok) return fail(path + ": cannot open the store: " + cause);

    // The backup only ever holds a state that opened and passed its check
    // with values in it, never a new empty store.
    if (!restored && !s.entries_.empty() && !StoreFiles::copyDatabase(path, backup, &message)) {
        Log::warning("%s: the backup was not refreshed: %s", path.c_str(), message.c_str());
    }
    if (error) *error = recovery;
    return store;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::failure(int rc, const std::string& what,
                                                          std::string* cause) {
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    *cause = what;
    disconnect();
    entries_.clear();
    if (blamesTheFile(rc)) return Outcome::Damaged;
    return onlyForbidsWriting(rc, systemErrno) ? Outcome::ReadOnly : Outcome::Unusable;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::connect(bool readOnly, std::string* cause) {
    disconnect();
    entries_.clear();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failure(rc, errorText(db_, rc), cause);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    bool hasTable = false;
    std::string why;
    rc = checkStore(db_, &hasTable, &why);
    if (rc != SQLITE_OK) return failure(rc, why, cause);
    if (hasTable) {
        rc = query("SELECT key, type, value FROM kv", [&](sqlite3_stmt* row) { load(row); });
        if (rc != SQLITE_DONE) return failure(rc, errorText(db_, rc), cause);
    }
    return Outcome::Ok;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::prepareWriting(std::string* cause) {
    // Opened read and write, SQLite falls back to reading alone when the file
    // forbids writing.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return failure(SQLITE_READONLY, "the file may only be read", cause);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                            "NULL, value) WITHOUT ROWID"}) {
        if (!execute(sql)) {
            const int rc = sqlite3_extended_errcode(db_);
            return failure(rc, errorText(db_, rc), cause);
        }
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
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) return failure(rc, errorText(db_, rc), cause);
    }
    return Outcome::Ok;
}

SqliteKeyValueStore::Backup SqliteKeyValueStore::inspectBackup(std::string* cause) const {
    switch (StoreFiles::inspect(backupPath_)) {
        case StoreFiles::Entry::Missing:
            return Backup::Missing;
        case StoreFiles::Entry::NotAFile:
        case StoreFiles::Entry::BrokenLink:
            *cause = "is not a file";
            return Backup::Damaged;
        case StoreFiles::Entry::File:
            break;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(backupPath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool hasTable = false;
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = checkStore(db, &hasTable, &why);
    } else {
        why = errorText(db, rc);
    }
    int rows = 0;
    if (rc == SQLITE_OK && hasTable) {
        rc = queryOn(db, "SELECT count(*) FROM kv",
                     [&](sqlite3_stmt* row) { rows = sqlite3_column_int(row, 0); });
        if (rc != SQLITE_DONE)
            why = errorText(db, rc);
        else
            rc = SQLITE_OK;
    }
    sqlite3_close(db);
    if (rc == SQLITE_OK) return rows > 0 ? Backup::Holds : Backup::Empty;
    *cause = blamesTheFile(rc) ? "is damaged too: " + why : why;
    return blamesTheFile(rc) ? Backup::Damaged : Backup::Unusable;
}

int SqliteKeyValueStore::query(const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    return queryOn(db_, sql, onRow);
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
    const auto failed = [&](int rc) {
        *cause = errorText(db_, rc);
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        return false;
    };
    int rc = run(begin_);
    if (rc != SQLITE_DONE) return failed(rc);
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
        rc = run(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) return failed(rc);
    }
    rc = run(commit_);
    if (rc != SQLITE_DONE) return failed(rc);
    return true;
}

void SqliteKeyValueStore::reportWriteFailure(Outage outage, const std::string& what,
                                             const std::string& cause) {
    if (outage_ != Outage::None) return;
    outage_ = outage;
    Log::error("%s: %s: %s", path_.c_str(), what.c_str(), cause.c_str());
}

void SqliteKeyValueStore::reportWritesWork(Outage ended) {
    if (outage_ == Outage::None || outage_ != ended) return;
    outage_ = Outage::None;
    Log::info("%s: saving works again; every change is on disk", path_.c_str());
}

bool SqliteKeyValueStore::flush() {
    if (dirty_.empty()) return true;
    // A file opened for reading only was reported at the open.
    if (readOnly_) return false;
    std::string cause;
    if (!writePending(&cause)) {
        reportWriteFailure(Outage::Flush,
                           "cannot save " + std::to_string(dirty_.size()) + " changed value(s)",
                           cause + "; they stay in memory and the next flush tries again");
        return false;
    }
    dirty_.clear();
    reportWritesWork(Outage::Flush);
    return true;
}

bool SqliteKeyValueStore::sync() {
    if (!flush()) return false;
    if (readOnly_) return true;
    // The log is emptied too: the database file alone is the whole store, and
    // a copy of the folder taken now (the browser's journal) stays small.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportWriteFailure(
            Outage::Checkpoint, "cannot copy the log into the database file",
            errorText(db_, rc) + "; the values are safe in the log and the next sync tries again");
        return false;
    }
    reportWritesWork(Outage::Checkpoint);
    return true;
}

std::vector<std::string> SqliteKeyValueStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [key, value] : entries_) names.push_back(key);
    return names;
}

}  // namespace engine
