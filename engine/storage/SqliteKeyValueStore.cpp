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
#include "engine/storage/SaveFolderLock.h"
#include "engine/storage/SqliteHeaders.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

// These tags are stored in each row's type column. A changed tag would make rows already on disk
// load as an unknown type.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeString = "string";

// Whether a failure means the file itself is bad (and is moved aside), rather
// than something around it (a full or failing disk, a permission, another
// process's lock), which leaves the file alone.
bool blamesTheFile(int rc) {
    // The low byte of an extended result code is its primary code: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR.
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
            // These two codes cover many causes, so the system's error decides. A missing
            // permission or a read-only file system counts as forbidden writing; a full disk or a
            // failing device does not.
            return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
        default:
            return false;
    }
}

// SQLite's message, with the system's cause where the failure came from the
// file system ("disk I/O error (No space left on device)").
std::string errorText(sqlite3* db, int rc) {
    // Without a handle there is no stored message, so the general text for the code is used.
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

// Brings a stored 64-bit number into int's range instead of letting the cast wrap: 3000000000
// becomes 2147483647.
int clampToInt(sqlite3_int64 value) {
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A column's text, embedded NULs included.
std::string columnText(sqlite3_stmt* row, int column) {
    // The text is fetched before its size, because fetching may convert the column and the byte
    // count has to describe the converted form. SQL NULL reads as an empty string.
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
    // The reset makes the statement ready for new bindings and its next run, also after a failure.
    // The step's own code is what the caller gets.
    sqlite3_reset(statement);
    return rc;
}

// Runs `sql` on `db`, handing each row to `onRow`; SQLITE_DONE when all went well.
int queryOn(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    // When preparing fails the statement stays null, so the early return leaves nothing to
    // finalize.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    // Finalizing keeps the error message of the failed step.
    sqlite3_finalize(statement);
    return rc;
}

// The store's table as this version makes it, and as the first versions made it.
constexpr const char* kTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kFirstTableSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
// The index SQLite keeps for the first versions' primary key.
constexpr const char* kFirstTableIndex = "sqlite_autoindex_kv_1";

// The first read is where a file that is no database shows itself; then
// SQLite's own check, then whether the schema is the store's and nothing
// else: another table's columns, a missing key, a check, a trigger, a view
// or a table of its own would change what a flush does. Nothing is written.
// SQLITE_OK, or the failing code with `cause` set.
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
    bool ours = false, otherTable = false, onlyTables = true;
    std::string stranger;
    rc = queryOn(db, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        const std::string type = columnText(row, 0);
        const std::string name = columnText(row, 1);
        const bool noSql = sqlite3_column_type(row, 2) == SQLITE_NULL;
        const std::string sql = columnText(row, 2);
        if (type == "table" && name == "kv" && (sql == kTableSql || sql == kFirstTableSql)) {
            ours = true;
            return;
        }
        if (type == "index" && name == kFirstTableIndex && noSql) return;
        if (type == "table" && name == "kv") otherTable = true;
        if (type != "table") onlyTables = false;
        if (stranger.empty()) stranger = "the " + type + " \"" + name + "\"";
    });
    if (rc != SQLITE_DONE) {
        *cause = errorText(db, rc);
        return rc;
    }
    if (otherTable) {
        *cause = "has a table kv of another shape than the store's";
        return SQLITE_CORRUPT;
    }
    if (!stranger.empty()) {
        *cause = !ours && onlyTables ? "holds another program's tables, not the store's"
                                     : "holds " + stranger + ", which is not the store's";
        return SQLITE_CORRUPT;
    }
    *hasTable = ours;
    return SQLITE_OK;
}

// One number of the database header through its pragma.
std::int64_t headerNumber(sqlite3* db, const char* pragma) {
    std::int64_t number = 0;
    queryOn(db, pragma, [&](sqlite3_stmt* row) { number = sqlite3_column_int64(row, 0); });
    return number;
}

