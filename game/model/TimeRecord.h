#pragma once

#include <ctime>
#include <map>
#include <optional>

// A stored local time: the six broken-down fields as the C library gives them
// (0 years since 1900, 1 month 0 to 11, 2 day of the month, 3 hour, 4 minute,
// 5 second), keyed 0 to 5. A record never written is all zeros. Beside the
// six fields the store keeps the UTC offset the local time had (seconds east
// of UTC), which names the instant exactly whatever the time zone does later;
// a save written before the offset was kept has none, and its record is read
// as a local time of the current zone. Nothing here reads the clock: the
// callers pass the time in.
class TimeRecord {
  public:
    using Fields = std::map<int, int>;

    // The record of the local time of `t`, its year kept inside the store's
    // range (a local time before 1900 records 1900-01-01 00:00:00, one after
    // 9999 records 9999-12-31 23:59:59).
    static Fields at(std::time_t t);
    static Fields fromLocalTime(const struct tm& local);
    // The UTC offset to keep beside the record of `t`.
    static int utcOffsetAt(std::time_t t);

    // The instant a record names: with its UTC offset exactly; without one
    // through the local-time conversion of the current zone, daylight saving
    // left to the library. Nothing when it cannot be represented.
    static std::optional<std::time_t> instantOf(const Fields& record, std::optional<int> utcOffset);

    // Seconds from the recorded time to `now`. More than 1400000000 seconds
    // (a record never written describes a day in 1900) counts as none, and so
    // does a negative span: a clock set back raises nothing.
    static double elapsedSince(const Fields& record, std::optional<int> utcOffset, std::time_t now);
    static double elapsedSince(const Fields& record, std::time_t now) {
        return elapsedSince(record, std::nullopt, now);
    }

    // The record as the current zone's local time shows its instant: a
    // logout in Los Angeles at 19:00 on the 22nd reads as 12:00 on the 23rd
    // in Tokyo. A record without an offset, or never written, is returned as
    // it stands.
    static Fields inCurrentZone(const Fields& record, std::optional<int> utcOffset);
};
