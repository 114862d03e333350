#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The persistent key-value store: one SQLite database file in a directory.
// Values are read from memory; setters change memory and mark the key; a
// flush commits every marked key in one transaction. A value is durable once
// its flush has returned.
class KeyValueStore {
  public:
    // Whether a key is one the program keeps: a file holding none of those
    // counts as empty, and never becomes the backup.
    using KeyFilter = std::function<bool(const std::string& key)>;

    // The backup's name beside the database file `fileName`: "<fileName>.backup".
    static std::string backupName(const std::string& fileName) { return fileName + ".backup"; }
    // The lock file of the save folder: `fileName` without its extension, and ".lock".
    static std::string lockName(const std::string& fileName);

    // Opens or creates the store in the database file `fileName` inside
    // `directory` (the program names it), with its backup beside it. First
    // it takes the folder's lock (lockName): while the store lives no other
    // process opens the folder, and everything below runs under it. A file
    // that is not a valid store is moved aside (never overwritten); a file
    // that is damaged, missing, holds none of the `known` keys or holds an
    // older state than the backup gives way to the backup when the backup
    // holds known keys, and the backup is refreshed only from a store that
    // opened cleanly with known keys in it. A file or folder that may be
    // read but not written is played from memory (`error` holds the line
    // logged about it). An I/O error, a permission or another process's lock
    // leaves every file as it is and returns null with `error` set and not
    // logged, for the caller to report. On success `error` is cleared, or
    // holds the line logged about a recovery. No `known`: every key is.
    static std::unique_ptr<KeyValueStore> open(const std::string& directory, const std::string& fileName,
                                               std::string* error, const KeyFilter& known = {});

    // The shared store the game uses; the application installs it at launch.
    static KeyValueStore* getInstance();
    static void setInstance(std::unique_ptr<KeyValueStore> store);

    virtual ~KeyValueStore();

    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;

    // Commits the pending writes. On failure (disk full, read-only) the cause
    // is logged once, the values stay in memory and the next flush retries;
    // returns whether everything is on disk.
    virtual bool flush() = 0;

    // A flush that also survives power loss, not just the end of the process:
    // for moments such as going to the background. Plain flushes are enough
    // for everything else.
    virtual bool sync() { return flush(); }
    // Makes flushes older than the store's bound on unsynced time survive
    // power loss; the program calls it every frame.
    virtual void syncIfDue() {}

    // Every key written so far, sorted.
    virtual std::vector<std::string> keys() const = 0;
    virtual const std::string& path() const = 0;
};

}  // namespace engine
