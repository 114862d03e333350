#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/Log.h"

namespace {

// Mounts IDBFS at `dir`, marks the folder changed on every write, rename or
// removal under it, and reads it in.
// clang-format off
EM_JS(void, engine_storage_mount, (const char* dir), {
    const path = UTF8ToString(dir);
    const report = (ok, why) => {
        const text = why ? String(why) : "";
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        _engine_web_storage_loaded(ok ? 1 : 0, buffer);
        _free(buffer);
    };
    Module.saveFolderChanged = false;
    // The journal: the whole folder in localStorage, written synchronously
    // when the page is hidden or left, since a write-back started then may
    // never end. Every write-back stamps the folder with a number higher than
    // the one before (the file .write-back), and a journal takes the number the
    // next write-back will have: once a write-back of that number or a later
    // one has ended, IndexedDB holds the journal's state or a newer one and
    // the journal is dropped. At the next start the journal is replayed when
    // its number is higher than the one IndexedDB holds.
    const journalKey = "save-journal:" + path;
    const stampName = ".write-back";
    const stampFile = path + "/" + stampName;
    const readJournal = () => {
        try {
            return localStorage.getItem(journalKey);
        } catch (e) {
            return null;
        }
    };
    const dropJournal = () => {
        try {
            localStorage.removeItem(journalKey);
        } catch (e) {
        }
    };
    const toBase64 = (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const fromBase64 = (text) => {
        const chars = atob(text);
        const bytes = new Uint8Array(chars.length);
        for (let i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
        return bytes;
    };
    // SQLite's shared-memory index ("-shm") is left out of the journal: SQLite
    // rebuilds it from the log at every open, and the replay removes the stale
    // one. Every folder and file under the save folder, by path relative to it.
    const walk = (visit) => {
        const down = (rel) => {
            for (const name of FS.readdir(rel ? path + "/" + rel : path)) {
                if (name === "." || name === "..") continue;
                const child = rel ? rel + "/" + name : name;
                const mode = FS.stat(path + "/" + child).mode;
                if (FS.isDir(mode)) {
                    visit(child, true);
                    down(child);
                } else if (FS.isFile(mode)) {
                    visit(child, false);
                }
            }
        };
        down("");
    };
    // One write-back at a time, each after the one before: a write-back that
    // starts later copies everything written before it started.
    Module.saveFolder = {
        last: Promise.resolve(""),
        running: 0,
        // The number of the last write-back started, and the one that makes
        // the journal old (0: no journal).
        stamp: 0,
        journalStamp: 0,
        writeBack() {
            this.running++;
            const next = this.last.then(
                () => new Promise((resolve) => {
                    const stamp = ++this.stamp;
                    // The stamp rides with this write-back; it is no change of its own.
                    const changed = Module.saveFolderChanged;
                    try {
                        FS.writeFile(stampFile, String(stamp));
                    } catch (e) {
                    }
                    Module.saveFolderChanged = changed;
                    FS.syncfs(false, (err) => {
                        this.running--;
                        if (!err && this.journalStamp && stamp >= this.journalStamp) {
                            this.journalStamp = 0;
                            dropJournal();
                        }
                        resolve(err ? String(err.message || err) : "");
                    });
                }));
            this.last = next;
            return next;
        },
        // Writes the journal; false when localStorage refused it.
        journal() {
            const stamp = this.stamp + 1;
            const folders = [];
            const files = {};
            try {
                walk((rel, folder) => {
                    if (folder) folders.push(rel);
                    else if (rel !== stampName && !rel.endsWith("-shm")) files[rel] = toBase64(FS.readFile(path + "/" + rel));
                });
                files[stampName] = btoa(String(stamp));
                this.journalStamp = stamp;
                localStorage.setItem(journalKey, JSON.stringify({stamp, folders, files}));
                return true;
            } catch (e) {
                console.warn("web: the save journal could not be written: " + e);
                return false;
            }
        },
        // Right after the read-in: the stamp IndexedDB holds, and the journal
        // replayed over the folder when it is newer.
        replay() {
            try {
                this.stamp = Number(FS.readFile(stampFile, {encoding: "utf8"})) || 0;
            } catch (e) {
                this.stamp = 0;
            }
            const text = readJournal();
            if (!text) return;
            let journal = null;
            try {
                journal = JSON.parse(text);
            } catch (e) {
            }
            if (!journal || !(journal.stamp > this.stamp) || !journal.files) {
                dropJournal();
                return;
            }
            const stale = [];
            walk((rel, folder) => {
                if (!folder && !(rel in journal.files)) stale.push(rel);
            });
            for (const rel of stale) FS.unlink(path + "/" + rel);
            for (const rel of journal.folders || []) {
                try {
                    FS.mkdir(path + "/" + rel);
                } catch (e) {
                }
            }
            for (const rel of Object.keys(journal.files)) FS.writeFile(path + "/" + rel, fromBase64(journal.files[rel]));
            this.stamp = journal.stamp - 1;
            this.journalStamp = journal.stamp;
            console.warn("web: the save was taken from the journal the page wrote as it was left");
        },
    };
    // The page may hold the folder back until it may be opened (the save's
    // lock: another tab may be playing on it).
    const open = () => {
        try {
            if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("IndexedDB is not available");
            try {
                FS.mkdir(path);
            } catch (e) {
            }
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            try {
                FS.mkdir(path);
            } catch (e2) {
            }
            report(false, e && e.message ? e.message : e);
            return;
        }
        const inside = (p) => typeof p === "string" && (p === path || p.startsWith(path + "/"));
        // A write-back copies a file whose modification time differs from the
        // stored copy's; a file changed twice in one millisecond, with a
        // write-back between, would keep the first change only. So each change
        // under the folder gets a time later than every one before it (at most a
        // millisecond a change ahead of the clock while changes come faster).
        let lastTime = 0;
        const mark = (name, pick, movesTime) => {
            const original = FS[name];
            FS[name] = function() {
                const p = pick.apply(null, arguments);
                if (!inside(p)) return original.apply(this, arguments);
                const result = original.apply(this, arguments);
                Module.saveFolderChanged = true;
                if (movesTime) {
                    try {
                        lastTime = Math.max(Date.now(), lastTime + 1);
                        FS.lookupPath(p).node.timestamp = lastTime;
                    } catch (e) {
                    }
                }
                return result;
            };
        };
        mark("write", (stream) => stream && stream.path, true);
        mark("rename", (from) => from, false);
        mark("unlink", (p) => p, false);
        mark("rmdir", (p) => p, false);
        mark("truncate", (p) => p, true);
        mark(
            "ftruncate", (fd) => {
                const s = FS.getStream(fd);
                return s && s.path;
            },
            true);
        FS.syncfs(true, (err) => {
            if (!err) {
                try {
                    Module.saveFolder.replay();
                } catch (e) {
                    console.warn("web: the save journal could not be replayed: " + e);
                }
            }
            report(!err, err && (err.message || err));
        });
    };
    Promise.resolve(Module.saveFolderGate).then(open);
});
// clang-format on

// clang-format off
EM_JS(int, engine_storage_take_changed, (), {
    const changed = !!Module.saveFolderChanged;
    Module.saveFolderChanged = false;
    return changed ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(int, engine_storage_busy, (), {
    return Module.saveFolderChanged || (Module.saveFolder && Module.saveFolder.running > 0) ? 1 : 0;
});

EM_JS(void, engine_storage_sync, (), {
    Module.saveFolder.writeBack().then((text) => {
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        _engine_web_storage_synced(text ? 0 : 1, buffer);
        _free(buffer);
    });
});

EM_JS(void, engine_storage_journal, (), {
    Module.saveFolder.journal();
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_web_storage_loaded(int ok, const char* reason) {
    engine::WebStorage::getInstance().loaded(ok != 0, reason ? reason : "");
}

EMSCRIPTEN_KEEPALIVE void engine_web_storage_synced(int ok, const char* reason) {
    engine::WebStorage::getInstance().synced(ok != 0, reason ? reason : "");
}

}  // extern "C"

namespace engine {

WebStorage& WebStorage::getInstance() {
    static WebStorage instance;
    return instance;
}

void WebStorage::open(const std::string& directory, Ready ready, Unusable unusable) {
    directory_ = directory;
    ready_ = std::move(ready);
    unusable_ = std::move(unusable);
    engine_storage_mount(directory_.c_str());
}

void WebStorage::loaded(bool ok, const std::string& reason) {
    if (!ok) fail("reading the save from IndexedDB failed: " + reason);
    if (Ready ready = std::exchange(ready_, nullptr)) ready();
}

void WebStorage::fail(const std::string& reason) {
    if (!usable_) return;
    usable_ = false;
    Log::warning("web: save storage unusable: %s", reason.c_str());
    if (unusable_) unusable_(reason);
}

bool WebStorage::syncIfChanged() {
    if (!usable_ || closed_ || !engine_storage_take_changed()) return false;
    startSync();
    return true;
}

void WebStorage::syncNow() {
    if (!usable_ || closed_) return;
    engine_storage_take_changed();
    startSync();
}

void WebStorage::journalIfUnsaved() {
    if (!usable_ || closed_ || idle()) return;
    engine_storage_journal();
}

bool WebStorage::settle() {
    syncIfChanged();
    return idle();
}

bool WebStorage::idle() const {
    return !usable_ || (!again_ && !engine_storage_busy());
}

void WebStorage::startSync() {
    if (syncing_) {
        again_ = true;
        return;
    }
    syncing_ = true;
    engine_storage_sync();
}

void WebStorage::synced(bool ok, const std::string& reason) {
    syncing_ = false;
    if (!ok) {
        fail("writing the save to IndexedDB failed: " + reason);
        return;
    }
    if (std::exchange(again_, false)) startSync();
}

}  // namespace engine
