#pragma once

#include <vector>

#include "tools/assetgen/sound/Chord.h"

namespace assetgen {

// The harmony of a tune: chords one after another, each from a beat for a number of beats.
class ChordTrack {
  public:
    struct Span {
        double beat;
        double length;
        Chord chord;
    };

    void add(double beat, double length, Chord chord) { spans_.push_back({beat, length, std::move(chord)}); }
    double endBeat() const { return spans_.empty() ? 0.0 : spans_.back().beat + spans_.back().length; }

    // The chord sounding at a beat; beats past the end wrap around, since every tune loops.
    const Span& at(double beat) const;
    // The chord after the one sounding at `beat` (the first one after the last).
    const Span& after(double beat) const;

  private:
    std::size_t indexAt(double beat) const;
    std::vector<Span> spans_;
};

}  // namespace assetgen
