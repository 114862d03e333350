#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/AudioBuffer.h"
#include "tools/assetgen/sound/DrumKit.h"
#include "tools/assetgen/sound/Echo.h"
#include "tools/assetgen/sound/Note.h"
#include "tools/assetgen/sound/Patch.h"
#include "tools/assetgen/sound/Reverb.h"

namespace assetgen {

// A looping piece of music: parts of notes on patches, a drum track, a shared
// echo and room, mixed to stereo and mastered. The loop is exactly `bars` bars;
// whatever rings past its end is heard at its start.
class Song {
  public:
    // How a part sits in the mix.
    struct Mix {
        double gain = 0.5;
        double pan = 0.0;         // -1 left .. 1 right
        double reverb = 0.2;      // send to the room
        double echo = 0.0;        // send to the echo
        double gate = 0.92;       // fraction of each written length the note is held
        double humanize = 0.004;  // seconds of timing looseness
    };
    struct DrumHit {
        double beat;
        Drum drum;
        double velocity;
        int note = 45;
    };

    Song(std::string name, double bpm, int beatsPerBar, int bars);

    // 0 plays straight; 1 pushes each off-beat eighth to the last triplet.
    void setSwing(double amount) { swing_ = amount; }
    void setRoom(Reverb::Settings room) { room_ = room; }
    // The echo time in beats (0.75 = a dotted eighth) and how much of each repeat returns.
    void setEcho(double beats, double feedback, double toneHz = 3500.0);
    void setKit(DrumKit::Style style, Mix mix);

    void addPart(std::string name, const Patch& patch, Notes notes, Mix mix);
    // Drum lines: one character per slot over `bars` bars from `firstBar`, repeating
    // a pattern one or more bars long: "X" accent, "x" hit, "o" soft, "g" ghost, "." rest.
    void addDrums(Drum drum, int firstBar, int bars, int slotsPerBar, const std::string& pattern);
    void addHit(DrumHit hit) { hits_.push_back(hit); }

    AudioBuffer render() const;

    const std::string& name() const { return name_; }
    int beatsPerBar() const { return beatsPerBar_; }
    int bars() const { return bars_; }
    double seconds() const;
    std::size_t frames() const;
    // The number of voices in the arrangement: the pitched parts plus one per distinct drum.
    int voiceCount() const;

  private:
    struct Part {
        std::string name;
        Patch patch;
        Notes notes;
        Mix mix;
    };

    // Seconds from the top of the loop to a beat, with the swing applied.
    double secondsAt(double beat) const;

    std::string name_;
    double bpm_;
    int beatsPerBar_;
    int bars_;
    double swing_ = 0.0;
    Reverb::Settings room_;
    Echo::Settings echo_;
    DrumKit::Style kit_ = DrumKit::Style::Pop;
    Mix drumMix_;
    std::vector<Part> parts_;
    std::vector<DrumHit> hits_;
};

}  // namespace assetgen
