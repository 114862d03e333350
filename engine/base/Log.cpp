/*
 * Filters messages by level, formats them printf-style and passes them, each fitted to one line,
 * to a replaceable sink. The level and the sink live in one state object that every method here
 * and `LogCapture` share. The printf-style methods format their text and hand it to `write`, which
 * does the fitting and picks the sink. Fitting copies the text piece by piece, a piece being one
 * character or one escape, so that a cut never splits either.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    Log::Sink sink;
};

// Built on first use, so that a message logged during static initialisation already finds it
// constructed.
LogState& state() {
    static LogState s;
    return s;
}

void defaultSink(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", Log::levelName(level), message.c_str());
}

// Runs vsnprintf twice: first without a buffer to learn the length, on a copy because the call
// uses up its va_list, then into n + 1 bytes, the last for the terminating zero. A format error or
// an empty result gives an empty string.
__attribute__((format(printf, 1, 0))) std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

void Log::setLevel(LogLevel level) {
    state().level = level;
}
LogLevel Log::getLevel() {
    return state().level;
}
void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}

void Log::write(LogLevel level, const std::string& message) {
    LogState& s = state();
    if (level < s.level) return;
    // Fitted before the sink is chosen, so an installed sink receives the same escaped and cut
    // line as the default one.
    const std::string fitted = line(message);
    if (s.sink) {
        s.sink(level, fitted);
    } else {
        defaultSink(level, fitted);
    }
}

// A macro because va_start has to run in the variadic function itself. Its `return` leaves the
// method that uses it, before any formatting is spent on a dropped message.
#define WANKO_LOG_AT(LEVEL)                          \
    do {                                             \
        if ((LEVEL) < state().level) return;         \
        va_list args;                                \
        va_start(args, format);                      \
        std::string message = formatV(format, args); \
        va_end(args);                                \
        write(LEVEL, message);                       \
    } while (0)

void Log::debug(const char* format, ...) {
    WANKO_LOG_AT(LogLevel::Debug);
}
void Log::info(const char* format, ...) {
    WANKO_LOG_AT(LogLevel::Info);
}
void Log::warning(const char* format, ...) {
    WANKO_LOG_AT(LogLevel::Warning);
}
void Log::error(const char* format, ...) {
    WANKO_LOG_AT(LogLevel::Error);
}

#undef WANKO_LOG_AT

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

LogCapture::LogCapture() : previousLevel_(Log::getLevel()) {
    Log::setLevel(LogLevel::Debug);
    // The sink holds `this`, so it must be removed before the object's life ends; the destructor
    // does that.
    Log::setSink([this](LogLevel level, const std::string& message) {
        text_ += Log::levelName(level);
        text_ += ": ";
        text_ += message;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() {
    Log::setSink({});
    Log::setLevel(previousLevel_);
}

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code point past U+10FFFF).
std::size_t utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t point = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only code points past
    // U+10FFFF, so none of them is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        point = (point << 6) | (byte(at + i) & 0x3Fu);
    }
    // Indexed by length: the smallest code point that needs so many bytes. E0 80 80 decodes to 0,
    // below the 0x800 for three bytes, and is refused as overlong.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    // C1 control characters (U+0080 to U+009F) are escaped like C0 ones.
    if (point <= 0x9F) return 0;
    return length;
}

// Escapes `text` as oneLine does, stopping before the output would pass
// `limit` bytes; the cut names the full length.
std::string fit(const std::string& text, std::size_t limit) {
    std::string out;
    // The minimum matters for `oneLine`, whose limit is npos: adding 32 to that would wrap around.
    out.reserve(std::min(text.size(), limit) + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t used = 1;
        std::string piece;
        if (text[i] == '\n') {
            piece = "\\n";
        } else if (byte >= 0x20 && byte < 0x7f) {
            // A backslash passes unchanged, so text already escaped by `value` is not escaped
            // again when `write` fits the whole line.
            piece.assign(1, text[i]);
        } else if (const std::size_t length = byte >= 0x80 ? utf8Length(text, i) : 0; length > 0) {
            piece = text.substr(i, length);
            used = length;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            piece = escape;
        }
        // Tested before appending: with a limit of 200 and 199 bytes written, a three-byte
        // character stays out and the cut falls at 199. The note is added on top of the limit and
        // counts the bytes of the unescaped input.
        if (out.size() + piece.size() > limit) {
            return out + "... (" + std::to_string(text.size()) + " bytes)";
        }
        out += piece;
        i += used;
    }
    return out;
}

}  // namespace

std::string Log::oneLine(const std::string& text) {
    return fit(text, std::string::npos);
}

std::string Log::value(const std::string& text) {
    return fit(text, kValueLimit);
}

std::string Log::line(const std::string& text) {
    return fit(text, kLineLimit);
}

}  // namespace engine
