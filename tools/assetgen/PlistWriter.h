#pragma once

#include <string>

#include "engine/storage/Value.h"

namespace assetgen {

// Builds a property list whose root is a dictionary and writes it with the
// engine's writer (engine::Plist::serialize), the format the game reads.
class PlistWriter {
  public:
    engine::ValueMap& root() { return root_; }

    static void addString(engine::ValueMap& dict, const std::string& key, const std::string& value);
    static void addInteger(engine::ValueMap& dict, const std::string& key, long long value);
    static void addReal(engine::ValueMap& dict, const std::string& key, double value);
    static void addBool(engine::ValueMap& dict, const std::string& key, bool value);
    static engine::ValueMap& addDict(engine::ValueMap& dict, const std::string& key);

    std::string str() const;
    // Writes the file; on failure returns false with a one-line reason.
    bool save(const std::string& path, std::string* error) const;

  private:
    engine::ValueMap root_;
};

}  // namespace assetgen
