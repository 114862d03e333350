#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AssetManifest.h"
#include "game/app/GameApplicationHooks.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the shell did not exit normally, a value no exit status can have.
    int status = -1;
    std::string err;
};

// Newlines at the end are dropped first, or the last line of "a\nb\n" would be empty instead of
// "b". A text without a newline comes back whole.
std::string lastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const std::size_t cut = trimmed.rfind('\n');
    return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

// Levels 1 to 8, each worth ten times its number. The tests below find "<key>3</key>" and
// "<integer>80</integer>" by exact spelling, so a change here has to keep both.
const char* kGoodTable =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>1</key><integer>10</integer><key>2</key><integer>20</integer><key>3</key><integer>30</integer>"
    "<key>4</key><integer>40</integer><key>5</key><integer>50</integer><key>6</key><integer>60</integer>"
    "<key>7</key><integer>70</integer><key>8</key><integer>80</integer></dict></plist>\n";

// A scratch folder holding a copy of the generated assets (linked file by
// file, so one can be replaced) and room for save directories.
class GameFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.path();
        freshCopy();
    }

    void freshCopy() {
        // Removes the save folder too, so a test that calls this again starts without a save.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        const char* generated = std::getenv("WANKO_ASSETS");
        ASSERT_TRUE(generated && fs::is_directory(generated)) << "WANKO_ASSETS";
        for (const fs::directory_entry& entry : fs::directory_iterator(generated))
            fs::create_symlink(fs::absolute(entry.path()), dir / "assets" / entry.path().filename());
    }

    void replaceAsset(const std::string& name, const char* content) {
        // The entry is a link to the generated asset, so writing without removing it first would
        // overwrite the original. With null content the file stays missing.
        fs::remove(dir / "assets" / name);
        if (content) std::ofstream(dir / "assets" / name) << content;
    }

    // The paths stand in single quotes in the shell command, so neither may contain one. The cd
    // lets the script, the assets and the two output files be named relative to the scratch
    // folder.
    Outcome wanko(const std::string& saveDir) {
        // The temporary stream closes at the end of the statement, so the script is complete
        // before the program starts.
        std::ofstream(dir / "script.txt") << "store Story\n";
        const std::string command = "cd '" + dir.string() +
                                    "' && '" WANKO_EXECUTABLE
                                    "' --script script.txt --assets assets --save-dir '" +
                                    saveDir + "' >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        // system returns a wait status, from which WEXITSTATUS may be taken only after a normal
        // exit.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempDirectory::read(dir / "err.txt")};
    }

    TempDirectory temp;
    fs::path dir;
};

TEST_F(GameFailureTest, AnUnusableSaveDirectoryEndsTheRunWithOneLineNamingIt) {
    std::ofstream(dir / "plain-file") << "not a folder";
    // Two ways to be unusable: the path is itself a plain file, or its parent is one, so the
    // folder cannot be created.
    const std::string cases[] = {(dir / "plain-file").string(), (dir / "plain-file" / "save").string()};
    for (const std::string& saveDir : cases) {
        const Outcome run = wanko(saveDir);
        EXPECT_EQ(run.status, 1) << saveDir;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(saveDir), std::string::npos) << run.err;

        // The game's own check, for a launch that does not come through the runner.
        GameApplicationHooks hooks;
        EXPECT_FALSE(hooks.launch(saveDir, (dir / "assets").string()));
        EXPECT_NE(hooks.failure().find(saveDir), std::string::npos) << hooks.failure();
        // The text in failure() has no newline at all, while the program's stderr line ends in
        // one.
        EXPECT_EQ(hooks.failure().find('\n'), std::string::npos) << hooks.failure();
    }
}

// Another running copy of the game holds the save: this one says so in one
// line, exits 1 and renames nothing.
TEST_F(GameFailureTest, ASaveThatCannotBeOpenedEndsTheRunWithOneLineAndIsLeftAlone) {
    const fs::path save = dir / "save";
    // A normal run first creates the store, so that there is a save to lock.
    ASSERT_EQ(wanko(save.string()).status, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((save / "wanko.sqlite").c_str(), &other), SQLITE_OK);
    // The open transaction holds the lock, so this connection has to stay open until the run below
    // is over.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const Outcome run = wanko(save.string());
    // Closing rolls the transaction back and frees the lock, which the last run of this test needs
    // in order to succeed.
    sqlite3_close(other);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("wanko: " + (save / "wanko.sqlite").string() +
                                    ": cannot open the store: database is locked"))
        << run.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(save))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    EXPECT_EQ(wanko(save.string()).status, 0);
}

