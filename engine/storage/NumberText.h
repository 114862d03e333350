#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads and writes numbers as text, whatever the locale: white space around
// the number and a leading '+' are allowed, anything else after it is not.
class NumberText {
  public:
    static std::string_view trim(std::string_view text);
    // A whole decimal integer that fits in 64 bits.
    static std::optional<long long> parseInteger(std::string_view text);
    // A decimal real ("2", "-1.5e3", "inf", "nan"); too large reads as infinity.
    static std::optional<double> parseReal(std::string_view text);
    // The shortest text that reads back as exactly `value`, in fixed or
    // scientific notation, whichever is shorter (fixed on a tie): "0.1",
    // "1e+20", "123456789012345680000", "-inf", "nan".
    static std::string formatReal(double value);

    // The same two conversions built on snprintf and strtod alone, for
    // standard libraries without floating-point to_chars and from_chars.
    // They give the same text and the same values as the two above.
    static std::string formatRealPortable(double value);
    static std::optional<double> parseRealPortable(std::string_view text);
};

}  // namespace engine
