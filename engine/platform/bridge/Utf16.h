#pragma once

#include <string>
#include <string_view>

namespace engine {

// Conversions between UTF-8 (the engine's text) and UTF-16 (a Java VM's).
class Utf16 {
  public:
    // Characters outside the Basic Multilingual Plane become surrogate pairs.
    // Each maximal ill-formed part of the input (a stray continuation byte, a
    // truncated sequence, an overlong form, an encoded surrogate, a code point
    // above U+10FFFF) becomes one U+FFFD.
    static std::u16string fromUtf8(std::string_view text);
    // An unpaired surrogate becomes U+FFFD.
    static std::string toUtf8(std::u16string_view text);

    static constexpr char32_t kReplacement = 0xFFFD;
};

}  // namespace engine
