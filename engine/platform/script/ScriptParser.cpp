#include "engine/platform/script/ScriptParser.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kDefaultSwipeSeconds = 0.2;
// The largest numbers a script may give. Coordinates reach far past the
// 640 x 1136 design area; the frames of a `wait` or a `swipe` stop at a day
// of game time; clock jumps take any finite number, the clock itself stops at
// the ends of its span.
constexpr double kLargestCoordinate = 1e6;
constexpr double kLongestFrames = 86400;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Thrown inside the parser only, caught per line and turned into "script:LINE:".
struct LineError {
    std::string message;
};

// A double-quoted string at the start of `s` with \" \\ and \n escapes; `used`
// gets the number of characters it took.
std::string unquote(const std::string& s, std::size_t* used) {
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            *used = i + 1;
            return out;
        }
        if (c == '\\') {
            if (i + 1 >= s.size()) break;
            const char n = s[++i];
            if (n == 'n') {
                out += '\n';
            } else if (n == '"' || n == '\\') {
                out += n;
            } else {
                throw LineError{std::string("unknown escape \\") + n +
                                " in a quoted text (use \\\", \\\\ or \\n)"};
            }
            continue;
        }
        out += c;
    }
    throw LineError{"a quoted text is not closed with \""};
}

// Splits into words; a word may be a quoted text.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (isSpace(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            std::size_t used = 0;
            out.push_back(unquote(s.substr(i), &used));
            i += used;
            if (i < s.size() && !isSpace(s[i])) throw LineError{"a quoted text must be followed by a space"};
            continue;
        }
        std::size_t e = i;
        while (e < s.size() && !isSpace(s[e])) ++e;
        out.push_back(s.substr(i, e - i));
        i = e;
    }
    return out;
}

// The rest of a line as one value: a quoted text when it starts with a quote.
std::string oneValue(const std::string& rest) {
    if (rest.empty() || rest[0] != '"') return rest;
    std::size_t used = 0;
    std::string value = unquote(rest, &used);
    if (!trim(rest.substr(used)).empty()) throw LineError{"unexpected text after the quoted value"};
    return value;
}

// A number no larger than `largest` either way.
double number(const std::string& what, const std::string& text, double largest) {
    double value = 0;
    if (!ScriptParser::parseNumber(text, &value)) {
        throw LineError{what + " \"" + Log::value(text) + "\" is not a number"};
    }
    if (!std::isfinite(value)) {
        throw LineError{what + " \"" + Log::value(text) + "\" is out of range (too large to be a number)"};
    }
    if (std::fabs(value) > largest) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%.0f", largest);
        throw LineError{what + " \"" + Log::value(text) + "\" is out of range (at most " + bound + ")"};
    }
    return value;
}

double coordinate(const std::string& what, const std::string& text) {
    return number(what, text, kLargestCoordinate);
}

// Seconds of frames to run, or of a clock jump when `frames` is false.
double seconds(const std::string& command, const std::string& text, bool frames = true) {
    const double value =
        number("seconds", text, frames ? kLongestFrames : std::numeric_limits<double>::max());
    if (value < 0) throw LineError{command + ": seconds must not be negative, got " + Log::value(text)};
    return value;
}

// One line being read: its command word, the text after it and the usage
// its errors end with.
struct LineText {
    const std::string& command;
    const std::string& rest;
    const char* usage;

    LineError wrong(const std::string& why) const { return LineError{why + "; usage: " + usage}; }

