/*
 * Renders one note of a patch and mixes it into the caller's buffer. play() sizes the note from
 * its gate and tail, builds a pitch curve and lets one of four engines fill the scratch channels;
 * breath noise, drive, the amplitude envelope, tremolo and a closing fade then follow in that
 * order before panning. The partials and analog engines add to what they are given, so the scratch
 * must start at zero. The right channel is used only by a spread analog note of several voices.
 * Randomness comes from the caller's seed alone, so the same arguments give the same sound.
 */
#include "tools/assetgen/sound/Instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/sound/Osc.h"
#include "tools/assetgen/sound/Rng.h"
#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

namespace {

constexpr int kRate = AudioBuffer::kSampleRate;
// Partials and the second modulator are left out from this frequency up, 19845 Hz at 44.1 kHz,
// because they would fold back as false tones.
constexpr double kNyquistGuard = 0.45 * kRate;
constexpr std::size_t kControlBlock = 16;

// A time of zero or less means no decay here: the factor 1 holds the level, where the envelope's
// coefFor would drop it at once.
double decayCoef(double seconds) {
    return seconds > 0.0 ? std::exp(-1.0 / (seconds * kRate)) : 1.0;
}

// Keeps a phase in [0, 1) after a step of less than one cycle (cheaper than floor).
double wrapPhase(double phase) {
    return phase >= 1.0 ? phase - 1.0 : phase;
}

// Loudness from velocity: a gentle curve, `sense` 0 ignores velocity.
double velocityGain(double velocity, double sense) {
    const double v = std::clamp(velocity, 0.0, 1.0);
    return (1.0 - sense) + sense * std::pow(v, 1.4);
}

}  // namespace

Instrument::Instrument(Patch patch) : patch_(std::move(patch)) {}

long long Instrument::soundingFrames(long long gateFrames) const {
    double tail = patch_.amp.tail();
    // A string's tail is cut to its own decay time, since by then it is at least 60 dB down and a
    // long release would only add near-silence.
    if (patch_.engine == Patch::Engine::Pluck) tail = std::min(tail, patch_.pluckDecay);
    return gateFrames + static_cast<long long>(tail * kRate) + 1;
}

void Instrument::pitchCurve(std::vector<float>& ratio, std::size_t n) const {
    // Ones are written before the early exit, so a patch without vibrato or bend still gets a
    // full-length neutral curve that the engines can multiply by.
    ratio.assign(n, 1.0f);
    const Patch& p = patch_;
    if (p.vibratoDepth == 0.0 && p.bendSemitones == 0.0) return;
    auto semitonesAt = [&p](double t) {
        double s = 0.0;
        if (p.vibratoDepth != 0.0) {
            const double grow = p.vibratoDelay > 0.0 ? std::min(1.0, t / p.vibratoDelay) : 1.0;
            s += p.vibratoDepth * grow * Osc::sine(p.vibratoRate * t);
        }
        // The bend starts bendSemitones away and settles on the written pitch. A bend of 12 starts
        // at ratio 2; after one bendTime 4.41 semitones remain, a ratio of 1.29. The lower limit
        // on bendTime prevents a division by zero.
        if (p.bendSemitones != 0.0) s += p.bendSemitones * std::exp(-t / std::max(p.bendTime, 1e-4));
        return std::exp2(s / 12.0);
    };
    // The curve is smooth: evaluate it every few samples and interpolate.
    double prev = semitonesAt(0.0);
    for (std::size_t start = 0; start < n; start += kControlBlock) {
        const std::size_t end = std::min(n, start + kControlBlock);
        // The target lies a whole block ahead even when n cuts the last block short, because f
        // divides by the whole block too; otherwise the slope would change there.
        const double next = semitonesAt(static_cast<double>(start + kControlBlock) / kRate);
        for (std::size_t i = start; i < end; ++i) {
            const double f = static_cast<double>(i - start) / kControlBlock;
            ratio[i] = static_cast<float>(prev + (next - prev) * f);
        }
        prev = next;
    }
}

void Instrument::renderPartials(float* out, std::size_t n, double hz, const std::vector<float>& pitch) const {
    double norm = 0.0;
    // Dividing by the summed levels keeps the stack within -1..1 however many partials there are.
    // Partials skipped below still count, so dropping one does not make the others louder.
    for (const auto& part : patch_.partials) norm += std::fabs(part.amp);
    if (norm <= 0.0) return;
    const float* bend = pitch.data();
    for (std::size_t k = 0; k < patch_.partials.size(); ++k) {
        const auto& part = patch_.partials[k];
        // The test uses the unbent pitch. It also keeps inc below 0.45, so wrapPhase holds as long
        // as the bend ratio stays under about 2.2.
        if (part.ratio * hz >= kNyquistGuard) continue;
        const double inc = part.ratio * hz / kRate;
        const double coef = decayCoef(part.decay);
        double amp = part.amp / norm;
        // Spread the starting phases so that stacked partials do not all peak at once.
        double phase = std::fmod(0.137 * static_cast<double>(k), 1.0);
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += static_cast<float>(amp * Osc::sineUnit(phase));
            phase = wrapPhase(phase + inc * bend[i]);
            amp *= coef;
            // A partial that has died away costs nothing more.
            if (amp < 1e-6 && coef < 1.0) break;
        }
    }
}

