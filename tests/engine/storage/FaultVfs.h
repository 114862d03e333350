#pragma once

#include <sqlite3.h>

#include <climits>
#include <string>

// A SQLite file system over the system's own that makes chosen operations
// fail as a full disk, a failing disk or a missing permission would, so
// those paths are tested without root and without a small disk. While alive
// it is SQLite's default, so every connection of the process goes through it.
class FaultVfs {
  public:
    enum class Op {
        Open,          // opening a file fails
        OpenWritable,  // the file opens for reading only, as one without write permission
        Read,
        Write,
        Sync,
    };
    struct Fault {
        Op op = Op::Write;
        int error = ENOSPC;  // ENOSPC, EIO or EACCES
        // The `nth` operation of that kind (from 1, counted since `arm`)
        // fails, and the `count` - 1 after it.
        int nth = 1;
        int count = 1;
        // Only files of this name ("store.sqlite-wal"); empty for any file.
        std::string file;
        // Instead of failing, the process ends there (as when killed), before the operation.
        bool killsTheProcess = false;
    };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Sets the fault and starts counting afresh.
    void arm(const Fault& fault);
    // Lets everything through and starts counting afresh.
    void disarm();
    // Operations of `op`'s kind seen since `arm` or `disarm`, on the files the fault names.
    int seen(Op op) const;
    int failed() const { return failed_; }

    // Power loss, as a recorded-write model: from now on each file's content
    // as of its last sync (or as found when first opened) is kept in
    // `durableDirectory`, by device and inode, so that renames keep it and it
    // outlives the process. `cutPower` then puts every file of `directory`
    // back to its durable content and removes the "-shm" indexes, as a
    // machine that lost every write not yet synced would come up. Renames
    // and removals count as durable (the store syncs the folder after them).
    // With `into`, the files are left alone and what the cut would leave is
    // written there.
    void recordDurableContent(const std::string& durableDirectory);
    static void cutPower(const std::string& directory, const std::string& durableDirectory,
                         const std::string& into = "");

    // The file SQLite is handed; public for the table of its operations.
    struct File;

  private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    // Keeps the content of `name` as durable; with `onlyFirst`, only when none is kept yet.
    void keepDurable(const char* name, bool onlyFirst) const;
    // Whether the next operation of `op`'s kind on `name` fails; counts it.
    bool strikes(Op op, const char* name);
    static FaultVfs* self(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    Fault fault_;
    bool armed_ = false;
    std::string durable_;
    int seen_[5] = {};
    int failed_ = 0;
};