// Worded to follow a path in a log line. An ordinary file reaches this only when it opened soundly
// but was empty, hence the last text.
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

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, std::string backupPath, KeyFilter known)
    : path_(std::move(path)),
      backupPath_(std::move(backupPath)),
      known_(std::move(known)),
      lastSynced_(std::chrono::steady_clock::now()) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // A destructor that throws ends the program: a failing last flush (out of
    // memory building its statements) is logged instead, and the store still closes.
    try {
        // The last flush of a session, at quit, survives power loss too.
        if (db_ && !readOnly_ && (!dirty_.empty() || unsynced_)) sync();
    } catch (const std::exception& e) {
        Log::error("store %s: the last flush failed: %s", path_.c_str(), e.what());
    }
    disconnect();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& directory,
                                                               const std::string& fileName,
                                                               std::string* error, const KeyFilter& known) {
    // Moved-aside files are named after this moment.
    const WallClock& clock = WallClock::getInstance();
    const struct tm now = clock.localTime(clock.now());

    std::string message;
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    bool writable = true;
    std::string unwritable;
    if (!StoreFiles::prepareDirectory(directory, &writable, &unwritable)) return fail(unwritable);
    // One process at a time from here on: nothing is read or repaired before.
    std::shared_ptr<SaveFolderLock> lock;
    if (writable) {
        SaveFolderLock::Result locked = SaveFolderLock::Result::Failed;
        lock = SaveFolderLock::acquire(directory, lockName(fileName), &locked, &message);
        if (locked == SaveFolderLock::Result::ReadOnly) {
            writable = false;
            unwritable = message;
        } else if (!lock) {
            return fail(message);
        }
    }

    const std::filesystem::path dir(directory);
    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore((dir / fileName).string(), (dir / backupName(fileName)).string(), known));
    SqliteKeyValueStore& s = *store;
    s.lock_ = lock;
    const std::string& path = s.path_;
    const std::string& backup = s.backupPath_;

    // A file that may be read but not written is played from memory.
    const auto playFromMemory = [&](const std::string& what, const std::string& whyNotWritable,
                                    bool needsFile) -> std::unique_ptr<SqliteKeyValueStore> {
        std::string cause;
        // In a folder that may only be read, a file without a log is read as it stands.
        const bool withoutLog = StoreFiles::inspect(path + "-wal") == StoreFiles::Entry::Missing;
        if (s.connect(true, &cause) != Outcome::Ok &&
            (needsFile || !withoutLog || s.connect(true, &cause, true) != Outcome::Ok)) {
            if (needsFile) return fail(path + ": cannot open the store: " + whyNotWritable);
            s.entries_.clear();
        }
        s.readOnly_ = true;
        const std::string line = what + ": cannot be written: " + whyNotWritable +
                                 "; playing on with the saved values in memory, and nothing is saved";
        Log::error("%s", line.c_str());
        if (error) *error = line;
        return std::move(store);
    };
    // A folder that may only be read: the file as it is, or nothing when it cannot be read.
    if (!writable) {
        return playFromMemory(directory, "the save folder: " + unwritable, false);
    }

    StoreFiles::removeTemporaries(path);
    StoreFiles::removeTemporaries(backup);
    std::vector<std::string> recoveries;
    if (!s.setAsideStrangers(now, &recoveries, &message)) return fail(message);
    for (const std::string& line : recoveries) Log::error("%s", line.c_str());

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
    if (outcome == Outcome::ReadOnly) return playFromMemory(path, cause, true);

    // A file that is damaged, missing, holds nothing the program knows or an
    // older state than the backup gives way to the backup when the backup
    // holds known keys.
    bool restored = false;
    const bool usable = outcome == Outcome::Ok && s.holdsKnownKeys();
    std::string backupCause;
    const BackupState offered = s.inspectBackup(&backupCause);
    const bool backupIsNewer = usable && offered.state == Backup::Holds && offered.identity != 0 &&
                               offered.identity == s.identity_ && offered.generation > s.generation_;
    if (!usable || backupIsNewer) {
        const Backup state = offered.state;
        if (state == Backup::Unusable && !usable) {
            s.disconnect();
            return fail(path + ": cannot open the store: " +
                        (outcome == Outcome::Damaged ? cause + ", and the backup " : "the backup ") + backup +
                        " cannot be read: " + backupCause);
        }
        if (outcome == Outcome::Damaged || state == Backup::Holds || state == Backup::Damaged) {
            std::string what;
            if (backupIsNewer) {
                what = "holds an older state (generation " + std::to_string(s.generation_) +
                       ") than its backup (generation " + std::to_string(offered.generation) +
                       "): its last changes were lost, as in a power cut";
            } else if (outcome == Outcome::Damaged) {
                what = cause;
            } else if (entry == StoreFiles::Entry::File && !s.entries_.empty()) {
                what = "holds none of the keys the game keeps";
            } else {
                what = describe(entry);
            }
            s.disconnect();
            std::string line = path + ": " + what;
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
            recoveries.push_back(line);
        }
    }
    if (!s.db_) {
        // The restored copy, or a new file.
        outcome = s.connect(false, &cause);
        if (outcome == Outcome::Damaged) return fail(path + ": the copy restored from the backup " + cause);
        if (outcome == Outcome::Unusable) return fail(path + ": cannot open the store: " + cause);
        if (outcome == Outcome::ReadOnly) return playFromMemory(path, cause, true);
    }

    outcome = s.prepareWriting(&cause);
    if (outcome == Outcome::ReadOnly) return playFromMemory(path, cause, true);
    if (outcome != Outcome::Ok) return fail(path + ": cannot open the store: " + cause);
    // What a killed session left in the log goes to the database file with
    // fsync before the backup is made from it. A failure is reported and
    // changes nothing else: the backup carries the generation either way.
    s.checkpoint(SQLITE_CHECKPOINT_FULL);

    // The backup only ever holds a state that opened and passed its check
    // with known keys in it, never a new empty store, never one older than it.
    if (!restored && s.holdsKnownKeys() && !StoreFiles::copyDatabase(path, backup, &message)) {
        Log::warning("%s: the backup was not refreshed: %s", path.c_str(), message.c_str());
    }
    if (error) {
        error->clear();
        for (const std::string& line : recoveries) *error += (error->empty() ? "" : "; ") + line;
    }
    return store;
}

