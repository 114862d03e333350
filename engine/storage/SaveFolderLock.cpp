#include "engine/storage/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

namespace engine {

namespace {

using FileId = std::pair<unsigned long long, unsigned long long>;

// The locks this process holds, by the lock file's device and inode, so that
// two spellings of one folder find the same lock.
std::map<FileId, std::weak_ptr<SaveFolderLock>>& held() {
    static std::map<FileId, std::weak_ptr<SaveFolderLock>> locks;
    return locks;
}

bool forbidsWriting(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

bool keepsNoLocks(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

SaveFolderLock::SaveFolderLock(std::string path, int fd, unsigned long long device, unsigned long long inode)
    : path_(std::move(path)), fd_(fd), device_(device), inode_(inode) {}

SaveFolderLock::~SaveFolderLock() {
    held().erase({device_, inode_});
    // Closing the only descriptor of the file releases the lock.
    ::close(fd_);
}

std::shared_ptr<SaveFolderLock> SaveFolderLock::acquire(const std::string& directory, const std::string& name,
                                                        Result* result, std::string* error) {
    const std::string path = (std::filesystem::path(directory) / name).string();
    const auto refuse = [&](Result why, const std::string& line) -> std::shared_ptr<SaveFolderLock> {
        *result = why;
        *error = line;
        return nullptr;
    };
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file that exists in a folder that may only be read locks as well read-only.
    if (fd < 0 && forbidsWriting(errno)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int why = errno;
        if (forbidsWriting(why)) return refuse(Result::ReadOnly, std::strerror(why));
        return refuse(Result::Failed, directory + ": cannot open the save folder's lock file " + path + ": " +
                                          std::strerror(why));
    }
    struct stat info {};
    const int statFailed = ::fstat(fd, &info) != 0 ? errno : 0;
    if (statFailed != 0 || !S_ISREG(info.st_mode)) {
        const int why = statFailed;
        ::close(fd);
        return refuse(Result::Failed, directory + ": the save folder's lock file " + path + " is not a file" +
                                          (why ? std::string(": ") + std::strerror(why) : std::string()));
    }
    const FileId id{static_cast<unsigned long long>(info.st_dev),
                    static_cast<unsigned long long>(info.st_ino)};
    if (auto it = held().find(id); it != held().end()) {
        if (auto lock = it->second.lock()) {
            ::close(fd);
            *result = Result::Held;
            return lock;
        }
    }
    // A file system that keeps no locks (some network ones) is played on as before locks existed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && !keepsNoLocks(errno)) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return refuse(Result::InUse,
                          directory +
                              ": the save folder is in use by another running copy of the game "
                              "(it holds " +
                              path + "); close that one first");
        return refuse(Result::Failed, directory + ": cannot lock the save folder's lock file " + path + ": " +
                                          std::strerror(why));
    }
    std::shared_ptr<SaveFolderLock> lock(new SaveFolderLock(path, fd, id.first, id.second));
    held()[id] = lock;
    *result = Result::Held;
    return lock;
}

}  // namespace engine
