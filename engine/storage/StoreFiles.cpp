/*
 * Replaces, sets aside and copies save files so that a crash or power cut leaves either the old
 * file or the new one under the final name, not half of one. New content goes to a ".tmp" file
 * beside its target, is synced, and is then renamed into place, after which the directory is
 * synced too. Files that must not be lost are moved with a rename that refuses to overwrite, and
 * the callers pick another name when it reports EEXIST. Helpers therefore pass their failure
 * reason on through errno, which has to be read before another system call changes it.
 */
#include "engine/storage/StoreFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string errnoText() {
    return std::strerror(errno);
}

// Uses lstat, so a symbolic link whose target is gone still counts as a taken name.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// rename() that fails with EEXIST instead of replacing the target.
bool renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__linux__)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean the flag or the call is not supported here, so the next method is
    // tried. Other errors, EEXIST among them, are the real answer and stay in errno for the
    // caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // Elsewhere, and on file systems without RENAME_NOREPLACE, a hard link
    // also refuses to replace.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // These codes say that a hard link cannot be made here, not that the target is taken. EEXIST
    // is not among them, so a taken name returns false at this point.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
        return false;
    // File systems without hard links: the store's directory is this
    // process's own, so a look before the rename is enough.
    if (exists(to)) {
        // Set by hand because the look itself succeeded; callers choose between a new name and
        // giving up by testing for EEXIST.
        errno = EEXIST;
        return false;
    }
    if (!exists(from)) {
        errno = ENOENT;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A rename is durable only once the directory holding the name is synced. This is best effort: a
// directory that cannot be opened is skipped and the caller is not told. A path without a
// directory part means the current directory.
void syncDirectoryOf(const std::string& path) {
    const std::string directory = fs::path(path).parent_path().string();
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A failed open usually still yields a handle with a detailed message. SQLite leaves it null when
// it cannot allocate one, and then only the code's general text is available.
std::string sqliteError(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

const char* const kTemporarySuffixes[] = {"", "-journal", "-wal", "-shm"};

// Writes and syncs `text` into a new temporary file beside `path`; its name
// goes to `temporary`. On failure the temporary file is gone again.
bool writeTemporary(const std::string& path, const std::string& text, std::string* temporary,
                    std::string* error) {
    *temporary = path + ".tmp";
    ::unlink(temporary->c_str());
    // O_EXCL insists on a file created here, so a link or file that reappears under the name after
    // the unlink is not written through.
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = *temporary + ": cannot create: " + errnoText();
        return false;
    }
    std::size_t done = 0;
    // One write may take only part of the text: if 6 of 10 bytes go out, the next round offers the
    // 4 from offset 6. An interrupted call is repeated with nothing counted.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = *temporary + ": cannot write: " + errnoText();
            ::close(fd);
            ::unlink(temporary->c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The bytes have to reach the disk before the caller renames the file; otherwise a power cut
    // could leave the final name on incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        *error = *temporary + ": cannot write: " + errnoText();
        ::unlink(temporary->c_str());
        return false;
    }
    return true;
}

}  // namespace

// Looks at the entry itself first, then follows a link. A link to a regular file counts as File, a
// link to a directory or device as NotAFile, and a link that cannot be followed as BrokenLink.
StoreFiles::Entry StoreFiles::inspect(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return Entry::Missing;
    if (S_ISREG(info.st_mode)) return Entry::File;
    if (!S_ISLNK(info.st_mode)) return Entry::NotAFile;
    if (::stat(path.c_str(), &info) != 0) return Entry::BrokenLink;
    return S_ISREG(info.st_mode) ? Entry::File : Entry::NotAFile;
}

// True means the directory exists, not that it can be written. For a directory that only permits
// reading, the result is true with `writable` false and the reason in `error`, so `error` may be
// filled on success.
bool StoreFiles::prepareDirectory(const std::string& directory, bool* writable, std::string* error) {
    *writable = true;
    if (directory.empty()) {
        *error = "the save directory is not set";
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    // A directory that exists on a read-only disk cannot be "created" there either.
    if (ec && !fs::is_directory(directory)) {
        *error = directory + ": cannot create the save directory: " + ec.message();
        return false;
    }
    if (!fs::is_directory(directory, ec)) {
        *error = directory + ": the save directory is not a directory";
        return false;
    }
    // Creating or renaming entries in a directory needs both write and search permission.
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        // Saved at once, since building the messages below could change errno.
        const int why = errno;
        if (why != EACCES && why != EPERM && why != EROFS) {
            *error = directory + ": cannot write in the save directory: " + std::strerror(why);
            return false;
        }
        *writable = false;
        *error = std::strerror(why);
    }
    return true;
}

// Gives a name free for the file and its "-wal" and "-shm" alike, so a set moved together keeps
// one base name. The first try ends in the time stamp, the next ones in "-2", "-3" and so on. The
// name is not reserved, so callers must still move with renameNoReplace.
std::string StoreFiles::brokenName(const std::string& path, const struct tm& local) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::string name = base;
    for (int n = 2; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool StoreFiles::readAtMost(const std::string& path, std::size_t limit, std::string* text,
                            std::string* error) {
    const Entry entry = inspect(path);
    if (entry != Entry::File) {
        *error = entry == Entry::Missing ? "no such file" : "not a file";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot be read: " + errnoText();
        return false;
    }
    // Asks for one byte more than the limit, so the caller can recognise a file that is too long.
    // With a limit of 100, a file of 5000 bytes yields 101 bytes and one of exactly 100 yields
    // 100.
    text->assign(limit + 1, '\0');
    std::size_t done = 0;
    while (done < text->size()) {
        const ssize_t n = ::read(fd, text->data() + done, text->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = "cannot be read: " + errnoText();
            ::close(fd);
            return false;
        }
        // End of file; `done` then holds the real length, to which the text is cut below.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text->resize(done);
    return true;
}

bool StoreFiles::writeFile(const std::string& path, const std::string& text, std::string* error) {
    std::string temporary;
    if (!writeTemporary(path, text, &temporary, error)) return false;
    // The rename replaces the old file in one step, so a reader finds the whole old text or the
    // whole new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": cannot replace with " + temporary + ": " + errnoText();
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

// Never replaces an existing file: a second call within the same second gets "-2" before the
// extension. The text is written once, and only the final name is tried again, up to "-999".
bool StoreFiles::writeNewFile(const std::string& base, const std::string& extension, const struct tm& local,
                              const std::string& text, std::string* written, std::string* error) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = base + "-" + stamp;
    std::string temporary;
    if (!writeTemporary(stem + extension, text, &temporary, error)) return false;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = (n == 1 ? stem : stem + "-" + std::to_string(n)) + extension;
        if (renameNoReplace(temporary, name)) {
            syncDirectoryOf(name);
            *written = name;
            return true;
        }
        if (errno != EEXIST) {
            *error = name + ": cannot create: " + errnoText();
            ::unlink(temporary.c_str());
            return false;
        }
    }
    *error = stem + extension + ": cannot find a free name";
    ::unlink(temporary.c_str());
    return false;
}

// Moves the file and its log under one new base name and deletes the "-shm", an index SQLite can
// rebuild from the log. With neither file nor log present it succeeds and leaves `movedTo` empty.
// A log without its file is moved as well.
bool StoreFiles::moveAside(const std::string& path, const struct tm& local, std::string* movedTo,
                           std::string* error) {
    const std::string wal = path + "-wal";
    movedTo->clear();
    if (!exists(path) && !exists(wal)) return true;
    // A name may be taken between the look and the rename; then look again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = brokenName(path, local);
        if (exists(path) && !renameNoReplace(path, target)) {
            // Nothing has been moved yet at this point, so starting over with a fresh name is
            // harmless.
            if (errno == EEXIST) continue;
            *error = path + ": cannot move the damaged file aside to " + target + ": " + errnoText();
            return false;
        }
        // A write-ahead log belongs to the file it was written for: replayed
        // onto another database it would damage it.
        if (exists(wal) && !renameNoReplace(wal, target + "-wal")) {
            *error = wal + ": cannot move the damaged file's log aside to " + target + "-wal: " + errnoText();
            return false;
        }
        ::unlink((path + "-shm").c_str());
        syncDirectoryOf(path);
        *movedTo = target;
        return true;
    }
    *error = path + ": cannot find a free name to move the damaged file aside";
    return false;
}

// Moves only the companion and leaves the database where it is. Unlike moveAside, a companion that
// does not exist is a failure, because the rename then reports ENOENT.
bool StoreFiles::moveCompanionAside(const std::string& path, const std::string& suffix,
                                    const struct tm& local, std::string* movedTo, std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = brokenName(path, local) + suffix;
        if (renameNoReplace(path + suffix, target)) {
            syncDirectoryOf(path);
            *movedTo = target;
            return true;
        }
        if (errno != EEXIST) {
            *error = path + suffix + ": cannot move it aside to " + target + ": " + errnoText();
            return false;
        }
    }
    *error = path + suffix + ": cannot find a free name to move it aside";
    return false;
}

