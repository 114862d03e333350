#pragma once

#include <string>
#include <vector>

// One run of the real executable on a monkey script, in a folder of its own
// (the script, a fresh save directory, standard output and error), and what
// it left: the exit, what the sanitizers said, and the store's invariants.
class MonkeySession {
  public:
    struct Result {
        // Empty when the session held: otherwise one line saying what broke
        // first (the exit, a sanitizer report, a store value out of range).
        std::string failure;
        // The first line of the failure that identifies it when the script is
        // shortened (the sanitizer's line or the key), so that a shorter
        // script counts only when it fails the same way.
        std::string signature;
    };

    MonkeySession(std::string executable, std::string folder, int timeoutSeconds);

    // Runs `script` from a fresh save with the wall clock starting at `clock`
    // and the given seed. `keysSetSinceRestart` are the keys the script itself
    // left possibly out of range at its closing store dump.
    Result run(const std::string& script, const std::string& clock, unsigned long seed,
               const std::vector<std::string>& keysSetSinceRestart) const;

  private:
    std::string executable_;
    std::string folder_;
    int timeoutSeconds_;
};
