#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 (FIPS 180-4) of a byte string, for checksums of files the program
// writes and reads back.
class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest of(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits.
    static std::string hex(std::string_view bytes);

    Sha256() = delete;
};

}  // namespace engine
