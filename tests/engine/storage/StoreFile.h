#pragma once

#include <string>

#include "engine/storage/KeyValueStore.h"

// The database file the store's tests open in their directories, and its backup.
inline const std::string kStoreFile = "store.sqlite";
inline const std::string kStoreBackup = engine::KeyValueStore::backupName(kStoreFile);
