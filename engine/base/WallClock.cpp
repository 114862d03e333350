#include "engine/base/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Frames of 1/60 s added up in floating point fall a hair short of whole
// seconds; a microsecond of slack lets sixty of them make one second.
constexpr double kWholeSecondSlack = 1e-6;

double systemSeconds() {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr long long kSpan = static_cast<long long>(WallClock::kLatest) - WallClock::kEarliest;

std::time_t inSpan(long long t) {
    return static_cast<std::time_t>(std::clamp<long long>(t, WallClock::kEarliest, WallClock::kLatest));
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar
// (month 1 to 12), after H. Hinnant's days_from_civil.
long long daysFromCivil(long long year, long long month, long long day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

WallClock& WallClock::getInstance() {
    static WallClock instance;
    return instance;
}

std::time_t WallClock::now() const {
    if (virtual_) return inSpan(base_);
    return inSpan(static_cast<long long>(std::floor(systemSeconds() + offset_)) + base_);
}

double WallClock::nowSeconds() const {
    const double seconds = (virtual_ ? 0.0 : systemSeconds()) + static_cast<double>(base_) + offset_;
    return std::clamp(seconds, static_cast<double>(kEarliest), static_cast<double>(kLatest));
}

struct tm WallClock::localTime(std::time_t t) const {
    // localtime_r is not required to reread TZ, while mktime does so by itself.
    tzset();
    struct tm fields {};
    localtime_r(&t, &fields);
    return fields;
}

std::time_t WallClock::makeTime(struct tm* fields) const {
    return mktime(fields);
}

int WallClock::utcOffset(std::time_t t) const {
    return static_cast<int>(civilSeconds(localTime(t)) - static_cast<long long>(t));
}

long long WallClock::civilSeconds(const struct tm& fields) {
    // Months outside 0 to 11 carry into the year, as mktime would.
    const long long months = static_cast<long long>(fields.tm_year) * 12 + fields.tm_mon;
    const long long year = 1900 + (months >= 0 ? months / 12 : (months - 11) / 12);
    const long long month = months - (year - 1900) * 12;
    const long long days = daysFromCivil(year, month + 1, 1) + fields.tm_mday - 1;
    return days * 86400 + static_cast<long long>(fields.tm_hour) * 3600 +
           static_cast<long long>(fields.tm_min) * 60 + fields.tm_sec;
}

void WallClock::set(std::time_t t) {
    virtual_ = true;
    base_ = inSpan(t);
    offset_ = 0;
}

void WallClock::advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    // No step is longer than the whole span, so the sums below stay far from
    // the ends of time_t.
    const double span = static_cast<double>(kSpan);
    offset_ += std::clamp(seconds, -span, span);
    const double whole = std::floor(offset_ + kWholeSecondSlack);
    base_ += static_cast<long long>(whole);
    offset_ -= whole;
    if (offset_ < 0) offset_ = 0;
    // Virtual time stops at the span's ends; a shift of the system clock is at
    // most one span either way (now() keeps the sum inside the span).
    const long long low = virtual_ ? static_cast<long long>(kEarliest) : -kSpan;
    const long long high = virtual_ ? static_cast<long long>(kLatest) : kSpan;
    if (base_ <= low || base_ >= high) {
        base_ = std::clamp(base_, low, high);
        offset_ = 0;
    }
}

void WallClock::useSystemClock() {
    virtual_ = false;
    base_ = 0;
    offset_ = 0;
}

bool WallClock::parseLocal(const std::string& text, std::time_t* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "\"" + Log::value(text) + "\": " + why;
        return false;
    };
    // Exactly "YYYY-MM-DD HH:MM:SS": digits everywhere but the separators.
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    bool shaped = text.size() == sizeof kShape - 1;
    for (std::size_t i = 0; shaped && i < text.size(); ++i) {
        shaped = kShape[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == kShape[i];
    }
    if (!shaped) return fail("expected a local time as YYYY-MM-DD HH:MM:SS");
    auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        year < 1900) {
        return fail("no such date or time");
    }
    tzset();
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    struct tm normalised = fields;
    const std::time_t t = mktime(&normalised);
    // mktime moves a day past the month's end into the next month and a time
    // inside a daylight-saving gap past the gap: both do not exist as written.
    if (normalised.tm_year != fields.tm_year || normalised.tm_mon != fields.tm_mon ||
        normalised.tm_mday != fields.tm_mday) {
        return fail("no such date");
    }
    if (normalised.tm_hour != fields.tm_hour || normalised.tm_min != fields.tm_min) {
        return fail("this local time does not exist in the time zone (daylight saving gap)");
    }
    if (out) *out = t;
    return true;
}

std::string WallClock::formatLocal(std::time_t t) const {
    const struct tm fields = localTime(t);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return buffer;
}

}  // namespace engine
