#pragma once

#include <string>

namespace engine {

// The chunk table of a PNG file checked before a decoder meets it, so that a
// damaged file is refused with one reason instead of being half decoded (a
// length gone wrong can ask the decoder for megabytes it then warns about at
// every try). Each chunk's length must lie inside the file and under
// kLargestChunk, its CRC must match, the first chunk must be an IHDR of a
// picture at most kLargestSide on each side and kLargestPixels in all, and the
// last an IEND.
class PngFile {
  public:
    static constexpr unsigned long kLargestChunk = 64ul * 1024 * 1024;
    static constexpr unsigned long kLargestSide = 16384;
    static constexpr unsigned long kLargestPixels = 64ul * 1024 * 1024;

    // Whether `bytes` start with the PNG signature.
    static bool isPng(const std::string& bytes);
    // False with `why` set (one phrase, no file name) for a table that is not sound.
    static bool check(const std::string& bytes, std::string* why);

    PngFile() = delete;
};

}  // namespace engine
