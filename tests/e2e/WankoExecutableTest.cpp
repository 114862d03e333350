/*
 * Starts the real executable through the shell and checks its exit status, standard output and
 * standard error. The fixture's script() writes the script text to a file and passes through
 * wanko() to runWanko, which changes into the test's directory first, so relative names in
 * arguments and scripts resolve there. The tests expect status 0 for a completed run, 2 for a bad
 * command line or script, and 1 when the save directory, display or assets cannot be used. Failing
 * runs must also print exactly one line of error.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/e2e/WankoRun.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// Runs the real executable through the shell with a script written to a file.
class WankoExecutableTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so tests do not see one another's
    // files, while several runs inside one test share the same directory.
    void SetUp() override { dir = temp.path(); }

    // `env` goes before the command (VAR=value ...), `args` after it.
    Outcome wanko(const std::string& args, const std::string& env = "", const std::string& input = "") {
        // Empty input means no redirection at all: the program then inherits the standard input of
        // the test process instead of reading an empty file.
        if (input.empty()) return runWanko(dir.string(), args, env);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the shell opens it.
        std::ofstream(dir / "stdin.txt") << input;
        return runWanko(dir.string(), args, env, "stdin.txt");
    }
    // The text of `extra` is pasted into a shell command, so a value with spaces needs its own
    // quotes. The save directory stays between calls in one test, so a second script starts from
    // what the first one left.
    Outcome script(const std::string& text, const std::string& extra = "", const std::string& env = "") {
        std::ofstream(dir / "script.txt") << text;
        return wanko("--script script.txt --save-dir save " + extra, env);
    }

    TempDirectory temp;
    fs::path dir;
};

// The final newline adds no empty element, but a blank line in the middle is kept: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A `tree` line (docs/scripting.md) after its indent.
const std::regex kTreeLine(
    R"(-?\d+ [A-Za-z_][A-Za-z0-9_]* pos=\(-?\d+(\.\d{1,2})?,-?\d+(\.\d{1,2})?\) )"
    R"(size=\(-?\d+(\.\d{1,2})?,-?\d+(\.\d{1,2})?\) z=-?\d+ visible=[01] opacity=\d{1,3})"
    R"(( image="[^"]*")?( text=".*")?( enabled=[01])?( selected=\d+)?( percent=-?\d+(\.\d+)?)?)");
// The two raw strings join into one group, and the bar ending the first keeps its last choice
// apart from playEffect. Used with regex_match, so the whole line must fit.
const std::regex kAudioLine(
    R"((playBackgroundMusic \S+ loop=[01]|stopBackgroundMusic|preloadBackgroundMusic \S+|)"
    R"(playEffect \S+ loop=[01]|stopEffect \d+|stopAllEffects|preloadEffect \S+))");

// Whatever game is linked in, the lines keep the documented shapes.
TEST_F(WankoExecutableTest, AScriptRunsToItsEndAndPrintsTheDocumentedLines) {
    // The echoed "--" lines cut the output into tree, store, host and audio sections, plus a last
    // one for what follows.
    const Outcome run = script(
        "# comment\necho hello  world\ntree\necho --\nstore\necho --\nhost\necho --\naudio\necho --\n"
        "wait 0.5\nclock +60\nquit\necho never\n",
        "--clock \"2024-03-04 05:06:07\" --seed 7");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_directory(dir / "save")) << "the save directory is made when missing";

    const std::vector<std::string> out = lines(run.out);
    // Six is the least a good run prints: the greeting, one tree line and four separators.
    ASSERT_GE(out.size(), 6u) << run.out;
    EXPECT_EQ(out[0], "hello  world");
    // One section exists from the start to hold the tree lines that come before the first
    // separator.
    std::vector<std::vector<std::string>> sections(1);
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i] == "--") {
            sections.emplace_back();
        } else {
            sections.back().push_back(out[i]);
        }
    }
    // Four separators make five sections. This must be an ASSERT, since the fixed indexes below
    // would otherwise read past the end.
    ASSERT_EQ(sections.size(), 5u) << run.out;
    EXPECT_EQ(sections[4], std::vector<std::string>{}) << "nothing after quit";

    const auto& tree = sections[0];
    ASSERT_FALSE(tree.empty()) << "a running scene";
    std::size_t depth = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const std::size_t indent = tree[i].find_first_not_of(' ');
        // A blank line would give npos here, and substr below would throw on it.
        ASSERT_NE(indent, std::string::npos);
        EXPECT_EQ(indent % 2, 0u) << tree[i];
        // Two spaces make one level. Indents 0, 2, 4, 2 pass, since a line may return to a
        // shallower level, but 0 followed by 4 fails because level 2 is more than 0 + 1.
        EXPECT_TRUE(i == 0 ? indent == 0 : indent / 2 <= depth + 1)
            << "one level deeper at most: " << tree[i];
        depth = indent / 2;
        EXPECT_TRUE(std::regex_match(tree[i].substr(indent), kTreeLine)) << tree[i];
    }
    EXPECT_TRUE(tree[0].find(" pos=(0,0) size=(640,1136) ") != std::string::npos) << tree[0];

    const auto& store = sections[1];
    for (const std::string& line : store) EXPECT_NE(line.find('='), std::string::npos) << line;
    // Only the keys are compared, because '=' sorts after digits: key "A" comes before "A1", yet
    // the whole line "A=1" sorts after "A1=2".
    EXPECT_TRUE(std::is_sorted(store.begin(), store.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find('=')) < b.substr(0, b.find('='));
    }));
    // This loop and the next pass on an empty section, as a game may have sent no events or played
    // no sound.
    for (const std::string& line : sections[2])
        EXPECT_TRUE(std::regex_match(line, std::regex(R"([A-Za-z]\w*( .*)?)"))) << line;
    for (const std::string& line : sections[3]) EXPECT_TRUE(std::regex_match(line, kAudioLine)) << line;
}

TEST_F(WankoExecutableTest, TheScriptCanComeFromStandardInput) {
    const Outcome run = wanko("--script - --save-dir save", "", "echo from stdin\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "from stdin\n");
}

TEST_F(WankoExecutableTest, ScriptErrorsExitTwoWithOneLine) {
    struct Case {
        const char* script;
        const char* out;
        const char* err;  // the start of the one line
    };
    const Case cases[] = {
        {"echo first\npress 99999/3\necho never\n", "first\n",
         "script:2: no node at 99999/3: the scene has no child with tag 99999\n"},
        {"set NoSuchKeyAnywhere true\necho never\n", "", "script:1: "},
        {"store NoSuchKeyAnywhere\necho never\n", "", "script:1: "},
        {"screenshot nowhere/at/all.png\necho never\n", "",
         "script:1: screenshot: cannot write nowhere/at/all.png"},
    };
    for (const Case& c : cases) {
        const Outcome run = script(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.out, c.out) << c.script;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(WankoExecutableTest, ASyntaxErrorStopsTheRunBeforeTheGameOrTheStoreIsTouched) {
    const Outcome run = script("echo first\nset Currency 1\nwait 1\njump 3\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "script:4: unknown command \"jump\"\n");
    EXPECT_FALSE(fs::exists(dir / "save")) << "nothing was written";
}

TEST_F(WankoExecutableTest, BadCommandLinesExitTwo) {
    // These go through wanko() directly, since script() would add a valid --script of its own. No
    // file named missing.txt is created.
    for (const char* args : {"--bogus", "--window 3", "--seed x", "--script missing.txt"}) {
        const Outcome run = wanko(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.err.starts_with("wanko: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(WankoExecutableTest, HelpAndVersion) {
    const Outcome help = wanko("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: wanko [--headless]")) << help.out;
    // A package user has no source tree: the help names the manual page.
    EXPECT_NE(help.out.find("wanko(6)"), std::string::npos) << help.out;
    const Outcome version = wanko("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("wanko ")) << version.out;
}

TEST_F(WankoExecutableTest, AnUnusableSaveDirectoryIsAFailureOfTheGame) {
    // A regular file cannot have a directory below it, so creating plainfile/sub fails whatever
    // the user's permissions are.
    std::ofstream(dir / "plainfile") << "x";
    std::ofstream(dir / "script.txt") << "echo never\n";
    const Outcome run = wanko("--script script.txt --save-dir plainfile/sub");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("wanko: cannot use save directory plainfile/sub: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(WankoExecutableTest, AWindowWithoutADisplayExitsOneAndNamesTheFormsThatWork) {
    // With no driver named SDL would open an invisible off-screen window; that is no display either.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        // Covers both the plain game window and a script run in a window of a given size. The `env
        // -u` strings work because runWanko puts `env` directly before the executable, where the
        // shell accepts a command prefix as well as VAR=value.
        for (const char* args : {"--save-dir save", "--save-dir save --window 600x800 --script script.txt"}) {
            std::ofstream(dir / "script.txt") << "echo never\n";
            const Outcome run = wanko(args, env);
            EXPECT_EQ(run.status, 1) << env << " " << args;
            // Only the start and end of the message are compared, leaving SDL's own reason in the
            // middle free to vary.
            EXPECT_TRUE(run.err.starts_with("wanko: no display available (SDL: ")) << run.err;
            EXPECT_TRUE(
                run.err.ends_with("); run a script without a window with wanko --headless --script "
                                  "FILE, or give the window a virtual display with xvfb-run wanko\n"))
                << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST_F(WankoExecutableTest, AScriptCanRunInAWindow) {
    // SDL's off-screen video driver itself leaks a few kilobytes through the GL
    // libraries it loads (a bare SDL_CreateWindow does the same), so leak checks are off here.
    const Outcome run = script("wait 0.1\ntree\nscreenshot shot.png\n", "--window 600x800",
                               "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.status, 0) << run.err;
    // The wait prints nothing, so the first line is the root of the tree. With no output at(0)
    // throws, which GoogleTest reports as a failure.
    EXPECT_TRUE(std::regex_match(lines(run.out).at(0), kTreeLine)) << run.out;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

TEST_F(WankoExecutableTest, AScreenshotIsADesignSizedPng) {
    const Outcome run = script("screenshot shot.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1136);
    SDL_FreeSurface(shot);
}

// What the command line or a script gives is shown in the one line of an
// error, never obeyed: a newline or an escape is written out, a long value is
// cut, a script that is a folder, a device or too large is refused before the
// save is touched, and no number makes the run overflow or last for ever.
TEST_F(WankoExecutableTest, EveryFailureIsOneLine) {
    {
        // The inner block closes the file before the first run. Each line is 2 + 1022 + 1 = 1025
        // bytes, and 17 * 1024 of them make the 17843200 bytes expected below. They are all
        // comments, so only the size can be at fault.
        std::ofstream big(dir / "big.txt");
        const std::string comment = "# " + std::string(1022, '-') + "\n";
        for (int i = 0; i < 17 * 1024; ++i) big << comment;
    }
    // 400 digits exceed the largest double, which is about 1.8e308.
    std::ofstream(dir / "nines.txt") << "swipe 0 0 10 10 " << std::string(400, '9') << "\n";
    std::ofstream(dir / "echo.txt") << "echo never\n";
    struct Case {
        const char* what;
        std::string args;
        int status;
        std::string start;  // the start of the one line on standard error
        bool saveUntouched = true;
    };
    // The option cases name nines.txt, itself a bad script, so their expected messages also show
    // that the option is reported ahead of the script. The "\n" in an argument reaches the program
    // as a real newline, while "\\n" in the expected text is a backslash and an n.
    const Case cases[] = {
        {"a folder as the script", "--script . --save-dir save", 2,
         "wanko: cannot read script .: it is a directory"},
        {"a device as the script", "--script /dev/zero --save-dir save", 2,
         "wanko: cannot read script /dev/zero: it is not a regular file"},
        {"a script too large", "--script big.txt --save-dir save", 2,
         "wanko: cannot read script big.txt: it is 17843200 bytes, more than the 16777216"},
        {"endless standard input", "--script - --save-dir save </dev/zero", 2,
         "wanko: cannot read script -: it holds more than the 16777216 bytes"},
        {"a newline in --clock", "--script nines.txt --save-dir save --clock '2024-01-01\n00:00:00'", 2,
         "wanko: --clock \"2024-01-01\\n00:00:00\": expected a local time"},
        {"a newline in --seed", "--script nines.txt --save-dir save --seed '1\n2'", 2,
         "wanko: --seed \"1\\n2\": expected a whole number"},
        {"a newline in --window", "--script nines.txt --save-dir save --window '450x800\n'", 2,
         "wanko: --window \"450x800\\n\": expected WIDTHxHEIGHT"},
        {"a newline in --assets", "--script echo.txt --save-dir save --assets 'no\nsuch'", 1,
         "wanko: assets directory no\\nsuch: not found", false},
        {"a number past the largest double", "--script nines.txt --save-dir save", 2,
         "script:1: seconds \"99999"},
    };
    for (const Case& c : cases) {
        // A save directory left by an earlier case would make the untouched check fail.
        fs::remove_all(dir / "save");
        // A run that never ends is stopped after 60 seconds, and the status 124 from timeout then
        // matches no case.
        const Outcome run = wanko(c.args, "timeout 60");
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with(c.start)) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
        // The 400 nines alone would break this limit if the value were printed uncut.
        EXPECT_LT(run.err.size(), 400u) << c.what;
        if (c.saveUntouched) {
            EXPECT_FALSE(fs::exists(dir / "save")) << c.what << ": the save is not touched";
        }
    }
}

// A value of a megabyte in the save is named in a warning of one short line;
// clock jumps far past the end of time stop there.
TEST_F(WankoExecutableTest, LongValuesAndHugeNumbersStayInBounds) {
    // Each clock jump fits a signed 64-bit number, whose maximum is about 9.22e18, but the two
    // together do not. After the restart the name must read dog1s.png, not the long value that was
    // set.
    const Outcome run = script("set DognameNow1 " + std::string(1024 * 1024, 'a') +
                               "\nrestart\nstore DognameNow1\nclock +9000000000000000000\n"
                               "clock +9000000000000000000\nwait 0.1\nbackground\nstore year\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DognameNow1=dog1s.png\nyear=8099\n");
    // The failure text is cut to 500 characters to keep a megabyte value out of the test log.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err.substr(0, 500);
    EXPECT_LT(run.err.size(), 500u);
    EXPECT_NE(run.err.find("... (1048576 bytes)"), std::string::npos) << run.err.substr(0, 500);
}

}  // namespace
