/*
 * Builds a reproducible random session as script text. One Generator, seeded once, first supplies
 * the starting clock and then the events, each picked by a weighted roll. The constructor and
 * textOf() each track whether the game is in the background, so that foreground lines match
 * background ones. The finished events are scanned for keys set after the last restart, and
 * textOf() adds a closing part whose marker MonkeySession searches for in the output.
 */
#include "MonkeyScript.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <random>

#include "game/model/StoreKeys.h"

namespace {

// Centres of the buttons and menu items of the game's screens and dialogs
// (title, game screen, action menu, shop, collection book, settings, mini
// game), in design coordinates.
constexpr int kButtons[][2] = {
    {35, 568},  {53, 828},  {72, 675},  {76, 156},  {110, 828}, {120, 228}, {132, 212}, {140, 58},
    {140, 68},  {140, 828}, {160, 267}, {160, 301}, {160, 335}, {160, 369}, {160, 497}, {160, 531},
    {160, 565}, {160, 599}, {180, 68},  {186, 675}, {191, 198}, {198, 156}, {227, 828}, {300, 675},
    {314, 828}, {320, 156}, {334, 528}, {334, 598}, {340, 398}, {344, 328}, {382, 198}, {389, 556},
    {390, 626}, {395, 426}, {399, 356}, {414, 675}, {430, 88},  {430, 208}, {430, 998}, {440, 68},
    {440, 267}, {440, 301}, {440, 335}, {440, 369}, {440, 497}, {440, 531}, {440, 565}, {440, 599},
    {442, 156}, {460, 218}, {475, 300}, {480, 80},  {480, 410}, {485, 190}, {490, 116}, {490, 236},
    {492, 828}, {494, 528}, {494, 598}, {495, 398}, {499, 328}, {501, 198}, {520, 108}, {528, 675},
    {549, 556}, {550, 426}, {550, 626}, {554, 356}, {564, 156}, {570, 998}, {605, 568},
};

// Lengths in seconds, from one second to 400 days for kAway and to a year for kJump. They are all
// positive; jump() picks the sign.
constexpr long long kAway[] = {1, 5, 60, 600, 3600, 4 * 3600, 86400, 3 * 86400, 30 * 86400, 400 * 86400};
constexpr long long kJump[] = {1, 59, 3600, 86400, 7 * 86400, 365 * 86400};

// The attribute lets GCC and Clang check the arguments against the pattern. vsnprintf cuts a text
// longer than 159 characters instead of writing past the buffer.
__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...) {
    char line[160];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(line, sizeof line, pattern, args);
    va_end(args);
    return line;
}

// Draws values and whole command lines from one random engine. Every draw moves that engine on, so
// adding, removing or reordering a draw changes the rest of the script for a given seed.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // The result may equal low but stays below high.
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Gives 0 to count - 1, both included, so count must be at least 1.
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

    // The offset of up to 12 units each way spreads taps around the centre: the button at (35,
    // 568) is tapped with x from 23 to 47 and y from 556 to 580.
    std::string tapButton() {
        const auto& button = pick(kButtons);
        return format("tap %.2f %.2f", button[0] + uniform(-12, 12), button[1] + uniform(-12, 12));
    }
    std::string tapAnywhere() { return format("tap %.2f %.2f", uniform(0, 640), uniform(0, 1136)); }
    std::string swipe() {
        return format("swipe %.2f %.2f %.2f %.2f %.2f", uniform(0, 640), uniform(0, 1136), uniform(0, 640),
                      uniform(0, 1136), uniform(0.05, 1.0));
    }
    // One wait in twenty is long, 5 to 40 seconds. The others stay under 2, which keeps the
    // average near 2.1 seconds.
    std::string wait() { return format("wait %.2f", chance(0.05) ? uniform(5, 40) : uniform(0.05, 2)); }
    std::string away() { return format("away %.0f", static_cast<double>(pick(kAway))); }
    std::string jump() {
        return format(chance(0.5) ? "clock +%.0f" : "clock -%.0f", static_cast<double>(pick(kJump)));
    }
    // Days stop at 28, so the date exists in every month, February included. Years run from 2000
    // to 2059.
    std::string clockSet() {
        char line[64];
        std::snprintf(line, sizeof line, "clock set \"%04d-%02d-%02d %02d:%02d:%02d\"", 2000 + below(60),
                      1 + below(12), 1 + below(28), below(24), below(60), below(60));
        return line;
    }
    // A key of the store set to a value at or past the edges of what it may hold.
    std::string set(std::string* key) {
        const std::vector<StoreKey>& keys = StoreKeys::all();
        const StoreKey& chosen = keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))];
        *key = chosen.name;
        std::string value;
        switch (chosen.type) {
            case StoreKey::Type::Int: {
                // The limits are widened to long long before 1 is taken off or added, so a key
                // whose limit is INT_MIN or INT_MAX does not overflow. For a key allowed 0 to 3,
                // the last two edges are -1 and 4.
                const long long edges[] = {INT_MIN,
                                           INT_MAX,
                                           -1,
                                           0,
                                           1,
                                           chosen.minimum,
                                           chosen.maximum,
                                           static_cast<long long>(chosen.minimum) - 1,
                                           static_cast<long long>(chosen.maximum) + 1};
                long long v = pick(edges);
                // An edge that no int can hold, such as INT_MIN - 1, becomes the key's minimum, so
                // the number written always fits an int.
                if (v < INT_MIN || v > INT_MAX) v = chosen.minimum;
                value = std::to_string(v);
                break;
            }
            case StoreKey::Type::Bool:
                value = chance(0.5) ? "true" : "false";
                break;
            case StoreKey::Type::String: {
                const char* names[] = {"dog1s.png", "dog8e.png", "none.png", "x", "%s%n", "../../etc/passwd"};
                value = pick(names);
                break;
            }
        }
        // keysSetSinceRestart() reads the key back from this layout: it starts at character 4 and
        // ends at the next space.
        return "set " + *key + " " + value;
    }

    std::mt19937_64 random_;
};

}  // namespace

