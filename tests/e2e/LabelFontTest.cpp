// The labels of every screen and dialog, as the running game builds them
// (numbers, counts and times filled in), drawn with the font the build ships:
// each character of each text must have a glyph there, or the player sees a box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/TempDirectory.h"
#include "tools/assetgen/FontCharacters.h"
#include "tools/assetgen/FontSubset.h"

namespace {

namespace fs = std::filesystem;

// Plays each script through the real executable in its own process, then gathers the label texts
// from the scene trees those runs print. The texts are merged into one map, split into characters,
// and each character is looked up in the character set read from the shipped font. The runs share
// a temporary directory but no save, so their order decides only which run a failure names. A last
// check on a few known characters catches scripts that end well but no longer reach their screens,
// which would otherwise leave little to test.
struct ScriptedRun {
    // Also names the run's save folder, script and output file, so it must be unique in the table
    // and fit inside single quotes in a shell command.
    const char* name;
    const char* script;
};

// Each run starts on a fresh save; `tree` prints the scene with its labels' texts.
const ScriptedRun kRuns[] = {
    {"title",
     "wait 1.5\ntree\npress #0/8/4\nwait 1.1\ntree\npress #0/8/4\nwait 1.1\npress #0/8/4\nwait 1.1\ntree\n"},
    {"game",
     "set Story false\nset Currency 2000\nrestart\nwait 3\ntree\npress 255/3/5/0\nwait 1\ntree\n"
     "set ProvisionalSatiety 100\ntap 65 551\nwait 1.5\ntree\npress 255/3/111/1000/600/#1/601\n"
     "set ProvisionalSatiety 20\ntap 65 551\nwait 1.5\ntree\n"},
    {"evolution",
     "set Story false\nset EvolutionExp 9\nset SatietyExp 20\nset ProvisionalSatiety 20\nset Frog "
     "3\nrestart\n"
     "wait 3\npress 255/3/5/0\nwait 1\ntap 65 466\nwait 5\ntree\nwait 5.5\ntree\n"},
    {"final",
     "set Story false\nset EvolutionLevel 7\nset DognameNow1 dogA7s.png\nset DognameNow2 dogA7w.png\n"
     "set DognameNow3 dogA7e.png\nset ParamA 80\nset ParamB 10\nset EvolutionExp 159\nset SatietyExp 20\n"
     "set ProvisionalSatiety 20\nset Frog 3\nrestart\nwait 3\npress 255/3/5/0\nwait 1\ntap 65 466\nwait "
     "6\ntree\n"
     "press 255/111/200/201/#0\nwait 3\ntree\n"},
    {"notices",
     "set Story false\nset MiniGameFlug false\nset MiniGameTime 30\nset MiniGameDiarogFlug true\nrestart\n"
     "wait 1\nclock set \"2026-12-23 23:59:30\"\nwait 1\naway 60\nwait 2.5\ntree\n"},
    {"share",
     "set Story false\nset SatietyExp 80\nset ProvisionalSatiety 80\nrestart\nwait 1\npress 255/3/3/5\nwait "
     "2\n"
     "press 255/3/3/5\nwait 1.2\ntree\n"},
    {"shop",
     "set Story false\nset Currency 120\nrestart\nwait 1.5\npress 255/3/5/2\nwait 1\ntree\n"
     "press #0/0/1/#0/3\ntree\npress #0/0/1/#0/4\ntree\npress #0/0/1/#0/5\ntree\npress #0/0/1/#0/6\ntree\n"
     "press #0/0/1/#0/2\npress #0/0/1/7/#7/12\nwait 1.1\npress #0/100/28/#9/31\ntree\n"
     "press #0/100/28/#10/29\npress #0/0/1/7/#14/15\nwait 1.1\ntree\npress #0/111/100/28/#1/10000\n"
     "press #0/0/1/#0/6\npress #0/0/1/11/46/26\nwait 1.1\ntree\n"},
    {"minigame",
     "set Story false\nrestart\nwait 3\npress 255/3/5/1\nwait 1\ntree\npress #0/0/1/4/#0\nwait 0.35\n"
     "press #0/0/1/4/#0\nwait 0.875\ntree\nwait 3\ntree\n"},
    {"zukan",
     "set Story false\nset Collection2 true\nset Collection3 true\nset Collection4 true\nset Collection5 "
     "true\n"
     "set Collection7 true\nset Collection9 true\nset Collection13 true\nset Collection14 "
     "true\nrestart\nwait 3\n"
     "press 255/3/5/3\nwait 1\ntree\npress #0/#2/17\nwait 2\ntree\n"},
    {"setting",
     "set Story false\nset MiniGameFlug false\nset MiniGameTime 2\nrestart\nwait 3\npress 255/3/5/4\nwait "
     "1\ntree\n"
     "wait 2.5\ntree\n"},
};

// The texts of the `text="..."` fields of `tree` output, line breaks restored.
std::vector<std::string> labelTexts(const std::string& output) {
    std::vector<std::string> texts;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // The leading space keeps a longer field name that merely ends in "text" from matching.
        const size_t open = line.find(" text=\"");
        // Searching from the end keeps quotes inside the label as part of its text. This relies on
        // the text being the last quoted thing on its line.
        const size_t close = line.rfind('"');
        // The marker is 7 characters long. If its own quote is the only one left, close is open +
        // 6 and the line is skipped. An empty label has close at open + 7 and yields an empty
        // text.
        if (open == std::string::npos || close < open + 7) continue;
        std::string text;
        const std::string raw = line.substr(open + 7, close - open - 7);
        for (size_t i = 0; i < raw.size(); ++i) {
            // Left as two characters, the escape would send a backslash and an "n" to the glyph
            // check though the label shows neither. On the last character compare() sees only one
            // character, so a lone backslash is copied as it is.
            if (raw.compare(i, 2, "\\n") == 0) {
                text += '\n';
                ++i;
            } else {
                text += raw[i];
            }
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(LabelFont, EveryTextOnTheScreensHasItsGlyphs) {
    const std::set<char32_t> font =
        assetgen::fontCharacters(TempDirectory::read(fs::path(WANKO_ASSET_DIR) / "nukamiso.ttf"));
    // Stops here with one clear message, since an empty set would report every character of every
    // label as missing.
    ASSERT_FALSE(font.empty()) << WANKO_ASSET_DIR << "/nukamiso.ttf has no character map";
    const TempDirectory temp;
    const fs::path dir = temp.path();
    std::map<std::string, std::string> texts;  // text -> the run that showed it first
    for (const ScriptedRun& run : kRuns) {
        const fs::path save = dir / run.name, script = dir / (std::string(run.name) + ".txt");
        fs::create_directories(save);
        std::ofstream(script) << run.script;
        const fs::path out = dir / (std::string(run.name) + ".out");
        // The zone, clock and seed are fixed so that dates and times in the labels do not vary
        // with the machine or the day. Errors go to the same file, so a failed run's message shows
        // them.
        const std::string command = "TZ=Asia/Tokyo '" WANKO_EXECUTABLE "' --save-dir '" + save.string() +
                                    "' --clock '2026-12-23 10:00:00' --seed 1 --script '" + script.string() +
                                    "' >'" + out.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << run.name << ":\n" << TempDirectory::read(out);
        // emplace() leaves an existing entry alone, which is what keeps the first run's name for a
        // text shown by several.
        for (const std::string& text : labelTexts(TempDirectory::read(out))) texts.emplace(text, run.name);
    }
    std::set<char32_t> seen;
    for (const auto& [text, run] : texts) {
        std::set<char32_t> characters;
        assetgen::addTextCharacters(text, &characters);
        for (char32_t c : characters) {
            // Recorded whether or not the font has the glyph, so the check after the loop is about
            // the screens reached and not about the font.
            seen.insert(c);
            EXPECT_TRUE(font.count(c)) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c)
                                       << " of \"" << text << "\" (run " << run << ") is not in nukamiso.ttf";
        }
    }
    // The runs reached the screens: a ticket count, a catalogue line, the book.
    for (char32_t c : {U'枚', U'買', U'年'})
        EXPECT_TRUE(seen.count(c)) << "no label showed U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