bool SqliteKeyValueStore::setAsideStrangers(const struct tm& now, std::vector<std::string>* lines,
                                            std::string* error) {
    std::string movedTo;
    for (const char* suffix : {"-wal", "-shm"}) {
        const StoreFiles::Entry entry = StoreFiles::inspect(path_ + suffix);
        if (entry != StoreFiles::Entry::NotAFile && entry != StoreFiles::Entry::BrokenLink) continue;
        if (!StoreFiles::moveCompanionAside(path_, suffix, now, &movedTo, error)) return false;
        lines->push_back(path_ + suffix + ": " + describe(entry) + "; moved it aside to " + movedTo);
    }
    // A log is replayed onto whatever database it lies beside: it must be
    // this file's, of its page size, its identity and no older than the file.
    const std::string wal = path_ + "-wal";
    if (StoreFiles::inspect(path_) != StoreFiles::Entry::File ||
        StoreFiles::inspect(wal) != StoreFiles::Entry::File)
        return true;
    const SqliteHeaders::Database database = SqliteHeaders::readDatabase(path_);
    const SqliteHeaders::Log log = SqliteHeaders::readLog(wal);
    if (!database.valid || !log.valid || log.commits == 0) return true;
    std::string why;
    if (log.pageSize != database.pageSize) {
        why = "was written for a database of another page size";
    } else if (database.identity != 0 && !log.hasHeader) {
        why = "was not written by this store";
    } else if (log.hasHeader && database.identity != 0 && log.identity != database.identity) {
        why = "belongs to another save";
    } else if (log.hasHeader && log.generation < database.generation) {
        why = "holds an older state (generation " + std::to_string(log.generation) + ") than the file (" +
              std::to_string(database.generation) + ")";
    }
    if (why.empty()) return true;
    if (!StoreFiles::moveCompanionAside(path_, "-wal", now, &movedTo, error)) return false;
    // The index of the log that went.
    std::error_code ignored;
    std::filesystem::remove(path_ + "-shm", ignored);
    lines->push_back(wal + ": " + why + "; moved it aside to " + movedTo + " without replaying it");
    return true;
}

