#pragma once

#include <functional>
#include <string>
#include <vector>

// Shortens a failing list of events while it still fails the same way:
// chunks of events are dropped, halving the chunk size down to single lines
// (delta debugging's complement steps). At most `maxTries` candidate runs.
class ScriptMinimiser {
  public:
    using StillFails = std::function<bool(const std::vector<std::string>& events)>;

    static std::vector<std::string> minimise(std::vector<std::string> events, const StillFails& stillFails,
                                             int maxTries);
};
