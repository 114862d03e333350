#pragma once

#include <vector>

#include "tools/assetgen/sound/Song.h"

namespace assetgen {

// The background music. Each tune is a loop of whole bars with its own key,
// tempo, melody and band, and the tunes grow fuller with the dog's level:
//  - tutorial: a storybook waltz on music box and harp;
//  - level1: a small, cute tune (levels 1-3); level2: a fuller pop tune (levels 4-5);
//  - the first branch, bright and urban: level3 a jazz quartet (levels 6-7),
//    level4 a disco-funk band and level5 a swing big band (level 8);
//  - the second branch, dark and minor: level6 a mysterious harp-and-oboe piece
//    (levels 6-7), level7 a cinematic space theme and level8 the demon king's
//    organ, brass and choir (level 8).
class TuneBook {
  public:
    static Song tutorial();
    static Song level1();
    static Song level2();
    static Song level3();
    static Song level4();
    static Song level5();
    static Song level6();
    static Song level7();
    static Song level8();
};

}  // namespace assetgen
