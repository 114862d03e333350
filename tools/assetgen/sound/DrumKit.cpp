/*
 * Renders percussion hits from formulas and mixes them into a buffer. A hit looks up its sample in
 * the kit's cache; on a miss, synthesis seeds a random stream, packs it with the drum, style and
 * note, and runs the matching recipe. A recipe starts from a silent mono buffer, lets the helpers
 * add sweeps, noise, clang and partials into it, and ends by normalising, which sets the final
 * peak. Velocity and pan are applied while mixing, so one cached sample serves hits of any
 * strength.
 */
#include "tools/assetgen/sound/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/sound/Osc.h"
#include "tools/assetgen/sound/Rng.h"
#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

namespace {

constexpr int kRate = AudioBuffer::kSampleRate;

std::vector<float> blank(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double at(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A sine whose pitch falls from `from` to `to` with time constant `glide`.
// A falling exponential, one sample at a time.
class Decay {
  public:
    // The per-sample factor is chosen so that the level has fallen to 1/e, about 0.37, after the
    // given number of seconds. The time must be above zero.
    explicit Decay(double seconds) : coef_(std::exp(-1.0 / (seconds * kRate))) {}
    double next() {
        // Returns the level from before this step, so the first sample gets the full 1.0.
        const double v = level_;
        level_ *= coef_;
        return v;
    }

  private:
    double coef_;
    double level_ = 1.0;
};

// Adds to what the buffer already holds, so layers stack. The pitch approaches its target without
// quite reaching it: a sweep from 150 to 50 Hz with a glide of 0.035 s is at about 87 Hz after 35
// ms.
void addSweep(std::vector<float>& s, double from, double to, double glide, double decay, double level) {
    double phase = 0.0;
    Decay bend(glide), amp(decay);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = to + (from - to) * bend.next();
        s[i] += static_cast<float>(level * amp.next() * Osc::sineUnit(phase));
        // The phase is summed in cycles from the current frequency, so the wave stays continuous
        // while the pitch moves; computing it as frequency times time would bend the pitch
        // wrongly.
        phase += f / kRate;
        phase -= std::floor(phase);
    }
}

// Filtered noise with an attack and an exponential decay.
void addNoise(std::vector<float>& s, Rng& rng, Svf::Mode mode, double hz, double q, double attack,
              double decay, double level) {
    Svf f(mode, hz, q, kRate);
    Decay fall(decay);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        // The decay runs from the first sample, not from the end of the attack, so a slow attack
        // lowers the peak: with 0.012 s up and 0.035 s down, the envelope tops out near 0.71. A
        // zero attack skips the division and starts at full level.
        const double env = (attack > 0.0 ? std::min(1.0, t / attack) : 1.0) * fall.next();
        s[i] += static_cast<float>(level * env * f.process(rng.bipolar()));
    }
}

// The metallic clang of cymbals and hats: detuned square waves, high-passed.
void addMetal(std::vector<float>& s, double scale, double cutoff, double attack, double decay, double level) {
    // These are frequencies in Hz, which the scale multiplies: at 1.45 the lowest becomes about
    // 298 Hz and the highest 1160 Hz.
    static constexpr double kRatios[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    // Staggered starting phases keep the six squares from all switching together on the first
    // sample. They are fixed, so this layer draws nothing from the random stream.
    double phase[6] = {0.1, 0.7, 0.3, 0.9, 0.5, 0.2};
    Svf hp1(Svf::Mode::High, cutoff, 0.7, kRate), hp2(Svf::Mode::High, cutoff, 0.7, kRate);
    Decay fall(decay);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double v = 0.0;
        for (int k = 0; k < 6; ++k) {
            v += phase[k] < 0.5 ? 1.0 : -1.0;
            phase[k] += kRatios[k] * scale / kRate;
            phase[k] -= std::floor(phase[k]);
        }
        const double t = at(i);
        const double env = (attack > 0.0 ? std::min(1.0, t / attack) : 1.0) * fall.next();
        // Dividing by the six oscillators keeps the sum within -1 to 1, and two high-passes in
        // series cut the low end more steeply than one.
        s[i] += static_cast<float>(level * env * hp2.process(hp1.process(v / 6.0)));
    }
}

// Adds one decaying sine per pair of frequency ratio and amplitude. List order matters, because
// each later partial dies away sooner.
void addPartials(std::vector<float>& s, double hz,
                 std::initializer_list<std::pair<double, double>> ratiosAmps, double decay, double level) {
    int k = 0;
    for (auto [ratio, amp] : ratiosAmps) {
        const double f = hz * ratio;
        // The count advances even for a partial skipped below, so its successors keep their decay.
        // A base of 0.7 s gives 0.7, 0.44, 0.32 and 0.25 s for four partials.
        const double d = decay / (1.0 + 0.6 * k++);
        // Leaves out partials close to or above half the sample rate, which would fold back as
        // false lower tones.
        if (f >= 0.45 * kRate) continue;
        double phase = 0.0;
        Decay fall(d);
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] += static_cast<float>(level * amp * fall.next() * Osc::sineUnit(phase));
            phase += f / kRate;
            phase -= std::floor(phase);
        }
    }
}

