#include "game/model/StoreKeys.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

StoreKey intKey(const char* name, int value) {
    return {name, StoreKey::Type::Int, value, false, ""};
}
StoreKey boolKey(const char* name, bool value) {
    return {name, StoreKey::Type::Bool, 0, value, ""};
}
StoreKey stringKey(const char* name, const char* value) {
    return {name, StoreKey::Type::String, 0, false, value};
}

std::vector<StoreKey> buildKeys() {
    // clang-format off
    std::vector<StoreKey> keys = {
        // The three dog slots: no suffix for slot 0, 2 and 3 for slots 1 and 2.
        intKey("SatietyExp", 0), intKey("Satiety2Exp", 0), intKey("Satiety3Exp", 0),
        intKey("ProvisionalSatiety", 0), intKey("ProvisionalSatiety2", 0), intKey("ProvisionalSatiety3", 0),
        intKey("EvolutionExp", 0), intKey("Evolution2Exp", 0), intKey("Evolution3Exp", 0),
        intKey("EvolutionLevel", 1), intKey("Evolution2Level", 1), intKey("Evolution3Level", 1),
        intKey("ParamA", 0), intKey("ParamB", 0), intKey("Param2A", 0), intKey("Param2B", 0),
        intKey("Param3A", 0), intKey("Param3B", 0),
        stringKey("DognameNow1", "dog1s.png"), stringKey("DognameNow2", "dog1w.png"),
        stringKey("DognameNow3", "dog1e.png"), stringKey("Dogname2Now1", "dog1s.png"),
        stringKey("Dogname2Now2", "dog1w.png"), stringKey("Dogname2Now3", "dog1e.png"),
        stringKey("Dogname3Now1", "dog1s.png"), stringKey("Dogname3Now2", "dog1w.png"),
        stringKey("Dogname3Now3", "dog1e.png"),
        stringKey("Dogname", "dog1s.png"), stringKey("Dogname2", "dog1s.png"), stringKey("Dogname3", "dog1s.png"),
        boolKey("accountDog2", false), boolKey("accountDog3", false),
        intKey("Screen", 0),
        // Meal tickets, the due login bonus and the opening story.
        intKey("Currency", 500), boolKey("bonus", false), boolKey("Story", true),
        // Switches, 1 on and 0 off.
        intKey("BGM", 1), intKey("Sound", 1), intKey("SatietyNotification", 1), intKey("GameNotification", 1),
        // The mini game's cool-down and plays.
        boolKey("MiniGameFlug", true), intKey("MiniGameTime", 600), intKey("MiniGameCount", 10),
        boolKey("MiniGameDiarogFlug", true), intKey("MiniGameCountup", 0), boolKey("MiniGameCountupFlug", false),
        // Share posts and their cool-downs in seconds.
        boolKey("SnsLineFlug", true), boolKey("SnsTwitterFlug", true), boolKey("SnsFacebookFlug", true),
        intKey("SnsLineTime", 10800), intKey("SnsTwitterTime", 3600), intKey("SnsFacebookTime", 10800),
        // Owned food and gym tickets.
        intKey("Meet", 20), intKey("Frog", 40), intKey("Cabbage", 40), intKey("Caterpillar", 20),
        intKey("Fish", 0), intKey("Gold", 0), intKey("Sweat", 0), intKey("GimTicket", 0),
        // Broken-down local times: the last trip to the background, the last screen accounting.
        intKey("year", 0), intKey("month", 0), intKey("day", 0), intKey("hour", 0), intKey("min", 0),
        intKey("sec", 0), intKey("syear", 0), intKey("smonth", 0), intKey("sday", 0), intKey("shour", 0),
        intKey("smin", 0), intKey("ssec", 0),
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

bool parseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

const std::vector<StoreKey>& StoreKeys::all() {
    static const std::vector<StoreKey> keys = buildKeys();
    return keys;
}

const StoreKey* StoreKeys::find(std::string_view name) {
    const std::vector<StoreKey>& keys = all();
    auto it = std::lower_bound(keys.begin(), keys.end(), name, [](const StoreKey& key, std::string_view n) {
        return std::string_view(key.name) < n;
    });
    if (it == keys.end() || name != it->name) return nullptr;
    return &*it;
}

const StoreKey& StoreKeys::get(std::string_view name) {
    if (const StoreKey* key = find(name)) return *key;
    engine::Log::error("store key \"%.*s\" is not defined", static_cast<int>(name.size()), name.data());
    static const StoreKey kUndefined = intKey("", 0);
    return kUndefined;
}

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
        if (error) *error = "unknown store key \"" + name + "\"";
        return false;
    }
    out->push_back(line(*key, store));
    return true;
}

bool StoreKeys::setFromText(engine::KeyValueStore& store, const std::string& name, const std::string& text,
                            std::string* error) {
    const StoreKey* key = find(name);
    if (!key) {
        if (error) *error = "unknown store key \"" + name + "\"";
        return false;
    }
    switch (key->type) {
        case StoreKey::Type::Int: {
            int value = 0;
            if (!parseInt(text, &value)) {
                if (error) *error = name + " takes an integer, not \"" + text + "\"";
                return false;
            }
            store.setIntegerForKey(name, value);
            break;
        }
        case StoreKey::Type::Bool:
            if (text != "true" && text != "false") {
                if (error) *error = name + " takes true or false, not \"" + text + "\"";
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
