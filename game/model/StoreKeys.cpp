#include "game/model/StoreKeys.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/model/DogLineage.h"
#include "game/model/FoodsInAir.h"
#include "game/model/MiniGameRules.h"

namespace {

// The initialisers are positional and follow the member order of StoreKey. The unused string
// default is "" and not null, because a key without a store can have it returned as a std::string.
StoreKey intKey(const char* name, int value, int minimum, int maximum) {
    return {name, StoreKey::Type::Int, value, false, "", minimum, maximum};
}
// The bounds and the frame keep their member defaults; the bool reads do not consult them.
StoreKey boolKey(const char* name, bool value) {
    return {name, StoreKey::Type::Bool, 0, value, ""};
}
// The int bounds are spelled out just to reach the frame, which comes after them in the member
// order.
StoreKey frameKey(const char* name, const char* value, StoreKey::Frame frame) {
    return {name, StoreKey::Type::String, 0, false, value, INT_MIN, INT_MAX, frame};
}

// The bounds the game's own arithmetic keeps to.
// A satiety or provisional satiety: a Twitter post takes 100 from a bar of at
// least 1, a meal adds at most 20 to a bar of at most 100.
constexpr int kLowestSatiety = -100;
constexpr int kHighestSatiety = 120;
// The mini game (MiniGameRules): more than 10 plays is a state the screens
// know (nothing is regained), and the seconds counted towards regained plays
// have no upper bound of their own (trips away shorter than the lock add up):
// only their sign is checked.
// Share cool-downs in seconds (ShareKindInfo's full cool-downs).
constexpr int kLineCooldown = 10800;
constexpr int kTwitterCooldown = 3600;
constexpr int kFacebookCooldown = 10800;
// A broken-down local time; 0 in every field is a record never written. Years
// count from 1900 and end with 9999.
constexpr int kLastYear = 9999 - 1900;
constexpr int kLastDay = 99991231;
// No zone is a day or more away from UTC.
constexpr int kLongestUtcOffset = 86399;

std::vector<StoreKey> buildKeys() {
    using F = StoreKey::Frame;
    // clang-format off
    std::vector<StoreKey> keys = {
        // The three dog slots: no suffix for slot 0, 2 and 3 for slots 1 and 2.
        intKey("SatietyExp", 0, kLowestSatiety, kHighestSatiety),
        intKey("Satiety2Exp", 0, kLowestSatiety, kHighestSatiety),
        intKey("Satiety3Exp", 0, kLowestSatiety, kHighestSatiety),
        intKey("ProvisionalSatiety", 0, kLowestSatiety, kHighestSatiety),
        intKey("ProvisionalSatiety2", 0, kLowestSatiety, kHighestSatiety),
        intKey("ProvisionalSatiety3", 0, kLowestSatiety, kHighestSatiety),
        intKey("EvolutionExp", 0, 0, INT_MAX), intKey("Evolution2Exp", 0, 0, INT_MAX),
        intKey("Evolution3Exp", 0, 0, INT_MAX),
        intKey("EvolutionLevel", 1, 1, 8), intKey("Evolution2Level", 1, 1, 8), intKey("Evolution3Level", 1, 1, 8),
        intKey("ParamA", 0, 0, INT_MAX), intKey("ParamB", 0, 0, INT_MAX), intKey("Param2A", 0, 0, INT_MAX),
        intKey("Param2B", 0, 0, INT_MAX), intKey("Param3A", 0, 0, INT_MAX), intKey("Param3B", 0, 0, INT_MAX),
        frameKey("DognameNow1", "dog1s.png", F::Stand), frameKey("DognameNow2", "dog1w.png", F::Walk),
        frameKey("DognameNow3", "dog1e.png", F::Eat), frameKey("Dogname2Now1", "dog1s.png", F::Stand),
        frameKey("Dogname2Now2", "dog1w.png", F::Walk), frameKey("Dogname2Now3", "dog1e.png", F::Eat),
        frameKey("Dogname3Now1", "dog1s.png", F::Stand), frameKey("Dogname3Now2", "dog1w.png", F::Walk),
        frameKey("Dogname3Now3", "dog1e.png", F::Eat),
        frameKey("Dogname", "dog1s.png", F::StandOrNone), frameKey("Dogname2", "dog1s.png", F::StandOrNone),
        frameKey("Dogname3", "dog1s.png", F::StandOrNone),
        boolKey("accountDog2", false), boolKey("accountDog3", false),
        intKey("Screen", 0, 0, 2),
        // Meal tickets, the due login bonus and the opening story.
        intKey("Currency", 500, 0, INT_MAX), boolKey("bonus", false), boolKey("Story", true),
        // Switches, 1 on and 0 off; the screens give every other value a meaning
        // of its own (on for the sounds, off for the notifications), so any is valid.
        intKey("BGM", 1, INT_MIN, INT_MAX), intKey("Sound", 1, INT_MIN, INT_MAX),
        intKey("SatietyNotification", 1, INT_MIN, INT_MAX), intKey("GameNotification", 1, INT_MIN, INT_MAX),
        // The mini game's cool-down and plays.
        boolKey("MiniGameFlug", true), intKey("MiniGameTime", MiniGameRules::kLockSeconds, 0, MiniGameRules::kLockSeconds),
        intKey("MiniGameCount", MiniGameRules::kPlays, 0, INT_MAX), boolKey("MiniGameDiarogFlug", true),
        intKey("MiniGameCountup", 0, 0, INT_MAX), boolKey("MiniGameCountupFlug", false),
        // Share posts and their cool-downs in seconds.
        boolKey("SnsLineFlug", true), boolKey("SnsTwitterFlug", true), boolKey("SnsFacebookFlug", true),
        intKey("SnsLineTime", kLineCooldown, 0, kLineCooldown),
        intKey("SnsTwitterTime", kTwitterCooldown, 0, kTwitterCooldown),
        intKey("SnsFacebookTime", kFacebookCooldown, 0, kFacebookCooldown),
        // Foods thrown and not yet eaten: given back at the next start.
        frameKey("FoodInAir", "", F::FoodsInAir),
        // Owned food and gym tickets.
        intKey("Meet", 20, 0, INT_MAX), intKey("Frog", 40, 0, INT_MAX), intKey("Cabbage", 40, 0, INT_MAX),
        intKey("Caterpillar", 20, 0, INT_MAX), intKey("Fish", 0, 0, INT_MAX), intKey("Gold", 0, 0, INT_MAX),
        intKey("Sweat", 0, 0, INT_MAX), intKey("GimTicket", 0, 0, INT_MAX),
        // Broken-down local times: the last trip to the background, the last screen accounting.
        intKey("year", 0, 0, kLastYear), intKey("month", 0, 0, 11), intKey("day", 0, 0, 31),
        intKey("hour", 0, 0, 23), intKey("min", 0, 0, 59), intKey("sec", 0, 0, 60),
        intKey("syear", 0, 0, kLastYear), intKey("smonth", 0, 0, 11), intKey("sday", 0, 0, 31),
        intKey("shour", 0, 0, 23), intKey("smin", 0, 0, 59), intKey("ssec", 0, 0, 60),
        // Beside each record the UTC offset of its local time, in seconds east of
        // UTC, so that a changed time zone or a daylight-saving change still
        // measures the real time away; a save without it reads its record as a
        // local time.
        intKey("gmtoff", 0, -kLongestUtcOffset, kLongestUtcOffset),
        intKey("sgmtoff", 0, -kLongestUtcOffset, kLongestUtcOffset),
        // The local day the login bonus was last granted, as YYYYMMDD; 0 never.
        intKey("bonusDay", 0, 0, kLastDay),
    };
    // clang-format on
    // The collection book; entry 1 is always unlocked and has no key.
    static const char* const kCollectionKeys[] = {
        "Collection2",  "Collection3",  "Collection4",  "Collection5",  "Collection6",
        "Collection7",  "Collection8",  "Collection9",  "Collection10", "Collection11",
        "Collection12", "Collection13", "Collection14", "Collection15", "Collection16",
        "Collection17", "Collection18", "Collection19", "Collection20"};
    for (const char* name : kCollectionKeys) keys.push_back(boolKey(name, false));
    std::sort(keys.begin(), keys.end(),
              [](const StoreKey& a, const StoreKey& b) { return std::string_view(a.name) < b.name; });
    return keys;
}

std::string rangeText(const StoreKey& key) {
    if (key.type == StoreKey::Type::Int) {
        if (key.minimum == INT_MIN && key.maximum == INT_MAX) return "any integer";
        if (key.maximum == INT_MAX) return std::to_string(key.minimum) + " or more";
        return std::to_string(key.minimum) + " to " + std::to_string(key.maximum);
    }
    switch (key.frame) {
        case StoreKey::Frame::Stand:
            return "a stand frame";
        case StoreKey::Frame::Walk:
            return "a walk frame";
        case StoreKey::Frame::Eat:
            return "an eat frame";
        case StoreKey::Frame::StandOrNone:
            return "a stand frame or empty";
        case StoreKey::Frame::FoodsInAir:
            return "SLOT:CODE foods separated by spaces";
    }
    return {};
}

// Accepts an optional sign and decimal digits with nothing around them: "+7" gives 7, while "",
// "-", " 5" and "12a" fail. On failure *out keeps its old value.
bool parseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    // No end pointer is needed, as the loop above has shown that everything after the sign is a
    // digit.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE catches numbers too long for long long; the two comparisons catch those that fit
    // there but not in an int, such as 3000000000.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

// The vector is built once and does not change afterwards, so pointers and references handed out
// by find() and get() stay valid while the program runs.
const std::vector<StoreKey>& StoreKeys::all() {
    static const std::vector<StoreKey> keys = buildKeys();
    return keys;
}

const StoreKey* StoreKeys::find(std::string_view name) {
    const std::vector<StoreKey>& keys = all();
    auto it = std::lower_bound(keys.begin(), keys.end(), name, [](const StoreKey& key, std::string_view n) {
        return std::string_view(key.name) < n;
    });
    // lower_bound gives the first key not below the name, which for an absent name is a neighbour
    // or the end. "Collection21" lands on "Collection3", so the name must be compared before the
    // entry is returned.
    if (it == keys.end() || name != it->name) return nullptr;
    return &*it;
}

const StoreKey& StoreKeys::get(std::string_view name) {
    if (const StoreKey* key = find(name)) return *key;
    // The length is passed along because a string_view need not end in a null character.
    engine::Log::error("store key \"%.*s\" is not defined", static_cast<int>(name.size()), name.data());
    // The full int range makes readInt accept whatever it gets, so a read through this entry
    // writes nothing back.
    static const StoreKey kUndefined = intKey("", 0, INT_MIN, INT_MAX);
    return kUndefined;
}

bool StoreKey::accepts(const std::string& value) const {
    if (type != Type::String) return true;
    if (frame == Frame::FoodsInAir) return FoodsInAir::parse(value).has_value();
    if (frame == Frame::StandOrNone && value.empty()) return true;
    // The frames of the twenty forms, by kind.
    static const std::array<std::set<std::string>, 3> kFrames = [] {
        std::array<std::set<std::string>, 3> frames;
        for (const std::string& code : DogLineage::allFormCodes()) {
            frames[0].insert(DogLineage::standFrame(code));
            frames[1].insert(DogLineage::walkFrame(code));
            frames[2].insert(DogLineage::eatFrame(code));
        }
        return frames;
    }();
    const std::size_t kind = frame == Frame::Walk ? 1 : frame == Frame::Eat ? 2 : 0;
    return kFrames[kind].count(value) != 0;
}

int StoreKeys::validInt(const engine::KeyValueStore& store, const StoreKey& key) {
    return key.clamp(store.getIntegerForKey(key.name, key.intDefault));
}

std::string StoreKeys::validString(const engine::KeyValueStore& store, const StoreKey& key) {
    return key.valid(store.getStringForKey(key.name, key.stringDefault));
}

// The store is not const because a read may repair it. A key not yet written reads as its default,
// which lies in range, so nothing is written for it.
int StoreKeys::readInt(engine::KeyValueStore& store, const StoreKey& key) {
    const int value = store.getIntegerForKey(key.name, key.intDefault);
    if (key.accepts(value)) return value;
    // A stored "EvolutionLevel" of 9 becomes 8, and one of 0 becomes 1.
    const int repaired = key.clamp(value);
    engine::Log::warning("store key \"%s\" held %d (valid: %s); %d written back", key.name, value,
                         rangeText(key).c_str(), repaired);
    store.setIntegerForKey(key.name, repaired);
    store.flush();
    return repaired;
}

// Both bool values are valid, so there is nothing to repair and a const store is enough.
bool StoreKeys::readBool(const engine::KeyValueStore& store, const StoreKey& key) {
    return store.getBoolForKey(key.name, key.boolDefault);
}

std::string StoreKeys::readString(engine::KeyValueStore& store, const StoreKey& key) {
    std::string value = store.getStringForKey(key.name, key.stringDefault);
    if (key.accepts(value)) return value;
    engine::Log::warning("store key \"%s\" held \"%s\" (valid: %s); \"%s\" written back", key.name,
                         engine::Log::value(value).c_str(), rangeText(key).c_str(), key.stringDefault);
    store.setStringForKey(key.name, key.stringDefault);
    store.flush();
    return key.stringDefault;
}

std::vector<std::string> StoreKeys::violations(const engine::KeyValueStore& store) {
    std::vector<std::string> found;
    for (const StoreKey& key : all()) {
        // Bool keys match neither branch below and keep this value. The plain getters are used
        // instead of readInt and readString, which would repair the very values to be reported.
        bool valid = true;
        if (key.type == StoreKey::Type::Int) {
            valid = key.accepts(store.getIntegerForKey(key.name, key.intDefault));
        } else if (key.type == StoreKey::Type::String) {
            valid = key.accepts(store.getStringForKey(key.name, key.stringDefault));
        }
        if (!valid) found.push_back(line(key, store) + " (valid: " + rangeText(key) + ")");
    }
    return found;
}

// Each value is read raw first and then through the repairing read. A rejected value always
// differs from its replacement, so a difference means one repair.
int StoreKeys::repair(engine::KeyValueStore& store) {
    int repaired = 0;
    for (const StoreKey& key : all()) {
        if (key.type == StoreKey::Type::Int) {
            const int before = store.getIntegerForKey(key.name, key.intDefault);
            if (readInt(store, key) != before) ++repaired;
        } else if (key.type == StoreKey::Type::String) {
            const std::string before = store.getStringForKey(key.name, key.stringDefault);
            if (readString(store, key) != before) ++repaired;
        }
    }
    return repaired;
}

// The value is shown as stored, without repair, so a level of 9 prints as "EvolutionLevel=9".
std::string StoreKeys::line(const StoreKey& key, const engine::KeyValueStore& store) {
    std::string text = std::string(key.name) + "=";
    switch (key.type) {
        case StoreKey::Type::Int:
            text += std::to_string(store.getIntegerForKey(key.name, key.intDefault));
            break;
        case StoreKey::Type::Bool:
            text += store.getBoolForKey(key.name, key.boolDefault) ? "true" : "false";
            break;
        case StoreKey::Type::String:
            text += store.getStringForKey(key.name, key.stringDefault);
            break;
    }
    return text;
}

bool StoreKeys::lines(const engine::KeyValueStore& store, const std::string& name,
                      std::vector<std::string>* out, std::string* error) {
    if (name.empty()) {
        for (const StoreKey& key : all()) out->push_back(line(key, store));
        return true;
    }
    const StoreKey* key = find(name);
    if (!key) {
        if (error) *error = "unknown store key \"" + engine::Log::value(name) + "\"";
        return false;
    }
    out->push_back(line(*key, store));
    return true;
}

bool StoreKeys::setFromText(engine::KeyValueStore& store, const std::string& name, const std::string& text,
                            std::string* error) {
    const StoreKey* key = find(name);
    if (!key) {
        if (error) *error = "unknown store key \"" + engine::Log::value(name) + "\"";
        return false;
    }
    switch (key->type) {
        case StoreKey::Type::Int: {
            int value = 0;
            if (!parseInt(text, &value)) {
                if (error) *error = name + " takes an integer, not \"" + engine::Log::value(text) + "\"";
                return false;
            }
            store.setIntegerForKey(name, value);
            break;
        }
        case StoreKey::Type::Bool:
            if (text != "true" && text != "false") {
                if (error) *error = name + " takes true or false, not \"" + engine::Log::value(text) + "\"";
                return false;
            }
            store.setBoolForKey(name, text == "true");
            break;
        case StoreKey::Type::String:
            store.setStringForKey(name, text);
            break;
    }
    store.flush();
    return true;
}
