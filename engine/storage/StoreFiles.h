#pragma once

#include <cstddef>
#include <ctime>
#include <string>

namespace engine {

// File handling around the store's database: its directory, what lies at a
// path, moving a damaged file aside without ever replacing another file, and
// whole-database copies that appear at their destination only once complete.
class StoreFiles {
  public:
    // What a path names, looked at without opening it (opening a pipe would block).
    enum class Entry {
        Missing,
        File,        // a regular file, or a symbolic link to one
        NotAFile,    // a directory, pipe, socket or device, directly or through a link
        BrokenLink,  // a symbolic link to nothing, or a loop of them
    };
    static Entry inspect(const std::string& path);

    // Creates `directory` (and its parents) when missing and checks whether
    // files can be made in it: `writable` false, with `error` the system's
    // cause, for one that may only be read (a permission, a read-only disk). False with `error` set for a
    // directory that cannot be made or is none.
    static bool prepareDirectory(const std::string& directory, bool* writable, std::string* error);

    // Renames `path` to "<path>.broken-YYYYMMDD-HHMMSS" after the local time
    // `local`, adding "-2", "-3", ... while that name is taken; its "-wal"
    // file goes along (also when `path` itself is gone) and its "-shm" index
    // is removed. `movedTo` receives the new name, or is cleared when there
    // was nothing to move.
    static bool moveAside(const std::string& path, const struct tm& local, std::string* movedTo,
                          std::string* error);

    // Renames `path` + `suffix` (a "-wal" or "-shm" file that cannot be
    // used with `path`) to the name `path` would be moved aside to, with the
    // same suffix. `movedTo` receives the new name.
    static bool moveCompanionAside(const std::string& path, const std::string& suffix, const struct tm& local,
                                   std::string* movedTo, std::string* error);

    // Copies the database at `from` into `to` through SQLite's backup, via a
    // temporary file renamed over `to` once written and synced. A copy that
    // fails leaves no temporary file behind.
    static bool copyDatabase(const std::string& from, const std::string& to, std::string* error);

    // Removes what a copy into `to` that was cut short left behind.
    static void removeTemporaries(const std::string& to);

    // The name `path` would be moved aside to at `local` (the first free one).
    static std::string brokenName(const std::string& path, const struct tm& local);

    // The contents of the regular file `path`, at most `limit` bytes and one
    // more (so a larger file shows as larger). False with `error` saying why
    // ("no such file", "not a file", "cannot be read: ...").
    static bool readAtMost(const std::string& path, std::size_t limit, std::string* text, std::string* error);

    // Writes `text` to `path` through a temporary file beside it that is
    // synced and then renamed over `path`: a reader finds the old file or the
    // whole new one. On failure no temporary file is left behind.
    static bool writeFile(const std::string& path, const std::string& text, std::string* error);
    // The same into a new file "<base>-YYYYMMDD-HHMMSS<extension>" after the
    // local time `local` ("-2", "-3", ... added while that name is taken),
    // never replacing a file; `written` receives the name.
    static bool writeNewFile(const std::string& base, const std::string& extension, const struct tm& local,
                             const std::string& text, std::string* written, std::string* error);
};

}  // namespace engine
