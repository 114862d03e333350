/*
 * Compares the stored logout month and day with the local date; the month must count from 0, as
 * tm_mon does, and a missing field reads as 0.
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
    if (loggedOutDay == 0) return std::nullopt;
    if (loggedOutMonth > today.tm_mon) return std::nullopt;
    // A logout on the 14th gives true on the 15th and false on the 14th; that false is a real
    // answer, unlike nullopt.
    return loggedOutDay < today.tm_mday;
}
