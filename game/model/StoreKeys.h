#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

// One persistent key of the save store, with its type, the value it reads as
// before it is first written and the values the game can give it.
struct StoreKey {
    enum class Type { Int, Bool, String };
    // The names a string key may hold: the stand, walk or eat frame of one of
    // the twenty forms, or a stand frame or "" (a form the lineage left open);
    // for the one key that holds no frame, the foods in the air (FoodsInAir).
    enum class Frame { Stand, Walk, Eat, StandOrNone, FoodsInAir };

    const char* name;
    Type type;
    int intDefault;
    bool boolDefault;
    const char* stringDefault;
    // Int keys: the valid range, both ends included.
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    // String keys: the names they accept.
    Frame frame = Frame::Stand;

    bool accepts(int value) const { return value >= minimum && value <= maximum; }
    bool accepts(const std::string& value) const;
    // The nearest value in the range.
    int clamp(int value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
    // `value` when the key accepts it, else the key's default.
    std::string valid(const std::string& value) const { return accepts(value) ? value : stringDefault; }
};

// Every key the game keeps in the persistent store. The store's getters take
// their defaults from here and read through the ranges; the scripted runner's
// `store` and `set` commands list and type-check through it.
class StoreKeys {
  public:
    // The save store's database file in the save directory.
    static constexpr const char* kFileName = "wanko.sqlite";

    // Sorted by name.
    static const std::vector<StoreKey>& all();
    // Null for a key the game does not define.
    static const StoreKey* find(std::string_view name);
    // A key the game's own code names; a missing one is a programming error
    // that is logged, and reads as the integer 0 / false / "".
    static const StoreKey& get(std::string_view name);

    // The validated reads every getter goes through. A stored value outside
    // the key's range is clamped to the nearest valid one (a string the key
    // does not accept becomes its default), logged once with key and value,
    // and written back and flushed, so the next read finds it valid.
    static int readInt(engine::KeyValueStore& store, const StoreKey& key);
    static bool readBool(const engine::KeyValueStore& store, const StoreKey& key);
    static std::string readString(engine::KeyValueStore& store, const StoreKey& key);
    // What those reads give, without writing anything back or logging.
    static int validInt(const engine::KeyValueStore& store, const StoreKey& key);
    static std::string validString(const engine::KeyValueStore& store, const StoreKey& key);

    // One line per key whose stored value is outside its range, in name order
    // ("EvolutionLevel=9 (valid: 1 to 8)"); empty when the store holds every
    // invariant. Reads only.
    static std::vector<std::string> violations(const engine::KeyValueStore& store);
    // Brings every key into its range as the reads above do; the store's
    // initialiser runs it at launch. Returns how many keys were repaired.
    static int repair(engine::KeyValueStore& store);

    // "KEY=VALUE" for one key as `store` prints it: booleans as true/false,
    // strings unquoted, a key never written as its default.
    static std::string line(const StoreKey& key, const engine::KeyValueStore& store);
    // Every defined key in name order, or just `name`; false with `error` set
    // for a key the game does not define.
    static bool lines(const engine::KeyValueStore& store, const std::string& name,
                      std::vector<std::string>* out, std::string* error);
    // Writes `text` under `name` as the key's type and flushes. False with
    // `error` set, and nothing written, for an unknown key or a value that is
    // not of the key's type (integers in decimal, booleans true/false). The
    // value is not checked against the key's range: the next read repairs it.
    static bool setFromText(engine::KeyValueStore& store, const std::string& name, const std::string& text,
                            std::string* error);
};