// Scales the loudest sample, of either sign, to the requested peak and then fades the end. A
// silent or empty buffer returns early, which avoids dividing by zero.
void normalise(std::vector<float>& s, double peakTo) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    if (p <= 0.0f) return;
    const auto g = static_cast<float>(peakTo / p);
    for (float& v : s) v *= g;
    // Close the end so no hit stops with a click.
    const std::size_t fade = std::min<std::size_t>(s.size(), 512);
    // Counts backwards from the end: the last sample is multiplied by zero and earlier ones by
    // steadily more.
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// What one recipe is given: the drum struck, the kit's style, the note (timpani
// only) and the hit's own random stream.
struct Hit {
    Drum drum;
    DrumKit::Style style;
    int note;
    // A reference, so that recipes taking a const hit still advance the stream. The generator must
    // outlive the hit, and the order of noise layers decides which random values each one gets.
    Rng& rng;

    bool soft() const { return style == DrumKit::Style::Soft; }
    bool jazz() const { return style == DrumKit::Style::Jazz; }
    bool big() const { return style == DrumKit::Style::Cinematic || style == DrumKit::Style::Orchestral; }
};

// The kick's pitch sweep and click per style, in the order of DrumKit::Style.
struct KickShape {
    // Start and end pitch are in Hz, glide and decay are time constants in seconds, and click is
    // the level of the short noise burst.
    double from, to, glide, decay, click;
};
// Indexed by the numeric value of the style, so a new or moved style needs its row in the same
// position.
constexpr KickShape kKickShapes[] = {
    {115, 55, 0.03, 0.16, 0.15},  // Soft
    {150, 50, 0.035, 0.28, 0.5},  // Pop
    {100, 58, 0.03, 0.2, 0.2},    // Jazz
    {170, 46, 0.04, 0.4, 0.7},    // Dance
    {110, 40, 0.06, 0.6, 0.4},    // Cinematic
    {85, 42, 0.08, 0.8, 0.15},    // Orchestral
};

std::vector<float> kick(const Hit& hit) {
    const KickShape& k = kKickShapes[static_cast<int>(hit.style)];
    // Six time constants leave the sweep at about 0.25 % of its starting level, so little is lost
    // where the buffer ends.
    std::vector<float> s = blank(k.decay * 6.0);
    addSweep(s, k.from, k.to, k.glide, k.decay, 1.0);
    addNoise(s, hit.rng, Svf::Mode::High, 1500, 0.7, 0.0, 0.004, k.click);
    if (hit.style == DrumKit::Style::Orchestral)
        addNoise(s, hit.rng, Svf::Mode::Low, 180, 0.7, 0.005, 0.35, 0.8);
    // Soft clipping thickens the body: 0.1 grows to about 0.16 while 1.0 is held to 0.92. It must
    // come before normalising, which then restores the peak.
    if (hit.style == DrumKit::Style::Dance)
        for (float& v : s) v = static_cast<float>(std::tanh(1.6 * v));
    normalise(s, 1.0);
    return s;
}

std::vector<float> snare(const Hit& hit) {
    // The noise decay also sets the buffer length, so a soft snare of 0.09 s lasts 0.45 s. The two
    // pitched sweeps keep the same decay in all styles.
    const double decay = hit.jazz() ? 0.12 : hit.big() ? 0.3 : hit.soft() ? 0.09 : 0.16;
    std::vector<float> s = blank(decay * 5.0);
    addSweep(s, 240, 185, 0.02, 0.07, 0.7);
    addSweep(s, 400, 330, 0.02, 0.05, 0.35);
    addNoise(s, hit.rng, Svf::Mode::High, 1600, 0.6, 0.0, decay, 0.9);
    addNoise(s, hit.rng, Svf::Mode::Band, 5000, 0.8, 0.0, decay * 0.6, 0.4);
    normalise(s, hit.soft() ? 0.7 : 0.95);
    return s;
}

