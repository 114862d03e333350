/*
 * Switches the C library's local time zone for one scope, which affects the whole process.
 */
#pragma once

#include <stdlib.h>

#include <ctime>
#include <string>

// Sets TZ for its lifetime and restores the previous zone.
class TimeZoneGuard {
  public:
    explicit TimeZoneGuard(const char* zone) : hadZone_(getenv("TZ") != nullptr) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (hadZone_) previous_ = getenv("TZ");
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneGuard() {
        if (hadZone_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            // An empty TZ would not mean the same as none.
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

  private:
    bool hadZone_;
    std::string previous_;
};
