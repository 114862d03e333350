/*
 * Each function starts from a default Patch, changes only the fields its sound needs and returns
 * the result by value, so the functions share no state and can be called in any order. An
 * untouched field keeps its default from Patch: a function that never sets the engine gives a
 * Partials voice, and a new default there reaches the patches that rely on it. Partials and
 * formants are braced lists filled by position, so reordering the fields of those structs would
 * change the sounds without a compile error.
 */
#include "tools/assetgen/sound/Patches.h"

namespace assetgen {

using Engine = Patch::Engine;
using Wave = Patch::Wave;

Patch Patches::musicBox() {
    Patch p;
    p.engine = Engine::Fm;
    p.fmRatio = 5.0;
    // The index falls from 2.2 to 2.2 * 0.04 = 0.088 radians, so a bright strike settles to almost
    // a pure sine.
    p.fmIndex = 2.2;
    p.fmSustain = 0.04;
    p.fmDecay = 0.07;
    p.amp = {0.002, 0.9, 0.0, 0.5};
    p.gain = 0.8;
    return p;
}

Patch Patches::glockenspiel() {
    Patch p;
    // The upper ratios are not whole numbers, which gives the metallic colour, and the higher a
    // partial the sooner it dies: 1.6 s for the first, 0.08 s for the last.
    p.partials = {{1.0, 1.0, 1.6}, {2.71, 0.45, 0.45}, {5.15, 0.22, 0.18}, {8.9, 0.08, 0.08}};
    p.amp = {0.001, 2.0, 0.0, 0.6};
    p.gain = 0.7;
    return p;
}

Patch Patches::celesta() {
    Patch p;
    p.engine = Engine::Fm;
    p.fmRatio = 4.0;
    p.fmIndex = 1.2;
    p.fmSustain = 0.1;
    p.fmDecay = 0.15;
    p.amp = {0.002, 1.2, 0.0, 0.4};
    p.gain = 0.7;
    return p;
}

Patch Patches::marimba() {
    Patch p;
    // The second partial lies just under two octaves (4.0) and decays in 0.12 s against 0.55 s for
    // the first, so the overtones mostly colour the attack.
    p.partials = {{1.0, 1.0, 0.55}, {3.93, 0.35, 0.12}, {9.2, 0.12, 0.04}};
    p.amp = {0.001, 0.6, 0.0, 0.15};
    p.gain = 0.9;
    return p;
}

Patch Patches::vibraphone() {
    Patch p;
    p.partials = {{1.0, 1.0, 2.8}, {4.0, 0.28, 0.6}, {10.0, 0.08, 0.12}};
    p.amp = {0.001, 3.0, 0.0, 0.5};
    p.tremoloDepth = 0.25;
    p.tremoloRate = 5.5;
    p.gain = 0.8;
    return p;
}

Patch Patches::tubularBell() {
    Patch p;
    // The first partial sounds an octave below the played note, while the loudest, at ratio 1.0,
    // carries the written pitch.
    p.partials = {{0.5, 0.5, 3.0},  {1.0, 1.0, 2.6},  {1.19, 0.45, 2.0}, {1.56, 0.4, 1.5},
                  {2.0, 0.35, 1.2}, {2.51, 0.3, 0.8}, {3.01, 0.2, 0.6}};
    p.amp = {0.002, 4.0, 0.0, 2.0};
    p.gain = 0.7;
    return p;
}

Patch Patches::glass() {
    Patch p;
    p.engine = Engine::Fm;
    p.fmRatio = 3.5;
    p.fmIndex = 1.6;
    p.fmSustain = 0.25;
    p.fmDecay = 0.5;
    p.amp = {0.01, 1.6, 0.0, 0.8};
    p.gain = 0.6;
    return p;
}

Patch Patches::electricPiano() {
    Patch p;
    p.engine = Engine::Fm;
    p.fmRatio = 1.0;
    p.fmIndex = 1.7;
    p.fmSustain = 0.15;
    p.fmDecay = 0.6;
    // A non-zero ratio switches the second modulator on; its 0.015 s decay confines it to the very
    // start of the note.
    p.fm2Ratio = 14.0;
    p.fm2Index = 0.8;
    p.fm2Decay = 0.015;
    p.amp = {0.002, 1.8, 0.2, 0.3};
    p.tremoloDepth = 0.12;
    p.tremoloRate = 4.0;
    p.gain = 0.75;
    return p;
}

Patch Patches::piano() {
    Patch p;
    // A new Patch already holds one partial at ratio 1.0 with no decay of its own; left in, it
    // would double the fundamental.
    p.partials.clear();
    const double decays[] = {3.0, 2.2, 1.4, 1.0, 0.7, 0.5, 0.4, 0.3};
    const double amps[] = {1.0, 0.55, 0.32, 0.22, 0.14, 0.09, 0.06, 0.04};
    for (int k = 0; k < 8; ++k) {
        const double h = k + 1.0;
        // Upper partials are stretched a little sharp, as on stiff strings: the eighth lands at 8
        // * (1 + 0.0004 * 64) = 8.2048 rather than 8.
        p.partials.push_back({h * (1.0 + 0.0004 * h * h), amps[k], decays[k]});
    }
    p.amp = {0.002, 3.0, 0.0, 0.3};
    p.gain = 0.8;
    return p;
}

Patch Patches::clavinet() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Pulse;
    p.pulseWidth = 0.22;
    p.cutoff = 900.0;
    // At A4 the cutoff rests at 900 + 1.5 * 440 = 1560 Hz, and the filter envelope lifts it to
    // 6060 Hz at its peak.
    p.keyTrack = 1.5;
    p.filterEnvAmount = 4500.0;
    p.filterEnv = {0.001, 0.12, 0.1, 0.05};
    p.resonance = 1.1;
    p.amp = {0.001, 0.3, 0.35, 0.04};
    p.gain = 0.45;
    return p;
}

