#include "engine/storage/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// libstdc++ announces floating-point to_chars and from_chars with this macro;
// libc++ (as emscripten ships it) has only the integer forms.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define WANKO_FLOAT_CHARCONV 1
#else
#define WANKO_FLOAT_CHARCONV 0
#endif

namespace engine {

namespace {

// from_chars takes no leading '+', which people do write in data files.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// Whether `text` is a whole real in from_chars' general format: an optional
// '-', then digits with an optional point and an optional exponent, or
// "inf", "infinity", "nan", "nan(chars)" in any case. No hexadecimal, no '+'.
bool isRealSyntax(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity") ||
        equalsIgnoringCase(text, "nan"))
        return true;
    if (text.size() >= 5 && equalsIgnoringCase(text.substr(0, 4), "nan(") && text.back() == ')') {
        for (const char c : text.substr(4, text.size() - 5)) {
            if (!isDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && c != '_') return false;
        }
        return true;
    }
    std::size_t i = 0, digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

}  // namespace

std::string_view NumberText::trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<long long> NumberText::parseInteger(std::string_view text) {
    text = withoutPlus(trim(text));
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> NumberText::parseReal(std::string_view text) {
#if WANKO_FLOAT_CHARCONV
    text = withoutPlus(trim(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    // from_chars leaves the value alone when it over- or underflows; strtod
    // gives the infinity or the zero that such a number stands for.
    if (ec == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
    if (ec != std::errc()) return std::nullopt;
    return value;
#else
    return parseRealPortable(text);
#endif
}

std::optional<double> NumberText::parseRealPortable(std::string_view text) {
    text = withoutPlus(trim(text));
    if (!isRealSyntax(text)) return std::nullopt;
    // The syntax is checked, so strtod reads all of it; it reads a point
    // whatever the locale only where the C library ignores the locale, which
    // is where this form is used.
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::string NumberText::formatReal(double value) {
#if WANKO_FLOAT_CHARCONV
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return formatRealPortable(value);
#endif
}

std::string NumberText::formatRealPortable(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";

    // The fewest significant digits that read back as the same value; printf
    // rounds correctly, so the closest such digits are the ones it prints.
    char buffer[64];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
        if (std::strtod(buffer, nullptr) == std::fabs(value)) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    // buffer: d[.ddd]e±XX
    const std::string printed = buffer;
    const std::size_t e = printed.find('e');
    std::string digits = printed.substr(0, 1) + (e > 2 ? printed.substr(2, e - 2) : "");
    const int exponent = std::atoi(printed.c_str() + e + 1);

    std::string scientific = digits.substr(0, 1);
    // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (digits.size() > 1) scientific += "." + digits.substr(1);
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed;
    const int pointAt = exponent + 1;  // digits before the point
    const int count = static_cast<int>(digits.size());
    if (pointAt <= 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= count) {
        // A whole number: every digit string of its length is as short, and
        // the exact one is the closest.
        char whole[400];  // up to 309 digits
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
                digits.substr(static_cast<std::size_t>(pointAt));
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace engine
