/*
 * Forwards opening to the SQLite implementation and keeps the shared store in a function-local
 * static, null until setInstance is called. Installing another store destroys the previous one, so
 * a pointer taken from getInstance earlier must not be used afterwards.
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

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& directory, const std::string& fileName,
                                                   std::string* error) {
    return SqliteKeyValueStore::open(directory, fileName, error);
}

KeyValueStore* KeyValueStore::getInstance() {
    return sharedStore().get();
}

void KeyValueStore::setInstance(std::unique_ptr<KeyValueStore> store) {
    sharedStore() = std::move(store);
}

}  // namespace engine
