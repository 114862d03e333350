#pragma once

#include <ctime>
#include <map>

// A stored local time: the six broken-down fields as the C library gives them
// (0 years since 1900, 1 month 0 to 11, 2 day of the month, 3 hour, 4 minute,
// 5 second), keyed 0 to 5. A record never written is all zeros. Nothing here
// reads the clock: the callers pass the time in.
class TimeRecord {
  public:
    using Fields = std::map<int, int>;

    // The record of the local time of `t`.
    static Fields at(std::time_t t);
    static Fields fromLocalTime(const struct tm& local);

    // Seconds from the recorded local time to `now`, daylight saving left to
    // the library. More than 1400000000 seconds (a record never written
    // describes a day in 1900) counts as none, and so does a negative span: a
    // clock set back raises nothing.
    static double elapsedSince(const Fields& record, std::time_t now);
};
