/*
 * Holds the process-wide store, derives the lock file's name and forwards opening to the SQLite
 * implementation.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/storage/SqliteKeyValueStore.h"

namespace engine {

namespace {

std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore::~KeyValueStore() = default;

// "save.db" gives "save.lock"; a dot in first place starts no extension, so ".save" gives
// ".save.lock".
std::string KeyValueStore::lockName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    return (dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot)) + ".lock";
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& directory, const std::string& fileName,
                                                   std::string* error, const KeyFilter& known) {
    return SqliteKeyValueStore::open(directory, fileName, error, known);
}

KeyValueStore* KeyValueStore::getInstance() {
    return sharedStore().get();
}

// Destroys the previous store, so pointers from earlier getInstance() calls dangle; passing null
// leaves none installed.
void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) {
    sharedStore() = std::move(store);
}

}  // namespace engine
