#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PortableSave.h"

namespace engine {
class KeyValueStore;
}

// The save as a file a player carries to another device: every key of the
// key table (StoreKeys) in the portable format "wanko-save" (PortableSave),
// with the moment its values stand at ("awaySince"): the time from then to
// the next start on the other device counts as time away, once, through the
// start's own clock accounting. docs/save-format.md describes the file and
// what reading it checks.
class SaveTransfer {
  public:
    static constexpr const char* kFormat = "wanko-save";
    static constexpr int kVersion = 1;
    static constexpr const char* kAwaySince = "awaySince";

    // A file read and checked against the key table, ready to load.
    struct Incoming {
        // Every key of the table: the file's value brought into the key's
        // range, or the key's default for a key the file lacks.
        std::map<std::string, engine::PortableSave::Value> values;
        std::time_t writtenAt = 0;
        // When the values stand: never after the writing, nor after the
        // moment the file is read (a device whose clock ran ahead adds no time).
        std::time_t awaySince = 0;
        // Values outside their key's range, brought into it.
        int corrected = 0;
    };

    // The file of the values in `store` (each as the game reads it: brought
    // into its range), written at `now`, standing at `awaySince`.
    static std::string write(const engine::KeyValueStore& store, std::time_t now, std::time_t awaySince);

    // When the values of the installed store stand while the game is not
    // running: its logout time, as the next start would count from it (now,
    // for a logout time never written or ahead of now).
    static std::time_t awaySinceOfStored(std::time_t now);

    // The save in `text` read at `now`; nothing, with `problem` set, for a
    // text that is not a save of this format and version, is damaged, names
    // a key the table lacks or gives a key a value of another type.
    static std::optional<Incoming> read(std::string_view text, std::time_t now,
                                        engine::PortableSave::Problem* problem);

    // Replaces every value of the installed store with the incoming ones in
    // one flush, then stores the logout time (with its UTC offset) at `awaySince`. False when the
    // store could not save it (the values stay in memory, as after any
    // failed flush).
    static bool load(const Incoming& incoming);

    SaveTransfer() = delete;
};
