#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

// One persistent key of the save store, with its type and the value it reads
// as before it is first written.
struct StoreKey {
    enum class Type { Int, Bool, String };

    const char* name;
    Type type;
    int intDefault;
    bool boolDefault;
    const char* stringDefault;
};

// Every key the game keeps in the persistent store. The store's getters take
// their defaults from here, and the scripted runner's `store` and `set`
// commands list and type-check through it.
class StoreKeys {
  public:
    // Sorted by name.
    static const std::vector<StoreKey>& all();
    // Null for a key the game does not define.
    static const StoreKey* find(std::string_view name);
    // A key the game's own code names; a missing one is a programming error
    // that is logged, and reads as the integer 0 / false / "".
    static const StoreKey& get(std::string_view name);

    // "KEY=VALUE" for one key as `store` prints it: booleans as true/false,
    // strings unquoted, a key never written as its default.
    static std::string line(const StoreKey& key, const engine::KeyValueStore& store);
    // Every defined key in name order, or just `name`; false with `error` set
    // for a key the game does not define.
    static bool lines(const engine::KeyValueStore& store, const std::string& name,
                      std::vector<std::string>* out, std::string* error);
    // Writes `text` under `name` as the key's type and flushes. False with
    // `error` set, and nothing written, for an unknown key or a value that is
    // not of the key's type (integers in decimal, booleans true/false).
    static bool setFromText(engine::KeyValueStore& store, const std::string& name, const std::string& text,
                            std::string* error);
};
