#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A chord symbol such as "C", "F#m7", "Bbmaj7", "G7/B" or "Dm7b5".
class Chord {
  public:
    // Throws std::invalid_argument naming the symbol when it is not one.
    static Chord parse(const std::string& symbol);
    // The pitch class (0 = C .. 11 = B) of a note name such as "C", "F#", "Bb".
    // Returns -1 for anything else; `used` receives the characters it read.
    static int pitchClass(const std::string& text, std::size_t* used);

    int root() const { return root_; }
    int bass() const { return bass_; }
    // Semitones above the root, ascending, starting with 0.
    const std::vector<int>& intervals() const { return intervals_; }
    bool contains(int pitchClass) const;
    // The chord's tones as pitch classes, in the order a voicing wants them most:
    // third, seventh (or sixth), fifth, root, then the colours (ninths).
    std::vector<int> voicingOrder() const;
    const std::string& symbol() const { return symbol_; }

  private:
    std::string symbol_;
    int root_ = 0;
    int bass_ = 0;
    std::vector<int> intervals_;
};

}  // namespace assetgen
