/*
 * Tests the built program from the outside, as a user would start it from a shell. Each test has a
 * folder of its own, where script() writes the commands and wanko() runs the program and collects
 * its exit status and both output streams. The expected texts fix the program's contract: status 0
 * for success, 1 when the game cannot run, and 2 for a bad command line or script.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1, which no exit code can be, when the process did not exit normally.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the real executable through the shell with a script written to a file.
class WankoExecutableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run in parallel apart.
        dir = fs::temp_directory_path() / ("wanko-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `env` goes before the command (VAR=value ...), `args` after it.
    Outcome wanko(const std::string& args, const std::string& env = "", const std::string& input = "") {
        // The program runs inside dir, so relative names such as "save" or "shot.png" end up
        // there. args is not quoted here, so a caller must quote a value with spaces itself, as
        // the --clock argument does. env may be plain assignments or a whole "env -u ..." command.
        std::string command =
            "cd '" + dir.string() + "' && " + env + " '" WANKO_EXECUTABLE "' " + args + " >out.txt 2>err.txt";
        // With no input given, the program keeps the standard input of the test.
        if (!input.empty()) {
            std::ofstream(dir / "stdin.txt") << input;
            command += " <stdin.txt";
        }
        // system() returns only when the command has ended, so both output files are complete when
        // they are read.
        const int raw = std::system(command.c_str());
        Outcome run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = slurp(dir / "out.txt");
        run.err = slurp(dir / "err.txt");
        return run;
    }
    // The order differs from wanko(): here the extra arguments come before the environment.
    Outcome script(const std::string& text, const std::string& extra = "", const std::string& env = "") {
        std::ofstream(dir / "script.txt") << text;
        return wanko("--script script.txt --save-dir save " + extra, env);
    }

    fs::path dir;
};

// The line that tree prints for a scene without children, at the design size of 640 by 1136.
constexpr const char* kEmptyScene = "-1 Scene pos=(0,0) size=(640,1136) z=0 visible=1 opacity=255\n";

TEST_F(WankoExecutableTest, AScriptRunsToItsEndAndPrintsTheDocumentedLines) {
    // Only echo and tree print anything here; store, host and audio have nothing to show in this
    // empty run. The two spaces in the echo must survive, and quit must stop the script before its
    // last line.
    const Outcome run = script(
        "# comment\necho hello  world\ntree\nstore\nhost\naudio\nwait 0.5\nclock +60\nquit\necho never\n",
        "--clock \"2024-03-04 05:06:07\" --seed 7");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string("hello  world\n") + kEmptyScene);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_directory(dir / "save")) << "the save directory is made when missing";
}

TEST_F(WankoExecutableTest, TheScriptCanComeFromStandardInput) {
    const Outcome run = wanko("--script - --save-dir save", "", "echo from stdin\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "from stdin\n");
}

TEST_F(WankoExecutableTest, ScriptErrorsExitTwoWithOneLineAndRunNothingBeforeASyntaxError) {
    struct Case {
        const char* script;
        const char* out;
        const char* err;
    };
    // The first script is refused as a whole, so not even its echo runs. The second is well formed
    // and fails only when the press is reached, after "first" is printed. A null err means that
    // just the start of the message is compared.
    const Case cases[] = {
        {"echo first\nwait 1\njump 3\n", "", "script:3: unknown command \"jump\"\n"},
        {"echo first\npress 255/3\necho never\n", "first\n",
         "script:2: no node at 255/3: the scene has no child with tag 255\n"},
        {"set BGM true\n", "", "script:1: unknown key \"BGM\"\n"},
        {"screenshot nowhere/at/all.png\n", "", nullptr},
    };
    for (const Case& c : cases) {
        const Outcome run = script(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.out, c.out) << c.script;
        if (c.err) {
            EXPECT_EQ(run.err, c.err);
        } else {
            EXPECT_TRUE(run.err.starts_with("script:1: screenshot: cannot write nowhere/at/all.png"))
                << run.err;
        }
    }
}

TEST_F(WankoExecutableTest, BadCommandLinesExitTwo) {
    // An unknown option, two bad values and a script file that does not exist in the fresh folder.
    for (const char* args : {"--bogus", "--window 3", "--seed x", "--script missing.txt"}) {
        const Outcome run = wanko(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.err.starts_with("wanko: ")) << run.err;
        // Exactly one line break means that the message is a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(WankoExecutableTest, HelpAndVersion) {
    const Outcome help = wanko("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: wanko [--headless]")) << help.out;
    const Outcome version = wanko("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("wanko ")) << version.out;
}

TEST_F(WankoExecutableTest, AnUnusableSaveDirectoryIsAFailureOfTheGame) {
    // A regular file stands where the parent folder should be, so the save directory cannot be
    // created.
    std::ofstream(dir / "plainfile") << "x";
    std::ofstream(dir / "script.txt") << "echo never\n";
    const Outcome run = wanko("--script script.txt --save-dir plainfile/sub");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("wanko: cannot use save directory plainfile/sub: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The script's echo must not appear: the save directory is checked before any command runs.
    EXPECT_EQ(run.out, "");
}

TEST_F(WankoExecutableTest, AWindowWithoutADisplayExitsOneAndSuggestsHeadless) {
    // With no driver named SDL would open an invisible off-screen window; that is no display either.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        for (const char* args : {"--save-dir save", "--save-dir save --window 600x800 --script script.txt"}) {
            std::ofstream(dir / "script.txt") << "echo never\n";
            const Outcome run = wanko(args, env);
            EXPECT_EQ(run.status, 1) << env << " " << args;
            // Only the two ends of the message are compared, since the text between them comes
            // from SDL.
            EXPECT_TRUE(run.err.starts_with("wanko: no display available (SDL: ")) << run.err;
            EXPECT_TRUE(run.err.ends_with("); use --headless\n")) << run.err;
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
    // The scene keeps its design size although the window is 600 by 800.
    EXPECT_EQ(run.out, kEmptyScene);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

TEST_F(WankoExecutableTest, AScreenshotIsADesignSizedPng) {
    const Outcome run = script("screenshot shot.png\n");
    // ASSERT leaves the test at once, here and for the null check below, so the picture's fields
    // are read only when it was loaded.
    ASSERT_EQ(run.status, 0) << run.err;
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1136);
    SDL_FreeSurface(shot);
}

}  // namespace
