/*
 * Turns a local time into a six-field record and measures the seconds from such a record to a
 * given moment, with WallClock doing the time conversions. A span that cannot be worked out or
 * lies outside the limits counts as 0, so callers need no error path.
 */
#include "game/model/TimeRecord.h"

#include "engine/base/WallClock.h"

namespace {

constexpr double kLongestAbsence = 1400000000.0;

int field(const TimeRecord::Fields& record, int index) {
    auto it = record.find(index);
    // A field missing from the map counts as 0.
    return it == record.end() ? 0 : it->second;
}

}  // namespace

TimeRecord::Fields TimeRecord::at(std::time_t t) {
    return fromLocalTime(engine::WallClock::getInstance().localTime(t));
}

TimeRecord::Fields TimeRecord::fromLocalTime(const struct tm& local) {
    return {{0, local.tm_year}, {1, local.tm_mon}, {2, local.tm_mday},
            {3, local.tm_hour}, {4, local.tm_min}, {5, local.tm_sec}};
}

double TimeRecord::elapsedSince(const Fields& record, std::time_t now) {
    struct tm then {};
    then.tm_sec = field(record, 5);
    then.tm_min = field(record, 4);
    then.tm_hour = field(record, 3);
    then.tm_mday = field(record, 2);
    then.tm_mon = field(record, 1);
    then.tm_year = field(record, 0);
    // The record holds no daylight saving flag.
    then.tm_isdst = -1;
    const std::time_t recorded = engine::WallClock::getInstance().makeTime(&then);
    if (recorded == static_cast<std::time_t>(-1)) return 0.0;
    const double elapsed = std::difftime(now, recorded);
    if (elapsed > kLongestAbsence || elapsed < 0.0) return 0.0;
    return elapsed;
}