MonkeyScript::MonkeyScript(std::uint64_t seed, int events) {
    Generator g(seed);
    char clock[64];
    // These are the first draws from the seed, made before any event. The years run from 2024 to
    // 2031.
    std::snprintf(clock, sizeof clock, "%04d-%02d-%02d %02d:%02d:%02d", 2024 + g.below(8), 1 + g.below(12),
                  1 + g.below(28), g.below(24), g.below(60), g.below(60));
    clock_ = clock;
    bool background = false;
    events_.reserve(static_cast<std::size_t>(events));
    // Counts the lines written, not the rolls, because a roll can add nothing: a background roll
    // while already in the background is simply rolled again.
    while (static_cast<int>(events_.size()) < events) {
        // Each turn spent in the background has a 30% chance of ending it. Otherwise an ordinary
        // event follows, so taps, waits and restarts are also tried there.
        if (background && g.chance(0.3)) {
            events_.push_back("foreground");
            background = false;
            continue;
        }
        // The bounds below are running totals in percent, so the width of a step is its weight: 54
        // - 42 makes a tap anywhere 12%, and 97.5 - 92 makes a set 5.5%.
        const double roll = g.uniform(0, 100);
        std::string key;
        if (roll < 42) {
            events_.push_back(g.tapButton());
        } else if (roll < 54) {
            events_.push_back(g.tapAnywhere());
        } else if (roll < 62) {
            events_.push_back(g.swipe());
        } else if (roll < 67) {
            events_.push_back("key back");
        } else if (roll < 79) {
            events_.push_back(g.wait());
        } else if (roll < 83) {
            if (!background) {
                events_.push_back("background");
                background = true;
            }
        } else if (roll < 86) {
            events_.push_back(g.away());
        } else if (roll < 90) {
            events_.push_back(g.jump());
        } else if (roll < 91) {
            events_.push_back(g.clockSet());
        } else if (roll < 92) {
            events_.push_back("restart");
            // A restarted game is in front again; textOf() applies the same rule.
            background = false;
        } else if (roll < 97.5) {
            events_.push_back(g.set(&key));
        } else if (roll < 98.5) {
            events_.push_back("store");
        } else {
            events_.push_back(g.chance(0.5) ? "tree" : "host");
        }
    }
    // The closing store dump comes before the closing restart, so the keys tainted at the end of
    // the events are still tainted in that dump.
    tainted_ = keysSetSinceRestart(events_);
}

std::set<std::string> MonkeyScript::keysSetSinceRestart(const std::vector<std::string>& events) {
    std::set<std::string> keys;
    for (const std::string& line : events) {
        if (line == "restart") {
            keys.clear();
        } else if (line.rfind("set ", 0) == 0) {
            // For "set Story true" the next space is at 9, so 9 - 4 = 5 characters give "Story".
            // With no second space the rest of the line is taken.
            keys.insert(line.substr(4, line.find(' ', 4) - 4));
        }
    }
    return keys;
}

std::string MonkeyScript::textOf(const std::vector<std::string>& events) {
    std::string text;
    // Worked out from the lines themselves, because a shortened list may have lost the foreground
    // that followed its background.
    bool background = false;
    for (const std::string& line : events) {
        text += line + "\n";
        if (line == "background") background = true;
        if (line == "foreground" || line == "restart") background = false;
    }
    // Back from the background, the store as the session left it, and one
    // more start, which repairs what the events set out of range.
    if (background) text += "foreground\n";
    text += std::string("echo ") + kStoreMarker + "\n";
    text += "store\n";
    text += "restart\n";
    text += "wait 1\n";
    return text;
}