void StoreFiles::removeTemporaries(const std::string& to) {
    for (const char* suffix : kTemporarySuffixes) ::unlink((to + ".tmp" + suffix).c_str());
}

// Copies through SQLite's backup interface instead of byte by byte, so changes still in the
// source's log are included. The copy is built under the temporary name, and `to` keeps its old
// content until the final rename.
bool StoreFiles::copyDatabase(const std::string& from, const std::string& to, std::string* error) {
    const std::string temporary = to + ".tmp";
    // A temporary left by a copy that was cut short is ours to replace.
    removeTemporaries(to);

    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    std::string failure;
    if (rc != SQLITE_OK) {
        failure = sqliteError(source, rc);
    } else if ((rc = sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     nullptr)) != SQLITE_OK) {
        failure = temporary + ": " + sqliteError(target, rc);
    } else {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            failure = temporary + ": " + sqlite3_errmsg(target);
        } else {
            // -1 copies all remaining pages in a single step; SQLITE_DONE is the only result that
            // means the copy is complete.
            rc = sqlite3_backup_step(backup, -1);
            // Needed after a failed step too: it frees the backup object, and the target cannot be
            // closed while a backup on it is unfinished.
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) {
                failure = sqlite3_errstr(rc);
            } else if (sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) !=
                       SQLITE_OK) {
                // The pages came from a WAL database; the copy stands alone without a log.
                failure = sqlite3_errmsg(target);
            }
        }
    }
    // Reached on every path. A failed open can still leave a handle to release, and closing a null
    // one does nothing.
    sqlite3_close(source);
    // The target runs with a rollback journal and synchronous=FULL: its
    // pages are on disk once the backup's commit and the close are done.
    if (sqlite3_close(target) != SQLITE_OK && failure.empty()) failure = temporary + ": cannot close";
    // Must come after the close, when SQLite has finished with the temporary file.
    if (failure.empty() && std::rename(temporary.c_str(), to.c_str()) != 0) {
        failure = to + ": cannot replace with " + temporary + ": " + errnoText();
    }
    if (!failure.empty()) {
        removeTemporaries(to);
        *error = "cannot copy " + from + " to " + to + ": " + failure;
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

}  // namespace engine
