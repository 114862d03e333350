#include "engine/storage/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// from_chars takes no leading '+', which people do write in data files.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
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
    text = withoutPlus(trim(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
#else
    // Without floating-point from_chars: strtod on the same digits, refusing
    // what from_chars refuses (hexadecimal, a sign after the '+' was taken).
    std::errc ec = std::errc();
    const char* end = text.data();
    if (!text.empty() && text.find_first_of("xX") == std::string_view::npos && text.front() != '+') {
        const std::string copy(text);
        char* stop = nullptr;
        errno = 0;
        value = std::strtod(copy.c_str(), &stop);
        end = text.data() + (stop - copy.c_str());
        if (errno == ERANGE) ec = std::errc::result_out_of_range;
        if (stop == copy.c_str()) ec = std::errc::invalid_argument;
    }
#endif
    if (end != text.data() + text.size()) return std::nullopt;
    // from_chars leaves the value alone when it over- or underflows; strtod
    // gives the infinity or the zero that such a number stands for.
    if (ec == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace engine
