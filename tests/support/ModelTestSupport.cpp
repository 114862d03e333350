/*
 * Lets tests run the save model on in-memory storage, recorded sound and a clock they set. SetUp
 * destroys any earlier model, installs the two recording doubles and points asset lookup at a
 * temporary folder, so the model created later by model() meets only these. The doubles append a
 * line to a log for each recorded call, and takeLog hands that log over and empties it. TearDown
 * destroys the model before the store it was using is taken away.
 */
#include "tests/support/ModelTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/WallClock.h"
#include "game/model/TimeRecord.h"

// ---- RecordingStore ------------------------------------------------------------

int RecordingStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    // A value stored under another type counts as missing: after a write of true, reading the key
    // as an integer with default 7 gives 7. Without the type check std::get would throw.
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

bool RecordingStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return defaultValue;
    return std::get<bool>(it->second);
}

std::string RecordingStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void RecordingStore::setIntegerForKey(const std::string& key, int value) {
    // Assigning to the variant replaces the type as well as the value, so the last setter used on
    // a key decides which getter finds it.
    values_[key] = value;
    log_.push_back(key + "=" + std::to_string(value));
}

void RecordingStore::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
    // Booleans are logged as words, which keeps a stored true distinct from a stored 1.
    log_.push_back(key + "=" + (value ? "true" : "false"));
}

void RecordingStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
    log_.push_back(key + "=" + value);
}

bool RecordingStore::flush() {
    log_.push_back("flush");
    return true;
}

std::vector<std::string> RecordingStore::keys() const {
    std::vector<std::string> names;
    // The map yields its keys in sorted order, not in the order of writing.
    for (const auto& entry : values_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> RecordingStore::takeLog() {
    // Leaves an empty log behind, so the next call returns only what was recorded since this one.
    return std::exchange(log_, {});
}

// ---- RecordingAudio ------------------------------------------------------------

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    log_.push_back("playBackgroundMusic " + file + " loop=" + (loop ? "1" : "0"));
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    log_.push_back(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop) {
    log_.push_back("playEffect " + file + " loop=" + (loop ? "1" : "0"));
    // Every effect gets the same id, so a later "stopEffect 1" line does not tell which effect was
    // meant.
    return 1;
}

std::vector<std::string> RecordingAudio::takeLog() {
    return std::exchange(log_, {});
}

// ---- Time helpers --------------------------------------------------------------

std::time_t localTime(const std::string& text) {
    std::time_t t = 0;
    std::string error;
    // A text that does not parse fails the test but does not stop it; the caller goes on with
    // whatever t holds.
    EXPECT_TRUE(engine::WallClock::parseLocal(text, &t, &error)) << error;
    return t;
}

UserDefalutUtil::IntMap recordOf(const std::string& text) {
    return TimeRecord::fromLocalTime(engine::WallClock::getInstance().localTime(localTime(text)));
}

// ---- ModelTest -----------------------------------------------------------------

void ModelTest::SetUp() {
    UserDefalutUtil::destroyInstanceForRestart();
    auto ownedStore = std::make_unique<RecordingStore>();
    // The pointer is taken before the move, which leaves ownedStore empty. The engine owns the
    // store from then on and the fixture only borrows it.
    store = ownedStore.get();
    engine::KeyValueStore::setInstance(std::move(ownedStore));
    auto ownedAudio = std::make_unique<RecordingAudio>();
    audio = ownedAudio.get();
    engine::AudioEngine::setInstance(std::move(ownedAudio));

    // A second set-up in the same test (a restart) starts from an empty folder again.
    assets = temp_.path();
    std::filesystem::remove_all(assets);
    // TearDown removes the folder itself, while temp_ makes it just once per fixture, so a restart
    // has to create it again.
    std::filesystem::create_directories(assets);
    previousSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({assets.string()});
    // Level 1 gets 10 and level 8 gets 80, all different, while the second table is flat at 100.
    writeAsset("EvolutionExp.plist", levelPlist({10, 20, 30, 40, 50, 60, 70, 80}));
    writeAsset("SatietyExp.plist", levelPlist({100, 100, 100, 100, 100, 100, 100, 100}));

    setNow("2024-03-05 12:00:00");
}

void ModelTest::TearDown() {
    UserDefalutUtil::destroyInstanceForRestart();
    engine::KeyValueStore::setInstance(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
    engine::WallClock::getInstance().useSystemClock();
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
}

UserDefalutUtil* ModelTest::model() {
    UserDefalutUtil* instance = UserDefalutUtil::getInstance();
    // Also drops lines logged before the call, so a test that needs them must take the log first.
    store->takeLog();
    return instance;
}

void ModelTest::setNow(const std::string& text) {
    engine::WallClock::getInstance().set(localTime(text));
}

void ModelTest::setLogoutSecondsAgo(long seconds) {
    engine::WallClock& clock = engine::WallClock::getInstance();
    // With the clock at 12:00:00 and 90 seconds, the record holds 11:58:30. Its indexes 0 to 5
    // follow the order of the keys below.
    const UserDefalutUtil::IntMap record = TimeRecord::fromLocalTime(clock.localTime(clock.now() - seconds));
    const char* keys[] = {"year", "month", "day", "hour", "min", "sec"};
    for (int i = 0; i < 6; ++i) store->setIntegerForKey(keys[i], record.at(i));
    store->takeLog();
}

void ModelTest::writeAsset(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // method returns.
    std::ofstream(assets / name, std::ios::binary) << content;
}

std::string ModelTest::levelPlist(const std::vector<int>& values) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Keys count from 1 while the vector counts from 0: {10, 20} becomes level 1 with 10 and
        // level 2 with 20.
        xml += "  <key>" + std::to_string(i + 1) + "</key><integer>" + std::to_string(values[i]) +
               "</integer>\n";
    }
    return xml + "</dict>\n</plist>\n";
}
