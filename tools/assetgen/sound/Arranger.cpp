/*
 * Turns chord tracks and rhythm patterns into lists of timed notes. The pattern-driven parts go
 * through walk(), which converts slots to beats and calls back for each struck slot; the callback
 * looks up the chord sounding at that beat and chooses pitches. Chordal parts share voicing() and
 * pass it the chord they last played, so each voicing depends on the one before and the beats must
 * be visited in order. The bass likewise steers from its last note. Malformed patterns and chords
 * that do not fit their range end in a std::runtime_error.
 */
#include "tools/assetgen/sound/Arranger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "tools/assetgen/sound/Notation.h"
#include "tools/assetgen/sound/Rng.h"

namespace assetgen {

namespace {

// The lowest note of pitch class `pc` at or above `low`.
int atOrAbove(int pc, int low) {
    // The remainder is taken twice because % keeps the sign of a negative operand: for pc 0 and
    // low 40, -40 % 12 is -4, which becomes 8 and gives note 48.
    return low + ((pc - low) % 12 + 12) % 12;
}

// `note` moved by octaves into [low, high] (a range at least an octave wide).
int fold(int note, int low, int high) {
    while (note > high) note -= 12;
    while (note < low) note += 12;
    return note;
}

// The note of pitch class `pc` nearest to `near`.
int nearest(int pc, int near) {
    // `up` is 0 to 11 semitones above `near`. Beyond 6 the octave below is closer: pitch class 11
    // near 48 gives 59, then 47. A tie at 6 goes upwards.
    const int up = atOrAbove(pc, near);
    return (up - near) <= 6 ? up : up - 12;
}

// Returns the first of `choices` the chord contains, so their order is a preference. The fallback
// covers chords without such a tone: a bare "5" chord has no third and gets whatever the caller
// passes.
int intervalOr(const Chord& c, std::initializer_list<int> choices, int fallback) {
    for (int i : choices) {
        if (std::find(c.intervals().begin(), c.intervals().end(), i) != c.intervals().end()) return i;
    }
    return fallback;
}

double slotVelocity(char c) {
    switch (c) {
        case 'X':
            return 0.95;
        case 'o':
            return 0.5;
        default:
            return 0.75;
    }
}

// Walks a pattern over the grid, calling `strike(slot index, beat, length in beats, char)`
// for each struck slot; the length runs over the "-" that follow it.
template <typename F>
void walk(const Arranger::Grid& grid, const std::string& raw, F strike) {
    const std::string p = Notation::compact(raw);
    // Whole bars are required so that a repeating pattern keeps its place against the bar lines.
    if (p.empty() || p.size() % static_cast<std::size_t>(grid.slotsPerBar) != 0) {
        throw std::runtime_error("pattern \"" + raw + "\" does not fill whole bars of " +
                                 std::to_string(grid.slotsPerBar) + " slots");
    }
    const double slotBeats = static_cast<double>(grid.beatsPerBar) / grid.slotsPerBar;
    const auto total = static_cast<std::size_t>(grid.bars * grid.slotsPerBar);
    for (std::size_t i = 0; i < total; ++i) {
        // The pattern repeats from the grid's first bar, whatever that bar's number is.
        const char c = p[i % p.size()];
        if (c == '-' || c == '.') continue;
        // A hold may run on from the pattern's end into dashes at its start, but stops at the end
        // of the grid. Dashes with no strike before them add nothing.
        std::size_t len = 1;
        while (i + len < total && p[(i + len) % p.size()] == '-') ++len;
        // Beats count from the start of the tune, not of the grid: with 4 beats and 8 slots to a
        // bar and firstBar 2, slot 3 falls on (16 + 3) * 0.5 = 9.5.
        const double beat =
            (static_cast<double>(grid.firstBar * grid.slotsPerBar) + static_cast<double>(i)) * slotBeats;
        strike(i, beat, static_cast<double>(len) * slotBeats, c);
    }
}

}  // namespace

Notes Arranger::bass(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int low,
                     unsigned seed) {
    Notes out;
    Rng rng(Rng::seedOf("bass") + seed);
    // Starts in the middle of the root's octave, so that a first "A" or "W" step has a note to
    // measure from.
    int last = low + 6;
    walk(grid, pattern, [&](std::size_t, double beat, double length, char c) {
        const auto& span = chords.at(beat);
        const Chord& chord = span.chord;
        const int root = atOrAbove(chord.root(), low);
        int note = root;
        // Only "R" follows a slash bass among the fixed steps; the others build on the chord's
        // root. For G7/B with low 28, "R" is 35 (B), while "5" is 31 + 7 = 38 (D).
        switch (c) {
            case 'R':
                note = atOrAbove(chord.bass(), low);
                break;
            case '5':
                note = root + intervalOr(chord, {7, 6, 8}, 7);
                break;
            case '3':
                note = root + intervalOr(chord, {4, 3, 5, 2}, 4);
                break;
            case '7':
                // A chord without a seventh or sixth plays the octave here.
                note = root + intervalOr(chord, {10, 11, 9}, 12);
                break;
            case 'O':
                note = root + 12;
                break;
            case 'L':
                note = root - 5;
                break;
            case 'A': {
                // The approach comes from the side the line is already on. From 43 towards C the
                // target is 48, so 47 is played; from 50 it would be 49.
                const int target = nearest(chords.after(beat).chord.bass(), last);
                note = target + (last < target ? -1 : 1);
                break;
            }
            case 'W': {
                const Chord& next = chords.after(beat).chord;
                const bool changeHere = std::fabs(beat - span.beat) < 1e-6;
                // A held step counts by where it ends, so the last note before the change makes
                // the approach even when it started well before. The small tolerance absorbs
                // rounding in the slot beats.
                const bool changeNext = beat + length >= span.beat + span.length - 1e-6;
                // Walking notes are aimed into a window wider than the root's octave, so the line
                // can pass a little below `low` and climb above it.
                const int target = fold(nearest(next.bass(), last), low - 2, low + 16);
                // A change on this beat is tested first, so a chord that lasts a single step
                // sounds its own bass note instead of an approach to the next.
                if (changeHere) {
                    note = fold(nearest(chord.bass(), last), low - 2, low + 16);
                } else if (changeNext) {
                    // Approach the next root by a semitone, or now and then from the fifth below it.
                    note = rng.uniform() < 0.75 ? target + (last <= target ? -1 : 1) : target - 5;
                } else {
                    // A chord tone that heads towards the next root, not the note just played.
                    int best = last, bestScore = std::numeric_limits<int>::max();
                    // Tries each chord tone in three octaves around the last note. Repeats, leaps
                    // of more than 7 semitones and notes outside the window are skipped; if
                    // nothing is left, `best` still holds the last note and it is repeated.
                    for (int i : chord.intervals()) {
                        for (int octave = -1; octave <= 1; ++octave) {
                            const int cand = nearest(chord.root(), last) + (i % 12) + 12 * octave;
                            if (cand == last || std::abs(cand - last) > 7 || cand < low - 2 ||
                                cand > low + 16)
                                continue;
                            // Closeness to the target weighs double against the size of the step,
                            // and a small random term varies the choice. From 36 towards 41 over
                            // C, note 40 scores 2 + 4 = 6 and 43 scores 4 + 7 = 11 before that
                            // term.
                            const int score =
                                std::abs(cand - target) * 2 + std::abs(cand - last) + rng.below(3);
                            if (score < bestScore) {
                                bestScore = score;
                                best = cand;
                            }
                        }
                    }
                    note = best;
                }
                break;
            }
            default:
                throw std::runtime_error(std::string("unknown bass step '") + c + "'");
        }
        // Updated after every kind of step, so "A" and "W" always steer from the note really
        // played.
        last = note;
        const bool downbeat = std::fmod(beat, static_cast<double>(grid.beatsPerBar)) < 1e-6;
        out.push_back({beat, length, note, downbeat ? 0.85 : 0.72});
    });
    return out;
}

std::vector<int> Arranger::voicing(const Chord& chord, int voices, int low, int high,
                                   const std::vector<int>& previous) {
    // The most telling tones when the chord has more than there are voices.
    std::vector<int> pcs = chord.voicingOrder();
    // Cut before sorting, while the tones are still ranked by importance: G7 in three voices keeps
    // B, F and D and drops the root. Sorting then puts them in the order the stacking below needs.
    if (static_cast<int>(pcs.size()) > voices) pcs.resize(static_cast<std::size_t>(voices));
    std::sort(pcs.begin(), pcs.end());
    // Try each inversion in close position; with more voices than tones the
    // stack goes round again, doubling from the bottom up.
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::max();
    for (std::size_t first = 0; first < pcs.size(); ++first) {
        const int base = atOrAbove(pcs[first], low);
        std::vector<int> v{base};
        for (int k = 1; k < voices; ++k) {
            const int pc = pcs[(first + static_cast<std::size_t>(k)) % pcs.size()];
            // Searching from one above the top voice keeps the stack strictly rising. A C triad in
            // four voices from 60 becomes 60, 64, 67, 72.
            v.push_back(atOrAbove(pc, v.back() + 1));
        }
        // Moves the inversion up by octaves while its top voice still fits; its bottom voice
        // starts at or above `low` already.
        for (int shift = 0; v.back() + shift <= high; shift += 12) {
            std::vector<int> cand = v;
            for (int& n : cand) n += shift;
            double cost = 0.0;
            // With a previous chord of the same size the cost is the semitones moved, voice by
            // voice: 60 64 67 to 60 65 69 costs 3. Otherwise it is the distance of the chord's
            // midpoint from the middle of the range.
            if (previous.size() == cand.size()) {
                for (std::size_t k = 0; k < cand.size(); ++k) cost += std::abs(cand[k] - previous[k]);
            } else {
                cost = std::fabs((cand.front() + cand.back()) * 0.5 - (low + high) * 0.5);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = cand;
            }
        }
    }
    if (best.empty()) throw std::runtime_error("no voicing of " + chord.symbol() + " fits the range");
    return best;
}

Notes Arranger::comp(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int voices,
                     int low, int high) {
    Notes out;
    std::vector<int> previous;
    walk(grid, pattern, [&](std::size_t, double beat, double length, char c) {
        if (c != 'x' && c != 'X' && c != 'o')
            throw std::runtime_error(std::string("unknown comp step '") + c + "'");
        // Striking the same chord again costs 0 for the voicing just played, so it comes back
        // unchanged.
        previous = voicing(chords.at(beat).chord, voices, low, high, previous);
        for (int n : previous) out.push_back({beat, length, n, slotVelocity(c)});
    });
    return out;
}

Notes Arranger::pad(const ChordTrack& chords, int beatsPerBar, int firstBar, int bars, int voices, int low,
                    int high) {
    Notes out;
    std::vector<int> previous;
    const double from = static_cast<double>(firstBar * beatsPerBar);
    const double to = static_cast<double>((firstBar + bars) * beatsPerBar);
    for (double beat = from; beat < to - 1e-9;) {
        const auto& span = chords.at(beat);
        // The span's end, counted from this beat (the track may repeat under a longer tune).
        const double offset = beat - std::fmod(beat, chords.endBeat());
        // Span times lie within one pass of the track. With a track of 16 beats, beat 20 has
        // offset 16, and a span from 4 to 8 ends at 24. The last chord is cut at the end of the
        // bars.
        const double end = std::min(to, offset + span.beat + span.length);
        previous = voicing(span.chord, voices, low, high, previous);
        for (int n : previous) out.push_back({beat, end - beat, n, 0.7});
        beat = end;
    }
    return out;
}

Notes Arranger::arpeggio(const ChordTrack& chords, const Grid& grid, const std::string& pattern, int low) {
    Notes out;
    walk(grid, pattern, [&](std::size_t, double beat, double length, char c) {
        int index;
        if (c >= '0' && c <= '9') {
            index = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            index = 10 + (c - 'A');
        } else {
            throw std::runtime_error(std::string("unknown arpeggio step '") + c + "'");
        }
        const Chord& chord = chords.at(beat).chord;
        std::vector<int> ladder;
        const int root = atOrAbove(chord.root(), low);
        for (int octave = 0; octave < 5; ++octave) {
            for (int i : chord.intervals()) ladder.push_back(root + (i % 12) + 12 * octave);
        }
        // Needed because ninths are folded down into the octave: Cadd9 yields 0, 4, 7, 2 and has
        // to climb as 0, 2, 4, 7 for the step numbers to count upwards.
        std::sort(ladder.begin(), ladder.end());
        ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
        out.push_back({beat, length, ladder[static_cast<std::size_t>(index)], index == 0 ? 0.8 : 0.68});
    });
    return out;
}

Notes Arranger::harmony(const Notes& melody, const ChordTrack& chords, int rank, int gap) {
    Notes out;
    for (const Note& m : melody) {
        const Chord& chord = chords.at(m.beat).chord;
        // One above the first candidate, since the loop steps down before testing. For melody note
        // 72, gap 3 and a C chord, testing starts at 69 and rank 1 lands on 67. Tones that share
        // the melody's pitch class are not counted.
        int note = m.midi - gap + 1;
        for (int found = 0; found < rank;) {
            --note;
            if (chord.contains(note) && (note % 12) != (m.midi % 12)) ++found;
            if (m.midi - note > 24) break;
        }
        // A melody note with no match within two octaves gets no harmony note.
        if (m.midi - note <= 24) out.push_back({m.beat, m.length, note, m.velocity * 0.85});
    }
    return out;
}

Notes Arranger::transpose(Notes notes, int semitones) {
    for (Note& n : notes) n.midi += semitones;
    return notes;
}

Notes Arranger::between(const Notes& notes, double fromBeat, double toBeat) {
    Notes out;
    // Both limits are lowered by the same tolerance, so a note on the border of two adjoining
    // ranges falls into the later one and is neither lost nor doubled. Only the start counts; a
    // note ringing past `toBeat` keeps its length.
    std::copy_if(notes.begin(), notes.end(), std::back_inserter(out),
                 [&](const Note& n) { return n.beat >= fromBeat - 1e-9 && n.beat < toBeat - 1e-9; });
    return out;
}

}  // namespace assetgen
