/*
 * Finds the chord sounding at a beat, and its successor, through one search over consecutive
 * spans.
 */
#include "tools/assetgen/sound/ChordTrack.h"

#include <cmath>
#include <stdexcept>

namespace assetgen {

std::size_t ChordTrack::indexAt(double beat) const {
    if (spans_.empty()) throw std::logic_error("a tune without chords");
    const double end = endBeat();
    double b = std::fmod(beat, end);
    if (b < 0.0) b += end;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        // The tolerance gives a beat that rounding left just short of a boundary, such as
        // 3.9999999999 for 4, to the next chord.
        if (b < spans_[i].beat + spans_[i].length - 1e-9) return i;
    }
    return spans_.size() - 1;
}

const ChordTrack::Span& ChordTrack::at(double beat) const {
    return spans_[indexAt(beat)];
}

const ChordTrack::Span& ChordTrack::after(double beat) const {
    return spans_[(indexAt(beat) + 1) % spans_.size()];
}

}  // namespace assetgen
