#include "tools/assetgen/sound/EffectBook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/sound/DrumKit.h"
#include "tools/assetgen/sound/Instrument.h"
#include "tools/assetgen/sound/Mastering.h"
#include "tools/assetgen/sound/Notation.h"
#include "tools/assetgen/sound/Osc.h"
#include "tools/assetgen/sound/Patches.h"
#include "tools/assetgen/sound/Reverb.h"
#include "tools/assetgen/sound/Rng.h"
#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

namespace {

constexpr double kRate = AudioBuffer::kSampleRate;

// A one-shot (or looping) mono effect under construction: tones, noises, notes
// and drum hits on a dry bus and a room send, finished with the room, the
// master stage and a trim of the silent tail.
class Sketch {
  public:
    enum class Wave { Sine, Triangle, Square };
    struct Shape {
        double attack = 0.002;
        double decay = 1e9;  // exponential time constant; the default holds
    };

    // A one-shot gets room beyond `seconds` for its last notes and echoes to die away in.
    Sketch(double seconds, bool looping, std::uint64_t seed)
        : dry_(1, frames(seconds + (looping ? 0.0 : kTail)), looping),
          room_(1, dry_.frames(), looping),
          rng_(seed) {}

    // A tone gliding exponentially from f0 to f1 Hz over `dur` seconds.
    void tone(double at, double dur, double f0, double f1, Wave wave, Shape shape, double level,
              double send = 0.2, double vibratoSemis = 0.0, double vibratoHz = 0.0) {
        const std::size_t n = frames(dur);
        std::vector<float> s(n);
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f =
                f0 * std::pow(f1 / f0, t / dur) * std::exp2(vibratoSemis * Osc::sine(vibratoHz * t) / 12.0);
            double v;
            switch (wave) {
                case Wave::Sine:
                    v = Osc::sine(phase);
                    break;
                case Wave::Triangle:
                    v = 4.0 * std::fabs(phase - 0.5) - 1.0;
                    break;
                case Wave::Square:
                default:
                    v = 0.6 * Osc::sine(phase) + 0.2 * Osc::sine(3.0 * phase) + 0.1 * Osc::sine(5.0 * phase);
                    break;
            }
            s[i] = static_cast<float>(v * level * envelope(t, dur, shape));
            phase += f / kRate;
            phase -= std::floor(phase);
        }
        add(at, s, send);
    }

