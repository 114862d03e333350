/*
 * Fills nested dictionaries through static helpers that overwrite an earlier value under the same
 * key, then serializes the root to text and writes that to a file.
 */
#include "tools/assetgen/PlistWriter.h"

#include <fstream>

#include "engine/storage/Plist.h"

namespace assetgen {

void PlistWriter::addString(engine::ValueMap& dict, const std::string& key, const std::string& value) {
    dict[key] = engine::Value(value);
}

void PlistWriter::addInteger(engine::ValueMap& dict, const std::string& key, long long value) {
    dict[key] = engine::Value(value);
}

void PlistWriter::addReal(engine::ValueMap& dict, const std::string& key, double value) {
    dict[key] = engine::Value(value);
}

void PlistWriter::addBool(engine::ValueMap& dict, const std::string& key, bool value) {
    dict[key] = engine::Value(value);
}

// Replaces whatever the key held with an empty dictionary and returns a reference to the stored
// one, so callers fill it in place.
engine::ValueMap& PlistWriter::addDict(engine::ValueMap& dict, const std::string& key) {
    engine::Value& value = dict[key];
    value = engine::Value(engine::ValueMap{});
    return value.asValueMap();
}

std::string PlistWriter::str() const {
    return engine::Plist::serialize(engine::Value(root_));
}

bool PlistWriter::save(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary);
    out << str();
    // A file that did not open leaves the stream failed, so this one test after writing catches
    // that too.
    if (!out) {
        if (error) *error = path + ": cannot write the property list";
        return false;
    }
    return true;
}

}  // namespace assetgen
