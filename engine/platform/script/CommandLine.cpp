/*
 * Turns the program's arguments into one CommandLine value that tells what to do and with which
 * settings, or why nothing can run. The arguments are walked once from left to right, and the walk
 * ends at the first error or at a request for help or the version. Rules between options are
 * checked after the walk. Nothing is printed here: an error travels inside the value, and
 * AppRunner::main has it printed and turned into an exit status.
 */
#include "engine/platform/script/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace engine {

namespace {

constexpr int kMaxWindowSide = 16384;

// A whole decimal number with an optional sign, nothing else.
bool parseLong(const std::string& text, long* out) {
    if (text.empty()) return false;
    std::size_t digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits == text.size()) return false;
    // strtol skips leading blanks by itself, so " 5" has to be refused here, before it runs. For
    // "-5" the check starts at index 1.
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // strtol sets errno only when the number does not fit a long, so an ERANGE left from an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    *out = value;
    return true;
}

bool parseWindowSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    const std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    // parseLong takes a sign, so "+450x800" must be refused here. Only the first x splits the
    // text: "450x800x2" leaves "800x2" for the height, which parseLong refuses.
    if (ws.empty() || hs.empty() || ws[0] == '-' || ws[0] == '+' || hs[0] == '-' || hs[0] == '+')
        return false;
    if (!parseLong(ws, &w) || !parseLong(hs, &h)) return false;
    // The range is checked while the sides are still long, so the casts to int lose nothing. After
    // a refusal both outputs keep their old values.
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

// Returns false so that the value and noValue lambdas can pass the result straight on. An action
// set by an earlier option, such as --export, is replaced.
bool CommandLine::fail(const std::string& message) {
    action_ = Action::Error;
    error_ = message;
    return false;
}

bool CommandLine::headless() const {
    // A script alone runs without a window; adding --window shows it in one.
    return headless_ || (!script_.empty() && !windowGiven_);
}

CommandLine CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;
        // The cut is at the first '=', so "--save-dir=a=b" gives "a=b". "--seed=" gives an empty
        // value, which still counts as given, and "-h=1" is not cut and ends as an unknown option.
        if (const std::size_t eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option.resize(eq);
        }
        // The value of an option that takes one: "--opt=VALUE" or the next argument.
        auto value = [&](std::string* out) {
            if (inlineValue) {
                *out = *inlineValue;
                return true;
            }
            // The next argument is taken as it stands, even with a leading dash, so "--seed -5"
            // and "--script -" work. Moving i on keeps the loop from reading it again as an
            // option.
            if (i + 1 >= args.size()) return line.fail(Log::value(option) + " needs a value");
            *out = args[++i];
            return true;
        };
        auto noValue = [&]() { return !inlineValue || line.fail(Log::value(option) + " takes no value"); };

        std::string text;
        if (option == "--help" || option == "-h") {
            // Later arguments stay unread: "--help --other" shows the help, while "--other --help"
            // is an error.
            if (!noValue()) return line;
            line.action_ = Action::Help;
            return line;
        } else if (option == "--version") {
            if (!noValue()) return line;
            line.action_ = Action::Version;
            return line;
        } else if (option == "--headless") {
            if (!noValue()) return line;
            line.headless_ = true;
        } else if (option == "--save-dir" || option == "--assets" || option == "--script") {
            if (!value(&text)) return line;
            if (text.empty()) {
                line.fail(Log::value(option) + " needs a non-empty value");
                return line;
            }
            (option == "--save-dir" ? line.saveDir_
             : option == "--assets" ? line.assetsDir_
                                    : line.script_) = text;
        } else if (option == "--export" || option == "--import") {
            if (!value(&text)) return line;
            if (text.empty()) {
                line.fail(option + " needs a non-empty value");
                return line;
            }
            // A non-empty saveFile_ marks an earlier --export or --import; this holds because
            // empty values are refused just above.
            if (!line.saveFile_.empty()) {
                line.fail("--export and --import are given once, and not both");
                return line;
            }
            line.saveFile_ = text;
            line.action_ = option == "--export" ? Action::Export : Action::Import;
        } else if (option == "--clock") {
            if (!value(&text)) return line;
            std::time_t t = 0;
            std::string why;
            if (!WallClock::parseLocal(text, &t, &why)) {
                line.fail("--clock " + why);
                return line;
            }
            line.clock_ = t;
        } else if (option == "--seed") {
            if (!value(&text)) return line;
            long seed = 0;
            if (!parseLong(text, &seed)) {
                line.fail("--seed \"" + Log::value(text) + "\": expected a whole number");
                return line;
            }
            line.seed_ = seed;
        } else if (option == "--window") {
            if (!value(&text)) return line;
            if (!parseWindowSize(text, &line.windowWidth_, &line.windowHeight_)) {
                line.fail("--window \"" + Log::value(text) +
                          "\": expected WIDTHxHEIGHT in pixels, e.g. 450x800");
                return line;
            }
            line.windowGiven_ = true;
        } else if (option.starts_with("-")) {
            line.fail("unknown option " + Log::value(option));
            return line;
        } else {
            line.fail("unexpected argument \"" + Log::value(option) + "\"");
            return line;
        }
    }
    // Options may come in any order, so combinations can be judged only once all are read.
    const bool transfer = line.action_ == Action::Export || line.action_ == Action::Import;
    if (transfer && (!line.script_.empty() || line.headless_ || line.windowGiven_)) {
        line.fail(std::string(line.action_ == Action::Export ? "--export" : "--import") +
                  " runs no game: it excludes --script, --headless and --window");
    } else if (line.headless_ && line.windowGiven_) {
        line.fail("--headless and --window exclude each other");
    } else if (line.headless_ && line.script_.empty()) {
        line.fail("--headless needs --script FILE: without a window there is nothing to show");
    }
    return line;
}

}  // namespace engine
