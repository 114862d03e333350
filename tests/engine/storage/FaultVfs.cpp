/*
 * Puts itself in front of SQLite's default VFS and passes the calls on to it, except those an
 * armed fault makes fail. Opens, reads, writes and syncs ask strikes() first, which counts them
 * and decides. Each open file is a wrapper with the real file behind it in memory, and points back
 * to the FaultVfs, which therefore has to outlive the connections using it. Once a durable
 * directory is set, opens and successful syncs keep copies of the files there, and cutPower() uses
 * these to rebuild what a power cut would leave.
 */
#include "tests/engine/storage/FaultVfs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// "/tmp/x/game.db" gives "game.db". SQLite opens temporary files with a null name, which becomes
// an empty one here.
const char* baseName(const char* path) {
    if (!path) return "";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A full disk has its own SQLite result code; other write errors share the general one.
int writeError(int error) {
    return error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

// Where the durable content of the file at `path` is kept; empty when there is no such file.
std::string durableName(const std::string& durableDirectory, const std::string& path) {
    // The copy is named after device and inode, such as "2049-131", so it is found again whatever
    // path leads to the file, and still after a rename.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return durableDirectory + "/" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino);
}

void copyContent(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Written in place, so the file keeps its inode.
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// The file handed to SQLite: the real file follows it in the same allocation.
struct FaultVfs::File {
    // Has to stay the first member: SQLite only knows a sqlite3_file pointer, and of() casts it
    // back to the wrapper.
    sqlite3_file base;
    FaultVfs* vfs;
    // A pointer because SQLite hands over raw memory and no constructor runs. open() allocates the
    // string and close() deletes it.
    std::string* name;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }

    static File* of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static const sqlite3_io_methods* realMethods(sqlite3_file* file) { return of(file)->real()->pMethods; }

    static int close(sqlite3_file* file) {
        File* self = of(file);
        const int rc = self->real()->pMethods ? self->real()->pMethods->xClose(self->real()) : SQLITE_OK;
        delete self->name;
        self->name = nullptr;
        return rc;
    }
    // A struck read returns before the real file is asked, so the buffer is left as it was.
    static int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        File* self = of(file);
        if (self->vfs->strikes(Op::Read, self->name->c_str())) {
            errno = self->vfs->fault_.error;
            return SQLITE_IOERR_READ;
        }
        return realMethods(file)->xRead(self->real(), data, amount, offset);
    }
    // A struck write fails as a whole: no part of the data reaches the real file.
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File* self = of(file);
        if (self->vfs->strikes(Op::Write, self->name->c_str())) {
            errno = self->vfs->fault_.error;
            return writeError(self->vfs->fault_.error);
        }
        return realMethods(file)->xWrite(self->real(), data, amount, offset);
    }
    // Neither counted nor made to fail. The durable copy keeps the old length until the next
    // successful sync.
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return realMethods(file)->xTruncate(of(file)->real(), size);
    }
    static int sync(sqlite3_file* file, int flags) {
        File* self = of(file);
        if (self->vfs->strikes(Op::Sync, self->name->c_str())) {
            errno = self->vfs->fault_.error;
            return SQLITE_IOERR_FSYNC;
        }
        // The copy is replaced only after the real sync has succeeded. After a failed one the
        // content of the last good sync remains the durable one.
        const int rc = realMethods(file)->xSync(self->real(), flags);
        if (rc == SQLITE_OK) self->vfs->keepDurable(self->name->c_str(), false);
        return rc;
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return realMethods(file)->xFileSize(of(file)->real(), size);
    }
    static int lock(sqlite3_file* file, int level) {
        return realMethods(file)->xLock(of(file)->real(), level);
    }
    static int unlock(sqlite3_file* file, int level) {
        return realMethods(file)->xUnlock(of(file)->real(), level);
    }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return realMethods(file)->xCheckReservedLock(of(file)->real(), out);
    }
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        return realMethods(file)->xFileControl(of(file)->real(), op, arg);
    }
    static int sectorSize(sqlite3_file* file) { return realMethods(file)->xSectorSize(of(file)->real()); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return realMethods(file)->xDeviceCharacteristics(of(file)->real());
    }
    static int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
        return realMethods(file)->xShmMap(of(file)->real(), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* file, int offset, int n, int flags) {
        return realMethods(file)->xShmLock(of(file)->real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* file) { realMethods(file)->xShmBarrier(of(file)->real()); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) {
        return realMethods(file)->xShmUnmap(of(file)->real(), deleteFlag);
    }
    // Pages that SQLite reads through a memory mapping come this way and not through read(), so
    // they are not counted as reads.
    static int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
        return realMethods(file)->xFetch(of(file)->real(), offset, amount, out);
    }
    static int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
        return realMethods(file)->xUnfetch(of(file)->real(), offset, page);
    }
};