    // The words of the rest, which must be `min` to `max` of them.
    std::vector<std::string> args(std::size_t min, std::size_t max) const {
        std::vector<std::string> found = words(rest);
        if (found.size() < min || found.size() > max) {
            throw wrong(
                command + " takes " +
                (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                (min == 1 && max == 1 ? " argument" : " arguments") + ", got " +
                std::to_string(found.size()));
        }
        return found;
    }
};

// What each command reads after its word into the command.
void readNothing(const LineText& line, ScriptCommand*) {
    line.args(0, 0);
}

void readSeconds(const LineText& line, ScriptCommand* out) {
    out->numbers = {seconds(line.command, line.args(1, 1)[0])};
}

// `away S`: no frames run, the clock jumps.
void readAwaySeconds(const LineText& line, ScriptCommand* out) {
    out->numbers = {seconds(line.command, line.args(1, 1)[0], false)};
}

void readPoint(const LineText& line, ScriptCommand* out) {
    const std::vector<std::string> args = line.args(2, 2);
    out->numbers = {coordinate("X", args[0]), coordinate("Y", args[1])};
}

void readSwipe(const LineText& line, ScriptCommand* out) {
    const std::vector<std::string> args = line.args(4, 5);
    out->numbers = {coordinate("X1", args[0]), coordinate("Y1", args[1]), coordinate("X2", args[2]),
                    coordinate("Y2", args[3]),
                    args.size() == 5 ? seconds(line.command, args[4]) : kDefaultSwipeSeconds};
}

void readPath(const std::vector<std::string>& args, ScriptCommand* out) {
    if (args.empty()) return;
    std::string why;
    out->path = NodePath::parse(args[0], &why);
    if (!out->path) throw LineError{why};
}

void readNeededPath(const LineText& line, ScriptCommand* out) {
    readPath(line.args(1, 1), out);
}

void readOptionalPath(const LineText& line, ScriptCommand* out) {
    readPath(line.args(0, 1), out);
}

void readOptionalKey(const LineText& line, ScriptCommand* out) {
    const std::vector<std::string> args = line.args(0, 1);
    if (!args.empty()) out->text = args[0];
}

void readKey(const LineText& line, ScriptCommand*) {
    const std::string key = line.args(1, 1)[0];
    if (key != "back") throw line.wrong("unknown key \"" + Log::value(key) + "\"");
}

// `clock +S`, `clock -S` or `clock set "TIME"` (ClockSet).
void readClock(const LineText& line, ScriptCommand* out) {
    const std::vector<std::string> all = words(line.rest);
    if (!all.empty() && all[0] == "set") {
        // The time is normally one quoted word; two bare words are read the same way.
        std::string when;
        if (all.size() == 2) {
            when = all[1];
        } else if (all.size() == 3) {
            when = all[1] + " " + all[2];
        } else {
            throw line.wrong("clock set needs a time");
        }
        std::string why;
        if (!WallClock::parseLocal(when, &out->time, &why)) throw LineError{"clock set " + why};
        out->kind = Kind::ClockSet;
        return;
    }
    const std::string shift = line.args(1, 1)[0];
    if (shift.empty() || (shift[0] != '+' && shift[0] != '-')) throw line.wrong("clock takes +S, -S or set");
    out->numbers = {number("seconds", shift, std::numeric_limits<double>::max())};
}

void readScreenshot(const LineText& line, ScriptCommand* out) {
    out->text = oneValue(line.rest);
    if (out->text.empty()) throw line.wrong("screenshot needs a file name");
}

void readSet(const LineText& line, ScriptCommand* out) {
    std::size_t e = 0;
    while (e < line.rest.size() && !isSpace(line.rest[e])) ++e;
    out->text = line.rest.substr(0, e);
    const std::string value = trim(line.rest.substr(e));
    if (out->text.empty() || value.empty()) throw line.wrong("set needs a key and a value");
    out->value = oneValue(value);
}

void readEcho(const LineText& line, ScriptCommand* out) {
    out->text = line.rest;
}

struct CommandForm {
    Kind kind;
    const char* usage;
    void (*read)(const LineText& line, ScriptCommand* out);
};

const std::map<std::string, CommandForm>& commandTable() {
    static const std::map<std::string, CommandForm> table = {
        {"wait", {Kind::Wait, "wait S", readSeconds}},
        {"tap", {Kind::Tap, "tap X Y", readPoint}},
        {"press", {Kind::Press, "press PATH", readNeededPath}},
        {"swipe", {Kind::Swipe, "swipe X1 Y1 X2 Y2 [S]", readSwipe}},
        {"key", {Kind::KeyBack, "key back", readKey}},
        {"background", {Kind::Background, "background", readNothing}},
        {"foreground", {Kind::Foreground, "foreground", readNothing}},
        {"away", {Kind::Away, "away S", readAwaySeconds}},
        {"clock", {Kind::ClockShift, "clock +S | clock -S | clock set \"YYYY-MM-DD HH:MM:SS\"", readClock}},
        {"restart", {Kind::Restart, "restart", readNothing}},
        {"screenshot", {Kind::Screenshot, "screenshot FILE", readScreenshot}},
        {"tree", {Kind::Tree, "tree [PATH]", readOptionalPath}},
        {"store", {Kind::Store, "store [KEY]", readOptionalKey}},
        {"set", {Kind::Set, "set KEY VALUE", readSet}},
        {"host", {Kind::Host, "host", readNothing}},
        {"audio", {Kind::Audio, "audio", readNothing}},
        {"echo", {Kind::Echo, "echo TEXT", readEcho}},
        {"quit", {Kind::Quit, "quit", readNothing}},
    };
    return table;
}

void parseLine(const std::string& command, const std::string& rest, ScriptCommand* out) {
    const auto found = commandTable().find(command);
    if (found == commandTable().end()) throw LineError{"unknown command \"" + Log::value(command) + "\""};
    const CommandForm& form = found->second;
    out->kind = form.kind;
    form.read(LineText{command, rest, form.usage}, out);
}

}  // namespace

std::string ScriptParser::formatError(int line, const std::string& message) {
    // A quoted text may hold \n: the report stays one line.
    return Log::line("script:" + std::to_string(line) + ": " + message);
}

bool ScriptParser::parseNumber(const std::string& text, double* out) {
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t digits = 0, dots = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && dots == 0) {
            ++dots;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    *out = std::strtod(text.c_str(), nullptr);
    return true;
}

std::optional<std::vector<ScriptCommand>> ScriptParser::parse(const std::string& source, std::string* error) {
    std::vector<ScriptCommand> commands;
    std::size_t start = 0;
    // A byte-order mark some editors write is not part of the first command.
    if (source.starts_with("\xEF\xBB\xBF")) start = 3;
    int lineNumber = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        const std::string line = trim(source.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;

        std::size_t e = 0;
        while (e < line.size() && !isSpace(line[e])) ++e;
        ScriptCommand command;
        command.line = lineNumber;
        try {
            parseLine(line.substr(0, e), trim(line.substr(e)), &command);
        } catch (const LineError& bad) {
            if (error) *error = formatError(lineNumber, bad.message);
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace engine