void Instrument::renderFm(float* out, std::size_t n, double hz, double velocity,
                          const std::vector<float>& pitch) const {
    const Patch& p = patch_;
    // The indices are phase swings in radians, while the oscillator counts in cycles: an index of
    // 2 at full velocity becomes 0.318 cycles.
    const double toCycles = 1.0 / (2.0 * std::numbers::pi);
    const double peak = p.fmIndex * (0.55 + 0.45 * velocity) * toCycles;
    // The first modulator fades to this fraction of its peak and so leaves a lasting brightness;
    // the second fades to nothing.
    const double floorIndex = peak * p.fmSustain;
    const double coef = decayCoef(p.fmDecay);
    const double coef2 = decayCoef(p.fm2Decay);
    double index = peak;
    double index2 = p.fm2Index * (0.5 + 0.5 * velocity) * toCycles;
    double pc = 0.0, pm = 0.0, pm2 = 0.0;
    const double inc = hz / kRate;
    const bool second = p.fm2Ratio > 0.0 && p.fm2Ratio * hz < kNyquistGuard;
    for (std::size_t i = 0; i < n; ++i) {
        double mod = index * Osc::sine(pm);
        if (second) mod += index2 * Osc::sine(pm2);
        out[i] = static_cast<float>(Osc::sine(pc + mod));
        const double step = inc * pitch[i];
        pc = wrapPhase(pc + step);
        pm = wrapPhase(pm + step * p.fmRatio);
        pm2 = wrapPhase(pm2 + step * p.fm2Ratio);
        index = floorIndex + (index - floorIndex) * coef;
        index2 *= coef2;
    }
}

void Instrument::renderAnalog(float* left, float* right, std::size_t n, double hz, double velocity,
                              long long gate, const std::vector<float>& pitch, std::uint64_t seed) const {
    const Patch& p = patch_;
    Rng rng(seed);
    constexpr int kMaxVoices = 8;
    const int voices = std::clamp(p.unison, 1, kMaxVoices);
    std::array<double, kMaxVoices> phase{}, step{}, toRight{};
    const double inc = hz / kRate;
    for (int v = 0; v < voices; ++v) {
        const auto vi = static_cast<std::size_t>(v);
        // Voices sit evenly across detuneCents, centred on the note: three voices at 20 cents land
        // on -10, 0 and +10. A single voice is handled apart because voices - 1 would be zero.
        const double spread = voices == 1 ? 0.0 : (static_cast<double>(v) / (voices - 1) - 0.5);
        step[vi] = inc * std::exp2(spread * p.detuneCents / 1200.0);
        phase[vi] = rng.uniform();
        const double side = voices == 1 || !right ? 0.0 : ((v % 2) ? 1.0 : -1.0) * p.stereoSpread;
        toRight[vi] = 0.5 * (1.0 + side);
    }
    // Voices with random phases add in power, so the root keeps the loudness about level as unison
    // grows. The 2 makes up for the halving below: one centred voice comes out at 1, each of four
    // at 0.5.
    const double voiceGain = 2.0 / std::sqrt(static_cast<double>(voices));
    const Patch::Wave wave = p.wave;
    const double width = p.pulseWidth;
    const double subLevel = p.subLevel;
    const double noiseLevel = p.noiseLevel;
    const float* bend = pitch.data();

    // Oscillators first, each voice on its own across the note, into the two channels
    // (left only for a mono voice).
    for (int v = 0; v < voices; ++v) {
        const auto vi = static_cast<std::size_t>(v);
        const double base = step[vi];
        const auto gl = static_cast<float>(voiceGain * (right ? 1.0 - toRight[vi] : 0.5));
        const auto gr = static_cast<float>(voiceGain * toRight[vi]);
        double t = phase[vi];
        for (std::size_t i = 0; i < n; ++i) {
            const double dt = base * bend[i];
            double s;
            if (wave == Patch::Wave::Saw) {
                s = 2.0 * t - 1.0 - Osc::polyBlep(t, dt);
            } else if (wave == Patch::Wave::Pulse) {
                // t2 reaches zero exactly where t reaches width, so the second correction smooths
                // the falling edge as the first does the rising one.
                const double t2 = wrapPhase(t + 1.0 - width);
                s = (t < width ? 1.0 : -1.0) + Osc::polyBlep(t, dt) - Osc::polyBlep(t2, dt);
            } else {
                s = 4.0 * std::fabs(t - 0.5) - 1.0;
            }
            t = wrapPhase(t + dt);
            const auto f = static_cast<float>(s);
            left[i] += f * gl;
            if (right) right[i] += f * gr;
        }
    }
    if (subLevel > 0.0 || noiseLevel > 0.0) {
        double subPhase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            double extra = 0.0;
            if (subLevel > 0.0) {
                const double dt = 0.5 * inc * bend[i];
                const double t2 = wrapPhase(subPhase + 0.5);
                extra += subLevel * ((subPhase < 0.5 ? 1.0 : -1.0) + Osc::polyBlep(subPhase, dt) -
                                     Osc::polyBlep(t2, dt));
                subPhase = wrapPhase(subPhase + dt);
            }
            if (noiseLevel > 0.0) extra += noiseLevel * rng.bipolar();
            left[i] += static_cast<float>(extra);
            if (right) right[i] += static_cast<float>(extra);
        }
    }

    // Then the filter: vowel formants in parallel, or a low-pass that follows its envelope.
    for (float* channel : {left, right}) {
        if (!channel) continue;
        if (!p.formants.empty()) {
            const std::vector<float> dry(channel, channel + n);
            std::fill(channel, channel + n, 0.0f);
            for (const auto& f : p.formants) {
                Svf band(Svf::Mode::Band, f.hz, f.q, kRate);
                for (std::size_t i = 0; i < n; ++i)
                    channel[i] += static_cast<float>(f.gain * band.process(dry[i]));
            }
            continue;
        }
        Svf low;
        Envelope::Runner filterEnv(p.filterEnv, kRate, gate);
        const double baseCutoff = p.cutoff + p.keyTrack * hz;
        const double envAmount = p.filterEnvAmount * (0.5 + 0.5 * velocity);
        for (std::size_t i = 0; i < n; ++i) {
            const double envLevel = filterEnv.next();
            // The envelope must step on every sample to keep its timing, but the coefficients are
            // refreshed only every 16th. Sample 0 is included, so the filter is set before its
            // first use.
            if (i % kControlBlock == 0) low.set(baseCutoff + envAmount * envLevel, p.resonance, kRate);
            channel[i] = static_cast<float>(low.process(channel[i]));
        }
    }
}

