#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/ChordTrack.h"
#include "tools/assetgen/sound/Note.h"

namespace assetgen {

// The text forms in which the tunes are written down.
//
// A melody is a row of slots separated by spaces, with "|" between bars; every
// bar has the same number of slots. A slot holds a note ("C5", "F#4", "Bb3"),
// several notes at once joined by "+" ("C5+E5"), "-" to hold what sounds, or "."
// for silence. A trailing "!" accents a note, a trailing "?" softens it.
//
// A chord line has one slot per beat: a chord symbol (see Chord) or "-" to hold.
//
// Parse errors throw std::runtime_error naming the bar and the slot.
class Notation {
  public:
    static Notes melody(const std::string& text, int beatsPerBar, int slotsPerBeat);
    static ChordTrack chords(const std::string& text, int beatsPerBar);
    // The MIDI number of a note name with its octave: "C4" is 60, "A4" 69, "Bb3" 58.
    static int midi(const std::string& name);
    // A rhythm pattern with its spaces and bar lines taken out.
    static std::string compact(const std::string& pattern);

  private:
    static std::vector<std::vector<std::string>> bars(const std::string& text, std::size_t slots,
                                                      const char* what);
};

}  // namespace assetgen
