/*
 * Turns text written as bars of slots into timed notes and chords. melody() and chords() both take
 * their tokens from bars(), which splits on white space and bar lines and insists that each bar is
 * full, so a token's beat follows from its position alone. A "-" lengthens what came before it.
 * Text that does not fit is reported by throwing std::runtime_error.
 */
#include "tools/assetgen/sound/Notation.h"

#include <sstream>
#include <stdexcept>

namespace assetgen {

int Notation::midi(const std::string& name) {
    std::size_t used = 0;
    const int pc = Chord::pitchClass(name, &used);
    if (pc < 0 || used >= name.size()) throw std::runtime_error("not a note: \"" + name + "\"");
    std::size_t end = 0;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(used), &end);
    } catch (const std::exception&) {
        throw std::runtime_error("not a note: \"" + name + "\"");
    }
    if (used + end != name.size()) throw std::runtime_error("not a note: \"" + name + "\"");
    // The octave number belongs to the letter: Cb4 is B3, B#3 is C4.
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // C4 is 12 * 5 + 0 = 60. The accidental is added after the octave and so can cross its edge:
    // Cb4 is 59, the same as B3 at 48 + 11.
    int m = 12 * (octave + 1) + kNatural[name[0] - 'A'];
    if (used == 2) m += name[1] == '#' ? 1 : -1;
    return m;
}

std::string Notation::compact(const std::string& pattern) {
    std::string out;
    for (char c : pattern) {
        if (c != ' ' && c != '|' && c != '\n' && c != '\t') out += c;
    }
    return out;
}

std::vector<std::vector<std::string>> Notation::bars(const std::string& text, std::size_t slots,
                                                     const char* what) {
    std::vector<std::vector<std::string>> result(1);
    std::string spaced;
    // Bar lines are padded so that one touching a token still splits off by itself.
    for (char c : text) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
    std::istringstream in(spaced);
    std::string token;
    while (in >> token) {
        if (token == "|") {
            result.emplace_back();
            continue;
        }
        result.back().push_back(token);
    }
    // A closing bar line ends the last bar and does not open another. Only one empty bar is
    // dropped, so an opening bar line or a doubled one fails the count below.
    if (result.back().empty() && result.size() > 1) result.pop_back();
    for (std::size_t b = 0; b < result.size(); ++b) {
        if (result[b].size() != slots) {
            throw std::runtime_error(std::string(what) + " bar " + std::to_string(b + 1) + " has " +
                                     std::to_string(result[b].size()) + " slots instead of " +
                                     std::to_string(slots));
        }
    }
    return result;
}

Notes Notation::melody(const std::string& text, int beatsPerBar, int slotsPerBeat) {
    const auto slotsPerBar = static_cast<std::size_t>(beatsPerBar * slotsPerBeat);
    const auto all = bars(text, slotsPerBar, "melody");
    const double slot = 1.0 / slotsPerBeat;
    Notes notes;
    std::vector<std::size_t> sounding;  // indices of the notes a "-" extends
    for (std::size_t b = 0; b < all.size(); ++b) {
        for (std::size_t s = 0; s < slotsPerBar; ++s) {
            const std::string& token = all[b][s];
            // With 4 beats of 2 slots, the fourth slot of the second bar falls on (8 + 3) * 0.5 =
            // beat 5.5.
            const double beat = static_cast<double>(b * slotsPerBar + s) * slot;
            if (token == "-") {
                for (std::size_t i : sounding) notes[i].length += slot;
                continue;
            }
            // Anything but a hold ends the held notes. After a rest the list stays empty, so a
            // following "-" extends the silence.
            sounding.clear();
            if (token == ".") continue;
            std::string body = token;
            double velocity = 0.78;
            if (body.back() == '!') {
                velocity = 0.95;
                body.pop_back();
            } else if (body.back() == '?') {
                velocity = 0.55;
                body.pop_back();
            }
            std::istringstream parts(body);
            std::string name;
            while (std::getline(parts, name, '+')) {
                try {
                    sounding.push_back(notes.size());
                    notes.push_back({beat, slot, midi(name), velocity});
                } catch (const std::runtime_error& e) {
                    throw std::runtime_error("melody bar " + std::to_string(b + 1) + " slot " +
                                             std::to_string(s + 1) + ": " + e.what());
                }
            }
        }
    }
    return notes;
}

ChordTrack Notation::chords(const std::string& text, int beatsPerBar) {
    const auto all = bars(text, static_cast<std::size_t>(beatsPerBar), "chord");
    ChordTrack track;
    std::string current;
    double start = 0.0, length = 0.0;
    for (std::size_t b = 0; b < all.size(); ++b) {
        for (std::size_t s = 0; s < all[b].size(); ++s) {
            const std::string& token = all[b][s];
            const double beat = static_cast<double>(b) * beatsPerBar + static_cast<double>(s);
            if (token == "-") {
                if (current.empty()) throw std::runtime_error("chord line starts with a hold");
                length += 1.0;
                continue;
            }
            if (!current.empty()) track.add(start, length, Chord::parse(current));
            try {
                // Parsed here only to name the bar if it fails; the chord is added later, once its
                // holds are counted and its length is known.
                Chord::parse(token);
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error("chord bar " + std::to_string(b + 1) + ": " + e.what());
            }
            current = token;
            start = beat;
            length = 1.0;
        }
    }
    // Chords are added when the next one begins, so the last one is still pending: in "C - G -", C
    // is added at G with length 2, and G here.
    if (!current.empty()) track.add(start, length, Chord::parse(current));
    return track;
}

}  // namespace assetgen