void Instrument::renderPluck(float* out, std::size_t n, double hz, std::uint64_t seed) const {
    const Patch& p = patch_;
    Rng rng(seed);
    const double stretch = 0.5 - 0.45 * std::clamp(p.pluckBrightness, 0.0, 1.0);
    // The loop filter itself delays by about `stretch` samples, so the line is shortened by as
    // much to stay in tune. At 441 Hz and brightness 0.5 the period is 100 - 0.275 = 99.725
    // samples.
    const double period = static_cast<double>(kRate) / hz - stretch;
    const std::size_t size = static_cast<std::size_t>(period) + 4;
    std::vector<double> line(size, 0.0);
    // A burst of noise one period long, softened by a two-pole low-pass that follows the
    // brightness, without DC, and tapered at both ends so the string starts without a click.
    const double smooth = 0.04 + 0.5 * p.pluckBrightness;
    double lp1 = 0.0, lp2 = 0.0, mean = 0.0;
    const auto burst = static_cast<std::size_t>(period);
    std::vector<double> excite(burst);
    for (std::size_t i = 0; i < burst; ++i) {
        lp1 += smooth * (rng.bipolar() - lp1);
        lp2 += smooth * (lp1 - lp2);
        excite[i] = lp2;
        mean += lp2;
    }
    // An offset left in the burst would circle in the loop and die away only slowly.
    mean /= static_cast<double>(std::max<std::size_t>(burst, 1));
    const double taper = std::max(1.0, std::min(24.0, static_cast<double>(burst) / 4.0));
    for (std::size_t i = 0; i < burst; ++i) {
        const double edge = std::min(static_cast<double>(i), static_cast<double>(burst - 1 - i));
        excite[i] = 3.0 * (excite[i] - mean) * std::min(1.0, edge / taper);
    }
    // Each trip round the line is scaled by this, so pluckDecay * hz trips, or pluckDecay seconds,
    // bring the level down by 60 dB. For 1 s at 441 Hz it is about 0.984.
    const double loss = std::pow(10.0, -3.0 / (p.pluckDecay * hz));
    std::size_t write = 0;
    double prev = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double readPos = static_cast<double>(write) - period;
        while (readPos < 0.0) readPos += static_cast<double>(size);
        const auto r0 = static_cast<std::size_t>(readPos);
        const double frac = readPos - static_cast<double>(r0);
        const double a = line[r0 % size];
        const double b = line[(r0 + 1) % size];
        const double delayed = a + (b - a) * frac;
        // Averaging loop filter: weight `stretch` on the previous output darkens the string over time.
        double y = loss * ((1.0 - stretch) * delayed + stretch * prev);
        prev = delayed;
        if (i < burst) y += excite[i];
        line[write] = y;
        write = (write + 1) % size;
        out[i] = static_cast<float>(y);
    }
}

