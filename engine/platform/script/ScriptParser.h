#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/script/ScriptCommand.h"

namespace engine {

// Reads a whole script before anything runs, so that a mistake on any line
// stops the run before it has touched the game or the store. The language is
// described in docs/scripting.md.
class ScriptParser {
  public:
    // The commands of `source`, or null with `error` set to one line
    // "script:LINE: what is wrong" for the first bad line.
    static std::optional<std::vector<ScriptCommand>> parse(const std::string& source, std::string* error);

    // "script:LINE: message", the one shape every script error is reported in.
    static std::string formatError(int line, const std::string& message);

    // A number as scripts write them: an optional sign, digits, an optional
    // fraction (12, -3, 0.25, .5). No exponents, no inf or nan.
    static bool parseNumber(const std::string& text, double* out);
};

}  // namespace engine