TEST_F(GameFailureTest, ABrokenLevelTableOrFontMapEndsTheRunNamingTheFileAndTheKey) {
    struct Case {
        const char* file;
        const char* content;  // null: the file is missing
        const char* named;
    };
    const std::string noThree = std::string(kGoodTable)
                                    .replace(std::string(kGoodTable).find("<key>3</key>"),
                                             std::string("<key>3</key>").size(), "<key>9</key>");
    const std::string zeroEight =
        std::string(kGoodTable)
            .replace(std::string(kGoodTable).find("<integer>80</integer>"),
                     std::string("<integer>80</integer>").size(), "<integer>0</integer>");
    const Case cases[] = {
        {"EvolutionExp.plist", nullptr, "EvolutionExp.plist"},
        {"SatietyExp.plist", noThree.c_str(), "SatietyExp.plist: level \"3\""},
        {"EvolutionExp.plist", zeroEight.c_str(), "EvolutionExp.plist: level \"8\""},
        {"SatietyExp.plist", "<plist version=\"1.0\"><array/></plist>", "SatietyExp.plist"},
        {"EvolutionExp.plist", "<plist><dict><key>1</key>", "EvolutionExp.plist"},
        {"fonts.plist", nullptr, "fonts.plist"},
        {"fonts.plist",
         "<plist version=\"1.0\"><dict><key>nukamiso</key><string>gone.ttf</string></dict></plist>",
         "gone.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.content ? ": broken" : ": missing"));
        freshCopy();
        // A folder edited by hand has no manifest: the tables' own checks speak.
        replaceAsset(engine::AssetManifest::kFileName, nullptr);
        replaceAsset(c.file, c.content);
        const Outcome run = wanko((dir / "save").string());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        const std::string line = lastLine(run.err);
        EXPECT_TRUE(line.starts_with("wanko: ")) << run.err;
        EXPECT_NE(line.find(c.named), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "save" / "wanko.sqlite")) << "the store is not touched";
    }
}

// One byte changed anywhere in an asset, or a file cut short, missing or
// replaced by a folder: the start ends with one line naming the file, before
// the store is opened or a decoder meets the file.
TEST_F(GameFailureTest, AnAssetThatDiffersFromTheManifestEndsTheStartWithOneLine) {
    struct Case {
        const char* file;
        long at;  // the byte set to 0xFF; -1 cuts the file in half, -2 removes it, -3 puts a folder there
        const char* said;
    };
    const Case cases[] = {
        {"sh_buyBtn.png", 34, "sh_buyBtn.png: its checksum differs from the asset manifest's"},
        {"level1.mp3", 1000, "level1.mp3: its checksum differs"},
        {"EvolutionExp.plist", 10, "EvolutionExp.plist: its checksum differs"},
        {"fonts.plist", -1, "fonts.plist: "},
        {"SatietyExp.plist", -2, "SatietyExp.plist: listed in the asset manifest but missing"},
        {"bs1.png", -3, "bs1.png: listed in the asset manifest but missing or not a file"},
    };
    const char* generated = std::getenv("WANKO_ASSETS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        freshCopy();
        const fs::path target = dir / "assets" / c.file;
        std::string bytes = TempDirectory::read(fs::path(generated) / c.file);
        fs::remove(target);
        if (c.at >= 0) {
            bytes[static_cast<std::size_t>(c.at)] = static_cast<char>(0xFF);
            std::ofstream(target, std::ios::binary) << bytes;
        } else if (c.at == -1) {
            std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        } else if (c.at == -3) {
            fs::create_directory(target);
        }
        const Outcome run = wanko((dir / "save").string());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("wanko: ")) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "save" / "wanko.sqlite")) << "the store is not touched";
    }
}

// Without a manifest, a file that is there but that its decoder refuses ends
// the run with one line naming it, at once, when the game first needs it: the
// picture whose one changed byte makes a 16 MB bKGD chunk (the shop's buy
// button), and a font cut short (the first label measured).
TEST_F(GameFailureTest, AFileItsDecoderRefusesEndsTheRunWithOneLine) {
    struct Case {
        const char* file;
        long at;  // the byte set to 0xFF; -1 keeps only the first 100 bytes
        const char* script;
        const char* said;  // the whole line, or its start
        bool whole;
    };
    const Case cases[] = {
        {"sh_buyBtn.png", 34,
         "set Story false\nrestart\nwait 1.5\npress 255/3/5/2\nwait 1\nscreenshot shop.png\necho never\n",
         "wanko: image \"sh_buyBtn.png\": the bKGD chunk at byte 33 claims 16711686 bytes, more than the "
         "file "
         "holds\n",
         true},
        {"nukamiso.ttf", -1, "set Story false\nrestart\nwait 1\necho never\n",
         "wanko: text: cannot open font \"nukamiso.ttf\": ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        freshCopy();
        replaceAsset(engine::AssetManifest::kFileName, nullptr);
        std::string bytes = TempDirectory::read(fs::path(std::getenv("WANKO_ASSETS")) / c.file);
        if (c.at >= 0) {
            bytes[static_cast<std::size_t>(c.at)] = static_cast<char>(0xFF);
        } else {
            bytes.resize(100);
        }
        fs::remove(dir / "assets" / c.file);
        std::ofstream(dir / "assets" / c.file, std::ios::binary) << bytes;
        std::ofstream(dir / "run.txt") << c.script;
        const std::string command = "cd '" + dir.string() +
                                    "' && timeout 60 '" WANKO_EXECUTABLE
                                    "' --script run.txt --assets assets --save-dir save >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        const std::string err = TempDirectory::read(dir / "err.txt");
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << err.substr(0, 500);
        if (c.whole) {
            EXPECT_EQ(err, c.said);
        } else {
            EXPECT_TRUE(err.starts_with(c.said)) << err.substr(0, 500);
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 500);
        }
        EXPECT_EQ(TempDirectory::read(dir / "out.txt").find("never"), std::string::npos);
    }
}

}  // namespace
