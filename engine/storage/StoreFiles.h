#pragma once

#include <string>

namespace engine {

// File handling around the store's database: its directory, moving a damaged
// file aside without ever replacing another file, and whole-database copies
// that appear at their destination only once complete.
class StoreFiles {
  public:
    // Creates `directory` (and its parents) when missing and checks that files
    // can be made in it. False with `error` naming the directory and the cause.
    static bool prepareDirectory(const std::string& directory, std::string* error);

    // Renames `path` to "<path>.broken-YYYYMMDD-HHMMSS" in local time, adding
    // "-2", "-3", ... while that name is taken; its "-wal" file goes along and
    // its "-shm" index is removed. `movedTo` receives the new name.
    static bool moveAside(const std::string& path, std::string* movedTo, std::string* error);

    // Copies the database at `from` into `to` through SQLite's backup, via a
    // temporary file renamed over `to` once written and synced.
    static bool copyDatabase(const std::string& from, const std::string& to, std::string* error);

    // The name `path` would be moved aside to now (the first free one).
    static std::string brokenName(const std::string& path);
};

}  // namespace engine
