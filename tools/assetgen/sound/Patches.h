/*
 * Offers a set of ready-made sounds as static functions, with no object needed and no state kept.
 * Each call builds a fresh Patch and returns it by value, so a caller may alter its copy, say the
 * gain, before giving it to a song, without affecting other users of that instrument.
 */
#pragma once

#include "tools/assetgen/sound/Patch.h"

namespace assetgen {

// The instruments the tunes and effects are played on.
class Patches {
  public:
    // Mallets and bells
    static Patch musicBox();
    static Patch glockenspiel();
    static Patch celesta();
    static Patch marimba();
    static Patch vibraphone();
    static Patch tubularBell();
    static Patch glass();
    // Keys
    static Patch electricPiano();
    static Patch piano();
    static Patch clavinet();
    static Patch organ();
    // Plucked
    static Patch harp();
    static Patch uprightBass();
    static Patch pluckBass();
    // Winds
    static Patch flute();
    static Patch clarinet();
    static Patch oboe();
    static Patch whistle();
    static Patch saxophone();
    static Patch brass();
    static Patch mutedTrumpet();
    // Synthesisers
    static Patch squareLead();
    static Patch sawLead();
    static Patch synthBass();
    static Patch softBass();
    static Patch sequencer();
    // Pads
    static Patch strings();
    static Patch warmPad();
    static Patch choir();
};

}  // namespace assetgen
