#pragma once

#include <vector>

#include "tools/assetgen/sound/Envelope.h"

namespace assetgen {

// The recipe of one synthesised voice. Four engines share the envelope,
// pitch and level controls:
//  - Partials: a sum of sines at (possibly inharmonic) ratios, each with its own decay
//    (bells, mallets, organ drawbars, soft leads);
//  - Fm: a sine carrier phase-modulated by one or two sines (electric piano, music box);
//  - Analog: band-limited saw/pulse/triangle oscillators, unison-detuned, through a
//    low-pass filter with its own envelope or through vowel formants (brass, strings,
//    choir, synth bass);
//  - Pluck: a plucked string (Karplus-Strong) for harp, guitar and bass.
struct Patch {
    enum class Engine { Partials, Fm, Analog, Pluck };
    enum class Wave { Saw, Pulse, Triangle };

    struct Partial {
        double ratio = 1.0;
        double amp = 1.0;
        double decay = 0.0;  // seconds; 0 = rings as long as the envelope
    };
    struct Formant {
        double hz;
        double gain;
        double q;
    };

    Engine engine = Engine::Partials;
    Envelope amp;
    double gain = 1.0;
    // How much velocity changes loudness: 1 = fully, 0 = not at all.
    double velocitySense = 0.8;

    // Partials
    std::vector<Partial> partials{{1.0, 1.0, 0.0}};

    // Fm: index in radians, falling from fmIndex to fmIndex * fmSustain with fmDecay.
    double fmRatio = 1.0;
    double fmIndex = 0.0;
    double fmSustain = 0.2;
    double fmDecay = 0.5;
    double fm2Ratio = 0.0;  // second modulator; 0 = none
    double fm2Index = 0.0;
    double fm2Decay = 0.05;

    // Analog
    Wave wave = Wave::Saw;
    double pulseWidth = 0.5;
    int unison = 1;
    double detuneCents = 0.0;   // spread between the outermost unison voices
    double stereoSpread = 0.0;  // 0..1, unison voices alternate sides
    double subLevel = 0.0;      // square one octave down
    double noiseLevel = 0.0;
    double cutoff = 18000.0;       // Hz
    double keyTrack = 0.0;         // adds keyTrack * note frequency to the cutoff
    double filterEnvAmount = 0.0;  // Hz added at the filter envelope's peak
    Envelope filterEnv{0.01, 0.3, 0.0, 0.2};
    double resonance = 0.7;
    std::vector<Formant> formants;  // when set, replaces the low-pass

    // Pluck
    double pluckDecay = 1.5;       // seconds to fall by 60 dB
    double pluckBrightness = 0.5;  // 0 dull .. 1 bright

    // Pitch and level modulation shared by all engines.
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 5.0;
    double vibratoDelay = 0.2;  // seconds before the vibrato has grown in
    double tremoloDepth = 0.0;  // 0..1
    double tremoloRate = 5.0;
    double bendSemitones = 0.0;  // starts this far off the pitch and glides to it
    double bendTime = 0.03;
    double breath = 0.0;  // band-passed noise around the pitch (flutes, pipes)
    double drive = 0.0;   // soft saturation, 0 = clean
};

}  // namespace assetgen
