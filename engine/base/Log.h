#pragma once

#include <cstddef>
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

    // How much of a value a line quotes, and the most a whole line holds.
    static constexpr std::size_t kValueLimit = 200;
    static constexpr std::size_t kLineLimit = 2000;

    // `text` fit to quote inside one line: a newline written as \n, other
    // control characters (C0, DEL, C1) and bytes that are not UTF-8 as \xNN.
    static std::string oneLine(const std::string& text);
    // A value from outside (a save, a file, the command line, a script) to
    // quote in a line: escaped as oneLine does and, when longer than
    // kValueLimit bytes, cut there with its full length named
    // ("aaa... (104857600 bytes)"). Every message that quotes such a value
    // quotes it through this.
    static std::string value(const std::string& text);
    // A whole line of the log or of an error report: escaped as oneLine does
    // and cut at kLineLimit bytes with its full length named. `write` passes
    // every message through it; the runners' error lines go through it too.
    static std::string line(const std::string& text);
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
