#pragma once

// The mini game's rules on its stored plays and lock: ten plays a round, a
// 600-second lock after the last one, and, while the game is open with fewer
// than ten plays, one play back for every 60 seconds counted and all of them
// once 600 seconds are counted. The store's clock accounting counts the time
// away, the game screen the time it is open, and the other screens keep the
// lock counting down.
class MiniGameRules {
  public:
    static constexpr int kPlays = 10;
    static constexpr int kLockSeconds = 600;
    static constexpr int kRegainStepSeconds = 60;
    static constexpr int kRegainAllSeconds = 600;
    // The notice that says the game can be played again.
    static constexpr const char* kOpenAgainText = "げいむができる\nようになったよ";

    // A count of the open screen that has just reached a step bringing one
    // play back: 60, 120, ... 540.
    static bool regainsAPlay(int countedSeconds) {
        return countedSeconds > 0 && countedSeconds < kRegainAllSeconds &&
               countedSeconds % kRegainStepSeconds == 0;
    }
    // A count that brings every play back.
    static bool regainsAll(int countedSeconds) { return countedSeconds >= kRegainAllSeconds; }
    // The plays a count reached away from the game brings back: one per whole
    // step for 60 to 599 seconds, none below or beyond (beyond, the open
    // screen's next second brings them all).
    static int playsRegainedAway(int countedSeconds) {
        if (countedSeconds < kRegainStepSeconds || countedSeconds >= kRegainAllSeconds) return 0;
        return countedSeconds / kRegainStepSeconds;
    }

    MiniGameRules() = delete;
};
