#pragma once

// How fast a dog grows hungry: the seconds per satiety point of each
// evolution level and the decay of a dog's satiety over a stretch of time.
// Single precision, as the satiety bars count in floats.
class SatietyDecay {
  public:
    // 2.0, 2.5, 3.0, 3.0, 4.0, 4.0, 5.0, 6.0 seconds per point for levels 1 to 8; 0 otherwise.
    static float secondsPerPoint(int level);
    // Points lost per step: 1 for levels 1 to 8, 0 otherwise.
    static float pointsPerStep(int level);
    // One step of a bar timer: `value` - 1 for levels 1 to 8, else `value`.
    static float step(int level, float value);

    struct Result {
        int satiety;
        // The dog emptied within the time (always so for a satiety at or below 0).
        bool emptied;
    };
    // The satiety left after `elapsed` seconds: 0 when the dog empties within
    // that time, otherwise the seconds left until empty converted back to
    // points, halves rounded away from zero. Negative or undefined elapsed
    // time counts as none. A level without a rate (outside 1 to 8) does not
    // decay.
    static Result decay(int satiety, int level, double elapsed);
};
