#pragma once

#include <ctime>
#include <optional>

#include "game/model/TimeRecord.h"

// The daily login bonus: due when the day of the month has moved on since the
// stored logout time. Months are compared only to skip a stored month later
// than the current one (a logout in December seen in January), so a return on
// the first of a month with a later logout day writes "not due".
//
// The bonus is paid at most once a calendar day: the store keeps the day it
// was last granted ("bonusDay"), which only ever moves forward, and a bonus
// due on that day or an earlier one is not granted again. A clock moved back
// and forth across midnight therefore pays nothing new.
class LoginBonus {
  public:
    // What "bonus" becomes at the local time `now` after the logout record:
    // nothing when no logout time is stored (day 0) or its month is later than
    // now's; otherwise whether the stored day is earlier than today's, which
    // may clear a bonus that was due but not yet collected.
    static std::optional<bool> dueAt(const TimeRecord::Fields& logout, std::time_t now);

    // The local calendar day of `t` as YYYYMMDD (20261223), the form
    // "bonusDay" is kept in; days of different dates compare in date order.
    static int dayOf(std::time_t t);

    // What a check at `now` writes: "bonus" (nothing when unset) and the new
    // "bonusDay" (nothing when unchanged). A due bonus on a day not later than
    // `lastGrantedDay` writes nothing.
    struct Decision {
        std::optional<bool> due;
        std::optional<int> grantedDay;
    };
    static Decision decide(const TimeRecord::Fields& logout, std::time_t now, int lastGrantedDay);

    LoginBonus() = delete;
};