bool SqliteKeyValueStore::holdsKnownKeys() const {
    if (!known_) return !entries_.empty();
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return known_(entry.first); });
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::failure(int rc, const std::string& what,
                                                          std::string* cause) {
    // Read before disconnect, which closes the handle that holds it. For the same reason callers
    // build `what` before the call. Clearing entries_ afterwards keeps a partly loaded table from
    // passing for the store's contents.
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    *cause = what;
    disconnect();
    entries_.clear();
    if (blamesTheFile(rc)) return Outcome::Damaged;
    return onlyForbidsWriting(rc, systemErrno) ? Outcome::ReadOnly : Outcome::Unusable;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::connect(bool readOnly, std::string* cause,
                                                          bool unchanging) {
    disconnect();
    entries_.clear();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path_;
    if (unchanging) {
        // SQLite's URI form: "immutable" reads the file without locks or an index.
        name = "file:";
        for (const char c : path_) {
            if (c == '%' || c == '?' || c == '#') {
                static const char kHex[] = "0123456789ABCDEF";
                name += '%';
                name += kHex[static_cast<unsigned char>(c) >> 4];
                name += kHex[static_cast<unsigned char>(c) & 15];
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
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
    generation_ = static_cast<std::int32_t>(headerNumber(db_, "PRAGMA user_version"));
    identity_ = static_cast<std::uint32_t>(headerNumber(db_, "PRAGMA application_id"));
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
    if (identity_ == 0) {
        // A new store, or one written before stores had an identity: one of its own, never 0.
        std::uint32_t identity = 0;
        while (identity == 0) sqlite3_randomness(sizeof identity, &identity);
        const std::string sql =
            "PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(identity));
        if (!execute(sql.c_str())) {
            const int rc = sqlite3_extended_errcode(db_);
            return failure(rc, errorText(db_, rc), cause);
        }
        identity_ = identity;
    }
    return Outcome::Ok;
}

SqliteKeyValueStore::BackupState SqliteKeyValueStore::inspectBackup(std::string* cause) const {
    BackupState found;
    switch (StoreFiles::inspect(backupPath_)) {
        case StoreFiles::Entry::Missing:
            return found;
        case StoreFiles::Entry::NotAFile:
        case StoreFiles::Entry::BrokenLink:
            *cause = "is not a file";
            found.state = Backup::Damaged;
            return found;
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
        rc = queryOn(db, "SELECT key FROM kv", [&](sqlite3_stmt* row) {
            if (!known_ || known_(columnText(row, 0))) ++rows;
        });
        if (rc != SQLITE_DONE)
            why = errorText(db, rc);
        else
            rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) {
        found.generation = static_cast<std::int32_t>(headerNumber(db, "PRAGMA user_version"));
        found.identity = static_cast<std::uint32_t>(headerNumber(db, "PRAGMA application_id"));
    }
    sqlite3_close(db);
    if (rc == SQLITE_OK) {
        found.state = rows > 0 ? Backup::Holds : Backup::Empty;
        return found;
    }
    *cause = blamesTheFile(rc) ? "is damaged too: " + why : why;
    found.state = blamesTheFile(rc) ? Backup::Damaged : Backup::Unusable;
    return found;
}

int SqliteKeyValueStore::query(const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    return queryOn(db_, sql, onRow);
}

void SqliteKeyValueStore::load(sqlite3_stmt* row) {
    std::string key = columnText(row, 0);
    const std::string type = columnText(row, 1);
    if ((type == kTypeInt || type == kTypeBool) && sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
        // Text, a fraction or nothing where the store writes integers.
        Log::warning("%s: key \"%s\" holds \"%s\" where an integer belongs; it reads as its default",
                     path_.c_str(), key.c_str(), columnText(row, 2).c_str());
    } else if (type == kTypeInt) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 2);
        const int value = clampToInt(stored);
        if (value != stored) {
            Log::warning("%s: key \"%s\" holds %lld, beyond the integers the store keeps; it reads as %d",
                         path_.c_str(), key.c_str(), static_cast<long long>(stored), value);
        }
        entries_[key] = value;
    } else if (type == kTypeBool) {
        entries_[key] = sqlite3_column_int64(row, 2) != 0;
    } else if (type == kTypeString) {
        entries_[key] = columnText(row, 2);
    } else {
        Log::warning("%s: key \"%s\" has the unknown type \"%s\"; it reads as its default", path_.c_str(),
                     Log::value(key).c_str(), Log::value(type).c_str());
    }
}

void SqliteKeyValueStore::disconnect() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. Finalizing or closing null does nothing, so repeated calls are fine.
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

// A value is returned only if it was stored with the type asked for. No getter converts: a key
// stored as a bool gives the default here, just as a missing key does.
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

// True for a value of any type, so a getter for another type may still return its default.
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

// Marks the key only when something changed, so setting an equal value causes no write. The
// comparison includes the type: replacing the integer 1 with the bool true counts as a change and
// rewrites the row's tag.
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
    // Every flush moves the generation on (it stops at the largest number, far beyond any save's life).
    const std::int32_t next =
        generation_ < std::numeric_limits<std::int32_t>::max() ? generation_ + 1 : generation_;
    const std::string bump = "PRAGMA user_version = " + std::to_string(next);
    if (!execute(bump.c_str())) return failed(sqlite3_extended_errcode(db_));
    rc = run(commit_);
    if (rc != SQLITE_DONE) return failed(rc);
    generation_ = next;
    return true;
}

void SqliteKeyValueStore::reportWriteFailure(Outage outage, const std::string& what,
                                             const std::string& cause) {
    // Only the first failure of an outage is logged; repeated flushes on a full disk add no
    // further lines until writing works again.
    if (outage_ != Outage::None) return;
    outage_ = outage;
    Log::error("%s: %s: %s", path_.c_str(), what.c_str(), cause.c_str());
}

void SqliteKeyValueStore::reportWritesWork(Outage ended) {
    // An outage is ended only by success of the kind that failed. After a failed checkpoint a good
    // flush changes nothing here, and the message waits for a checkpoint that succeeds.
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
    unsynced_ = true;
    reportWritesWork(Outage::Flush);
    syncIfDue();
    return true;
}

bool SqliteKeyValueStore::checkpoint(int mode) {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportWriteFailure(
            Outage::Checkpoint, "cannot copy the log into the database file",
            errorText(db_, rc) + "; the values are safe in the log and the next sync tries again");
        return false;
    }
    unsynced_ = false;
    lastSynced_ = std::chrono::steady_clock::now();
    reportWritesWork(Outage::Checkpoint);
    return true;
}

void SqliteKeyValueStore::syncIfDue() {
    if (!unsynced_ || readOnly_ || !db_) return;
    // With synchronous=NORMAL a checkpoint syncs the log, copies it into the
    // database file and syncs that: everything flushed so far survives power loss.
    if (std::chrono::steady_clock::now() - lastSynced_ >= kLongestUnsynced)
        checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

bool SqliteKeyValueStore::sync() {
    if (!flush()) return false;
    if (readOnly_) return true;
    // The log is emptied too: the database file alone is the whole store, and
    // a copy of the folder taken now (the browser's journal) stays small.
    return checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

// Nothing is sorted here: the order promised by the interface is the order in which entries_ is
// walked. Keys not yet flushed are included.
std::vector<std::string> SqliteKeyValueStore::keys() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [key, value] : entries_) names.push_back(key);
    return names;
}

}  // namespace engine
