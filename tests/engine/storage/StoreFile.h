#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/base/WallClock.h"
#include "engine/storage/KeyValueStore.h"

// The database file the store's tests open in their directories, and its backup.
inline const std::string kStoreFile = "store.sqlite";
inline const std::string kStoreBackup = engine::KeyValueStore::backupName(kStoreFile);

// While alive the wall clock stands at 2024-05-06 07:08:09 local time: broken
// files are named after the local time, so the tests know their names
// (".broken-20240506-070809").
class StoppedStoreClock {
  public:
    StoppedStoreClock() {
        std::time_t start = 0;
        if (!engine::WallClock::parseLocal("2024-05-06 07:08:09", &start, nullptr))
            ADD_FAILURE() << "the stopped clock's time does not parse";
        engine::WallClock::getInstance().set(start);
    }
    ~StoppedStoreClock() { engine::WallClock::getInstance().useSystemClock(); }
    StoppedStoreClock(const StoppedStoreClock&) = delete;
    StoppedStoreClock& operator=(const StoppedStoreClock&) = delete;
};
