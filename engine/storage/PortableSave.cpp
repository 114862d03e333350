/*
 * Turns a save document into checksummed JSON text and back. Writing builds the field map, hashes
 * its text while it has no checksum, then adds the checksum as one more field. Reading is a chain
 * of checks that runs from the size through JSON, format, version, checksum and field names to the
 * type and range of the contents. The first check that fails ends the read without a document, so
 * their order decides which refusal the caller sees. Both directions hash through one function,
 * and changing what it hashes makes files already written unreadable.
 */
#include "engine/storage/PortableSave.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/Sha256.h"
#include "engine/storage/Json.h"
#include "engine/storage/Value.h"

namespace engine {

namespace {

// Part of the compared string: a stated checksum without this prefix does not match, even when its
// digits are right.
constexpr const char* kChecksumPrefix = "sha256:";
// The file's own fields; "checksum" is over the canonical text of the others.
constexpr const char* kFormat = "format";
constexpr const char* kVersion = "version";
constexpr const char* kWrittenAt = "writtenAt";
constexpr const char* kTimes = "times";
constexpr const char* kValues = "values";
constexpr const char* kChecksum = "checksum";
// The root, "times" and "values": nothing deeper.
constexpr int kDepth = 2;

// The map must not hold the checksum field yet, or no longer. The newline is hashed too, as if
// these fields were a whole file of their own.
std::string checksumOf(const ValueMap& withoutChecksum) {
    return kChecksumPrefix + Sha256::hex(Json::write(Value(withoutChecksum)) + "\n");
}

ValueMap toJson(const PortableSave::Document& document) {
    ValueMap times;
    for (const auto& [name, t] : document.times) times[name] = Value(t);
    ValueMap values;
    for (const auto& [key, value] : document.values) {
        // Each alternative keeps its own JSON type, since read() picks the store's type from it:
        // true comes back as a bool, 1 as an int.
        if (const int* n = std::get_if<int>(&value)) {
            values[key] = Value(*n);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            values[key] = Value(*b);
        } else {
            values[key] = Value(std::get<std::string>(value));
        }
    }
    ValueMap root;
    root[kFormat] = Value(document.format);
    root[kVersion] = Value(document.version);
    root[kWrittenAt] = Value(document.writtenAt);
    root[kTimes] = Value(std::move(times));
    root[kValues] = Value(std::move(values));
    return root;
}

// Words for the refusal lines in read(), made to follow "is" or "holds". The return after the
// switch covers a value outside the enumerators.
const char* typeName(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::Null:
            return "null";
        case engine::Value::Type::Bool:
            return "true or false";
        case engine::Value::Type::Integer:
            return "a whole number";
        case engine::Value::Type::Real:
            return "a number with a fraction";
        case engine::Value::Type::String:
            return "a text";
        case engine::Value::Type::Array:
            return "a list";
        case engine::Value::Type::Dictionary:
            return "an object";
    }
    return "?";
}

}  // namespace

std::string PortableSave::write(const Document& document) {
    ValueMap root = toJson(document);
    const std::string checksum = checksumOf(root);
    // Qualified because inside the class Value alone names the variant of int, bool and string,
    // not the JSON value.
    root[kChecksum] = engine::Value(checksum);
    return Json::write(engine::Value(std::move(root))) + "\n";
}

