/*
 * Decides from the stored logout time and the last granted day what a login check should write.
 * decide asks dueAt first and then lets the calendar day veto a bonus already paid.
 */
#include "game/model/LoginBonus.h"

#include "engine/base/WallClock.h"

std::optional<bool> LoginBonus::dueAt(const TimeRecord::Fields& logout, std::time_t now) {
    const struct tm today = engine::WallClock::getInstance().localTime(now);
    auto field = [&logout](int index) {
        auto it = logout.find(index);
        return it == logout.end() ? 0 : it->second;
    };
    const int loggedOutDay = field(2);
    const int loggedOutMonth = field(1);
    // A missing field reads as 0, which is no day of a month, so an empty record ends here.
    if (loggedOutDay == 0) return std::nullopt;
    if (loggedOutMonth > today.tm_mon) return std::nullopt;
    return loggedOutDay < today.tm_mday;
}

int LoginBonus::dayOf(std::time_t t) {
    const TimeRecord::Fields day = TimeRecord::at(t);
    // Field 0 counts years from 1900 and field 1 months from 0: 126, 11 and 23 give 20260000 +
    // 1200 + 23 = 20261223.
    return (day.at(0) + 1900) * 10000 + (day.at(1) + 1) * 100 + day.at(2);
}

LoginBonus::Decision LoginBonus::decide(const TimeRecord::Fields& logout, std::time_t now,
                                        int lastGrantedDay) {
    Decision decision;
    decision.due = dueAt(logout, now);
    if (decision.due && *decision.due) {
        const int today = dayOf(now);
        // An empty decision, not a due of false, so that the stored "bonus" stays as it is.
        if (today <= lastGrantedDay) return {};
        decision.grantedDay = today;
    }
    return decision;
}
