#pragma once

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>

namespace engine {

// The one wall clock everything reads the date and time through. By default it
// is the system clock; tests and the scripted runner switch it to a virtual
// clock that moves only when told to (`set`, `advance`), so that a run is
// repeatable and days can pass in a moment. Nothing else calls time().
//
// Local time follows the TZ environment variable, as the C library does.
// The clock keeps to the years 1900 to 9999 of UTC: whatever moves it
// (`set`, `advance`, a shifted system clock) stops at those ends instead of
// overflowing. Main thread only.
class WallClock {
  public:
    static WallClock& getInstance();

    // The ends of the clock's span: 1900-01-01 00:00:00 and 9999-12-31 23:59:59
    // UTC, or the ends of time_t where it is 32 bits wide (1901 and 2038).
    static constexpr std::time_t kEarliest =
        static_cast<std::time_t>(std::max<long long>(-2208988800LL, std::numeric_limits<std::time_t>::min()));
    static constexpr std::time_t kLatest = static_cast<std::time_t>(
        std::min<long long>(253402300799LL, std::numeric_limits<std::time_t>::max()));

    // Seconds since the epoch, whole and with the fraction.
    std::time_t now() const;
    double nowSeconds() const;

    // localtime_r / mktime, re-reading TZ first so that a changed zone takes
    // effect at once. `makeTime` normalises `fields` like mktime and returns
    // -1 when the time cannot be represented.
    struct tm localTime(std::time_t t) const;
    std::time_t makeTime(struct tm* fields) const;
    // Seconds east of UTC of the local time at `t` (32400 in Tokyo, -25200 on
    // a summer day in Los Angeles), daylight saving included.
    int utcOffset(std::time_t t) const;
    // The broken-down fields read as a UTC time, in seconds since the epoch:
    // no time zone, no daylight saving, no normalising of `fields` (a month
    // outside 0 to 11 or a day past the month's end counts on). Only the six
    // date and time fields are read.
    static long long civilSeconds(const struct tm& fields);

    // Stops the clock at `t` (kept inside the span); from now on it moves only
    // with `advance`.
    void set(std::time_t t);
    // Moves the clock by `seconds` (negative: back), stopping at the span's
    // ends; a number that is not finite moves nothing. On the system clock
    // this adds an offset to the system time.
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
    // Virtual time (or the system clock's shift): whole seconds plus the
    // fraction gathered by `advance`. Wider than a 32-bit time_t, so that a
    // shift and the system time add up before they are clamped.
    long long base_ = 0;
    double offset_ = 0;
};

}  // namespace engine
