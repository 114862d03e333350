// The store's error paths that a healthy disk never takes: the rename
// fallbacks of moving a damaged file aside (file systems without
// RENAME_NOREPLACE, or without hard links), a move that fails, a damaged
// file whose backup cannot be read, and a last flush that fails at shutdown.
// (A save folder that may only be read is StoreTest's.)
//
// This program stands in for the C library's renameat2 and link (the
// calls the store makes to move a file aside), so that each can be made to
// fail as a file system would; unless a test says otherwise they pass through.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreFiles.h"
#include "tests/engine/storage/FaultVfs.h"
#include "tests/engine/storage/StoreFile.h"
#include "tests/support/TempDirectory.h"

using engine::KeyValueStore;
using engine::LogCapture;
using engine::StoreFiles;
namespace fs = std::filesystem;

namespace {

// The errno renameat2 and link fail with; 0 lets them through.
int renameat2Fails = 0;
int linkFails = 0;
int renameat2Calls = 0;
int linkCalls = 0;

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                         unsigned int flags) {
    ++renameat2Calls;
    if (renameat2Fails) {
        errno = renameat2Fails;
        return -1;
    }
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(olddirfd, oldpath, newdirfd, newpath, flags);
}

extern "C" int link(const char* oldpath, const char* newpath) noexcept {
    ++linkCalls;
    if (linkFails) {
        errno = linkFails;
        return -1;
    }
    static const auto next = real<int (*)(const char*, const char*)>("link");
    return next(oldpath, newpath);
}

namespace {

class StoreErrorPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        renameat2Fails = linkFails = 0;
        renameat2Calls = linkCalls = 0;
        path = dir.file(kStoreFile);
        local = {};
        local.tm_year = 124;
        local.tm_mon = 4;
        local.tm_mday = 6;
        local.tm_hour = 7;
        local.tm_min = 8;
        local.tm_sec = 9;
        broken = path + ".broken-20240506-070809";
    }
    void TearDown() override { renameat2Fails = linkFails = 0; }

    TempDirectory dir;
    std::string path;
    std::string broken;
    struct tm local;
};

