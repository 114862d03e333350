/*
 * Composes the tutorial and level music as Song values, written out as text. Each builder sets
 * tempo and length, parses a chord track and a melody, lets Arranger derive accompaniment and
 * harmony lines from those two, and adds the results as parts with a patch and mix settings. The
 * drum kit is chosen next, then filled from step patterns and, in the later pieces, single timed
 * hits. Grids and drum calls count bars from zero, while cuts and hits count beats from zero; the
 * comments below number bars and steps from one.
 */
#include "tools/assetgen/sound/TuneBook.h"

#include <string>

#include "tools/assetgen/sound/Arranger.h"
#include "tools/assetgen/sound/Notation.h"
#include "tools/assetgen/sound/Patches.h"

namespace assetgen {

namespace {

using Grid = Arranger::Grid;

// A one-bar pattern written out `times` times.
std::string rep(const std::string& bar, int times) {
    // Each copy ends in a bar line, so more text can be appended directly: rep("x .", 2) gives "x
    // .|x .|". A count of zero gives an empty string.
    std::string out;
    for (int i = 0; i < times; ++i) out += bar + "|";
    return out;
}

// Eight bars: seven of the groove and a fill that leads into the next phrase.
std::string phrase(const std::string& bar, const std::string& fill) {
    // rep has already written the bar line that separates the fill. The arguments may hold more
    // than one bar each: two-bar texts make 7 * 2 + 2 = 16 bars.
    return rep(bar, 7) + fill;
}

}  // namespace

// F major waltz, like a page turning in a picture book: a music box sings over
// harp chords; a flute and a celesta join in the second half.
Song TuneBook::tutorial() {
    // Tempo 100, three beats a bar, 16 bars, so 48 beats in all. The length is repeated in the
    // grid and the drum calls and is implied by the note text, so changing it means changing all
    // of them.
    Song s("tutorial", 100, 3, 16);
    // One mark per beat, so a waltz bar holds three, and "Bb - C" changes chord on the third beat.
    // The compiler joins the rows without a space; the bar line that closes a row keeps its last
    // mark apart from the next row's first.
    const ChordTrack chords = Notation::chords(
        "F - - | Dm - - | Bb - - | C7 - - | F - - | Am - - | Bb - C | F - - |"
        "Bb - - | F - - | Gm - - | C - - | Dm - - | Bb - - | Gm7 - - | C7 - -",
        3);
    // Three beats a bar and two marks a beat: six marks to a bar, 96 for the 16 bars.
    const Notes tune = Notation::melody(
        "A4 - - - C5 - | D5 - - - A4 - | Bb4 - D5 - F5 - | E5 - D5 - C5 - |"
        "A4 - - - C5 - | E5 - - - C5 - | D5 - Bb4 - G4 - | F4 - - - A4 C5 |"
        "D5 - F5 - D5 - | C5 - A4 - F4 - | Bb4 - D5 - G5 - | E5 - - - D5 C5 |"
        "F5 - - - E5 D5 | D5 - C5 - Bb4 - | G4 - Bb4 - D5 - | E5 - D5 - C5 Bb4",
        3, 2);
    // Three beats and six steps a bar, from bar index 0, for 16 bars. Patterns used with this grid
    // need six marks per bar.
    const Grid all{3, 6, 0, 16};
    s.setRoom({.room = 0.85, .damping = 0.45, .width = 1.0, .preDelay = 0.02, .lowCut = 200});
    // Twelve semitones up, so the music box plays the written tune an octave higher.
    s.addPart("music box", Patches::musicBox(), Arranger::transpose(tune, 12),
              {.gain = 0.5, .pan = 0.1, .reverb = 0.35, .gate = 1.0, .humanize = 0.003});
    // Beats 24 to 48 are bars 9 to 16, since 8 * 3 = 24. addPart takes no start time, so the cut
    // notes have to keep their place in the song.
    s.addPart("flute", Patches::flute(), Arranger::between(tune, 24, 48),
              {.gain = 0.3, .pan = -0.3, .reverb = 0.3, .gate = 0.95});
    // The chords fall on beats two and three and leave beat one to the bass below, which gives the
    // waltz its lilt.
    s.addPart("harp", Patches::harp(), Arranger::comp(chords, all, ". . x - x -", 3, 55, 72),
              {.gain = 0.4, .pan = -0.2, .reverb = 0.3, .gate = 0.9, .humanize = 0.006});
    s.addPart("bass", Patches::uprightBass(), Arranger::bass(chords, all, "R - - - - -", 41),
              {.gain = 0.85, .reverb = 0.12});
    // Starts at bar index 8 and lasts 8 bars, the same stretch as the flute's beats 24 to 48.
    s.addPart("celesta", Patches::celesta(), Arranger::arpeggio(chords, {3, 6, 8, 8}, "0 1 2 3 2 1", 65),
              {.gain = 0.16, .pan = 0.4, .reverb = 0.4});
    s.setKit(DrumKit::Style::Soft, {.gain = 0.22, .reverb = 0.2});
    s.addDrums(Drum::Kick, 0, 16, 6, "o . . . . .");
    s.addDrums(Drum::Shaker, 0, 16, 6, ". . o . g .");
    // One stroke in a four-bar pattern: across 16 bars it sounds in bars 1, 5, 9 and 13.
    s.addDrums(Drum::Triangle, 0, 16, 6, "o . . . . . | . . . . . . | . . . . . . | . . . . . .");
    return s;
}

// C major, small and cute: a square-wave tune over a bouncing bass and
// off-beat marimba chords, with kick, finger snaps and a shaker.
Song TuneBook::level1() {
    Song s("level1", 120, 4, 16);
    // Four marks a bar. The last two bars carry two chords each, changing on beat three, so the
    // harmony moves faster towards the end.
    const ChordTrack chords = Notation::chords(
        "C - - - | G/B - - - | Am - - - | Em - - - | F - - - | C/E - - - | Dm7 - - - | G7 - - - |"
        "F - - - | G - - - | Em - - - | Am - - - | Dm - - - | G - - - | C - Am - | Dm7 - G7 -",
        4);
    const Notes tune = Notation::melody(
        "E5 - G5 - C6 - G5 - | D5 - B4 - G4 - - . | C5 D5 E5 - A5 - G5 - | B4 - - - . . D5 E5 |"
        "F5 - E5 F5 A5 - F5 - | G5 - - - E5 - C5 - | D5 - F5 - A5 - F5 - | B4 - D5 - G5 - F5 - |"
        "A5 - - G5 F5 - E5 - | G5 - - - D5 - B4 - | E5 - G5 - B5 - G5 - | A5 - - - E5 - C5 - |"
        "D5 - F5 - A5 - F5 - | G5 - F5 - E5 - D5 - | E5 - G5 - A5 - C6 - | A5 - F5 - G5 - D5 -",
        4, 2);
    const Grid all{4, 8, 0, 16};
    s.setRoom({.room = 0.55, .damping = 0.5, .width = 0.9, .preDelay = 0.01, .lowCut = 250});
    s.addPart("lead", Patches::squareLead(), tune, {.gain = 0.8, .reverb = 0.18, .gate = 0.8});
    // The root falls on steps 1 and 4 and the fifth on steps 5 and 8: beats one and three, plus
    // the half beats after two and four.
    s.addPart("bass", Patches::softBass(), Arranger::bass(chords, all, "R - . R 5 - . 5", 36),
              {.gain = 0.42, .reverb = 0.05, .gate = 0.8});
    // Sounds on steps 2, 4, 6 and 8 only. The kick has steps 1 and 5 and the snap 3 and 7, so the
    // chords always land between them.
    s.addPart("marimba", Patches::marimba(), Arranger::comp(chords, all, ". x . x . x . x", 3, 60, 76),
              {.gain = 0.25, .pan = -0.25, .reverb = 0.2});
    s.setKit(DrumKit::Style::Soft, {.gain = 0.35, .reverb = 0.1});
    s.addDrums(Drum::Kick, 0, 16, 8, "x . . . x . . .");
    s.addDrums(Drum::Snap, 0, 16, 8, ". . x . . . x .");
    s.addDrums(Drum::Shaker, 0, 16, 8, "o g o g o g o g");
    return s;
}

// G major pop, a little fuller: a whistled tune with a glockenspiel above it,
// marimba arpeggios, a pad, a plucked bass and a pop kit; a flute sings a third
// below the tune in the second half.
Song TuneBook::level2() {
    Song s("level2", 128, 4, 16);
    const ChordTrack chords = Notation::chords(
        "G - - - | D/F# - - - | Em - - - | C - - - | G - - - | Em - - - | Am7 - - - | D7 - - - |"
        "Cmaj7 - - - | D - - - | Bm7 - - - | E7 - - - | Am7 - - - | D - - - | Bm7 - Em - | Am7 - D7 -",
        4);
    const Notes tune = Notation::melody(
        "D5 - B4 D5 - G5 - . | F#5 - E5 - D5 - A4 - | B4 - E5 G5 - F#5 E5 - | C5 - - - . . B4 C5 |"
        "D5 - B4 D5 - G5 - . | B5 - A5 - G5 - E5 - | A5 - G5 - E5 - C5 - | D5 - F#5 - A5 - C6 - |"
        "B5 - - - G5 - E5 - | F#5 - - - A5 - D5 - | D5 - F#5 - A5 - F#5 - | G#5 - - - E5 - D5 - |"
        "C5 - E5 - A5 - G5 - | F#5 - E5 - D5 - A4 - | B4 - D5 - E5 - G5 - | A5 - G5 - F#5 - E5 -",
        4, 2);
    const Grid all{4, 8, 0, 16};
    s.setRoom({.room = 0.65, .damping = 0.45, .width = 1.0, .preDelay = 0.015, .lowCut = 220});
    s.addPart("whistle", Patches::whistle(), tune, {.gain = 0.5, .pan = 0.05, .reverb = 0.22, .gate = 0.88});
    // Doubles the whistle an octave up at about a quarter of its gain, 0.12 against 0.5, so it
    // colours the tune without taking it over.
    s.addPart("glockenspiel", Patches::glockenspiel(), Arranger::transpose(tune, 12),
              {.gain = 0.12, .pan = 0.35, .reverb = 0.3});
    // The tune is cut to bars 9 to 16 first and then harmonised. The chord track still covers the
    // whole song, so the cut notes must stay at beats 32 to 64 to meet the right chords.
    s.addPart("flute", Patches::flute(), Arranger::harmony(Arranger::between(tune, 32, 64), chords, 1),
              {.gain = 0.25, .pan = -0.35, .reverb = 0.25, .gate = 0.9});
    // The digits pick chord tones, so one pattern follows every chord change. Tone 2 returns on
    // each even step, with the moving notes between.
    s.addPart("marimba", Patches::marimba(), Arranger::arpeggio(chords, all, "0 2 1 2 3 2 1 2", 55),
              {.gain = 0.28, .pan = -0.3, .reverb = 0.18});
    // A pad has no step pattern; after the chords come the beats per bar, the first bar and the
    // number of bars.
    s.addPart("pad", Patches::warmPad(), Arranger::pad(chords, 4, 0, 16, 4, 55, 74),
              {.gain = 0.16, .reverb = 0.3, .gate = 1.0});
    s.addPart("bass", Patches::pluckBass(), Arranger::bass(chords, all, "R - - R - - 5 -", 40),
              {.gain = 1.0, .reverb = 0.05, .gate = 0.85});
    s.setKit(DrumKit::Style::Pop, {.gain = 0.4, .reverb = 0.12});
    // The phrase is eight bars long and plays twice, so the fills land in bars 8 and 16. There the
    // kick drops its last hit and leaves the end of the bar to the busier snare.
    s.addDrums(Drum::Kick, 0, 16, 8, phrase("x . . . x . x .", "x . . . x . . ."));
    s.addDrums(Drum::Snare, 0, 16, 8, phrase(". . x . . . x .", ". . x . x o x x"));
    s.addDrums(Drum::ClosedHat, 0, 16, 8, "x o x o x o x o");
    // Eight bars from bar index 8: the tambourine enters together with the flute.
    s.addDrums(Drum::Tambourine, 8, 8, 8, ". . x . . . x .");
    // A single rep copy is used for its closing bar line. 1 + 7 bars make eight, so the crash
    // marks bars 1 and 9.
    s.addDrums(Drum::Crash, 0, 16, 8, rep("x . . . . . . .", 1) + rep(". . . . . . . .", 7));
    return s;
}

// B-flat major jazz for the city: vibraphone over electric-piano comping, a
// walking bass and brushes; in the second half a muted trumpet and a tenor sax
// take the tune in thirds over a string pad.
Song TuneBook::level3() {
    Song s("level3", 120, 4, 16);
    // The note and drum text below is written in even eighths; the swing comes from this setting,
    // not from the notation.
    s.setSwing(0.6);
    const ChordTrack chords = Notation::chords(
        "Bbmaj7 - - - | Gm7 - - - | Cm7 - - - | F7 - - - | Dm7 - - - | G7 - - - | Cm7 - - - | F7 - - - |"
        "Ebmaj7 - - - | Ab7 - - - | Dm7 - - - | G7 - - - | Cm7 - - - | F7 - - - | Dm7 - G7 - | Cm7 - F7 -",
        4);
    const Notes tune = Notation::melody(
        "D5 - F5 - A5 - - G5 | F5 - D5 - Bb4 - . . | Eb5 - G5 - Bb5 - G5 - | A5 - - - . . F5 G5 |"
        "A5 - F5 - D5 - C5 - | B4 - D5 - F5 - - E5 | Eb5 - - - G5 - Bb5 - | A5 - G5 - F5 - Eb5 - |"
        "D5 - Eb5 - G5 - Bb5 - | C6 - - - Gb5 - Eb5 - | F5 - A5 - C6 - A5 - | B5 - - - G5 - F5 - |"
        "Eb5 - G5 - Bb5 - G5 - | A5 - - - F5 - Eb5 - | F5 - D5 - B4 - D5 - | Eb5 - C5 - A4 - C5 -",
        4, 2);
    const Grid all{4, 8, 0, 16};
    // Cut once and used by both trumpet and sax, so the two lines keep the same rhythm.
    const Notes second = Arranger::between(tune, 32, 64);
    s.setRoom({.room = 0.6, .damping = 0.55, .width = 1.0, .preDelay = 0.012, .lowCut = 250});
    // The vibraphone keeps the whole tune, so the horns join it in the second half and do not
    // replace it.
    s.addPart("vibes", Patches::vibraphone(), tune,
              {.gain = 0.45, .pan = 0.15, .reverb = 0.25, .humanize = 0.008});
    s.addPart("trumpet", Patches::mutedTrumpet(), second,
              {.gain = 0.9, .pan = -0.15, .reverb = 0.2, .gate = 0.85});
    s.addPart("sax", Patches::saxophone(), Arranger::harmony(second, chords, 1),
              {.gain = 0.6, .pan = -0.4, .reverb = 0.2, .gate = 0.85});
    // A two-bar figure: steps 1 and 4, then steps 3 and 7. Only the first of the two bars has a
    // chord on its downbeat, which keeps the comping from sounding square.
    s.addPart("piano", Patches::electricPiano(),
              Arranger::comp(chords, all, "x - . x - - . . | . . x - . . x -", 4, 53, 72),
              {.gain = 0.19, .pan = -0.3, .reverb = 0.2, .gate = 0.7, .humanize = 0.01});
    // Eight bars from bar index 8, the same span as the cut used for the horns.
    s.addPart("strings", Patches::strings(), Arranger::pad(chords, 4, 8, 8, 4, 55, 76),
              {.gain = 0.16, .pan = 0.2, .reverb = 0.35, .gate = 1.0});
    // Four notes a bar, one on each beat.
    s.addPart("bass", Patches::uprightBass(), Arranger::bass(chords, all, "W - W - W - W -", 34, 3),
              {.gain = 0.6, .reverb = 0.05, .gate = 0.9, .humanize = 0.006});
    s.setKit(DrumKit::Style::Jazz, {.gain = 0.5, .reverb = 0.15, .humanize = 0.006});
    s.addDrums(Drum::Ride, 0, 16, 8, "x . x o x . x o");
    s.addDrums(Drum::ClosedHat, 0, 16, 8, ". . o . . . o .");
    s.addDrums(Drum::Brush, 0, 16, 8, phrase("g . . g . g . .", "g . g . x g x x"));
    // The two bars differ only in the extra hit on the last eighth, which leads into the next
    // pair.
    s.addDrums(Drum::Kick, 0, 16, 8, "g . . . g . . . | g . . . g . . o");
    s.addDrums(Drum::Snap, 8, 8, 8, ". . x . . . x .");
    s.addDrums(Drum::Crash, 0, 16, 8, "o . . . . . . ." + rep(". . . . . . . .", 7));
    return s;
}

// A major disco-funk for the dance floor: four on the floor, octave bass,
// clavinet stabs, strings, a synth lead with echo, and brass in three parts
// answering in the second half.
Song TuneBook::level4() {
    Song s("level4", 118, 4, 16);
    // A bar may be split over two literals, as "E7sus4 - " and "E7 - |" are here. They are joined
    // before parsing, so the space at the end of the first piece is needed to keep the marks
    // apart.
    const ChordTrack chords = Notation::chords(
        "Amaj7 - - - | F#m7 - - - | Bm7 - - - | E7 - - - | Amaj7 - - - | F#m7 - - - | Dmaj7 - - - | E7sus4 - "
        "E7 - |"
        "Dmaj7 - - - | C#m7 - - - | Bm7 - - - | E7 - - - | Dmaj7 - - - | C#m7 - F#7 - | Bm7 - - - | E7sus4 - "
        "E7 -",
        4);
    const Notes tune = Notation::melody(
        ". E5 A5 B5 C#6 - B5 A5 | - - E5 - F#5 - . . | . D5 F#5 A5 B5 - A5 F#5 | - - E5 - D5 - B4 - |"
        ". E5 A5 B5 C#6 - E6 - | C#6 - B5 - A5 - F#5 - | A5 - F#5 - A5 - B5 - | A5 - - - G#5 - B5 - |"
        "F#5 - A5 - C#6 - . A5 | G#5 - - - E5 - . . | F#5 - A5 - D6 - C#6 - | B5 - - - G#5 - E5 - |"
        "F#5 - A5 - C#6 - E6 - | E6 - C#6 - A#5 - F#5 - | D6 - B5 - A5 - F#5 - | E5 - A5 - G#5 - B5 -",
        4, 2);
    // Sixteen steps a bar, although the tune is written in eighths. Notation and grid are each
    // told their own resolution, so they need not match; patterns on this grid need 16 marks a
    // bar.
    const Grid all{4, 16, 0, 16};
    const Notes second = Arranger::between(tune, 32, 64);
    s.setRoom({.room = 0.6, .damping = 0.4, .width = 1.0, .preDelay = 0.01, .lowCut = 300});
    s.setEcho(0.75, 0.3, 3000);
    // The lead is the only part here that sets an echo amount. Designated initializers must follow
    // the order of the struct's fields, so echo has to stay between reverb and gate.
    s.addPart("lead", Patches::sawLead(), tune, {.gain = 0.75, .reverb = 0.18, .echo = 0.25, .gate = 0.85});
    s.addPart("brass high", Patches::brass(), Arranger::harmony(second, chords, 1),
              {.gain = 0.45, .pan = -0.35, .reverb = 0.2, .gate = 0.8});
    s.addPart("brass low", Patches::brass(), Arranger::harmony(second, chords, 2),
              {.gain = 0.42, .pan = 0.35, .reverb = 0.2, .gate = 0.8});
    // Covers bars 1 to 8 only, with a two-bar pattern. The stab is on step 15, half a beat before
    // the next bar, in bars 1, 3, 5 and 7; the brass harmony takes over from bar 9.
    s.addPart("brass stabs", Patches::brass(),
              Arranger::comp(chords, {4, 16, 0, 8},
                             ". . . . . . . . . . . . . . x - | " + rep(". . . . . . . . . . . . . . . .", 1),
                             3, 60, 77),
              {.gain = 0.4, .reverb = 0.25, .gate = 0.7});
    // None of the stabs falls on a beat (steps 1, 5, 9 and 13), so the clavinet fills the gaps
    // around the kick.
    s.addPart("clavinet", Patches::clavinet(),
              Arranger::comp(chords, all, ". . x . . x . x . . x . . x . o", 3, 60, 76),
              {.gain = 0.2, .pan = 0.3, .reverb = 0.1, .gate = 0.5});
    s.addPart("strings", Patches::strings(), Arranger::pad(chords, 4, 0, 16, 4, 57, 79),
              {.gain = 0.18, .pan = -0.2, .reverb = 0.35, .gate = 1.0});
    // R shares its steps with the kick and O shares steps 3, 7, 11 and 15 with the open hat, so
    // bass and drums move as one.
    s.addPart("bass", Patches::synthBass(),
              Arranger::bass(chords, all, "R . O . R . O . R . O . R . O .", 33),
              {.gain = 0.4, .reverb = 0.03, .gate = 0.9, .humanize = 0.002});
    s.setKit(DrumKit::Style::Dance, {.gain = 0.36, .reverb = 0.08, .humanize = 0.002});
    s.addDrums(Drum::Kick, 0, 16, 16, "x . . . x . . . x . . . x . . .");
    s.addDrums(Drum::Clap, 0, 16, 16, ". . . . x . . . . . . . x . . .");
    s.addDrums(Drum::ClosedHat, 0, 16, 16, "o g . g o g . g o g . g o g . g");
    s.addDrums(Drum::OpenHat, 0, 16, 16, ". . x . . . x . . . x . . . x .");
    s.addDrums(Drum::Tambourine, 8, 8, 16, "g . o . g . o . g . o . g . o .");
    s.addDrums(Drum::Crash, 0, 16, 16,
               "x . . . . . . . . . . . . . . ." + rep(". . . . . . . . . . . . . . . .", 7));
    // Sixteen marks, to match the 16 steps in the tom calls.
    const std::string quiet = ". . . . . . . . . . . . . . . .";
    // Seven empty bars and a fill make eight, so the toms sound in bars 8 and 16. The high tom has
    // steps 13 and 14 and the low tom 15 and 16, which together fill the last beat.
    s.addDrums(Drum::TomHigh, 0, 16, 16, rep(quiet, 7) + ". . . . . . . . . . . . x x . .");
    s.addDrums(Drum::TomLow, 0, 16, 16, rep(quiet, 7) + ". . . . . . . . . . . . . . x x");
    return s;
}

// E-flat major swing for a television show: a big band. Saxes carry the tune
// with brass kicks, then three trumpets take it over; piano, walking bass and
// a swinging kit keep time.
Song TuneBook::level5() {
    Song s("level5", 132, 4, 16);
    s.setSwing(0.65);
    const ChordTrack chords = Notation::chords(
        "Ebmaj7 - - - | Cm7 - - - | Fm7 - - - | Bb7 - - - | Ebmaj7 - - - | Eb7 - - - | Abmaj7 - - - | Db7 - "
        "- - |"
        "Gm7 - - - | C7 - - - | Fm7 - - - | Bb7 - - - | Gm7 - C7 - | Fm7 - Bb7 - | Eb6 - C7 - | Fm7 - Bb7 -",
        4);
    const Notes tune = Notation::melody(
        "G5 - Bb5 - - G5 Eb5 - | G5 - - - . . Bb4 C5 | Eb5 - Ab5 - - F5 C5 - | D5 - - - . . F5 G5 |"
        "Bb5 - G5 - Eb5 - G5 - | Db6 - - - Bb5 - G5 - | C6 - Ab5 - Eb5 - C5 - | F5 - Ab5 - B5 - Ab5 - |"
        "Bb5 - - - G5 - F5 - | E5 - G5 - Bb5 - - G5 | Ab5 - - - F5 - Eb5 - | D5 - F5 - Ab5 - - F5 |"
        "G5 - F5 - E5 - G5 - | Ab5 - F5 - D5 - F5 - | Eb5 - G5 - Bb5 - - E5 | F5 - Ab5 - D5 - F5 -",
        4, 2);
    const Grid all{4, 8, 0, 16};
    // The two cuts meet at beat 32, the start of bar 9, where the saxes hand the tune to the
    // trumpets.
    const Notes first = Arranger::between(tune, 0, 32);
    const Notes second = Arranger::between(tune, 32, 64);
    // A local copy: the new filter values reach the parts given this patch, while the trombone
    // calls Patches::brass() again and keeps the standard sound.
    Patch trumpet = Patches::brass();
    trumpet.cutoff = 700.0;
    trumpet.filterEnvAmount = 3600.0;
    s.setRoom({.room = 0.7, .damping = 0.45, .width = 1.0, .preDelay = 0.015, .lowCut = 250});
    s.addPart("sax lead", Patches::saxophone(), Arranger::transpose(first, -12),
              {.gain = 0.9, .pan = -0.1, .reverb = 0.2, .gate = 0.88});
    // The harmony is found at the written pitch and then lowered by a whole octave. That keeps its
    // chord tones and places it under the lead, which is lowered by the same 12.
    s.addPart("sax second", Patches::saxophone(),
              Arranger::transpose(Arranger::harmony(first, chords, 1), -12),
              {.gain = 0.6, .pan = -0.45, .reverb = 0.2, .gate = 0.88});
    // Two-bar figure for the first eight bars: step 4 of one bar, step 7 of the next. It ends
    // where the trumpets take the tune, so the brass does not accompany itself.
    s.addPart("brass kicks", trumpet,
              Arranger::comp(chords, {4, 8, 0, 8}, ". . . x - . . . | . . . . . . x .", 4, 60, 79),
              {.gain = 0.3, .pan = 0.25, .reverb = 0.25, .gate = 0.6});
    s.addPart("trumpet 1", trumpet, second, {.gain = 0.5, .pan = 0.05, .reverb = 0.22, .gate = 0.85});
    s.addPart("trumpet 2", trumpet, Arranger::harmony(second, chords, 1),
              {.gain = 0.3, .pan = 0.35, .reverb = 0.22, .gate = 0.85});
    s.addPart("trombone", Patches::brass(), Arranger::transpose(Arranger::harmony(second, chords, 2), -12),
              {.gain = 0.32, .pan = -0.3, .reverb = 0.22, .gate = 0.85});
    s.addPart("piano", Patches::piano(),
              Arranger::comp(chords, all, ". . x . . . . x | . . . . x . . .", 4, 55, 74),
              {.gain = 0.3, .pan = 0.4, .reverb = 0.2, .gate = 0.5, .humanize = 0.01});
    s.addPart("bass", Patches::uprightBass(), Arranger::bass(chords, all, "W - W - W - W -", 39, 5),
              {.gain = 0.65, .reverb = 0.05, .gate = 0.9, .humanize = 0.006});
    s.setKit(DrumKit::Style::Jazz, {.gain = 0.42, .reverb = 0.15, .humanize = 0.005});
    s.addDrums(Drum::Ride, 0, 16, 8, "x . x o x . x o");
    s.addDrums(Drum::ClosedHat, 0, 16, 8, ". . x . . . x .");
    // Both texts are two bars long, so the phrase fills all 16 bars and its fill is heard once, at
    // the very end. A one-bar text would bring it round every eight bars.
    s.addDrums(Drum::Snare, 0, 16, 8,
               phrase(". . . g . . . g | . g . . . . . g", ". . . g . . . g | . . o . x o X x"));
    s.addDrums(Drum::Kick, 0, 16, 8, "o . . . . . . . | . . . . . . . o");
    s.addDrums(Drum::Crash, 0, 16, 8, "x . . . . . . ." + rep(". . . . . . . .", 7));
    s.addDrums(Drum::TomMid, 0, 16, 8, rep(". . . . . . . .", 7) + ". . . . . x . .");
    return s;
}

// D minor, mysterious: a lament over a falling bass. Harp arpeggios, clock-like
// rim ticks and a heartbeat of low toms under an oboe; a choir and a glass bell
// join in the Neapolitan middle section.
Song TuneBook::level6() {
    // Twelve bars of four beats, 48 beats in all; the grid, pads and drum spans below use the same
    // length.
    Song s("level6", 88, 4, 12);
    // The falling line is written into the chords: Dm, Dm/C, Bb, A7 give D, C, B flat, A in the
    // bass. Gm/Bb keeps that line going the second time.
    const ChordTrack chords = Notation::chords(
        "Dm - - - | Dm/C - - - | Bb - - - | A7 - - - | Dm - - - | Dm/C - - - | Gm/Bb - - - | A7 - - - |"
        "Gm - - - | Dm/F - - - | Ebmaj7 - - - | A7 - - -",
        4);
    const Notes tune = Notation::melody(
        "D5 - - - E5 F5 - . | A5 - - - G5 F5 E5 - | D5 - - - . . F5 - | E5 - - - C#5 - - . |"
        "D5 - - - E5 F5 - . | A5 - - - Bb5 A5 G5 - | G5 - Bb5 - D6 - - . | C#6 - - - A5 - E5 - |"
        "Bb5 - - - A5 G5 - . | A5 - - - F5 - D5 - | G5 - - - Bb5 - D6 - | C#6 - A5 - G5 - E5 -",
        4, 2);
    const Grid all{4, 8, 0, 12};
    s.setRoom({.room = 0.88, .damping = 0.5, .width = 1.0, .preDelay = 0.03, .lowCut = 180});
    s.setEcho(1.5, 0.35, 2500);
    s.addPart("oboe", Patches::oboe(), tune, {.gain = 1.0, .pan = 0.1, .reverb = 0.3, .gate = 0.95});
    // Beats 32 to 48 are the last four bars, the same span as the choir's start of 8 and length of
    // 4. The glass doubles the oboe an octave up.
    s.addPart("glass", Patches::glass(), Arranger::transpose(Arranger::between(tune, 32, 48), 12),
              {.gain = 0.16, .pan = -0.3, .reverb = 0.4, .echo = 0.3});
    s.addPart("harp", Patches::harp(), Arranger::arpeggio(chords, all, "0 1 2 3 4 3 2 1", 50),
              {.gain = 0.4, .pan = -0.3, .reverb = 0.3, .gate = 0.9});
    s.addPart("strings", Patches::strings(), Arranger::pad(chords, 4, 0, 12, 4, 50, 69),
              {.gain = 0.18, .pan = 0.2, .reverb = 0.35, .gate = 1.0});
    s.addPart("choir", Patches::choir(), Arranger::pad(chords, 4, 8, 4, 3, 57, 74),
              {.gain = 0.3, .reverb = 0.45, .gate = 1.0});
    // Bars 5 to 8 only: the cello shadows the oboe an octave below its harmony line and stops as
    // the choir and glass enter.
    s.addPart("cello", Patches::strings(),
              Arranger::transpose(Arranger::harmony(Arranger::between(tune, 16, 32), chords, 1), -12),
              {.gain = 0.35, .pan = -0.15, .reverb = 0.3, .gate = 0.95});
    s.addPart("bass", Patches::softBass(), Arranger::bass(chords, all, "R - - - - - - -", 36),
              {.gain = 0.25, .reverb = 0.1, .gate = 0.98});
    s.setKit(DrumKit::Style::Cinematic, {.gain = 0.22, .reverb = 0.3, .humanize = 0.003});
    // Two hits on steps 1 and 4, then silence for the rest of the bar, make the heartbeat.
    s.addDrums(Drum::TomLow, 0, 12, 8, "x . . o . . . . ");
    s.addDrums(Drum::Rim, 0, 12, 8, "g . g . g . g .");
    s.addDrums(Drum::Shaker, 8, 4, 8, ". g . g . g . g");
    s.addDrums(Drum::Gong, 0, 12, 8,
               rep(". . . . . . . .", 8) + "o . . . . . . ." + rep(". . . . . . . .", 3));
    // Key 38 is a D, the home note, struck at beats 0, 16 and 32, the start of each four-bar
    // group.
    for (int bar : {0, 4, 8}) s.addHit({bar * 4.0, Drum::Timpani, 0.7, 38});
    // 11 * 4 + 3 = 47, the last beat of the song. Key 45 is an A, the root of the closing A7,
    // which points back to the opening D minor.
    s.addHit({11 * 4.0 + 3.0, Drum::Timpani, 0.55, 45});
    return s;
}

// E minor, a cinematic space theme: a pulsing sequencer with echoes, a brass
// call over strings, then the choir, the glass bells and the big drums open
// the second half.
Song TuneBook::level7() {
    Song s("level7", 104, 4, 16);
    const ChordTrack chords = Notation::chords(
        "Em - - - | Cmaj7 - - - | Am7 - - - | B7 - - - | Em - - - | Cmaj7 - - - | Am7 - D - | B7sus4 - B7 - |"
        "C - - - | D - - - | Bm - - - | Em - - - | Am - - - | D - - - | Cmaj7 - - - | B7 - - -",
        4);
    const Notes tune = Notation::melody(
        "B4 - - - E5 - - F#5 | G5 - - - - - E5 - | A5 - - - C6 - B5 A5 | F#5 - - - D#5 - - . |"
        "B4 - - - E5 - - F#5 | G5 - - - B5 - - C6 | C6 - - - A5 - F#5 - | E5 - - - D#5 - - . |"
        "E5 - G5 - C6 - - B5 | A5 - - - F#5 - D5 - | B5 - - - F#5 - D6 - | E6 - - - B5 - G5 - |"
        "A5 - C6 - E6 - - D6 | D6 - - - A5 - F#5 - | G5 - B5 - E6 - - D6 | D#6 - - - B5 - F#5 D#5",
        4, 2);
    const Grid all{4, 8, 0, 16};
    // Same resolution as the grid above, but only for bars 9 to 16.
    const Grid second{4, 8, 8, 8};
    const Notes theme = Arranger::between(tune, 32, 64);
    s.setRoom({.room = 0.9, .damping = 0.35, .width = 1.0, .preDelay = 0.03, .lowCut = 200});
    s.setEcho(0.75, 0.45, 2800);
    // Needs its own 16-step grid, since the pattern has 16 digits. Humanize is set to zero so the
    // pulse stays strictly even under its echoes.
    s.addPart("sequencer", Patches::sequencer(),
              Arranger::arpeggio(chords, {4, 16, 0, 16}, "0 2 1 2 3 2 1 2 0 2 1 2 4 2 3 2", 52),
              {.gain = 0.36, .pan = -0.1, .reverb = 0.2, .echo = 0.35, .gate = 0.6, .humanize = 0.0});
    s.addPart("brass", Patches::brass(), Arranger::transpose(tune, -12),
              {.gain = 0.45, .pan = 0.05, .reverb = 0.3, .gate = 0.95});
    // Uses only the second half of the tune, harmonised first and then lowered by the same octave
    // as the main brass, so the two keep their spacing.
    s.addPart("brass harmony", Patches::brass(),
              Arranger::transpose(Arranger::harmony(theme, chords, 1), -12),
              {.gain = 0.3, .pan = -0.35, .reverb = 0.3, .gate = 0.95});
    s.addPart("choir", Patches::choir(), Arranger::pad(chords, 4, 8, 8, 4, 55, 74),
              {.gain = 0.26, .pan = 0.2, .reverb = 0.45, .gate = 1.0});
    s.addPart("strings", Patches::strings(), Arranger::pad(chords, 4, 0, 16, 4, 52, 74),
              {.gain = 0.22, .pan = 0.3, .reverb = 0.35, .gate = 1.0});
    // One note every two beats in a two-bar cycle, which leaves time for the echo between notes.
    s.addPart("glass", Patches::glass(),
              Arranger::arpeggio(chords, second, "4 . . . 6 . . . | 5 . . . 7 . . .", 64),
              {.gain = 0.14, .pan = 0.45, .reverb = 0.45, .echo = 0.4});
    // Steps 1, 4 and 7 group the bar as 3 + 3 + 2 eighths. The low toms use the same steps from
    // bar 9 and reinforce the bass.
    s.addPart("bass", Patches::synthBass(), Arranger::bass(chords, all, "R . . R . . R .", 28),
              {.gain = 0.42, .reverb = 0.05, .gate = 0.7});
    s.setKit(DrumKit::Style::Cinematic, {.gain = 0.27, .reverb = 0.3, .humanize = 0.002});
    const std::string quiet = ". . . . . . . .";
    s.addDrums(Drum::Kick, 0, 16, 8, "x . . . . . x . | x . . . . . . .");
    // Stops after bar 8, where the snare and toms take over.
    s.addDrums(Drum::ClosedHat, 0, 8, 8, "g . o . g . o .");
    // A four-bar pattern played twice in the second half. The stroke is on beat three, and the
    // fourth bar adds two light hits that lead on.
    s.addDrums(Drum::Snare, 8, 8, 8, ". . . . x . . . | . . . . x . . . | . . . . x . . . | . . . . x . o o");
    s.addDrums(Drum::TomLow, 8, 8, 8, "x . . x . . x .");
    s.addDrums(Drum::TomMid, 8, 8, 8,
               ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . x . x");
    s.addDrums(Drum::Crash, 0, 16, 8, rep(quiet, 8) + "x . . . . . . ." + rep(quiet, 7));
    // A roll through the last bar: eight hits half a beat apart, from beat 60 to 63.5, growing
    // from 0.35 to 0.84. A ninth would fall on beat 64, the end of the song.
    for (int i = 0; i < 8; ++i) s.addHit({15 * 4.0 + i * 0.5, Drum::Timpani, 0.35 + 0.07 * i, 40});
    // Beat 32 is the first beat of bar 9, so this strong hit opens the second half.
    s.addHit({8 * 4.0, Drum::Timpani, 0.9, 40});
    return s;
}

// C minor, the demon king's hall: pipe organ, brass in three parts, choir,
// driving strings, a tolling bell, timpani and gong, in a cathedral's room.
Song TuneBook::level8() {
    Song s("level8", 80, 4, 12);
    const ChordTrack chords = Notation::chords(
        "Cm - - - | Ab - - - | Fm - - - | G7 - - - | Cm - - - | Db - - - | Bdim7 - - - | G7 - - - |"
        "Fm - - - | Cm/Eb - - - | Db - - - | G7 - - -",
        4);
    const Notes tune = Notation::melody(
        "C5 - - - Eb5 - G5 - | Ab5 - - - G5 - - Eb5 | F5 - - - Ab5 - C6 - | B5 - - - - - G5 - |"
        "C6 - - - G5 - Eb5 - | F5 - - - Ab5 - Db6 - | D6 - - - B5 - Ab5 - | G5 - - - D5 - B4 - |"
        "C5 - - - F5 - Ab5 - | G5 - C6 - Eb6 - - D6 | Db6 - - - C6 - Ab5 - | B5 - - - G5 - D5 B4",
        4, 2);
    const Grid all{4, 8, 0, 12};
    // The brass harmony enters at beat 16 (bar 5), and the climax cut brings in more voices at
    // beat 32 (bar 9). The piece grows by adding parts to a tune the trumpets play throughout.
    const Notes later = Arranger::between(tune, 16, 48);
    const Notes climax = Arranger::between(tune, 32, 48);
    // A changed copy for the running eighth notes below; the amp values apply to this part alone.
    Patch bowed = Patches::strings();
    bowed.amp = {0.01, 0.2, 0.7, 0.1};
    Patch pedal = Patches::organ();
    // The strongest partial is at ratio 0.5, so the pedal sounds an octave under its written
    // notes.
    pedal.partials = {{0.5, 1.0, 0.0}, {1.0, 0.8, 0.0}, {2.0, 0.35, 0.0}, {3.0, 0.15, 0.0}};
    s.setRoom({.room = 0.96, .damping = 0.4, .width = 1.0, .preDelay = 0.04, .lowCut = 150});
    s.addPart("trumpets", Patches::brass(), tune, {.gain = 0.4, .pan = 0.1, .reverb = 0.3, .gate = 0.95});
    s.addPart("horns", Patches::brass(), Arranger::harmony(later, chords, 1),
              {.gain = 0.3, .pan = -0.3, .reverb = 0.32, .gate = 0.95});
    s.addPart("trombones", Patches::brass(), Arranger::transpose(Arranger::harmony(later, chords, 2), -12),
              {.gain = 0.3, .pan = 0.3, .reverb = 0.32, .gate = 0.95});
    // Doubles the last four bars of the tune an octave above the trumpets.
    s.addPart("organ lead", Patches::organ(), Arranger::transpose(climax, 12),
              {.gain = 0.35, .pan = -0.1, .reverb = 0.4, .gate = 0.95});
    s.addPart("organ", Patches::organ(), Arranger::pad(chords, 4, 0, 12, 4, 55, 76),
              {.gain = 0.21, .pan = -0.15, .reverb = 0.4, .gate = 0.98});
    s.addPart("pedal", pedal, Arranger::bass(chords, all, "R - - - R - - -", 36),
              {.gain = 0.32, .reverb = 0.2, .gate = 0.98});
    s.addPart("choir", Patches::choir(), Arranger::pad(chords, 4, 0, 12, 4, 55, 74),
              {.gain = 0.28, .pan = 0.15, .reverb = 0.5, .gate = 1.0});
    // One chord tone per eighth, the only string part in this piece, so it supplies the motion
    // under the long organ and choir chords.
    s.addPart("strings", bowed, Arranger::arpeggio(chords, all, "0 1 2 1 3 2 1 2", 48),
              {.gain = 0.4, .pan = 0.35, .reverb = 0.3, .gate = 0.7});
    // Four bars from bar index 8, entering with the climax.
    s.addPart("tuba", Patches::brass(), Arranger::bass(chords, {4, 8, 8, 4}, "R - - - 5 - - -", 36),
              {.gain = 0.3, .pan = 0.1, .reverb = 0.25, .gate = 0.9});
    s.addPart("high voices", Patches::choir(), Arranger::harmony(climax, chords, 1),
              {.gain = 0.3, .pan = -0.25, .reverb = 0.5, .gate = 1.0});
    // Notes written by hand as start beat, length, key and strength. They toll at the start of
    // bars 1, 5, 9 and 11; key 61 in bar 11 is D flat, the root of the chord there.
    s.addPart("bell", Patches::tubularBell(),
              {{0.0, 4.0, 60, 0.8}, {16.0, 4.0, 60, 0.7}, {32.0, 4.0, 67, 0.85}, {40.0, 4.0, 61, 0.8}},
              {.gain = 0.45, .pan = -0.4, .reverb = 0.5});
    s.setKit(DrumKit::Style::Orchestral, {.gain = 0.32, .reverb = 0.35, .humanize = 0.003});
    const std::string quiet = ". . . . . . . .";
    s.addDrums(Drum::Kick, 0, 12, 8, "x . . . . . . . | x . . . . . . . | x . . . . . . . | x . . . x . . .");
    // 7 + 1 + 3 + 1 = 12 bars, so the pattern spans the song once. The rolls fall in bars 8 and
    // 12, both G7, and the second climbs further, to X.
    s.addDrums(Drum::Snare, 0, 12, 8,
               rep(quiet, 7) + "g g g g o o x x |" + rep(quiet, 3) + "g g o o x x X X");
    // Two pickup hits end bars 9, 10 and 11. Bar 12 is left empty because the mid tom takes it
    // over with four hits on its second half.
    s.addDrums(Drum::TomLow, 8, 4, 8,
               ". . . . . . x x | . . . . . . x x | . . . . . . x x | . . . . . . . .");
    s.addDrums(Drum::TomMid, 8, 4, 8,
               ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . x x x x");
    // The text covers all 12 bars, 1 + 7 + 1 + 3, so the crash sounds in bars 1 and 9 only, the
    // later one together with the gong.
    s.addDrums(Drum::Crash, 0, 12, 8,
               "X . . . . . . . |" + rep(quiet, 7) + "x . . . . . . . |" + rep(quiet, 3));
    s.addDrums(Drum::Gong, 0, 12, 8, rep(quiet, 8) + "x . . . . . . . |" + rep(quiet, 3));
    for (int bar = 0; bar < 12; ++bar) {
        // Bars 4, 8 and 12 are the G7 bars: with bar counted from zero, 3, 7 and 11 leave a
        // remainder of 3. This holds only while the chord text keeps G7 there.
        const bool dominant = bar % 4 == 3;
        // Key 43 is G and 36 is C. The other bars get C whatever their chord, even D flat in bar
        // 6, so the drum holds the home note.
        s.addHit({bar * 4.0, Drum::Timpani, 0.85, dominant ? 43 : 36});
        // A softer G on beat three of every bar; in the G7 bars both strokes are therefore the
        // same note.
        s.addHit({bar * 4.0 + 2.0, Drum::Timpani, 0.6, 43});
    }
    return s;
}

}  // namespace assetgen
