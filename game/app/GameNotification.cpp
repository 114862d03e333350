#include "game/app/GameNotification.h"

#include <cmath>
#include <limits>

#include "game/model/UserDefalutUtil.h"

std::optional<int> GameNotification::hungerDelay(int satiety, int level) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const float delay = static_cast<float>(satiety) / store->percentDownModel(level) *
                        store->updateScheduleForSatietyDownSelectedPlayerLevel(level);
    // A level outside the decay table divides by a zero step.
    if (std::isnan(delay)) return std::nullopt;
    // Converting a float beyond the int range is undefined; the largest int
    // float below 2^31 is 2147483520.
    constexpr float kLimit = 2147483520.0f;
    if (delay >= kLimit) return std::numeric_limits<int>::max();
    if (delay <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(delay);
}
