#include "tools/assetgen/sound/Mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

namespace {
constexpr double kKnee = 0.7;
}

double Mastering::limit(double x) {
    const double a = std::fabs(x);
    if (a <= kKnee) return x;
    const double room = kCeiling - kKnee;
    const double y = kKnee + room * std::tanh((a - kKnee) / room);
    return x < 0.0 ? -y : y;
}

void Mastering::finish(AudioBuffer& mix) {
    const std::size_t n = mix.frames();
    if (n == 0) return;
    std::vector<float> magnitudes;
    magnitudes.reserve(n * static_cast<std::size_t>(mix.channels()));
    for (int c = 0; c < mix.channels(); ++c) {
        float* s = mix.channel(c);
        // DC and subsonic rumble out; a loop is filtered twice so the filter starts settled.
        Svf dc(Svf::Mode::High, 22.0, 0.7, AudioBuffer::kSampleRate);
        if (mix.looping()) {
            for (std::size_t i = 0; i < n; ++i) dc.process(s[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            s[i] = static_cast<float>(dc.process(s[i]));
            magnitudes.push_back(std::fabs(s[i]));
        }
    }
    // Level from a high percentile rather than the single loudest sample, so one
    // stray drum peak does not make the whole tune quiet; the knee handles the rest.
    const std::size_t k = magnitudes.size() - 1 - magnitudes.size() / 2000;
    std::nth_element(magnitudes.begin(), magnitudes.begin() + static_cast<std::ptrdiff_t>(k),
                     magnitudes.end());
    const double loud = magnitudes[k];
    if (loud <= 0.0) return;
    const double gain = kTarget / loud;
    for (int c = 0; c < mix.channels(); ++c) {
        float* s = mix.channel(c);
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<float>(limit(s[i] * gain));
    }
}

}  // namespace assetgen
