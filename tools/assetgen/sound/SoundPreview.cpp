// Writes the sounds into a folder for listening and looking at, with timings:
//   sound_preview [--wav] OUT_DIR [FILE...]
// --wav also writes the rendered samples before encoding, as 16-bit WAV.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/assetgen/sound/SoundCatalog.h"

namespace {

// Writes the lowest byte first, as WAV requires: put(out, 0x1234, 2) emits 34 then 12.
void put(std::ofstream& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void writeWav(const std::filesystem::path& path, const assetgen::AudioBuffer& audio) {
    std::ofstream out(path, std::ios::binary);
    const auto channels = static_cast<unsigned>(audio.channels());
    // Two bytes per sample: 1000 stereo frames take 4000 bytes.
    const auto dataBytes = static_cast<unsigned>(audio.frames() * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes plus the samples.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    // Format 1 is plain PCM. The fields after it are channels, frame rate, bytes per second, bytes
    // per frame and bits per sample, in that fixed order.
    put(out, 1, 2);
    put(out, channels, 2);
    put(out, assetgen::AudioBuffer::kSampleRate, 4);
    put(out, assetgen::AudioBuffer::kSampleRate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        for (unsigned c = 0; c < channels; ++c) {
            // Without the clamp, 1.2 would scale to 39320 and wrap to a negative 16-bit sample.
            const float v = std::clamp(audio.channel(static_cast<int>(c))[i], -1.0f, 1.0f);
            // Masking keeps the two's complement bits: -1.0 becomes -32767, stored as 0x8001.
            put(out, static_cast<unsigned>(static_cast<int>(std::lround(v * 32767.0f)) & 0xFFFF), 2);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using assetgen::SoundCatalog;
    // Index of OUT_DIR: 1, or 2 after --wav.
    int first = 1;
    const bool wav = argc > 1 && std::string(argv[1]) == "--wav";
    if (wav) ++first;
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--wav] OUT_DIR [FILE...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[first]);
    std::filesystem::create_directories(dir);
    std::vector<const SoundCatalog::Entry*> chosen;
    // All names are looked up before any rendering, so a misspelt one exits with 2 before a sound
    // is written.
    for (int i = first + 1; i < argc; ++i) {
        const auto* e = SoundCatalog::find(argv[i]);
        if (!e) {
            std::fprintf(stderr, "no such sound: %s\n", argv[i]);
            return 2;
        }
        chosen.push_back(e);
    }
    if (chosen.empty()) {
        // The pointers refer into the catalog's own list, hence the loop by reference.
        for (const auto& e : SoundCatalog::entries()) chosen.push_back(&e);
    }
    for (const auto* e : chosen) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<unsigned char> mp3;
        std::string error;
        if (!SoundCatalog::encode(*e, &mp3, &error)) {
            std::fprintf(stderr, "%s: %s\n", e->file, error.c_str());
            return 1;
        }
        if (wav) {
            auto wavPath = dir / e->file;
            wavPath.replace_extension(".wav");
            // encode hands back only MP3 bytes, so the samples are rendered a second time.
            writeWav(wavPath, e->render());
        }
        std::ofstream((dir / e->file).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        // With --wav the time includes that second render and the WAV write.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-26s %8zu bytes %8.0f ms\n", e->file, mp3.size(), ms);
    }
    return 0;
}
