#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. Messages below the level are dropped; the rest go to the
// sink (standard error by default). Tests install a sink to read them.
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setLevel(LogLevel level);
    static LogLevel getLevel();
    // An empty sink restores the default one.
    static void setSink(Sink sink);

    static void write(LogLevel level, const std::string& message);
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static const char* levelName(LogLevel level);
    // `text` fit to quote inside one line: a newline written as \n, other
    // control characters as \xNN. For names and values read from files.
    static std::string oneLine(const std::string& text);
};

// Collects log lines while alive; restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(const std::string& needle) const { return text_.find(needle) != std::string::npos; }
    void clear() { text_.clear(); }

  private:
    std::string text_;
    LogLevel previousLevel_;
};

}  // namespace engine
