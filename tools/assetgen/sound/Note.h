#pragma once

#include <vector>

namespace assetgen {

// One note of a part: when (in beats from the top of the tune), how long (beats),
// which pitch (MIDI number, 60 = middle C) and how hard (0..1).
struct Note {
    double beat = 0.0;
    double length = 1.0;
    int midi = 60;
    double velocity = 0.8;
};

using Notes = std::vector<Note>;

}  // namespace assetgen
