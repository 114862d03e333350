/*
 * Turns a mono or stereo send bus into delayed repeats alone, using two delay lines that feed each
 * other through low-pass filters. An empty bus or a delay shorter than one sample leaves the bus
 * untouched.
 */
#include "tools/assetgen/sound/Echo.h"

#include <vector>

#include "tools/assetgen/sound/Svf.h"

namespace assetgen {

void Echo::process(AudioBuffer& bus) const {
    const std::size_t n = bus.frames();
    const auto length = static_cast<std::size_t>(settings_.seconds * AudioBuffer::kSampleRate);
    if (n == 0 || length == 0) return;
    const bool stereo = bus.channels() == 2;
    float* l = bus.channel(0);
    float* r = stereo ? bus.channel(1) : nullptr;
    std::vector<float> lineL(length, 0.0f), lineR(length, 0.0f), outL(n), outR(n);
    Svf toneL(Svf::Mode::Low, settings_.toneHz, 0.7, AudioBuffer::kSampleRate);
    Svf toneR(Svf::Mode::Low, settings_.toneHz, 0.7, AudioBuffer::kSampleRate);
    const auto fb = static_cast<float>(settings_.feedback);
    std::size_t pos = 0;
    // The second pass keeps the lines, filters and position and overwrites the first pass's
    // output, so repeats from the loop's end ring into its start.
    const int passes = bus.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float inL = l[i];
            const float inR = stereo ? r[i] : l[i];
            const float dl = lineL[pos];
            const float dr = lineR[pos];
            // Ping-pong: the left line feeds the right one and back.
            lineL[pos] = static_cast<float>(toneL.process(inL + dr * fb));
            // The weaker right input makes repeats alternate: before filtering, a centred 1.0 with
            // feedback 0.35 returns as 1.0 left and 0.3 right, then 0.105 and 0.35.
            lineR[pos] = static_cast<float>(toneR.process(inR * 0.3f + dl * fb));
            if (++pos == length) pos = 0;
            outL[i] = dl;
            outR[i] = dr;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (stereo) {
            l[i] = outL[i];
            r[i] = outR[i];
        } else {
            l[i] = 0.5f * (outL[i] + outR[i]);
        }
    }
}

}  // namespace assetgen
