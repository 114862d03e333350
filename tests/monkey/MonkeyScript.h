#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// A seeded random session in the scripted-run language: taps (most of them on
// the game's buttons), swipes, Back, trips to the background, time away, clock
// jumps back and forward, cold restarts and `set` of every store key to
// extreme values. The same seed always gives the same script.
class MonkeyScript {
  public:
    // The line that comes before the closing store dump.
    static constexpr const char* kStoreMarker = "monkey: store";

    MonkeyScript(std::uint64_t seed, int events);

    // The random events, one command a line.
    const std::vector<std::string>& events() const { return events_; }
    // Keys the events set since the last restart: their stored values may be
    // out of range until the game next reads them.
    const std::set<std::string>& keysSetSinceRestart() const { return tainted_; }
    // The whole script: the events, then the closing part that prints the
    // store after kStoreMarker and starts the game once more.
    std::string text() const { return textOf(events_); }
    // The same closing part after other events (a shortened script).
    static std::string textOf(const std::vector<std::string>& events);
    // The keys a list of events set since its last restart.
    static std::set<std::string> keysSetSinceRestart(const std::vector<std::string>& events);
    // The wall-clock start of the session (--clock), drawn from the seed.
    const std::string& clock() const { return clock_; }

  private:
    std::vector<std::string> events_;
    std::set<std::string> tainted_;
    std::string clock_;
};