Patch Patches::organ() {
    Patch p;
    // Drawbars: sixteen-foot, eight, four, twelfth, two-foot, seventeenth and one-foot ranks.
    p.partials = {{0.5, 0.65, 0.0}, {1.0, 1.0, 0.0},  {2.0, 0.7, 0.0}, {3.0, 0.35, 0.0},
                  {4.0, 0.45, 0.0}, {5.0, 0.15, 0.0}, {6.0, 0.2, 0.0}, {8.0, 0.22, 0.0}};
    p.amp = {0.03, 0.5, 1.0, 0.25};
    p.breath = 0.012;
    // Velocity has little effect on loudness here, and the zero decays above keep the partials
    // sounding as long as the envelope.
    p.velocitySense = 0.2;
    p.gain = 0.55;
    return p;
}

Patch Patches::harp() {
    Patch p;
    p.engine = Engine::Pluck;
    p.pluckBrightness = 0.45;
    // A fall of 60 dB in 2.5 s is 24 dB a second, the slowest of the plucked patches here.
    p.pluckDecay = 2.5;
    p.amp = {0.002, 1.0, 1.0, 0.9};
    p.gain = 0.7;
    return p;
}

Patch Patches::uprightBass() {
    Patch p;
    p.engine = Engine::Pluck;
    p.pluckBrightness = 0.25;
    p.pluckDecay = 1.4;
    p.amp = {0.004, 1.0, 1.0, 0.12};
    p.velocitySense = 0.6;
    p.gain = 1.0;
    return p;
}

Patch Patches::pluckBass() {
    Patch p;
    p.engine = Engine::Pluck;
    p.pluckBrightness = 0.4;
    p.pluckDecay = 0.9;
    p.amp = {0.002, 1.0, 1.0, 0.08};
    p.gain = 0.9;
    return p;
}

Patch Patches::flute() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.07, 0.0}};
    p.amp = {0.06, 0.3, 0.85, 0.12};
    p.breath = 0.07;
    p.vibratoDepth = 0.12;
    p.vibratoRate = 5.0;
    p.vibratoDelay = 0.3;
    p.gain = 0.7;
    return p;
}

Patch Patches::clarinet() {
    Patch p;
    // Only odd partials, as in a cylindrical pipe closed at one end; adding even ones would lose
    // the hollow tone.
    p.partials = {{1.0, 1.0, 0.0}, {3.0, 0.42, 0.0}, {5.0, 0.22, 0.0}, {7.0, 0.1, 0.0}, {9.0, 0.05, 0.0}};
    p.amp = {0.035, 0.3, 0.9, 0.08};
    p.breath = 0.02;
    p.vibratoDepth = 0.05;
    p.vibratoDelay = 0.4;
    p.gain = 0.65;
    return p;
}

Patch Patches::oboe() {
    Patch p;
    p.partials = {{1.0, 0.55, 0.0}, {2.0, 1.0, 0.0},  {3.0, 0.8, 0.0}, {4.0, 0.45, 0.0},
                  {5.0, 0.3, 0.0},  {6.0, 0.18, 0.0}, {7.0, 0.1, 0.0}};
    p.amp = {0.04, 0.3, 0.85, 0.1};
    p.vibratoDepth = 0.14;
    p.vibratoRate = 5.2;
    p.vibratoDelay = 0.25;
    p.gain = 0.55;
    return p;
}

Patch Patches::whistle() {
    Patch p;
    p.partials = {{1.0, 1.0, 0.0}, {2.0, 0.08, 0.0}};
    p.amp = {0.012, 0.2, 0.85, 0.07};
    p.vibratoDepth = 0.18;
    p.vibratoRate = 6.0;
    p.vibratoDelay = 0.15;
    // Starts 0.6 semitone flat and glides up to the note in 25 ms; a positive value would come
    // from above.
    p.bendSemitones = -0.6;
    p.bendTime = 0.025;
    p.breath = 0.03;
    p.gain = 0.6;
    return p;
}

Patch Patches::saxophone() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    // Formants take the place of the low-pass, so the cutoff fields are left at their defaults.
    p.formants = {{620.0, 1.0, 3.0}, {1450.0, 0.7, 4.0}, {2700.0, 0.35, 5.0}};
    p.amp = {0.03, 0.3, 0.85, 0.09};
    p.breath = 0.04;
    p.vibratoDepth = 0.16;
    p.vibratoRate = 5.5;
    p.vibratoDelay = 0.2;
    p.bendSemitones = -0.5;
    p.bendTime = 0.04;
    p.gain = 0.7;
    return p;
}

