#pragma once

#include <memory>
#include <string>

namespace engine {

// One writer per save folder: an exclusive lock (flock) on a lock file in the
// folder, held while any holder of it lives. Within one process the holders
// of a folder share one lock, so the program may hold it for its whole life
// while the store it opens and reopens holds it too; another process asking
// for it is refused at once. Where the system keeps no locks (the browser's
// file systems) it always succeeds.
class SaveFolderLock {
  public:
    enum class Result {
        Held,      // the lock is this process's
        InUse,     // another process holds it
        ReadOnly,  // the folder may not be written, so no lock file can be made; nothing can be saved there
        Failed,    // the lock file cannot be opened or locked for another reason
    };

    // Takes the lock on the file `name` inside `directory` (creating it).
    // Null unless the result is Held; `error` then says why in one line
    // naming the folder (for ReadOnly: the system's cause alone).
    static std::shared_ptr<SaveFolderLock> acquire(const std::string& directory, const std::string& name,
                                                   Result* result, std::string* error);

    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    const std::string& path() const { return path_; }

  private:
    SaveFolderLock(std::string path, int fd, unsigned long long device, unsigned long long inode);

    std::string path_;
    int fd_;
    unsigned long long device_;
    unsigned long long inode_;
};

}  // namespace engine
