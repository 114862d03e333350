#pragma once

#include <string>

#include "tools/assetgen/sound/ChordTrack.h"
#include "tools/assetgen/sound/Note.h"

namespace assetgen {

// Writes accompaniment from a chord track: bass lines, chord comping, arpeggios
// and harmony voices under a melody.
//
// Rhythm patterns have one character per slot; spaces and "|" are ignored. A
// pattern one or more bars long repeats over the bars it is laid on. "-" holds
// what sounds and "." is silence.
class Arranger {
  public:
    // Where a pattern is laid: the meter, the pattern's resolution and the bars it covers.
    struct Grid {
        int beatsPerBar = 4;
        int slotsPerBar = 8;
        int firstBar = 0;
        int bars = 1;
    };

    // Bass: "R" root (the slash bass if any), "5" fifth, "3" third, "7" seventh,
    // "O" octave above the root, "L" the fifth below it, "A" a semitone approach to
    // the next chord's root, "W" a walking step (root on a chord change, a step into
    // the next root before it, chord tones between). The root lies in [low, low + 11].
    static Notes bass(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int low,
                      unsigned seed = 1);
    // Chords: "x" strikes, "X" accents, "o" strikes softly. Each chord is voiced
    // with `voices` notes inside [low, high], moving as little as it can from the last.
    static Notes comp(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int voices,
                      int low, int high);
    // A held pad: each chord of the bars struck once and held until the next,
    // voiced like comp().
    static Notes pad(const ChordTrack& chords, int beatsPerBar, int firstBar, int bars, int voices, int low,
                     int high);
    // Arpeggio: "0".."9" pick the chord's tones counted upwards from its root at or
    // above `low`; uppercase letters "A".."F" go on with 10..15.
    static Notes arpeggio(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int low);
    // A voice under the melody: for each melody note, the `rank`-th chord tone below
    // it, the first at least `gap` semitones down.
    static Notes harmony(const Notes& melody, const ChordTrack& chords, int rank, int gap = 3);

    // The chord in `voices` notes inside [low, high]: close position, the inversion
    // nearest to `previous` (or to the middle of the range when there is none).
    static std::vector<int> voicing(const Chord& chord, int voices, int low, int high,
                                    const std::vector<int>& previous);

    static Notes transpose(Notes notes, int semitones);
    // The notes that start in [fromBeat, toBeat).
    static Notes between(const Notes& notes, double fromBeat, double toBeat);
};

}  // namespace assetgen
