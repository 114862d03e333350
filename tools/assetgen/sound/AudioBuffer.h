#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace assetgen {

// Float sample frames, mono or stereo, at the synthesiser's one sample rate.
// A looping buffer wraps every write that falls outside it back into it, so the
// tail of a note ringing over the loop point sounds at the loop's beginning.
class AudioBuffer {
  public:
    static constexpr int kSampleRate = 44100;

    AudioBuffer() = default;
    AudioBuffer(int channels, std::size_t frames, bool looping);

    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    bool looping() const { return looping_; }
    double seconds() const { return static_cast<double>(frames_) / kSampleRate; }

    float* channel(int c) { return data_[static_cast<std::size_t>(c)].data(); }
    const float* channel(int c) const { return data_[static_cast<std::size_t>(c)].data(); }

    // Adds one mono block starting at `frame` with separate gains for left and right
    // (a mono buffer takes their mean). Frames outside the buffer wrap when looping
    // and are dropped otherwise.
    void addBlock(long long frame, const float* samples, std::size_t count, float gainLeft, float gainRight);
    // Adds a stereo block (two sample arrays of `count` frames), each side with its gain.
    void addStereoBlock(long long frame, const float* left, const float* right, std::size_t count,
                        float gainLeft, float gainRight);
    // Adds another buffer of the same size, scaled.
    void mixIn(const AudioBuffer& other, float gain);
    void scale(float gain);
    // Grows or shrinks to `frames`, keeping what fits.
    void resize(std::size_t frames);

    // Constant-power gains for a pan from -1 (left) to 1 (right); both are 1 in the middle.
    static std::array<float, 2> panGains(double pan);

    float peak() const;

  private:
    std::size_t wrap(long long frame) const;
    // Calls run(buffer index, source offset, length) for each contiguous stretch a block covers.
    template <typename Run>
    void forEachRun(long long frame, std::size_t count, Run run) const;

    int channels_ = 0;
    std::size_t frames_ = 0;
    bool looping_ = false;
    std::array<std::vector<float>, 2> data_;
};

}  // namespace assetgen
