#include "tools/assetgen/sound/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

namespace {

constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpasses = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
// The combs' mean delay, seconds.
constexpr double kCombSeconds = 0.031;

// A damped feedback comb over a whole block: adds its output to `out`.
void comb(const float* in, float* out, std::size_t n, std::size_t length, float feedback, float damp) {
    std::vector<float> line(length, 0.0f);
    float* d = line.data();
    std::size_t pos = 0;
    float store = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = d[pos];
        store = y * (1.0f - damp) + store * damp;
        d[pos] = in[i] + store * feedback;
        if (++pos == length) pos = 0;
        out[i] += y;
    }
}

// A Schroeder all-pass over a whole block, in place.
void allpass(float* io, std::size_t n, std::size_t length) {
    std::vector<float> line(length, 0.0f);
    float* d = line.data();
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float delayed = d[pos];
        const float x = io[i];
        d[pos] = x + delayed * 0.5f;
        if (++pos == length) pos = 0;
        io[i] = delayed - x;
    }
}

}  // namespace

void Reverb::process(AudioBuffer& bus) const {
    const std::size_t n = bus.frames();
    if (n == 0) return;
    const auto feedback = static_cast<float>(0.7 + 0.28 * settings_.room);
    const auto damp = static_cast<float>(settings_.damping * 0.4);
    const auto wet1 = static_cast<float>(0.5 + 0.5 * settings_.width);
    const auto wet2 = static_cast<float>(0.5 - 0.5 * settings_.width);
    const auto preDelay = static_cast<std::size_t>(settings_.preDelay * AudioBuffer::kSampleRate);
    constexpr float kInputGain = 0.03f;
    const bool stereo = bus.channels() == 2;
    float* l = bus.channel(0);
    float* r = stereo ? bus.channel(1) : nullptr;

    // A loop first plays its last seconds to fill the filters, as if it had been
    // going round already: half as long again as the room takes to fall by 60 dB,
    // so the tail of anything older has died away.
    const double decay = 6.91 * kCombSeconds / -std::log(static_cast<double>(feedback));
    const double warmSeconds = 1.5 * decay + settings_.preDelay;
    const std::size_t warm =
        bus.looping() ? std::min(n, static_cast<std::size_t>(warmSeconds * AudioBuffer::kSampleRate)) : 0;
    const std::size_t total = warm + n;
    auto source = [&](std::size_t k) {
        const std::size_t i = k < warm ? n - warm + k : k - warm;
        return stereo ? 0.5f * (l[i] + r[i]) : l[i];
    };

    // Mono input: low cut, scaled, delayed.
    std::vector<float> in(total + preDelay, 0.0f);
    Svf cut(Svf::Mode::High, settings_.lowCut, 0.7, AudioBuffer::kSampleRate);
    for (std::size_t k = 0; k < total; ++k)
        in[k + preDelay] = static_cast<float>(cut.process(source(k))) * kInputGain;

    std::vector<float> left(total, 0.0f), right(total, 0.0f);
    for (std::size_t c : kCombs) {
        comb(in.data(), left.data(), total, c, feedback, damp);
        comb(in.data(), right.data(), total, c + kStereoSpread, feedback, damp);
    }
    for (std::size_t a : kAllpasses) {
        allpass(left.data(), total, a);
        allpass(right.data(), total, a + kStereoSpread);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float a = left[warm + i];
        const float b = right[warm + i];
        if (stereo) {
            l[i] = a * wet1 + b * wet2;
            r[i] = b * wet1 + a * wet2;
        } else {
            l[i] = 0.5f * (a + b);
        }
    }
}

}  // namespace assetgen
