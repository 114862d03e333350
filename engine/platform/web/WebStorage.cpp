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
    // One write-back at a time, each after the one before: a write-back that
    // starts later copies everything written before it started.
    Module.saveFolder = {
        last: Promise.resolve(""),
        running: 0,
        writeBack() {
            this.running++;
            const next = this.last.then(
                () => new Promise((resolve) => FS.syncfs(false, (err) => {
                    this.running--;
                    resolve(err ? String(err.message || err) : "");
                })));
            this.last = next;
            return next;
        },
    };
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
    FS.syncfs(true, (err) => report(!err, err && (err.message || err)));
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

void WebStorage::syncIfChanged() {
    if (!usable_) return;
    if (engine_storage_take_changed()) startSync();
}

void WebStorage::syncNow() {
    if (!usable_) return;
    engine_storage_take_changed();
    startSync();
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