std::vector<float> clap(const Hit& hit) {
    std::vector<float> s = blank(0.6);
    Svf f(Svf::Mode::Band, 1150, 1.6, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        double env = 0.0;
        // Three bursts, 0, 11 and 21 ms in, each die within a few milliseconds and imitate hands
        // landing slightly apart; a fourth at 31 ms carries the longer tail. One noise stream runs
        // through them all, and the envelope shapes it after the filter.
        for (double b : {0.0, 0.011, 0.021}) env += t >= b ? std::exp(-(t - b) / 0.0045) : 0.0;
        if (t >= 0.031) env += std::exp(-(t - 0.031) / 0.11);
        s[i] = static_cast<float>(env * f.process(hit.rng.bipolar()));
    }
    normalise(s, 0.85);
    return s;
}

std::vector<float> rim(const Hit& hit) {
    std::vector<float> s = blank(0.12);
    addSweep(s, 1750, 1650, 0.01, 0.012, 0.8);
    addSweep(s, 520, 480, 0.01, 0.02, 0.5);
    addNoise(s, hit.rng, Svf::Mode::Band, 3200, 1.5, 0.0, 0.008, 0.6);
    normalise(s, 0.7);
    return s;
}

std::vector<float> closedHat(const Hit& hit) {
    std::vector<float> s = blank(0.25);
    addMetal(s, 1.0, 7000, 0.0, hit.soft() ? 0.025 : 0.04, 1.0);
    addNoise(s, hit.rng, Svf::Mode::High, 8000, 0.7, 0.0, 0.03, 0.4);
    normalise(s, 0.55);
    return s;
}

std::vector<float> openHat(const Hit& hit) {
    std::vector<float> s = blank(1.8);
    addMetal(s, 1.0, 6500, 0.0, 0.28, 1.0);
    addNoise(s, hit.rng, Svf::Mode::High, 7500, 0.7, 0.0, 0.22, 0.4);
    normalise(s, 0.5);
    return s;
}

std::vector<float> ride(const Hit& hit) {
    std::vector<float> s = blank(5.0);
    addMetal(s, 1.45, 4500, 0.0, 0.7, 0.8);
    // Quiet fixed partials from 3100 Hz up give the stick's ping a pitch above the longer-lasting
    // wash.
    addPartials(s, 3100, {{1.0, 0.15}, {1.47, 0.08}, {2.09, 0.05}}, 0.35, 1.0);
    addNoise(s, hit.rng, Svf::Mode::Band, 9000, 1.0, 0.0, 0.05, 0.25);
    normalise(s, 0.45);
    return s;
}

std::vector<float> crash(const Hit& hit) {
    std::vector<float> s = blank(hit.big() ? 9.0 : 6.0);
    addMetal(s, 1.3, 3500, 0.002, hit.big() ? 1.6 : 1.1, 0.7);
    addNoise(s, hit.rng, Svf::Mode::High, 4000, 0.6, 0.002, hit.big() ? 1.4 : 0.9, 0.8);
    normalise(s, 0.6);
    return s;
}

std::vector<float> shaker(const Hit& hit) {
    std::vector<float> s = blank(0.2);
    addNoise(s, hit.rng, Svf::Mode::Band, 6500, 2.0, 0.012, 0.035, 1.0);
    normalise(s, 0.4);
    return s;
}

std::vector<float> tambourine(const Hit& hit) {
    std::vector<float> s = blank(0.5);
    // The jingle noise gets its own buffer, then is summed with the metal so that one shake
    // envelope shapes both.
    std::vector<float> jingle = blank(0.5);
    addNoise(jingle, hit.rng, Svf::Mode::High, 6500, 0.7, 0.0, 0.12, 0.6);
    addMetal(s, 2.2, 7000, 0.0, 0.1, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        // The gain peaks at about 1.8 at 12 ms and 1.6 at 30 ms and settles back to 1, which
        // sounds like two quick shakes in one hit.
        const double shake = 1.0 + 0.8 * std::exp(-std::fabs(t - 0.012) / 0.004) +
                             0.6 * std::exp(-std::fabs(t - 0.03) / 0.005);
        s[i] = static_cast<float>((s[i] + jingle[i]) * shake);
    }
    normalise(s, 0.45);
    return s;
}