void Instrument::addBreath(float* out, std::size_t n, double hz, std::uint64_t seed) const {
    // The changed seed gives the breath a different noise sequence from the one the engine draws
    // from the same note seed.
    Rng rng(seed ^ 0xB5EA7Full);
    Svf band(Svf::Mode::Band, std::min(hz * 2.0, 9000.0), 2.0, kRate);
    for (std::size_t i = 0; i < n; ++i)
        out[i] += static_cast<float>(patch_.breath * band.process(rng.bipolar()));
}

void Instrument::play(AudioBuffer& out, long long startFrame, long long gateFrames, double hz,
                      double velocity, double pan, std::uint64_t seed) {
    if (gateFrames <= 0 || hz <= 0.0) return;
    const Patch& p = patch_;
    const auto n = static_cast<std::size_t>(soundingFrames(gateFrames));
    std::vector<float>& left = left_;
    std::vector<float>& right = right_;
    left.assign(n, 0.0f);
    pitchCurve(pitch_, n);
    const std::vector<float>& pitch = pitch_;
    bool stereo = false;
    switch (p.engine) {
        case Patch::Engine::Partials:
            renderPartials(left.data(), n, hz, pitch);
            break;
        case Patch::Engine::Fm:
            renderFm(left.data(), n, hz, velocity, pitch);
            break;
        case Patch::Engine::Analog:
            stereo = p.stereoSpread > 0.0 && p.unison > 1;
            if (stereo) right.assign(n, 0.0f);
            renderAnalog(left.data(), stereo ? right.data() : nullptr, n, hz, velocity, gateFrames, pitch,
                         seed);
            break;
        case Patch::Engine::Pluck:
            renderPluck(left.data(), n, hz, seed);
            break;
    }
    if (p.breath > 0.0) addBreath(left.data(), n, hz, seed);
    if (stereo && p.breath > 0.0) addBreath(right.data(), n, hz, seed);

    // Level: drive first, then envelope, tremolo, velocity and a short fade at the very end of the tail.
    if (p.drive > 0.0) {
        // Drive comes before the envelope and velocity gain so that the amount of distortion does
        // not change with them. The norm maps an input of 1 back to 1; a drive of 0.5 pushes by 3.
        const double driveK = 1.0 + 4.0 * p.drive;
        const double driveNorm = 1.0 / Osc::softClip(driveK);
        for (std::size_t i = 0; i < n; ++i)
            left[i] = static_cast<float>(Osc::softClip(driveK * left[i]) * driveNorm);
        if (stereo) {
            for (std::size_t i = 0; i < n; ++i)
                right[i] = static_cast<float>(Osc::softClip(driveK * right[i]) * driveNorm);
        }
    }
    std::vector<float>& gain = gain_;
    gain.resize(n);
    Envelope::Runner env(p.amp, AudioBuffer::kSampleRate, gateFrames);
    const double level = p.gain * velocityGain(velocity, p.velocitySense);
    for (std::size_t i = 0; i < n; ++i) gain[i] = static_cast<float>(env.next() * level);
    if (p.tremoloDepth > 0.0) {
        const double depth = p.tremoloDepth * 0.5;
        const double rate = p.tremoloRate / kRate;
        double tremoloPhase = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The gain swings between 1 and 1 - tremoloDepth and never boosts: a depth of 0.4
            // moves between 1 and 0.6.
            gain[i] *= static_cast<float>(1.0 - depth * (1.0 + Osc::sineUnit(tremoloPhase)));
            tremoloPhase = wrapPhase(tremoloPhase + rate);
        }
    }
    const std::size_t fade = std::min<std::size_t>(256, n);
    // Counts back from the end: the last frame gets 0 and, in a full fade, the 255 before it rise
    // in steps of 1/256, which hides the step where the tail is cut.
    for (std::size_t k = 0; k < fade; ++k)
        gain[n - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
    for (std::size_t i = 0; i < n; ++i) left[i] *= gain[i];
    if (stereo) {
        for (std::size_t i = 0; i < n; ++i) right[i] *= gain[i];
    }

    const auto [gl, gr] = AudioBuffer::panGains(pan);
    if (stereo) {
        out.addStereoBlock(startFrame, left.data(), right.data(), n, gl, gr);
    } else {
        out.addBlock(startFrame, left.data(), n, gl, gr);
    }
}

}  // namespace assetgen
