/*
 * Carries the save store to and from a portable text. write gathers the values of every key in
 * StoreKeys, read checks such a text and builds a complete Incoming without touching the store,
 * and load puts that into the installed store. Because read refuses a bad text before load is
 * called, a refusal leaves the present save unchanged. The time since which the player has been
 * away travels beside the values, so that the time away can still be counted after a transfer.
 */
#include "game/model/SaveTransfer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/model/StoreKeys.h"
#include "game/model/UserDefalutUtil.h"

namespace {

// The store's named operations on the installed store, without the game's
// start: no level tables, no clock accounting.
class StoreOperations final : public UserDefalutUtil {
  public:
    // Public, so that the functions below can make a short-lived object on the stack.
    StoreOperations() = default;
};

const char* typeName(StoreKey::Type type) {
    switch (type) {
        case StoreKey::Type::Int:
            return "a whole number";
        case StoreKey::Type::Bool:
            return "true or false";
        case StoreKey::Type::String:
            return "a text";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

const char* typeName(const engine::PortableSave::Value& value) {
    if (std::holds_alternative<int>(value)) return typeName(StoreKey::Type::Int);
    if (std::holds_alternative<bool>(value)) return typeName(StoreKey::Type::Bool);
    return typeName(StoreKey::Type::String);
}

bool sameType(StoreKey::Type type, const engine::PortableSave::Value& value) {
    switch (type) {
        case StoreKey::Type::Int:
            return std::holds_alternative<int>(value);
        case StoreKey::Type::Bool:
            return std::holds_alternative<bool>(value);
        case StoreKey::Type::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

engine::PortableSave::Value defaultOf(const StoreKey& key) {
    switch (key.type) {
        case StoreKey::Type::Int:
            return key.intDefault;
        case StoreKey::Type::Bool:
            return key.boolDefault;
        case StoreKey::Type::String:
            // Texts leave the switch for the return below it, which also covers a type outside the
            // enumeration.
            break;
    }
    return std::string(key.stringDefault);
}

// The value brought into the key's range, as the store's reads would bring it.
engine::PortableSave::Value inRange(const StoreKey& key, const engine::PortableSave::Value& value) {
    // get_if gives null for another type, so each value meets only its own check; a bool has no
    // range and passes unchanged.
    if (const int* n = std::get_if<int>(&value)) return key.clamp(*n);
    if (const std::string* s = std::get_if<std::string>(&value)) return key.valid(*s);
    return value;
}

}  // namespace

// Ints and texts are read through the validating calls, so the text holds values already in range
// even where the store does not. Keys that StoreKeys does not list are left out.
std::string SaveTransfer::write(const engine::KeyValueStore& store, std::time_t now, std::time_t awaySince) {
    engine::PortableSave::Document document;
    document.format = kFormat;
    document.version = kVersion;
    document.writtenAt = static_cast<long long>(now);
    document.times[kAwaySince] = static_cast<long long>(awaySince);
    for (const StoreKey& key : StoreKeys::all()) {
        switch (key.type) {
            case StoreKey::Type::Int:
                document.values[key.name] = StoreKeys::validInt(store, key);
                break;
            case StoreKey::Type::Bool:
                document.values[key.name] = StoreKeys::readBool(store, key);
                break;
            case StoreKey::Type::String:
                document.values[key.name] = StoreKeys::validString(store, key);
                break;
        }
    }
    return engine::PortableSave::write(document);
}

std::time_t SaveTransfer::awaySinceOfStored(std::time_t now) {
    StoreOperations store;
    // Turns a duration back into a point in time: at 10000 with 3600 seconds elapsed the result is
    // 6400.
    return now - static_cast<std::time_t>(store.getLogOutElapsedTime(now));
}

std::optional<SaveTransfer::Incoming> SaveTransfer::read(std::string_view text, std::time_t now,
                                                         engine::PortableSave::Problem* problem) {
    std::optional<engine::PortableSave::Document> document =
        engine::PortableSave::read(text, kFormat, kVersion, problem);
    if (!document) return std::nullopt;
    // Gives every refusal below the same form. The caller may pass a null problem and then learns
    // only that the text was refused.
    const auto refuse = [&](const std::string& line) -> std::optional<Incoming> {
        if (problem) *problem = {engine::PortableSave::Refusal::BadValue, line};
        return std::nullopt;
    };
    for (const auto& [name, t] : document->times) {
        if (name != kAwaySince) return refuse("unknown time \"" + engine::Log::value(name) + "\"");
    }
    Incoming incoming;
    for (const auto& [name, value] : document->values) {
        // Unknown names and wrong types refuse the whole text, whereas a value merely out of range
        // is corrected further down.
        const StoreKey* key = StoreKeys::find(name);
        if (!key) return refuse("unknown key \"" + engine::Log::value(name) + "\"");
        if (!sameType(key->type, value)) {
            return refuse("\"" + engine::Log::value(name) + "\" takes " + typeName(key->type) + ", not " +
                          typeName(value));
        }
    }
    // Walks the key table, not the document, so that Incoming has a value for every key and load
    // leaves no listed key with its old value. A key missing from the document takes its default
    // and is not counted as corrected.
    for (const StoreKey& key : StoreKeys::all()) {
        auto it = document->values.find(key.name);
        if (it == document->values.end()) {
            incoming.values[key.name] = defaultOf(key);
            continue;
        }
        engine::PortableSave::Value value = inRange(key, it->second);
        // Counts only values that the range check changed, so the caller can tell how many differ
        // from the text.
        if (value != it->second) ++incoming.corrected;
        incoming.values[key.name] = std::move(value);
    }
    // Clocks disagree between devices: the values never stand later than
    // the writing, nor than the reading.
    const long long latest = std::min<long long>(document->writtenAt, static_cast<long long>(now));
    auto away = document->times.find(kAwaySince);
    // Without a stored time, no time away is assumed before the writing.
    const long long since = away == document->times.end() ? latest : away->second;
    incoming.writtenAt = static_cast<std::time_t>(document->writtenAt);
    // Written at 500 and read at 400, latest is 400, so a stored 450 becomes 400; a negative time
    // becomes 0.
    incoming.awaySince = static_cast<std::time_t>(std::clamp<long long>(since, 0, latest));
    return incoming;
}

// Expects an Incoming made by read, since the values are stored without another check. False means
// that there is no store or that a flush failed; values set before a failed flush are not taken
// back.
bool SaveTransfer::load(const Incoming& incoming) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store) return false;
    for (const auto& [name, value] : incoming.values) {
        if (const int* n = std::get_if<int>(&value)) {
            store->setIntegerForKey(name, *n);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            store->setBoolForKey(name, *b);
        } else {
            store->setStringForKey(name, std::get<std::string>(value));
        }
    }
    // The logout time is set only once the values have been flushed, and it needs the second flush
    // below to be kept as well.
    if (!store->flush()) return false;
    // The next start's clock accounting counts the time away from here.
    StoreOperations operations;
    operations.saveToLogOutTimeAt(incoming.awaySince);
    return store->flush();
}