std::vector<float> brush(const Hit& hit) {
    std::vector<float> s = blank(0.4);
    addNoise(s, hit.rng, Svf::Mode::Band, 2500, 0.5, 0.018, 0.09, 1.0);
    normalise(s, 0.45);
    return s;
}

std::vector<float> snap(const Hit& hit) {
    std::vector<float> s = blank(0.15);
    addNoise(s, hit.rng, Svf::Mode::Band, 2300, 2.5, 0.0, 0.016, 1.0);
    addSweep(s, 1900, 1800, 0.01, 0.01, 0.3);
    normalise(s, 0.6);
    return s;
}

std::vector<float> tom(const Hit& hit) {
    // Any drum other than the low and mid toms takes the highest pitch.
    const int which = hit.drum == Drum::TomLow ? 0 : hit.drum == Drum::TomMid ? 1 : 2;
    const bool big = hit.big();
    const double base[3] = {big ? 68.0 : 92.0, big ? 96.0 : 128.0, big ? 132.0 : 176.0};
    const double decay = big ? 0.55 : 0.32;
    std::vector<float> s = blank(decay * 6.0);
    // The pitch starts a fifth above its resting note: 138 Hz falling to 92 Hz for the smaller low
    // tom.
    addSweep(s, base[which] * 1.5, base[which], 0.05, decay, 1.0);
    addNoise(s, hit.rng, Svf::Mode::Low, 900, 0.7, 0.0, 0.03, 0.35);
    if (big)
        for (float& v : s) v = static_cast<float>(std::tanh(1.5 * v));
    normalise(s, 0.9);
    return s;
}

std::vector<float> triangle(const Hit&) {
    std::vector<float> s = blank(5.0);
    addPartials(s, 4200, {{1.0, 1.0}, {1.52, 0.5}, {2.13, 0.4}, {2.81, 0.2}}, 0.7, 1.0);
    normalise(s, 0.3);
    return s;
}

std::vector<float> woodblock(const Hit& hit) {
    std::vector<float> s = blank(0.2);
    addPartials(s, 1050, {{1.0, 1.0}, {2.42, 0.5}}, 0.035, 1.0);
    addNoise(s, hit.rng, Svf::Mode::Band, 2000, 1.2, 0.0, 0.004, 0.4);
    normalise(s, 0.6);
    return s;
}

std::vector<float> cowbell(const Hit&) {
    std::vector<float> s = blank(0.5);
    double p1 = 0.0, p2 = 0.3;
    Svf band(Svf::Mode::Band, 2000, 1.0, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Two squares sum to -2, 0 or 2; their frequencies stand near 3:2 but not exactly, so the
        // pattern keeps shifting.
        const double v = (p1 < 0.5 ? 1.0 : -1.0) + (p2 < 0.5 ? 1.0 : -1.0);
        p1 += 562.0 / kRate;
        p2 += 845.0 / kRate;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        s[i] = static_cast<float>(band.process(v) * std::exp(-at(i) / 0.09));
    }
    normalise(s, 0.4);
    return s;
}

std::vector<float> timpani(const Hit& hit) {
    const double hz = Osc::midiHz(hit.note);
    std::vector<float> s = blank(7.0);
    // The ratios are deliberately uneven rather than whole multiples, and all follow the note, so
    // the whole spectrum moves with the tuning.
    addPartials(s, hz, {{1.0, 1.0}, {1.504, 0.55}, {1.742, 0.3}, {2.0, 0.25}, {2.245, 0.15}, {2.494, 0.1}},
                1.6, 1.0);
    addNoise(s, hit.rng, Svf::Mode::Low, 250, 0.7, 0.0, 0.04, 1.2);
    normalise(s, 0.9);
    return s;
}

