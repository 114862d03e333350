/*
 * Walks a PNG's chunks from the signature to IEND and stops at the first fault, without decoding
 * any pixels. Each step reads a length, makes sure the whole chunk lies inside the bytes, and then
 * checks the CRC and, for the first chunk, the picture's size. That order matters, because be32
 * and crc32 index the string with no bounds checks of their own.
 */
#include "engine/scene/PngFile.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t be32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Without the cast, a byte from 0x80 up would sign-extend where char is signed and overwrite
    // the higher bytes.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The CRC-32 of PNG chunks (ISO 3309, the polynomial 0xEDB88320 reflected).
std::uint32_t crc32(const std::string& bytes, std::size_t at, std::size_t length) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = at; i < at + length; ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A chunk type is four ASCII letters.
std::string typeText(const std::string& bytes, std::size_t at) {
    return Log::value(bytes.substr(at, 4));
}

}  // namespace

bool PngFile::isPng(const std::string& bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool PngFile::check(const std::string& bytes, std::string* why) {
    if (!isPng(bytes)) {
        *why = "not a PNG file (no PNG signature)";
        return false;
    }
    std::size_t at = 8;
    bool first = true;
    while (true) {
        // A chunk takes at least twelve bytes: length, type and CRC, four each. `at` never passes
        // the end, so the subtraction cannot wrap.
        if (bytes.size() - at < 12) {
            *why = "cut short after " + std::to_string(at) + " bytes (no IEND chunk)";
            return false;
        }
        const std::uint32_t length = be32(bytes, at);
        const std::string type = typeText(bytes, at + 4);
        // Compared with what is left, not added to `at`: in a 33-byte file a first chunk of 13
        // just fits, as 33 - 8 - 12 = 13.
        if (length > kLargestChunk || length > bytes.size() - at - 12) {
            *why = "the " + type + " chunk at byte " + std::to_string(at) + " claims " +
                   std::to_string(length) +
                   (length > kLargestChunk ? " bytes, more than a chunk may hold"
                                           : " bytes, more than the file holds");
            return false;
        }
        // The CRC covers the type and the data but not the length, hence 4 + length bytes.
        if (crc32(bytes, at + 4, 4 + length) != be32(bytes, at + 8 + length)) {
            *why = "the " + type + " chunk at byte " + std::to_string(at) + " fails its CRC";
            return false;
        }
        if (first) {
            if (bytes.compare(at + 4, 4, "IHDR") != 0 || length != 13) {
                *why = "the first chunk is not an IHDR";
                return false;
            }
            const std::uint32_t width = be32(bytes, at + 8), height = be32(bytes, at + 12);
            // The side limit alone is not enough: 16384x16384 passes it but is four times
            // kLargestPixels.
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
                static_cast<std::uint64_t>(width) * height > kLargestPixels) {
                *why = "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels is larger than " + std::to_string(kLargestSide) + " a side or " +
                       std::to_string(kLargestPixels) + " in all, or empty";
                return false;
            }
            first = false;
        }
        // Bytes after IEND are not looked at.
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;
    }
}

}  // namespace engine
