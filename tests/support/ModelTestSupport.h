#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/model/UserDefalutUtil.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TimeZoneGuard.h"

// An in-memory store that records every write and flush, in order, as
// "KEY=VALUE" and "flush" lines.
class RecordingStore : public engine::KeyValueStore {
  public:
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void setIntegerForKey(const std::string& key, int value) override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    bool flush() override;
    std::vector<std::string> keys() const override;
    const std::string& path() const override { return path_; }

    std::vector<std::string> takeLog();
    const std::vector<std::string>& log() const { return log_; }

  private:
    std::map<std::string, std::variant<int, bool, std::string>> values_;
    std::vector<std::string> log_;
    std::string path_ = ":memory:";
};

// An audio player that records every call as one line.
class RecordingAudio : public engine::AudioEngine {
  public:
    void preloadBackgroundMusic(const std::string& file) override {
        log_.push_back("preloadBackgroundMusic " + file);
    }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override { return false; }
    void preloadEffect(const std::string& file) override { log_.push_back("preloadEffect " + file); }
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned effectId) override { log_.push_back("stopEffect " + std::to_string(effectId)); }
    void stopAllEffects() override { log_.push_back("stopAllEffects"); }

    std::vector<std::string> takeLog();

  private:
    std::vector<std::string> log_;
};

// A local time "YYYY-MM-DD HH:MM:SS" in the current zone.
std::time_t localTime(const std::string& text);
// The stored six-field record of a local time.
UserDefalutUtil::IntMap recordOf(const std::string& text);

// Each test runs on a fresh in-memory store, a stopped wall clock, level
// tables written to a temporary asset folder, and no save-store singleton
// until it asks for one.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the singleton (running its initialiser) and forgets what the
    // creation wrote.
    UserDefalutUtil* model();
    // A fresh start for the next case of a table: new store, clock and assets.
    void resetAll() {
        TearDown();
        SetUp();
    }
    void setNow(const std::string& text);
    // Stores a logout time `seconds` before the clock's now.
    void setLogoutSecondsAgo(long seconds);
    void writeAsset(const std::string& name, const std::string& content);
    // A plist dictionary of levels "1" to "8" with these integer values.
    static std::string levelPlist(const std::vector<int>& values);

    RecordingStore* store = nullptr;
    RecordingAudio* audio = nullptr;
    std::filesystem::path assets;

  private:
    TempDirectory temp_;
    std::vector<std::string> previousSearchPaths_;
};
