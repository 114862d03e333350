/*
 * Encodes a whole buffer into MP3 bytes in memory: the settings first, then the samples in chunks,
 * then the flush, and last the finished Info tag over the first frame. On failure encode() returns
 * false, and `out` may already hold part of the stream, so callers must check the result.
 */
#include "tools/assetgen/sound/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace assetgen {

namespace {
struct LameCloser {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};
}  // namespace

bool Mp3Encoder::encode(const AudioBuffer& audio, int kbps, std::vector<unsigned char>* out,
                        std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = "mp3 encoder: " + why;
        return false;
    };
    out->clear();
    if (audio.frames() == 0) return fail("no samples to encode");
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) return fail("lame_init failed");
    const bool stereo = audio.channels() == 2;
    lame_set_num_channels(gf.get(), audio.channels());
    lame_set_in_samplerate(gf.get(), AudioBuffer::kSampleRate);
    lame_set_out_samplerate(gf.get(), AudioBuffer::kSampleRate);
    lame_set_mode(gf.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // Without automatic ID3 tags the stream begins with the Info frame, which the final copy to
    // the start of `out` relies on.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0)
        return fail("unsupported settings (" + std::to_string(kbps) + " kbps)");

    constexpr std::size_t kChunk = 1152 * 16;
    // LAME's stated worst case is 1.25 bytes per sample plus 7200: 30240 bytes for a chunk of
    // 18432.
    std::vector<unsigned char> block(kChunk * 5 / 4 + 7200);
    const float* left = audio.channel(0);
    const float* right = stereo ? audio.channel(1) : left;
    for (std::size_t at = 0; at < audio.frames(); at += kChunk) {
        const auto count = static_cast<int>(std::min(kChunk, audio.frames() - at));
        const int bytes = lame_encode_buffer_ieee_float(gf.get(), left + at, right + at, count, block.data(),
                                                        static_cast<int>(block.size()));
        if (bytes < 0) return fail("encoding failed with code " + std::to_string(bytes));
        out->insert(out->end(), block.begin(), block.begin() + bytes);
    }
    // Drains the samples still held in the encoder; the tag has to wait for this because it
    // records the final length and padding.
    const int bytes = lame_encode_flush(gf.get(), block.data(), static_cast<int>(block.size()));
    if (bytes < 0) return fail("flush failed with code " + std::to_string(bytes));
    out->insert(out->end(), block.begin(), block.begin() + bytes);

    // The encoder left room for the Info tag in the first frame; fill it in now.
    const std::size_t tagSize = lame_get_lametag_frame(gf.get(), block.data(), block.size());
    // A size above the buffer's is the room LAME asks for, not bytes written.
    if (tagSize > block.size() || tagSize > out->size()) return fail("Info tag does not fit");
    std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(tagSize), out->begin());
    return true;
}

}  // namespace assetgen