Patch Patches::brass() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 2;
    p.detuneCents = 8.0;
    p.stereoSpread = 0.3;
    p.cutoff = 450.0;
    p.keyTrack = 1.5;
    p.filterEnvAmount = 2600.0;
    p.filterEnv = {0.06, 0.35, 0.55, 0.15};
    p.amp = {0.035, 0.3, 0.85, 0.12};
    p.bendSemitones = -0.6;
    p.bendTime = 0.04;
    p.vibratoDepth = 0.1;
    p.vibratoDelay = 0.35;
    p.drive = 0.15;
    p.gain = 0.55;
    return p;
}

Patch Patches::mutedTrumpet() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.formants = {{1500.0, 1.0, 2.5}, {3000.0, 0.5, 3.5}};
    p.amp = {0.025, 0.3, 0.8, 0.08};
    p.vibratoDepth = 0.12;
    p.vibratoDelay = 0.3;
    p.bendSemitones = -0.4;
    p.bendTime = 0.03;
    p.gain = 0.7;
    return p;
}

Patch Patches::squareLead() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Pulse;
    // A width of a quarter leaves out every fourth harmonic, where a true square would leave out
    // every second.
    p.pulseWidth = 0.25;
    p.cutoff = 2500.0;
    p.keyTrack = 2.0;
    p.amp = {0.004, 0.25, 0.65, 0.06};
    p.vibratoDepth = 0.1;
    p.vibratoDelay = 0.2;
    p.gain = 0.35;
    return p;
}

Patch Patches::sawLead() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 3;
    p.detuneCents = 14.0;
    p.stereoSpread = 0.5;
    p.cutoff = 1500.0;
    p.keyTrack = 1.0;
    p.filterEnvAmount = 3000.0;
    p.filterEnv = {0.005, 0.3, 0.3, 0.15};
    p.resonance = 1.2;
    p.amp = {0.005, 0.3, 0.8, 0.15};
    p.vibratoDepth = 0.12;
    p.vibratoDelay = 0.3;
    p.drive = 0.2;
    p.gain = 0.4;
    return p;
}

Patch Patches::synthBass() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.subLevel = 0.5;
    p.cutoff = 280.0;
    // With no key tracking the sweep is the same for every note, from 280 Hz to a peak of 1780 Hz.
    p.filterEnvAmount = 1500.0;
    p.filterEnv = {0.002, 0.12, 0.15, 0.05};
    p.resonance = 1.4;
    p.amp = {0.002, 0.3, 0.8, 0.05};
    p.drive = 0.3;
    p.gain = 0.6;
    return p;
}

Patch Patches::softBass() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Triangle;
    p.subLevel = 0.3;
    p.cutoff = 1100.0;
    p.amp = {0.003, 0.25, 0.6, 0.06};
    p.gain = 0.7;
    return p;
}

Patch Patches::sequencer() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 2;
    p.detuneCents = 8.0;
    p.stereoSpread = 0.6;
    p.cutoff = 380.0;
    p.filterEnvAmount = 3800.0;
    p.filterEnv = {0.001, 0.11, 0.0, 0.05};
    p.resonance = 2.0;
    p.amp = {0.001, 0.25, 0.0, 0.08};
    p.gain = 0.4;
    return p;
}

Patch Patches::strings() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 3;
    p.detuneCents = 14.0;
    p.stereoSpread = 0.8;
    p.cutoff = 2200.0;
    p.keyTrack = 0.5;
    p.amp = {0.35, 1.0, 0.9, 0.35};
    p.vibratoDepth = 0.06;
    p.vibratoDelay = 0.5;
    p.velocitySense = 0.5;
    p.gain = 0.3;
    return p;
}

Patch Patches::warmPad() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 3;
    p.detuneCents = 12.0;
    p.stereoSpread = 0.7;
    p.cutoff = 800.0;
    p.keyTrack = 0.5;
    p.amp = {0.5, 1.0, 0.9, 0.45};
    p.velocitySense = 0.4;
    p.gain = 0.35;
    return p;
}

Patch Patches::choir() {
    Patch p;
    p.engine = Engine::Analog;
    p.wave = Wave::Saw;
    p.unison = 3;
    p.detuneCents = 10.0;
    p.stereoSpread = 0.6;
    // The three peaks stay at these frequencies whatever the note, which is what makes a vowel
    // recognisable across the range.
    p.formants = {{730.0, 1.0, 6.0}, {1090.0, 0.5, 7.0}, {2440.0, 0.25, 8.0}};
    p.amp = {0.35, 1.0, 0.9, 0.4};
    p.vibratoDepth = 0.08;
    p.vibratoRate = 5.2;
    p.vibratoDelay = 0.3;
    p.velocitySense = 0.4;
    p.gain = 0.8;
    return p;
}

}  // namespace assetgen
