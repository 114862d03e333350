#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Reads numbers written as text, whatever the locale: white space around the
// number and a leading '+' are allowed, anything else after it is not.
class NumberText {
  public:
    static std::string_view trim(std::string_view text);
    // A whole decimal integer that fits in 64 bits.
    static std::optional<long long> parseInteger(std::string_view text);
    // A decimal real ("2", "-1.5e3", "inf", "nan"); too large reads as infinity.
    static std::optional<double> parseReal(std::string_view text);
};

}  // namespace engine