// Each way the move reaches its target: renameat2 itself, a hard link when the
// file system has no RENAME_NOREPLACE, and a look before a plain rename when it
// has no hard links either. In each, a name already taken is never replaced.
TEST_F(StoreErrorPathTest, EachRenameFallbackMovesTheFileAsideWithoutReplacingOne) {
    struct Case {
        const char* what;
        int renameat2Error;
        int linkError;
        int linksTried;
    };
    const Case cases[] = {
        {"renameat2 with RENAME_NOREPLACE", 0, 0, 0},
        {"no RENAME_NOREPLACE (EINVAL): a hard link", EINVAL, 0, 1},
        {"no renameat2 (ENOSYS): a hard link", ENOSYS, 0, 1},
        {"no hard links (EPERM): a look, then rename", EINVAL, EPERM, 1},
        {"no hard links (EOPNOTSUPP): a look, then rename", EINVAL, EOPNOTSUPP, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        TempDirectory::write(path, "damaged");
        TempDirectory::write(path + "-wal", "its log");
        TempDirectory::write(broken, "moved aside before");
        renameat2Fails = c.renameat2Error;
        linkFails = c.linkError;
        linkCalls = 0;

        std::string movedTo, error;
        ASSERT_TRUE(StoreFiles::moveAside(path, local, &movedTo, &error)) << error;
        EXPECT_EQ(movedTo, broken + "-2");
        EXPECT_EQ(TempDirectory::read(broken + "-2"), "damaged");
        EXPECT_EQ(TempDirectory::read(broken + "-2-wal"), "its log");
        EXPECT_EQ(TempDirectory::read(broken), "moved aside before");
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(fs::exists(path + "-wal"));
        // The file and its log each went through the same way.
        EXPECT_EQ(linkCalls, 2 * c.linksTried);
    }
}

// A failure that is not the file system's lack of a feature ends the move: the
// file stays where it was and the error names it, the target and the cause.
TEST_F(StoreErrorPathTest, AMoveThatFailsLeavesTheFileAndSaysWhy) {
    struct Case {
        const char* what;
        int renameat2Error;
        int linkError;
    };
    const Case cases[] = {
        {"renameat2 refused (EACCES)", EACCES, 0},
        {"the hard link refused (EACCES)", EINVAL, EACCES},
        {"the hard link on a full disk (ENOSPC)", ENOSYS, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory::write(path, "damaged");
        renameat2Fails = c.renameat2Error;
        linkFails = c.linkError;
        std::string movedTo, error;
        EXPECT_FALSE(StoreFiles::moveAside(path, local, &movedTo, &error));
        EXPECT_EQ(error, path + ": cannot move the damaged file aside to " + broken + ": " +
                             std::strerror(c.linkError ? c.linkError : c.renameat2Error));
        EXPECT_EQ(movedTo, "");
        EXPECT_EQ(TempDirectory::read(path), "damaged");
        EXPECT_FALSE(fs::exists(broken));
    }
}

TEST_F(StoreErrorPathTest, ALogThatCannotFollowItsFileIsNamed) {
    TempDirectory::write(path + "-wal", "its log");
    renameat2Fails = EACCES;
    std::string movedTo, error;
    EXPECT_FALSE(StoreFiles::moveAside(path, local, &movedTo, &error));
    EXPECT_EQ(error, path + "-wal: cannot move the damaged file's log aside to " + broken +
                         "-wal: " + std::strerror(EACCES));
    EXPECT_EQ(TempDirectory::read(path + "-wal"), "its log");
}

// The open that finds a damaged file it cannot move aside refuses, in one
// line, and touches neither the file nor its backup.
TEST_F(StoreErrorPathTest, ADamagedSaveThatCannotBeMovedAsideStopsTheOpen) {
    StoppedStoreClock clock;
    TempDirectory::write(path, "garbage that is no database, long enough to be read as a header.....");
    fs::remove(dir.file(kStoreBackup));
    renameat2Fails = EACCES;
    std::string error;
    LogCapture log;
    EXPECT_EQ(KeyValueStore::open(dir.path(), kStoreFile, &error), nullptr);
    EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find("cannot move the damaged file aside to " + broken + ": " + std::strerror(EACCES)),
              std::string::npos)
        << error;
    EXPECT_EQ(TempDirectory::read(path),
              "garbage that is no database, long enough to be read as a header.....");
}

// A damaged file and a backup that holds values but cannot be opened (a
// permission, not damage): the open refuses rather than start empty, and
// nothing is moved aside, so the backup is still there once it can be read.
TEST_F(StoreErrorPathTest, ADamagedSaveWhoseBackupCannotBeReadIsRefusedAndKept) {
    StoppedStoreClock clock;
    {
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        ASSERT_TRUE(store) << error;
        store->setIntegerForKey("Currency", 1200);
        ASSERT_TRUE(store->sync());
    }
    {
        // The second open makes the backup of the state it found.
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        ASSERT_TRUE(store) << error;
    }
    ASSERT_TRUE(fs::exists(dir.file(kStoreBackup)));
    const std::string backupBytes = TempDirectory::read(dir.file(kStoreBackup));
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix);
    TempDirectory::write(path, std::string(4096, 'x'));

    FaultVfs vfs;
    vfs.arm({FaultVfs::Op::Open, EACCES, 1, INT_MAX, kStoreBackup});
    std::string error;
    EXPECT_EQ(KeyValueStore::open(dir.path(), kStoreFile, &error), nullptr);
    vfs.disarm();
    EXPECT_NE(error.find(path + ": cannot open the store: "), std::string::npos) << error;
    EXPECT_NE(error.find(", and the backup " + dir.file(kStoreBackup) + " cannot be read: "),
              std::string::npos)
        << error;
    EXPECT_EQ(TempDirectory::read(path), std::string(4096, 'x'));
    EXPECT_EQ(TempDirectory::read(dir.file(kStoreBackup)), backupBytes);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();

    // Readable again, the backup gives the last good state back.
    auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getIntegerForKey("Currency", 0), 1200);
}

// The store's last flush is the one its destructor makes: when it fails the
// failure is logged naming the file, the store still closes, and the file
// keeps the last state that was written.
TEST_F(StoreErrorPathTest, AFailedLastFlushAtShutdownIsLoggedAndKeepsTheLastWrittenState) {
    {
        // In place before the store connects: a connection keeps the file system it opened with.
        FaultVfs vfs;
        std::string error;
        auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
        ASSERT_TRUE(store) << error;
        store->setIntegerForKey("Currency", 1200);
        ASSERT_TRUE(store->sync());
        store->setIntegerForKey("Currency", 1300);
        vfs.arm({FaultVfs::Op::Write, ENOSPC, 1, INT_MAX, ""});
        LogCapture log;
        store.reset();
        EXPECT_GT(vfs.failed(), 0);
        EXPECT_NE(log.text().find("error: " + path + ": cannot save 1 changed value(s): "), std::string::npos)
            << log.text();
    }
    std::string error;
    auto store = KeyValueStore::open(dir.path(), kStoreFile, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getIntegerForKey("Currency", 0), 1200);
}

}  // namespace