    // A soft hum through the whole buffer whose pitch swings sinusoidally by `swing` Hz
    // around `centre` at `rate` Hz; in a loop whose length holds whole cycles of both,
    // it joins without a seam.
    void hum(double centre, double swing, double rate, double dur, double level) {
        const std::size_t n = frames(dur);
        std::vector<float> s(n);
        double phase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            s[i] = static_cast<float>(level * (0.8 * Osc::sine(phase) + 0.2 * Osc::sine(2.0 * phase)));
            phase += (centre + swing * Osc::sine(rate * t)) / kRate;
        }
        add(0.0, s, 0.1);
    }

    // Filtered noise whose filter moves exponentially from f0 to f1 Hz.
    void noise(double at, double dur, Svf::Mode mode, double f0, double f1, double q, Shape shape,
               double level, double send = 0.2) {
        const std::size_t n = frames(dur);
        std::vector<float> s(n);
        Svf filter(mode, f0, q, AudioBuffer::kSampleRate);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            if (i % 16 == 0) filter.set(f0 * std::pow(f1 / f0, t / dur), q, AudioBuffer::kSampleRate);
            s[i] = static_cast<float>(filter.process(rng_.bipolar()) * level * envelope(t, dur, shape));
        }
        add(at, s, send);
    }

    // A note on an instrument, by name ("E6") or by MIDI number.
    void note(const Patch& patch, double at, double gate, const std::string& name, double velocity,
              double send = 0.25) {
        noteMidi(patch, at, gate, Notation::midi(name), velocity, send);
    }
    void noteMidi(const Patch& patch, double at, double gate, int midi, double velocity, double send = 0.25) {
        Instrument inst(patch);
        AudioBuffer one(1, dry_.frames(), dry_.looping());
        inst.play(one, start(at), static_cast<long long>(gate * kRate), Osc::midiHz(midi), velocity, 0.0,
                  rng_.next());
        dry_.mixIn(one, 1.0f);
        room_.mixIn(one, static_cast<float>(send));
    }

    void drum(DrumKit& kit, Drum d, double at, double velocity, double send = 0.2, int midi = 45) {
        AudioBuffer one(1, dry_.frames(), dry_.looping());
        kit.play(one, start(at), d, velocity, midi);
        dry_.mixIn(one, 1.0f);
        room_.mixIn(one, static_cast<float>(send));
    }

    // Room, level and, for one-shots, the tail cut where it falls silent.
    // `loudness` scales the mastered sound (1 = as loud as the music).
    AudioBuffer finish(Reverb::Settings room, double loudness) {
        Reverb(room).process(room_);
        dry_.mixIn(room_, 1.0f);
        Mastering::finish(dry_);
        dry_.scale(static_cast<float>(loudness));
        if (!dry_.looping()) trim();
        return dry_;
    }

  private:
    static constexpr double kTail = 2.5;

    static std::size_t frames(double seconds) {
        return static_cast<std::size_t>(std::llround(seconds * kRate));
    }
    static long long start(double at) { return std::llround(at * kRate); }

    static double envelope(double t, double dur, Shape shape) {
        const double rise = shape.attack > 0.0 ? std::min(1.0, t / shape.attack) : 1.0;
        const double end = std::min(1.0, (dur - t) / 0.004);  // no click at the end
        return rise * std::exp(-t / shape.decay) * std::max(0.0, end);
    }

    void add(double at, const std::vector<float>& s, double send) {
        dry_.addBlock(start(at), s.data(), s.size(), 1.0f, 1.0f);
        room_.addBlock(start(at), s.data(), s.size(), static_cast<float>(send), static_cast<float>(send));
    }

    // Cuts the tail where it has fallen 45 dB below the peak (or where the buffer
    // ends), fading the last stretch out so a long ring closes gently.
    void trim() {
        const float* s = dry_.channel(0);
        const float floor = dry_.peak() * 0.0056f;
        std::size_t last = dry_.frames();
        while (last > 0 && std::fabs(s[last - 1]) < floor) --last;
        const std::size_t fade = std::min(last / 4, frames(0.3));
        dry_.resize(last);
        float* w = dry_.channel(0);
        for (std::size_t i = 0; i < fade; ++i) w[last - 1 - i] *= static_cast<float>(i) / fade;
    }

    AudioBuffer dry_;
    AudioBuffer room_;
    Rng rng_;
};

const Reverb::Settings kSmallRoom{
    .room = 0.45, .damping = 0.5, .width = 0.0, .preDelay = 0.005, .lowCut = 300};
const Reverb::Settings kHall{.room = 0.6, .damping = 0.4, .width = 0.0, .preDelay = 0.02, .lowCut = 250};

// Munching: crunchy bites, each a burst of band-passed noise over a small thump.
void munch(Sketch& s, int bites) {
    for (int b = 0; b < bites; ++b) {
        const double at = b * 0.17;
        s.noise(at, 0.09, Svf::Mode::Band, 2600 - 300 * b, 1500, 1.2, {0.004, 0.025}, 0.9, 0.05);
        s.noise(at + 0.03, 0.05, Svf::Mode::Band, 1800, 1200, 1.5, {0.002, 0.015}, 0.6, 0.05);
        s.tone(at, 0.07, 190, 120, Sketch::Wave::Sine, {0.002, 0.025}, 0.5, 0.0);
    }
}

}  // namespace

// A soft round "pok": a sine falling quickly in pitch with a faint tick on top.
AudioBuffer EffectBook::button() {
    Sketch s(0.25, false, Rng::seedOf("button"));
    s.tone(0.0, 0.09, 1250, 520, Sketch::Wave::Sine, {0.001, 0.028}, 0.9, 0.1);
    s.tone(0.0, 0.02, 2600, 2400, Sketch::Wave::Sine, {0.0005, 0.005}, 0.25, 0.05);
    return s.finish(kSmallRoom, 0.7);
}

