#pragma once

#include <functional>
#include <string>

namespace engine {

// The save directory in the browser's persistent storage: an IndexedDB-backed
// folder (IDBFS) that is read in once before the game starts and written back
// after every change. A change is whatever writes, renames or removes a file
// under the folder; it is written back at the end of the frame that made it.
// Write-backs run one after another, each copying everything written before
// it began. The page shows nothing of a frame (WebApp holds its picture, the
// script hook its output) until the write-back it owes has ended, so what a
// player has seen outlives a reload or a killed browser.
//
// A write-back started as the page is hidden or left may never end (the
// browser may end the page first), so at those moments `journalIfUnsaved`
// also copies the whole folder synchronously into localStorage; the next
// start replays that journal over what IndexedDB holds when the journal is
// the newer of the two (each write-back stamps the folder with a rising
// number). A reload, a closed tab or a page killed while hidden thus finds
// the folder as it was when the page was left.
//
// Without usable storage (no IndexedDB, a refused or failed write-back, a
// full quota) the folder stays in memory: the game plays on and `unusable`
// is reported once.
class WebStorage {
  public:
    using Ready = std::function<void()>;
    using Unusable = std::function<void(const std::string& reason)>;

    static WebStorage& getInstance();

    // Mounts `directory` and reads it in from IndexedDB; `ready` runs once
    // that is done (or failed). `unusable` is called once, at the first failure.
    void open(const std::string& directory, Ready ready, Unusable unusable);
    // Starts a write-back when something changed since the last one began;
    // true when it did.
    bool syncIfChanged();
    // Starts a write-back now (or right after the running one): the page is
    // being hidden or left.
    void syncNow();

    // The page is being hidden or left: when a write-back is running or owed,
    // the journal takes the folder as it is now.
    void journalIfUnsaved();
    // Another page takes the save over: nothing is written from now on (the
    // write-backs already started still end).
    void close() { closed_ = true; }
    bool closed() const { return closed_; }

    bool usable() const { return usable_; }
    // No write-back running or owed: every change made so far is stored.
    bool idle() const;
    // Starts a write-back when something changed, then says whether
    // everything is stored (`idle`).
    bool settle();
    const std::string& directory() const { return directory_; }

    // Called from the page's script when a read-in or write-back ends.
    void loaded(bool ok, const std::string& reason);
    void synced(bool ok, const std::string& reason);

  private:
    WebStorage() = default;
    void fail(const std::string& reason);
    void startSync();

    std::string directory_;
    Ready ready_;
    Unusable unusable_;
    bool usable_ = true;
    bool syncing_ = false;
    bool again_ = false;
    bool closed_ = false;
};

}  // namespace engine
