#pragma once

#include <ctime>
#include <string>

namespace engine {

// The one wall clock everything reads the date and time through. By default it
// is the system clock; tests and the scripted runner switch it to a virtual
// clock that moves only when told to (`set`, `advance`), so that a run is
// repeatable and days can pass in a moment. Nothing else calls time().
//
// Local time follows the TZ environment variable, as the C library does.
// Main thread only.
class WallClock {
  public:
    static WallClock& getInstance();

    // Seconds since the epoch, whole and with the fraction.
    std::time_t now() const;
    double nowSeconds() const;

    // localtime_r / mktime, re-reading TZ first so that a changed zone takes
    // effect at once. `makeTime` normalises `fields` like mktime and returns
    // -1 when the time cannot be represented.
    struct tm localTime(std::time_t t) const;
    std::time_t makeTime(struct tm* fields) const;

    // Stops the clock at `t`; from now on it moves only with `advance`.
    void set(std::time_t t);
    // Moves the clock by `seconds` (negative: back). On the system clock this
    // adds an offset to the system time.
    void advance(double seconds);
    // Back to the system clock with no offset.
    void useSystemClock();
    bool isVirtual() const { return virtual_; }

    // "YYYY-MM-DD HH:MM:SS" as a local time (daylight saving left to the
    // library). False for text of another shape or a date that does not exist
    // (2023-02-30), with `error` saying why.
    static bool parseLocal(const std::string& text, std::time_t* out, std::string* error);
    // The local time of `t` as "YYYY-MM-DD HH:MM:SS".
    std::string formatLocal(std::time_t t) const;

  private:
    WallClock() = default;

    bool virtual_ = false;
    // Virtual time: whole seconds plus the fraction gathered by `advance`.
    std::time_t base_ = 0;
    double offset_ = 0;
};

}  // namespace engine