std::vector<float> gong(const Hit& hit) {
    std::vector<float> s = blank(10.0);
    // A separate stream with a fixed seed keeps the gong's partials the same whatever is drawn
    // from the hit's stream, which feeds only the noise. Each pass draws a frequency and then a
    // phase, so reordering the draws changes the timbre.
    Rng partials(Rng::seedOf("gong"));
    for (int k = 0; k < 14; ++k) {
        const double f = 70.0 * (1.0 + k * 0.73 + 0.3 * partials.uniform());
        const double amp = 1.0 / (1.0 + 0.35 * k);
        double phase = partials.uniform();
        Decay fall(2.8 / (1.0 + 0.08 * k));
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Higher partials bloom later, from 0.03 s for the first to 0.29 s for the last, and
            // also fade sooner, so the sound brightens after the strike and then darkens.
            const double swell = std::min(1.0, at(i) / (0.03 + 0.02 * k));
            s[i] += static_cast<float>(amp * swell * fall.next() * Osc::sineUnit(phase));
            phase += f / kRate;
            phase -= std::floor(phase);
        }
    }
    addNoise(s, hit.rng, Svf::Mode::Band, 1800, 0.5, 0.08, 1.2, 0.5);
    normalise(s, 0.8);
    return s;
}

// Every drum and the recipe that renders it.
struct Recipe {
    Drum drum;
    std::vector<float> (*make)(const Hit&);
};
// Searched by drum, so row order is free; a drum without a row yields an empty sample.
constexpr Recipe kRecipes[] = {
    {Drum::Kick, kick},           {Drum::Snare, snare},
    {Drum::Clap, clap},           {Drum::Rim, rim},
    {Drum::ClosedHat, closedHat}, {Drum::OpenHat, openHat},
    {Drum::Ride, ride},           {Drum::Crash, crash},
    {Drum::Shaker, shaker},       {Drum::Tambourine, tambourine},
    {Drum::Brush, brush},         {Drum::Snap, snap},
    {Drum::TomLow, tom},          {Drum::TomMid, tom},
    {Drum::TomHigh, tom},         {Drum::Triangle, triangle},
    {Drum::Woodblock, woodblock}, {Drum::Cowbell, cowbell},
    {Drum::Timpani, timpani},     {Drum::Gong, gong},
};

}  // namespace

double DrumKit::pan(Drum drum) {
    switch (drum) {
        case Drum::ClosedHat:
        case Drum::OpenHat:
            return 0.35;
        case Drum::Ride:
            return -0.4;
        case Drum::Crash:
            return -0.25;
        case Drum::Shaker:
            return 0.5;
        case Drum::Tambourine:
            return -0.5;
        case Drum::TomHigh:
            return 0.3;
        case Drum::TomMid:
            return 0.0;
        case Drum::TomLow:
            return -0.3;
        case Drum::Triangle:
            return 0.45;
        case Drum::Woodblock:
            return -0.35;
        case Drum::Cowbell:
            return 0.25;
        case Drum::Timpani:
            return -0.2;
        // Drums not named above, such as the kick and snare, sit in the centre.
        default:
            return 0.0;
    }
}

const std::vector<float>& DrumKit::sample(Drum drum, int note) {
    // Untuned drums share note 0, so differing notes neither render nor store them again. A new
    // tuned drum must be added here, or its note is ignored.
    const int tuned = (drum == Drum::Timpani) ? note : 0;
    const auto key = std::make_pair(static_cast<int>(drum), tuned);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, synthesize(drum, tuned)).first;
    // The reference stays valid as more samples are cached, because a map does not move its
    // elements.
    return it->second;
}

void DrumKit::play(AudioBuffer& out, long long frame, Drum drum, double velocity, int note) {
    const auto& s = sample(drum, note);
    // Clamping comes first because a negative base with a fractional exponent gives NaN. The curve
    // makes soft hits quieter than linear: 0.5 becomes about 0.41.
    const auto v = static_cast<float>(std::pow(std::clamp(velocity, 0.0, 1.0), 1.3));
    const auto [left, right] = AudioBuffer::panGains(pan(drum));
    out.addBlock(frame, s.data(), s.size(), v * left, v * right);
}

std::vector<float> DrumKit::synthesize(Drum drum, int note) const {
    // The seed depends on the drum and note alone, so a hit sounds the same whatever was rendered
    // before it. Neighbouring drums lie 7919 apart, well beyond the 128 MIDI notes.
    Rng rng(Rng::seedOf("drum") + static_cast<std::uint64_t>(drum) * 7919u +
            static_cast<std::uint64_t>(note));
    const Hit hit{drum, style_, note, rng};
    for (const Recipe& recipe : kRecipes) {
        if (recipe.drum == drum) return recipe.make(hit);
    }
    return {};
}

}  // namespace assetgen
