/*
 * Mixes blocks of samples into float channels that start out silent. Both block writers leave
 * placement to forEachRun(), which cuts a block into stretches that lie inside the buffer and
 * either wraps or drops the rest. The writers then only add samples over each stretch, folding the
 * two sides together when the buffer is mono. Writes accumulate without clipping, so peak() can
 * exceed 1 until scale() brings the level down.
 */
#include "tools/assetgen/sound/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

AudioBuffer::AudioBuffer(int channels, std::size_t frames, bool looping)
    : channels_(channels), frames_(frames), looping_(looping) {
    // Checked before the loop below, because `data_` has room for just two channels.
    if (channels < 1 || channels > 2) throw std::invalid_argument("audio buffers are mono or stereo");
    for (int c = 0; c < channels; ++c) data_[static_cast<std::size_t>(c)].assign(frames, 0.0f);
}

// Needs at least one frame, which forEachRun() ensures by returning early on an empty buffer. The
// correction is for negative positions, where % keeps the sign: frame -3 in a loop of 10 gives -3,
// then 7.
std::size_t AudioBuffer::wrap(long long frame) const {
    const auto n = static_cast<long long>(frames_);
    long long f = frame % n;
    if (f < 0) f += n;
    return static_cast<std::size_t>(f);
}

template <typename Run>
void AudioBuffer::forEachRun(long long frame, std::size_t count, Run run) const {
    if (frames_ == 0 || count == 0) return;
    const auto n = static_cast<long long>(frames_);
    const auto total = static_cast<long long>(count);
    // Inside the buffer in one piece; a loop also takes the parts that wrap round,
    // more than once if a tail is longer than the loop.
    long long done = 0;
    // A block of 250 frames at 80 in a loop of 100 gives stretches of 20, 100, 100 and 30 frames,
    // all but the first starting at 0. The same frame can be visited more than once, so `run` has
    // to add and not overwrite.
    while (done < total) {
        long long at = frame + done;
        if (at < 0 || at >= n) {
            if (!looping_) {
                if (at >= n) return;
                // Skips the part before the buffer's start: 50 frames at -30 leave the last 20,
                // written from frame 0. A block that ends before the start skips everything and
                // the loop finishes.
                done = std::min(total, -frame);
                continue;
            }
            at = static_cast<long long>(wrap(at));
        }
        const long long len = std::min(total - done, n - at);
        run(static_cast<std::size_t>(at), static_cast<std::size_t>(done), static_cast<std::size_t>(len));
        done += len;
    }
}

void AudioBuffer::addBlock(long long frame, const float* samples, std::size_t count, float gainLeft,
                           float gainRight) {
    // A centred pan keeps its level in mono; one hard to a side, with gains of about 1.414 and 0,
    // comes out at about 0.707.
    const float mono = 0.5f * (gainLeft + gainRight);
    forEachRun(frame, count, [&](std::size_t at, std::size_t from, std::size_t len) {
        const float* src = samples + from;
        if (channels_ == 1) {
            float* d = data_[0].data() + at;
            for (std::size_t i = 0; i < len; ++i) d[i] += src[i] * mono;
            return;
        }
        float* l = data_[0].data() + at;
        float* r = data_[1].data() + at;
        for (std::size_t i = 0; i < len; ++i) {
            l[i] += src[i] * gainLeft;
            r[i] += src[i] * gainRight;
        }
    });
}

void AudioBuffer::addStereoBlock(long long frame, const float* left, const float* right, std::size_t count,
                                 float gainLeft, float gainRight) {
    forEachRun(frame, count, [&](std::size_t at, std::size_t from, std::size_t len) {
        if (channels_ == 1) {
            float* d = data_[0].data() + at;
            // Halving the sum keeps identical sides at their own level with unit gains: 0.4 and
            // 0.4 give 0.4.
            for (std::size_t i = 0; i < len; ++i)
                d[i] += 0.5f * (left[from + i] * gainLeft + right[from + i] * gainRight);
            return;
        }
        float* l = data_[0].data() + at;
        float* r = data_[1].data() + at;
        for (std::size_t i = 0; i < len; ++i) {
            l[i] += left[from + i] * gainLeft;
            r[i] += right[from + i] * gainRight;
        }
    });
}

void AudioBuffer::mixIn(const AudioBuffer& other, float gain) {
    if (other.frames_ != frames_) throw std::invalid_argument("mixing buffers of different lengths");
    for (int c = 0; c < channels_; ++c) {
        // A mono source has only channel 0, which then feeds both sides of a stereo buffer.
        const float* src = other.channel(std::min(c, other.channels_ - 1));
        float* dst = channel(c);
        for (std::size_t i = 0; i < frames_; ++i) dst[i] += src[i] * gain;
    }
}

void AudioBuffer::scale(float gain) {
    for (int c = 0; c < channels_; ++c) {
        for (float& s : data_[static_cast<std::size_t>(c)]) s *= gain;
    }
}

// Added frames are silent. In a looping buffer later writes wrap at the new length, while a tail
// cut off by shrinking is dropped and not folded back.
void AudioBuffer::resize(std::size_t frames) {
    frames_ = frames;
    for (int c = 0; c < channels_; ++c) data_[static_cast<std::size_t>(c)].resize(frames, 0.0f);
}

std::array<float, 2> AudioBuffer::panGains(double pan) {
    // Maps the pan to an angle from 0 to a quarter turn, where the squares of cosine and sine add
    // up to 1. The factor of root two lifts the middle to 1 on each side, so a hard pan reaches
    // about 1.414 on one side and 0 on the other.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
            static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}

float AudioBuffer::peak() const {
    float p = 0.0f;
    for (int c = 0; c < channels_; ++c) {
        for (float s : data_[static_cast<std::size_t>(c)]) p = std::max(p, std::fabs(s));
    }
    return p;
}

}  // namespace assetgen
