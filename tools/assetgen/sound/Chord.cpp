/*
 * Reads a chord symbol into a root, a bass note and a list of intervals, and answers questions
 * about its tones. parse() takes the symbol apart from the left: note name, then an optional slash
 * bass, and what remains must match an entry of the quality table exactly. Roots and basses are
 * pitch classes from 0 to 11, while intervals count semitones from the root and may pass 12, so
 * code that combines them reduces the sum modulo 12.
 */
#include "tools/assetgen/sound/Chord.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

// Built once, on first use. Ninths are kept as 13 or 14, which lets voicingOrder() tell an added
// ninth from the 2 that replaces the third in "sus2".
const std::vector<std::pair<std::string, std::vector<int>>>& qualities() {
    static const std::vector<std::pair<std::string, std::vector<int>>> q = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"m7b5", {0, 3, 6, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"aug", {0, 4, 8}},
        {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"add9", {0, 4, 7, 14}},
        {"7b9", {0, 4, 7, 10, 13}},
        {"mMaj7", {0, 3, 7, 11}},
        {"5", {0, 7}},
    };
    return q;
}

}  // namespace

int Chord::pitchClass(const std::string& text, std::size_t* used) {
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return -1;
    int pc = kNatural[text[0] - 'A'];
    std::size_t i = 1;
    // At most one accidental is read. A "b" straight after the letter is always a flat, so "Bb5"
    // is B flat with the quality "5".
    if (i < text.size() && text[i] == '#') {
        ++pc;
        ++i;
    } else if (i < text.size() && text[i] == 'b') {
        --pc;
        ++i;
    }
    if (used) *used = i;
    // Wraps both ends of the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

Chord Chord::parse(const std::string& symbol) {
    Chord c;
    c.symbol_ = symbol;
    std::size_t used = 0;
    c.root_ = pitchClass(symbol, &used);
    if (c.root_ < 0) throw std::invalid_argument("not a chord: \"" + symbol + "\"");
    std::string rest = symbol.substr(used);
    c.bass_ = c.root_;
    // The bass is split off before the quality is looked up: "F#m7/E" leaves "m7/E" after the
    // root, then bass 4 and quality "m7".
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        std::size_t bassUsed = 0;
        const std::string bassName = rest.substr(slash + 1);
        c.bass_ = pitchClass(bassName, &bassUsed);
        // The name must be used up entirely, so trailing text is rejected, as is a slash with
        // nothing after it.
        if (c.bass_ < 0 || bassUsed != bassName.size())
            throw std::invalid_argument("bad bass note in chord \"" + symbol + "\"");
        rest = rest.substr(0, slash);
    }
    const auto& q = qualities();
    const auto it = std::find_if(q.begin(), q.end(), [&rest](const auto& e) { return e.first == rest; });
    if (it == q.end()) throw std::invalid_argument("unknown chord quality in \"" + symbol + "\"");
    c.intervals_ = it->second;
    return c;
}

bool Chord::contains(int pitchClass) const {
    // Accepts any note number, negative ones too, and compares pitch classes: for G7, note 65
    // matches because (7 + 10) % 12 and 65 % 12 are both 5. A slash bass outside the chord does
    // not count.
    return std::any_of(intervals_.begin(), intervals_.end(),
                       [&](int i) { return (root_ + i) % 12 == ((pitchClass % 12) + 12) % 12; });
}

std::vector<int> Chord::voicingOrder() const {
    std::vector<int> order;
    // Adds at most one tone per call, the first of `wanted` the chord has, and nothing if it has
    // none. C9 thus gives 4, 10, 7, 0, 2, the last being 14 reduced to a pitch class.
    auto take = [&](std::initializer_list<int> wanted) {
        for (int w : wanted) {
            if (std::find(intervals_.begin(), intervals_.end(), w) != intervals_.end()) {
                const int pc = (root_ + w) % 12;
                if (std::find(order.begin(), order.end(), pc) == order.end()) order.push_back(pc);
                return;
            }
        }
    };
    take({4, 3, 5, 2});  // third (or the suspended note)
    take({10, 11, 9});   // seventh or sixth
    take({7, 6, 8});     // fifth
    take({0});           // root
    take({14, 13});      // ninth
    return order;
}

}  // namespace assetgen