std::optional<PortableSave::Document> PortableSave::read(std::string_view text, std::string_view format,
                                                         int version, Problem* problem) {
    // Lets each check refuse in one return statement. The caller may pass a null problem and then
    // learns only that the text was refused.
    const auto refuse = [&](Refusal refusal, const std::string& line) -> std::optional<Document> {
        if (problem) *problem = {refusal, line};
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parse. Exactly 1048576 bytes still
    // pass; one more is refused.
    if (text.size() > kMaxBytes) {
        return refuse(Refusal::TooLarge, "larger than " + std::to_string(kMaxBytes / 1024) + " KB (" +
                                             std::to_string(text.size()) + " bytes): not a save");
    }
    std::string error;
    const std::optional<engine::Value> parsed = Json::parse(text, &error, kDepth);
    if (!parsed) return refuse(Refusal::NotASave, "not a save file (" + error + ")");
    if (parsed->getType() != engine::Value::Type::Dictionary)
        return refuse(Refusal::NotASave, "not a save file (not a JSON object)");
    // A copy, because the checksum field is erased from it below while the parsed value is const.
    ValueMap root = parsed->asValueMap();

    const auto member = [&](const char* name) -> const engine::Value* {
        auto it = root.find(name);
        return it == root.end() ? nullptr : &it->second;
    };
    // Format and version come before the checksum, so another program's file or another version is
    // named as such and not called damaged.
    const engine::Value* formatName = member(kFormat);
    if (!formatName || formatName->getType() != engine::Value::Type::String)
        return refuse(Refusal::NotASave, "not a save file (it names no format)");
    if (formatName->asString() != format) {
        return refuse(Refusal::OtherFormat, "a file of the format \"" + Log::value(formatName->asString()) +
                                                "\", not a " + std::string(format));
    }
    const engine::Value* versionNumber = member(kVersion);
    if (!versionNumber || versionNumber->getType() != engine::Value::Type::Integer)
        return refuse(Refusal::NotASave, "not a save file (it has no version number)");
    // Compared before any narrowing to int: 4294967297 would turn into 1 in 32 bits and could pass
    // for version 1.
    if (versionNumber->asInt64() != version) {
        return refuse(Refusal::OtherVersion, "version " + std::to_string(versionNumber->asInt64()) +
                                                 " of the format; this program reads version " +
                                                 std::to_string(version));
    }
    const engine::Value* checksum = member(kChecksum);
    if (!checksum || checksum->getType() != engine::Value::Type::String)
        return refuse(Refusal::Damaged, "damaged: it has no checksum");
    // Copied out first, because the erase destroys the value that checksum points to.
    const std::string stated = checksum->asString();
    root.erase(kChecksum);
    // The hash is taken over the parsed fields written out again, not over the file's own bytes.
    // Unknown fields are still in the map and count too.
    if (stated != checksumOf(root)) return refuse(Refusal::Damaged, "damaged: its checksum does not match");

    // Reached only when the checksum matches, so an extra field here was hashed along with the
    // rest. It is refused rather than silently dropped.
    for (const auto& [name, value] : root) {
        if (name != kFormat && name != kVersion && name != kWrittenAt && name != kTimes && name != kValues)
            return refuse(Refusal::NotASave, "not a save file (unknown field \"" + Log::value(name) + "\")");
    }
    Document document;
    document.format = formatName->asString();
    document.version = version;
    const engine::Value* writtenAt = member(kWrittenAt);
    // Zero is accepted; a missing, negative or non-integer time is not.
    if (!writtenAt || writtenAt->getType() != engine::Value::Type::Integer || writtenAt->asInt64() < 0)
        return refuse(Refusal::NotASave, "not a save file (no time it was written)");
    document.writtenAt = writtenAt->asInt64();
    const engine::Value* times = member(kTimes);
    // This field may be absent, which leaves the document's times empty. The values field below
    // must be there, though it may be an empty object.
    if (times && times->getType() != engine::Value::Type::Dictionary)
        return refuse(Refusal::NotASave, "not a save file (\"times\" is not an object)");
    if (times) {
        for (const auto& [name, t] : times->asValueMap()) {
            // Only the type is checked: unlike writtenAt, a negative time passes.
            if (t.getType() != engine::Value::Type::Integer)
                return refuse(Refusal::BadValue, "the time \"" + Log::value(name) + "\" is " + typeName(t) +
                                                     ", not seconds since 1970");
            document.times[name] = t.asInt64();
        }
    }
    const engine::Value* values = member(kValues);
    if (!values || values->getType() != engine::Value::Type::Dictionary)
        return refuse(Refusal::NotASave, "not a save file (it holds no values)");
    // Keys are taken as they come; whether the program knows them is for the caller to check. One
    // bad value refuses the whole document, so a caller never gets part of a save.
    for (const auto& [key, value] : values->asValueMap()) {
        switch (value.getType()) {
            case engine::Value::Type::Bool:
                document.values[key] = value.asBool();
                break;
            case engine::Value::Type::Integer: {
                const long long n = value.asInt64();
                // The range is tested before the cast, which would otherwise change the number.
                // With a 32-bit int, 2147483647 is kept and 2147483648 refused.
                if (n < INT_MIN || n > INT_MAX)
                    return refuse(Refusal::BadValue, "\"" + Log::value(key) + "\" holds " +
                                                         std::to_string(n) +
                                                         ", beyond what a save's whole number can hold");
                document.values[key] = static_cast<int>(n);
                break;
            }
            case engine::Value::Type::String:
                document.values[key] = value.asString();
                break;
            // Null, fractions, lists and objects end here, as the store has no type for them.
            default:
                return refuse(Refusal::BadValue, "\"" + Log::value(key) + "\" holds " + typeName(value) +
                                                     ", which no key of a save takes");
        }
    }
    return document;
}

}  // namespace engine