namespace {

// The entries are matched by position, so their order must be that of sqlite3_io_methods. Version
// 3 tells SQLite that the shared-memory calls and fetch/unfetch exist; the wrappers forward them
// unchecked, so the real file's methods must have them too.
const sqlite3_io_methods kFileMethods = {3,
                                         FaultVfs::File::close,
                                         FaultVfs::File::read,
                                         FaultVfs::File::write,
                                         FaultVfs::File::truncate,
                                         FaultVfs::File::sync,
                                         FaultVfs::File::fileSize,
                                         FaultVfs::File::lock,
                                         FaultVfs::File::unlock,
                                         FaultVfs::File::checkReservedLock,
                                         FaultVfs::File::fileControl,
                                         FaultVfs::File::sectorSize,
                                         FaultVfs::File::deviceCharacteristics,
                                         FaultVfs::File::shmMap,
                                         FaultVfs::File::shmLock,
                                         FaultVfs::File::shmBarrier,
                                         FaultVfs::File::shmUnmap,
                                         FaultVfs::File::fetch,
                                         FaultVfs::File::unfetch};

}  // namespace

// The default VFS has to be looked up before this one is registered in its place; afterwards the
// lookup would find this object and the calls would go round in circles.
FaultVfs::FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file: the wrapper, and after it the room the real
    // VFS asks for, which File::real() points to.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "wanko-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultVfs::open;
    // The durable copy goes first, while the file still exists and its inode can be read. If it
    // stayed, a new file given the same inode number would take over the deleted file's content as
    // its own.
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        if (!self(v)->durable_.empty() && name) {
            if (const std::string kept = durableName(self(v)->durable_, name); !kept.empty())
                ::unlink(kept.c_str());
        }
        return self(v)->real_->xDelete(self(v)->real_, name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return self(v)->real_->xAccess(self(v)->real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        return self(v)->real_->xFullPathname(self(v)->real_, name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
        return self(v)->real_->xDlOpen(self(v)->real_, name);
    };
    vfs_.xDlError = [](sqlite3_vfs* v, int size, char* out) {
        self(v)->real_->xDlError(self(v)->real_, size, out);
    };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
        return self(v)->real_->xDlSym(self(v)->real_, handle, symbol);
    };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) { self(v)->real_->xDlClose(self(v)->real_, handle); };
    vfs_.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
        return self(v)->real_->xRandomness(self(v)->real_, size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int micros) { return self(v)->real_->xSleep(self(v)->real_, micros); };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
        return self(v)->real_->xCurrentTime(self(v)->real_, out);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
        return self(v)->real_->xGetLastError(self(v)->real_, size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
        return self(v)->real_->xCurrentTimeInt64(self(v)->real_, out);
    };
    // The 1 makes this the default, so connections opened without naming a VFS pass through it.
    sqlite3_vfs_register(&vfs_, 1);
}

// The structure SQLite has registered is part of this object, so it must be taken out before the
// memory goes. The real VFS then becomes the default again.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

void FaultVfs::arm(const Fault& fault) {
    fault_ = fault;
    armed_ = true;
    // The counts start again at zero, so fault.nth counts from this call and not from the opening
    // of the database.
    std::memset(seen_, 0, sizeof seen_);
    failed_ = 0;
}

