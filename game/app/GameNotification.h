#pragma once

#include <optional>

// The local notifications the game schedules when it goes to the background:
// their ids, texts and fixed delays, and the hunger delay of a dog.
class GameNotification {
  public:
    // The mini game can be played again; delay: the remaining cool-down.
    static constexpr int kMiniGameId = 1;
    // Dog slots 0, 1 and 2 will be hungry; delay: the hunger delay.
    static constexpr int kHungryDog1Id = 2;
    static constexpr int kHungryDog2Id = 4;
    static constexpr int kHungryDog3Id = 5;
    // Come back after seven days away.
    static constexpr int kComeBackId = 3;
    static constexpr int kComeBackDelay = 604800;

    static constexpr const char* kMiniGameText = "げいむが、できるようになったよ！！";
    static constexpr const char* kHungryText = "おなかがすいているよ！えさをあげてね！";
    static constexpr const char* kComeBackText = "わんこが待ってるよ！！";

    // Seconds until a dog of `level` with `satiety` points is empty if the game
    // kept running: satiety ÷ points per step × seconds per point, in single
    // precision, truncated toward zero. Empty when the level has no decay rate
    // (the quotient is not a number of seconds); capped at the largest int.
    static std::optional<int> hungerDelay(int satiety, int level);
};