// The slider's run: a clockwork tick every tenth of a second, a brighter one on each
// turn of the thumb (0.6 s), over a soft hum that rises and falls with it. The hum
// makes a whole number of cycles in the loop, so the seam cannot be heard.
AudioBuffer EffectBook::sliderRunning() {
    constexpr double kLoop = 1.2;
    Sketch s(kLoop, true, Rng::seedOf("slider_ing"));
    DrumKit kit(DrumKit::Style::Pop);
    for (int i = 0; i < 12; ++i) {
        const double at = i * 0.1;
        s.drum(kit, Drum::Woodblock, at, i % 6 == 0 ? 0.75 : 0.45, 0.1);
        if (i % 6 == 0) s.tone(at, 0.06, 1760, 1760, Sketch::Wave::Sine, {0.001, 0.02}, 0.3, 0.1);
    }
    // 650 Hz on average for 1.2 s: 780 cycles exactly; the sweep itself has whole periods.
    s.hum(650.0, 120.0, 1.0 / 0.6, kLoop, 0.18);
    return s.finish(kSmallRoom, 0.75);
}

// A miss: two low, buzzy notes going down, the second sagging.
AudioBuffer EffectBook::sliderMiss() {
    Sketch s(0.9, false, Rng::seedOf("slider_no_point"));
    s.tone(0.0, 0.14, 233, 226, Sketch::Wave::Square, {0.005, 0.2}, 0.6, 0.1);
    s.tone(0.17, 0.42, 175, 150, Sketch::Wave::Square, {0.005, 0.35}, 0.65, 0.1, 0.35, 7.0);
    return s.finish(kSmallRoom, 0.8);
}

// A point: a coin-like "ding-ding" on a bell, B then E, with a glint an octave up.
AudioBuffer EffectBook::sliderPoint() {
    Sketch s(1.2, false, Rng::seedOf("slider_get_pointItem"));
    Patch bell = Patches::glockenspiel();
    for (auto& partial : bell.partials) partial.decay *= 0.35;
    bell.amp.release = 0.2;
    Patch glint = Patches::celesta();
    glint.amp.release = 0.15;
    s.note(bell, 0.0, 0.08, "B5", 0.8);
    s.note(bell, 0.075, 0.4, "E6", 0.95);
    s.note(glint, 0.075, 0.3, "E7", 0.4);
    return s.finish(kSmallRoom, 0.85);
}

// An ordinary meal: three bites and a contented little "pop" that rises.
AudioBuffer EffectBook::meal() {
    Sketch s(1.0, false, Rng::seedOf("food_dog"));
    munch(s, 3);
    s.tone(0.58, 0.12, 420, 980, Sketch::Wave::Sine, {0.004, 0.06}, 0.6, 0.2);
    return s.finish(kSmallRoom, 0.8);
}

// A premium meal: two bites, then a sparkling climb on the glockenspiel and a chord that rings.
AudioBuffer EffectBook::premiumMeal() {
    Sketch s(2.0, false, Rng::seedOf("kakinFood_dog"));
    munch(s, 2);
    const Patch glock = Patches::glockenspiel();
    const char* climb[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int i = 0; i < 5; ++i) s.note(glock, 0.38 + i * 0.06, 0.1, climb[i], 0.6 + 0.07 * i, 0.4);
    for (const char* n : {"C6", "E6", "G6"}) s.note(Patches::celesta(), 0.7, 0.5, n, 0.5, 0.5);
    s.noise(0.38, 0.6, Svf::Mode::High, 6000, 9000, 0.7, {0.2, 0.15}, 0.12, 0.5);
    return s.finish(kHall, 0.85);
}

// The food tray opening: a quick swoosh upwards and a bubbly plop.
AudioBuffer EffectBook::foodTray() {
    Sketch s(0.7, false, Rng::seedOf("foodItem"));
    s.noise(0.0, 0.22, Svf::Mode::Band, 500, 4500, 1.4, {0.015, 0.1}, 0.8, 0.15);
    s.tone(0.17, 0.08, 320, 760, Sketch::Wave::Sine, {0.002, 0.03}, 0.7, 0.15);
    s.note(Patches::marimba(), 0.2, 0.1, "G5", 0.6, 0.2);
    s.note(Patches::marimba(), 0.26, 0.15, "C6", 0.7, 0.2);
    return s.finish(kSmallRoom, 0.8);
}