void FaultVfs::disarm() {
    armed_ = false;
    fault_ = Fault{};
    std::memset(seen_, 0, sizeof seen_);
    // The number of failures is cleared too, so a test has to read it before disarming.
    failed_ = 0;
}

int FaultVfs::seen(Op op) const {
    return seen_[static_cast<int>(op)];
}

// Counts the call and tells whether it is to fail. Calls are counted while disarmed as well, but
// those on a file other than the one the fault names are not. Counting starts at 1: with nth 3 and
// count 2 the third and fourth calls fail, and the fifth passes because 5 - 3 is no longer below
// 2.
bool FaultVfs::strikes(Op op, const char* name) {
    if (!fault_.file.empty() && fault_.file != baseName(name)) return false;
    const int n = ++seen_[static_cast<int>(op)];
    if (!armed_ || op != fault_.op || n < fault_.nth || n - fault_.nth >= fault_.count) return false;
    // Ends the process on the spot, without destructors, exit handlers or flushing. The callers
    // ask before they touch the real file, so the call that struck is never carried out.
    if (fault_.killsTheProcess) ::_exit(0);
    ++failed_;
    return true;
}

// Belongs before the database is opened: a file that is already open gets its first copy only at
// its next sync.
void FaultVfs::recordDurableContent(const std::string& durableDirectory) {
    durable_ = durableDirectory;
}

// With onlyFirst an existing copy is left alone. Otherwise reopening a file would turn writes that
// were never synced into durable ones.
void FaultVfs::keepDurable(const char* name, bool onlyFirst) const {
    if (durable_.empty() || !name) return;
    const std::string kept = durableName(durable_, name);
    if (kept.empty() || (onlyFirst && std::filesystem::exists(kept))) return;
    copyContent(name, kept);
}

// Leaves each file with the content of its last sync, either in place or, when `into` is given, as
// copies there with the originals untouched. A journal created and written but never synced comes
// out empty, because its copy dates from its opening. Deleted files do not come back, since only
// those now in the directory are visited.
void FaultVfs::cutPower(const std::string& directory, const std::string& durableDirectory,
                        const std::string& into) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string path = entry.path().string();
        // The -shm file is the shared index of the write-ahead log, which SQLite rebuilds from the
        // log, so it is removed or left out of the copies.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, "-shm") == 0) {
            if (into.empty()) std::filesystem::remove(path);
            continue;
        }
        std::string kept = durableName(durableDirectory, path);
        if (kept.empty()) continue;
        if (!std::filesystem::exists(kept)) {
            // A file SQLite never opened keeps what it holds.
            if (into.empty()) continue;
            kept = path;
        }
        copyContent(kept, into.empty() ? path : into + "/" + entry.path().filename().string());
    }
}

int FaultVfs::open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs* vfs = self(v);
    File* wrapper = File::of(file);
    // SQLite calls xClose after a failed open if the methods are set. They stay null until the
    // wrapper is complete, so close() never meets an unset name.
    wrapper->base.pMethods = nullptr;
    if (vfs->strikes(Op::Open, name)) {
        errno = vfs->fault_.error;
        return SQLITE_CANTOPEN;
    }
    // Evaluated left to right, so only writable opens of a main database count as OpenWritable.
    // Such an open has already been counted once as Open.
    if ((flags & SQLITE_OPEN_READWRITE) && (flags & SQLITE_OPEN_MAIN_DB) &&
        vfs->strikes(Op::OpenWritable, name)) {
        // What the system's file system does for a file it may only read.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // When the flags were reduced above, the real VFS opens the file read-only and reports that in
    // outFlags, from which SQLite learns it cannot write.
    const int rc = vfs->real_->xOpen(vfs->real_, name, wrapper->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // A file met for the first time is taken as it is: the earlier writes are on the disk.
    vfs->keepDurable(name, true);
    wrapper->vfs = vfs;
    wrapper->name = new std::string(name ? name : "");
    wrapper->base.pMethods = &kFileMethods;
    return SQLITE_OK;
}
