#pragma once

#include <ctime>
#include <optional>

#include "game/model/TimeRecord.h"

// The daily login bonus: due when the day of the month has moved on since the
// stored logout time. Months are compared only to skip a stored month later
// than the current one (a logout in December seen in January), so a return on
// the first of a month with a later logout day writes "not due".
class LoginBonus {
  public:
    // What "bonus" becomes at the local time `now` after the logout record:
    // nothing when no logout time is stored (day 0) or its month is later than
    // now's; otherwise whether the stored day is earlier than today's, which
    // may clear a bonus that was due but not yet collected.
    static std::optional<bool> dueAt(const TimeRecord::Fields& logout, std::time_t now);

    LoginBonus() = delete;
};
