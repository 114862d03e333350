/*
 * Formats printf-style messages, drops those below the current level and passes the rest to one
 * sink. Level and sink live in a single process-wide state that every entry point reads through
 * state(). The capture class works by swapping that shared state: it lowers the level, installs a
 * sink that appends to its own text, and undoes this when destroyed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

struct LogState {
    LogLevel level = LogLevel::Info;
    Log::Sink sink;
};

LogState& state() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState s;
    return s;
}

void defaultSink(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", Log::levelName(level), message.c_str());
}

// Formats twice: once to measure, once to write. The first pass consumes its va_list, hence the
// copy. For "abc" n is 3, the buffer 4 bytes, and the terminator is left out of the result. A
// formatting error and an empty message both give an empty string.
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
    if (s.sink) {
        s.sink(level, message);
    } else {
        defaultSink(level, message);
    }
}

// The level test comes first so that a dropped message costs no formatting; its return leaves the
// enclosing log method. The macro relies on that method naming its parameter `format`.
#define WANKO_LOG_AT(LEVEL)                          \
    do {                                             \
        if (LEVEL < state().level) return;           \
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
    Log::setSink([this](LogLevel level, const std::string& message) {
        text_ += Log::levelName(level);
        text_ += ": ";
        text_ += message;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() {
    // The sink holds a pointer to this object, so it must be gone before the text is destroyed.
    Log::setSink({});
    Log::setLevel(previousLevel_);
}

std::string Log::oneLine(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged, which keeps UTF-8 intact.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Four characters and the terminator: a tab becomes \x09.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