// A gym ticket: the coach's whistle, short then long, then a power-up sweep.
AudioBuffer EffectBook::gymTicket() {
    Sketch s(1.6, false, Rng::seedOf("gimTicketItem_On"));
    for (auto [at, dur] : {std::pair{0.0, 0.13}, std::pair{0.19, 0.42}}) {
        // The pea in the whistle warbles the pitch quickly.
        s.tone(at, dur, 2750, 2800, Sketch::Wave::Sine, {0.01, 1e9}, 0.55, 0.15, 0.9, 28.0);
        s.noise(at, dur, Svf::Mode::Band, 2800, 2800, 3.0, {0.01, 1e9}, 0.25, 0.15);
    }
    s.tone(0.66, 0.4, 260, 1300, Sketch::Wave::Square, {0.01, 0.5}, 0.45, 0.3);
    s.tone(0.66, 0.4, 390, 1950, Sketch::Wave::Sine, {0.01, 0.5}, 0.25, 0.3);
    s.note(Patches::glockenspiel(), 1.04, 0.3, "C7", 0.8, 0.4);
    return s.finish(kHall, 0.85);
}

// The satiety falling: a wobbling slide down and a grumble of an empty tummy.
AudioBuffer EffectBook::satietyDrop() {
    Sketch s(1.3, false, Rng::seedOf("mannpukuDawn"));
    s.tone(0.0, 0.7, 760, 190, Sketch::Wave::Triangle, {0.01, 0.6}, 0.65, 0.2, 0.7, 6.0);
    s.tone(0.35, 0.6, 78, 62, Sketch::Wave::Sine, {0.08, 0.3}, 0.5, 0.05, 2.0, 9.0);
    s.noise(0.35, 0.6, Svf::Mode::Low, 300, 180, 1.5, {0.1, 0.25}, 0.35, 0.05);
    return s.finish(kSmallRoom, 0.8);
}

// Evolution: while the dog twirls, a shimmer rises and a harp and glockenspiel
// climb two octaves, then the brass call "ta-ta-taa" lands on a C major chord with
// timpani and a cymbal.
AudioBuffer EffectBook::evolution() {
    Sketch s(3.5, false, Rng::seedOf("shinka"));
    s.noise(0.0, 1.7, Svf::Mode::Band, 400, 7000, 2.0, {1.5, 1e9}, 0.35, 0.6);
    const int climb[] = {60, 64, 67, 72, 76, 79, 84, 88};
    double at = 0.0;
    for (int i = 0; i < 8; ++i) {
        s.noteMidi(Patches::harp(), at, 0.25, climb[i], 0.55 + 0.04 * i, 0.4);
        s.noteMidi(Patches::glockenspiel(), at, 0.15, climb[i] + 12, 0.35 + 0.05 * i, 0.5);
        at += 0.2 - 0.012 * i;  // speeding up
    }
    const Patch brass = Patches::brass();
    for (auto [when, len] : {std::pair{1.62, 0.1}, std::pair{1.74, 0.1}}) {
        for (int n : {67, 72}) s.noteMidi(brass, when, len, n, 0.8, 0.3);
    }
    for (int n : {60, 64, 67, 72, 76}) s.noteMidi(brass, 1.86, 1.3, n, 0.9, 0.35);
    for (int n : {48, 55, 64, 72}) s.noteMidi(Patches::strings(), 1.86, 1.4, n, 0.7, 0.4);
    DrumKit kit(DrumKit::Style::Orchestral);
    for (int i = 0; i < 8; ++i) s.drum(kit, Drum::Timpani, 1.0 + i * 0.1, 0.3 + 0.07 * i, 0.3, 43);
    s.drum(kit, Drum::Timpani, 1.86, 1.0, 0.35, 36);
    s.drum(kit, Drum::Crash, 1.86, 0.45, 0.4);
    s.note(Patches::glockenspiel(), 1.86, 0.5, "C7", 0.7, 0.5);
    return s.finish(kHall, 0.9);
}

}  // namespace assetgen
