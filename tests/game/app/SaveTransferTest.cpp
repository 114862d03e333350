// Moving a save between devices through the runner's hooks: the portable
// file, loading it as hostile input, undoing a load, and the time away.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/WallClock.h"
#include "engine/storage/PortableSave.h"
#include "game/app/GameApplicationHooks.h"
#include "game/model/SaveTransfer.h"
#include "game/model/StoreKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TimeZoneGuard.h"

namespace {

namespace fs = std::filesystem;
using engine::PortableSave;
using Refusal = PortableSave::Refusal;
using Store = std::map<std::string, std::string>;

constexpr const char* kStart = "2026-12-23 10:00:00";

// The logout time's keys and its UTC offset, which a load sets to the time
// the values stand at.
bool isLogoutTimeKey(const std::string& key) {
    static const std::vector<std::string> keys = {"year", "month", "day", "hour", "min", "sec", "gmtoff"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::time_t at(const std::string& local) {
    std::time_t t = 0;
    std::string error;
    EXPECT_TRUE(engine::WallClock::parseLocal(local, &t, &error)) << error;
    return t;
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> filesOf(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = TempDirectory::read(entry.path().string());
    }
    return files;
}

// Export and import while no game runs, as `wanko --export` and `--import` do.
class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::WallClock::getInstance().set(at(kStart)); }
    void TearDown() override { engine::WallClock::getInstance().useSystemClock(); }

    // A save in `dir` made by a game that ran `script` and went to the
    // background at `clock`, where the clock stays.
    static void play(const std::string& dir, const std::string& script, const std::string& clock = kStart) {
        {
            GameHarness::Options options = GameHarness::Options::at(clock);
            options.saveDir = dir;
            GameHarness game(options);
            game.run(script);
            ASSERT_EQ(game.lastError(), "");
            ASSERT_TRUE(game.launch()) << game.failure();
            game.background();
        }
        engine::WallClock::getInstance().set(at(clock));
    }
    // Every key of the save in `dir` as `store` prints it.
    static Store storeOf(const std::string& dir) {
        GameApplicationHooks hooks;
        std::string text, error;
        EXPECT_TRUE(hooks.exportSave(dir, &text, &error)) << error;
        PortableSave::Problem problem;
        const auto document =
            PortableSave::read(text, SaveTransfer::kFormat, SaveTransfer::kVersion, &problem);
        EXPECT_TRUE(document) << problem.line;
        Store values;
        if (!document) return values;
        for (const auto& [key, value] : document->values) {
            if (const int* n = std::get_if<int>(&value)) {
                values[key] = std::to_string(*n);
            } else if (const bool* b = std::get_if<bool>(&value)) {
                values[key] = *b ? "true" : "false";
            } else {
                values[key] = std::get<std::string>(value);
            }
        }
        return values;
    }
    static std::string exported(const std::string& dir) {
        GameApplicationHooks hooks;
        std::string text, error;
        EXPECT_TRUE(hooks.exportSave(dir, &text, &error)) << error;
        return text;
    }
    static engine::GameHooks::SaveImport import(const std::string& dir, const std::string& text) {
        GameApplicationHooks hooks;
        return hooks.importSave(dir, text);
    }

    TimeZoneGuard zone{"Asia/Tokyo"};
    TempDirectory from, to;
};

// A portable file written with the key table's own names and types.
std::string fileWith(const std::map<std::string, PortableSave::Value>& values, std::time_t writtenAt,
                     std::time_t awaySince) {
    PortableSave::Document document;
    document.format = SaveTransfer::kFormat;
    document.version = SaveTransfer::kVersion;
    document.writtenAt = writtenAt;
    document.times[SaveTransfer::kAwaySince] = awaySince;
    document.values = values;
    return PortableSave::write(document);
}

TEST_F(SaveTransferTest, ASaveMovesToAnotherSaveDirectoryWithEveryValue) {
    play(from.path(),
         "set Story false\nset Currency 4321\nset EvolutionLevel 5\nset Evolution2Level 3\nset accountDog2 "
         "true\n"
         "set Collection7 true\nset Meet 3\nset Fish 2\nset SnsLineFlug false\nset SnsLineTime 5000\n"
         "set DognameNow1 dogA5s.png\n");
    const Store before = storeOf(from.path());
    const engine::GameHooks::SaveImport result = import(to.path(), exported(from.path()));
    ASSERT_TRUE(result.loaded) << result.line;
    EXPECT_EQ(storeOf(to.path()), before);
    EXPECT_EQ(before.at("Currency"), "4321");
    EXPECT_EQ(before.at("DognameNow1"), "dogA5s.png");
    EXPECT_EQ(result.line, "the save written 2026-12-23 10:00:00 is loaded; the replaced save is kept in " +
                               result.keptFile + " (import it to undo)");
    EXPECT_EQ(fs::path(result.keptFile).parent_path(), fs::path(to.path()));
    EXPECT_EQ(result.writtenAt, at(kStart));
}

// Each bad file is refused with one line, and the save it would replace is
// left as it is, to the byte; no file is kept or written.
TEST_F(SaveTransferTest, TheDamagedFileTableChangesNothing) {
    play(to.path(), "set Story false\nset Currency 777\n");
    const std::string good = exported(to.path());
    const auto edit = [&](const std::string& what, const std::string& into) {
        std::string text = good;
        const std::size_t found = text.find(what);
        EXPECT_NE(found, std::string::npos) << what;
        return text.replace(found, what.size(), into);
    };
    const std::time_t now = at(kStart);
    const struct {
        const char* what;
        std::string text;
        Refusal refusal;
        const char* line;
    } cases[] = {
        {"an unknown key", fileWith({{"Currency", 5}, {"Bones", 3}}, now, now), Refusal::BadValue,
         "unknown key \"Bones\""},
        {"an unknown key with a newline and an escape", fileWith({{"Bo\nnes\x1b", 3}}, now, now),
         Refusal::BadValue, "unknown key \"Bo\\nnes\\x1b\""},
        {"an int key given a text", fileWith({{"Currency", std::string("many")}}, now, now),
         Refusal::BadValue, "\"Currency\" takes a whole number, not a text"},
        {"a bool key given a number", fileWith({{"Story", 1}}, now, now), Refusal::BadValue,
         "\"Story\" takes true or false, not a whole number"},
        {"a text key given true", fileWith({{"Dogname", true}}, now, now), Refusal::BadValue,
         "\"Dogname\" takes a text, not true or false"},
        {"a wrong version", edit("\"version\": 1", "\"version\": 2"), Refusal::OtherVersion,
         "version 2 of the format; this program reads version 1"},
        {"another format", edit("\"wanko-save\"", "\"neko-save\""), Refusal::OtherFormat,
         "a file of the format \"neko-save\", not a wanko-save"},
        {"a broken checksum", edit("\"Currency\": 777", "\"Currency\": 99999"), Refusal::Damaged,
         "damaged: its checksum does not match"},
        {"over the size limit", good + std::string(PortableSave::kMaxBytes, ' '), Refusal::TooLarge, nullptr},
        {"truncated", good.substr(0, good.size() / 2), Refusal::NotASave, nullptr},
        {"binary junk", std::string("SQLite format 3\0\x10\x00\x02\x02", 21), Refusal::NotASave, nullptr},
    };
    const std::map<std::string, std::string> files = filesOf(to.path());
    for (const auto& c : cases) {
        const engine::GameHooks::SaveImport result = import(to.path(), c.text);
        EXPECT_FALSE(result.loaded) << c.what;
        ASSERT_TRUE(result.refusal) << c.what;
        EXPECT_EQ(*result.refusal, c.refusal) << c.what << ": " << result.line;
        if (c.line) {
            EXPECT_EQ(result.line, c.line) << c.what;
        }
        EXPECT_FALSE(result.line.empty()) << c.what;
        EXPECT_EQ(result.line.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(result.keptFile, "") << c.what;
        EXPECT_EQ(filesOf(to.path()), files) << c.what << " changed the save directory";
    }
}

// A text key's value at one end of what it takes: empty where it may be,
// else the last form's frame; for the foods in the air, foods thrown to every slot.
std::string extremeText(StoreKey::Frame frame, bool highest) {
    switch (frame) {
        case StoreKey::Frame::Stand:
            return "dogH8s.png";
        case StoreKey::Frame::Walk:
            return "dogH8w.png";
        case StoreKey::Frame::Eat:
            return "dogH8e.png";
        case StoreKey::Frame::StandOrNone:
            return highest ? "dogH8s.png" : "";
        case StoreKey::Frame::FoodsInAir:
            return highest ? "0:6 1:13 2:11 0:6" : "";
    }
    return "";
}

// A file with every key at one end of its range loads exactly; beyond the
// range a value is brought back into it, as the store's reads do.
TEST_F(SaveTransferTest, EveryKeyAtItsExtremesLoadsAndBeyondThemIsBroughtIntoRange) {
    const std::time_t now = at(kStart);
    for (const bool highest : {false, true}) {
        std::map<std::string, PortableSave::Value> values;
        for (const StoreKey& key : StoreKeys::all()) {
            if (isLogoutTimeKey(key.name)) continue;
            switch (key.type) {
                case StoreKey::Type::Int:
                    values[key.name] = highest ? key.maximum : key.minimum;
                    break;
                case StoreKey::Type::Bool:
                    values[key.name] = highest;
                    break;
                case StoreKey::Type::String:
                    values[key.name] = extremeText(key.frame, highest);
                    break;
            }
        }
        const engine::GameHooks::SaveImport result = import(to.path(), fileWith(values, now, now));
        ASSERT_TRUE(result.loaded) << result.line;
        EXPECT_EQ(result.line.find("brought into range"), std::string::npos) << result.line;
        const Store loaded = storeOf(to.path());
        for (const auto& [key, value] : values) {
            const std::string expected =
                std::holds_alternative<int>(value)    ? std::to_string(std::get<int>(value))
                : std::holds_alternative<bool>(value) ? (std::get<bool>(value) ? "true" : "false")
                                                      : std::get<std::string>(value);
            EXPECT_EQ(loaded.at(key), expected) << key << (highest ? " at its highest" : " at its lowest");
        }
    }

    const engine::GameHooks::SaveImport result =
        import(to.path(), fileWith({{"EvolutionLevel", 9},
                                    {"Currency", -5},
                                    {"SnsLineTime", INT_MAX},
                                    {"DognameNow1", std::string("../../etc/passwd")},
                                    {"Meet", 7}},
                                   now, now));
    ASSERT_TRUE(result.loaded) << result.line;
    EXPECT_NE(result.line.find("(4 values brought into range)"), std::string::npos) << result.line;
    const Store loaded = storeOf(to.path());
    EXPECT_EQ(loaded.at("EvolutionLevel"), "8");
    EXPECT_EQ(loaded.at("Currency"), "0");
    EXPECT_EQ(loaded.at("SnsLineTime"), "10800");
    EXPECT_EQ(loaded.at("DognameNow1"), "dog1s.png");
    EXPECT_EQ(loaded.at("Meet"), "7");
    // Keys the file lacks read as a new save's.
    EXPECT_EQ(loaded.at("Frog"), "40");
    EXPECT_EQ(loaded.at("Collection7"), "false");
}

TEST_F(SaveTransferTest, ImportingTheKeptFileBringsTheReplacedSaveBack) {
    play(from.path(), "set Story false\nset Currency 1111\nset EvolutionLevel 4\n");
    play(to.path(), "set Story false\nset Currency 2222\nset accountDog3 true\nset Collection3 true\n",
         "2026-12-22 08:30:00");
    const Store original = storeOf(to.path());
    const engine::GameHooks::SaveImport loaded = import(to.path(), exported(from.path()));
    ASSERT_TRUE(loaded.loaded) << loaded.line;
    ASSERT_EQ(storeOf(to.path()).at("Currency"), "1111");

    const engine::GameHooks::SaveImport undone = import(to.path(), TempDirectory::read(loaded.keptFile));
    ASSERT_TRUE(undone.loaded) << undone.line;
    // Every value, the logout time too: the time away counts from the same moment as before.
    EXPECT_EQ(storeOf(to.path()), original);
}

TEST_F(SaveTransferTest, AnExportNeedsASave) {
    GameApplicationHooks hooks;
    std::string text, error;
    const std::string missing = (fs::path(to.path()) / "nothing").string();
    EXPECT_FALSE(hooks.exportSave(missing, &text, &error));
    EXPECT_EQ(error, missing + " holds no save (no wanko.sqlite)");
    EXPECT_FALSE(fs::exists(missing)) << "an export creates nothing";
}

// Satiety, the mini game's lock and a share cool-down of a game that went
// to the background at kStart, as the game has them at `clock`.
struct Timed {
    std::string satiety, provisional, miniGame, miniGameTime, line, twitter;
    bool operator==(const Timed&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Timed& t) {
    return out << "satiety " << t.satiety << "/" << t.provisional << ", mini game " << t.miniGame << " "
               << t.miniGameTime << ", LINE " << t.line << ", Twitter " << t.twitter;
}
Timed timed(GameHarness& game) {
    return {game.store("SatietyExp"),   game.store("ProvisionalSatiety"), game.store("MiniGameFlug"),
            game.store("MiniGameTime"), game.store("SnsLineTime"),        game.store("SnsTwitterTime")};
}
constexpr const char* kHungryState =
    "set Story false\nset EvolutionLevel 8\nset SatietyExp 120\nset ProvisionalSatiety 120\n"
    "set MiniGameFlug false\nset MiniGameCount 0\nset MiniGameTime 500\nset SnsLineFlug false\n"
    "set SnsLineTime 5000\nset SnsTwitterFlug false\nset SnsTwitterTime 3000\n";

// Ten minutes between writing and loading count as ten minutes in the
// background, once: at the first start on the loaded save.
TEST_F(SaveTransferTest, TheTimeBetweenWritingAndLoadingCountsAsTimeAwayOnce) {
    Timed background;
    {
        GameHarness game(GameHarness::Options::at(kStart));
        game.run(kHungryState);
        ASSERT_TRUE(game.launch()) << game.failure();
        game.away(600);
        background = timed(game);
    }
    EXPECT_EQ(background, (Timed{"20", "20", "true", "600", "4400", "2400"}))
        << "the level 8 dog loses 100 points in 600 s";

    // The running game's file, loaded in another directory ten minutes later.
    std::string file;
    {
        GameHarness game(GameHarness::Options::at(kStart));
        game.run(kHungryState);
        ASSERT_TRUE(game.launch()) << game.failure();
        std::string error;
        ASSERT_TRUE(game.hooks().exportSave(game.saveDir(), &file, &error)) << error;
    }
    engine::WallClock::getInstance().set(at(kStart) + 600);
    const engine::GameHooks::SaveImport result = import(to.path(), file);
    ASSERT_TRUE(result.loaded) << result.line;
    EXPECT_EQ(storeOf(to.path()).at("SatietyExp"), "120") << "the load itself counts no time";
    GameHarness::Options options = GameHarness::Options::at("2026-12-23 10:10:00");
    options.saveDir = to.path();
    GameHarness game(options);
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(timed(game), background);
}

// The other device is in another time zone: the time away is the same ten minutes.
TEST_F(SaveTransferTest, TheTimeAwayIsTheSameInAnotherTimeZone) {
    std::string file;
    {
        GameHarness game(GameHarness::Options::at(kStart));
        game.run(kHungryState);
        ASSERT_TRUE(game.launch()) << game.failure();
        std::string error;
        ASSERT_TRUE(game.hooks().exportSave(game.saveDir(), &file, &error)) << error;
    }
    const std::time_t written = at(kStart);
    TimeZoneGuard losAngeles("America/Los_Angeles");
    engine::WallClock::getInstance().set(written + 600);
    ASSERT_TRUE(import(to.path(), file).loaded);
    GameHarness::Options options = GameHarness::Options::at("2026-12-22 17:10:00");
    options.saveDir = to.path();
    GameHarness game(options);
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(timed(game), (Timed{"20", "20", "true", "600", "4400", "2400"}));
}

// A stored save stands at its logout time: the time before its export counts too.
TEST_F(SaveTransferTest, AStoredSaveCountsFromItsLogoutTime) {
    play(from.path(), kHungryState);
    engine::WallClock::getInstance().set(at(kStart) + 300);
    const std::string file = exported(from.path());
    engine::WallClock::getInstance().set(at(kStart) + 600);
    ASSERT_TRUE(import(to.path(), file).loaded);
    GameHarness::Options options = GameHarness::Options::at("2026-12-23 10:10:00");
    options.saveDir = to.path();
    GameHarness game(options);
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(timed(game), (Timed{"20", "20", "true", "600", "4400", "2400"}));
}

// A file from a device whose clock runs an hour ahead refills nothing.
TEST_F(SaveTransferTest, AFileFromTheFutureRefillsNothing) {
    std::string file;
    {
        GameHarness game(GameHarness::Options::at("2026-12-23 11:00:00"));
        game.run(kHungryState);
        ASSERT_TRUE(game.launch()) << game.failure();
        std::string error;
        ASSERT_TRUE(game.hooks().exportSave(game.saveDir(), &file, &error)) << error;
    }
    engine::WallClock::getInstance().set(at(kStart));
    ASSERT_TRUE(import(to.path(), file).loaded);
    GameHarness::Options options = GameHarness::Options::at(kStart);
    options.saveDir = to.path();
    GameHarness game(options);
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(timed(game), (Timed{"120", "120", "false", "500", "5000", "3000"}));
    // From the load on, time counts as usual.
    game.away(600);
    EXPECT_EQ(timed(game), (Timed{"20", "20", "true", "600", "4400", "2400"}));
}

}  // namespace
