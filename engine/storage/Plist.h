#pragma once

#include <string>

#include "engine/storage/Value.h"

namespace engine {

// Reads XML property lists (dict, array, string, integer, real, true, false,
// date and data read as strings). Parsing is pugixml's.
class Plist {
  public:
    // The root value of the file. A missing or malformed file logs one error
    // line naming the file (and the line for XML errors) and yields null.
    static Value readFile(const std::string& path);
    // The same, with the reason in `error` (cleared on success) instead of the
    // log, for a caller that reports the failure in a line of its own.
    static Value readFile(const std::string& path, std::string* error);
    // The root dictionary of the file; empty (every key reads as 0) when the
    // file is missing, malformed or its root is not a dictionary.
    static ValueMap readDictionary(const std::string& path);
    // Parses text already in memory; `name` is what error lines call it.
    static Value parse(const std::string& text, const std::string& name);
    static Value parse(const std::string& text, const std::string& name, std::string* error);
    // Writes a value as an XML property list (used by tools and tests).
    static std::string serialize(const Value& root);
};

}  // namespace engine
