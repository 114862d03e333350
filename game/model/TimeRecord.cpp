/*
 * Turns instants into broken-down local times and back, and measures the time between a record and
 * now. A record is indexed from 0, the year, to 5, the second. The UTC offset kept beside it makes
 * the way back independent of the device's zone; without one, the current zone decides.
 */
#include "game/model/TimeRecord.h"

#include <algorithm>

#include "engine/base/WallClock.h"
#include "game/model/StoreKeys.h"

namespace {

// In seconds, about 44 years. An all-zero record stands at 31 December 1899, so its span exceeds
// this and counts as no time away.
constexpr double kLongestAbsence = 1400000000.0;

int field(const TimeRecord::Fields& record, int index) {
    auto it = record.find(index);
    return it == record.end() ? 0 : it->second;
}

struct tm brokenDown(const TimeRecord::Fields& record) {
    struct tm fields {};
    fields.tm_sec = field(record, 5);
    fields.tm_min = field(record, 4);
    fields.tm_hour = field(record, 3);
    fields.tm_mday = field(record, 2);
    fields.tm_mon = field(record, 1);
    fields.tm_year = field(record, 0);
    return fields;
}

}  // namespace

TimeRecord::Fields TimeRecord::at(std::time_t t) {
    const struct tm local = engine::WallClock::getInstance().localTime(t);
    // The years the store's "year" key takes.
    const StoreKey& year = StoreKeys::get("year");
    // A year outside the key's range becomes the first or last second of that range, so the stored
    // record stays valid.
    if (local.tm_year < year.minimum) return {{0, year.minimum}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}};
    if (local.tm_year > year.maximum) return {{0, year.maximum}, {1, 11}, {2, 31}, {3, 23}, {4, 59}, {5, 59}};
    return fromLocalTime(local);
}

TimeRecord::Fields TimeRecord::fromLocalTime(const struct tm& local) {
    return {{0, local.tm_year}, {1, local.tm_mon}, {2, local.tm_mday},
            {3, local.tm_hour}, {4, local.tm_min}, {5, local.tm_sec}};
}

int TimeRecord::utcOffsetAt(std::time_t t) {
    return engine::WallClock::getInstance().utcOffset(t);
}

std::optional<std::time_t> TimeRecord::instantOf(const Fields& record, std::optional<int> utcOffset) {
    struct tm then = brokenDown(record);
    // With an offset the instant is plain arithmetic: 09:00 at 32400 is 00:00 UTC.
    if (utcOffset) {
        // Inside the clock's span, which a 32-bit time_t may make shorter than the store's years.
        const long long instant = engine::WallClock::civilSeconds(then) - *utcOffset;
        return static_cast<std::time_t>(
            std::clamp<long long>(instant, engine::WallClock::kEarliest, engine::WallClock::kLatest));
    }
    // Leaves daylight saving to the clock; the 0 from brokenDown would claim standard time.
    then.tm_isdst = -1;
    const std::time_t recorded = engine::WallClock::getInstance().makeTime(&then);
    if (recorded == static_cast<std::time_t>(-1)) return std::nullopt;
    return recorded;
}

double TimeRecord::elapsedSince(const Fields& record, std::optional<int> utcOffset, std::time_t now) {
    const std::optional<std::time_t> recorded = instantOf(record, utcOffset);
    if (!recorded) return 0.0;
    const double elapsed = std::difftime(now, *recorded);
    // A clock set back to before the record gives a negative span, which also counts as 0.
    if (elapsed > kLongestAbsence || elapsed < 0.0) return 0.0;
    return elapsed;
}

TimeRecord::Fields TimeRecord::inCurrentZone(const Fields& record, std::optional<int> utcOffset) {
    // Day 0 marks a record never written; converting it would yield a real-looking date.
    if (!utcOffset || field(record, 2) == 0) return record;
    const std::optional<std::time_t> instant = instantOf(record, utcOffset);
    return instant ? at(*instant) : record;
}
