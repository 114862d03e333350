/*
 * Checks that the recording player writes down its calls as text lines, with or without an inner
 * player behind it, and that the shared player is a recorder by default. With an inner player the
 * calls also go on to it, and effect ids and the music state come from there. FakeDevice plays
 * that inner part and notes what reaches it in a list owned by the test. The tests compare whole
 * lists of lines, so the wording and order of the recorded lines are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

using engine::AudioEngine;
using engine::RecordingAudioEngine;
using Lines = std::vector<std::string>;

namespace {

// A device stand-in with ids of its own.
class FakeDevice : public AudioEngine {
  public:
    explicit FakeDevice(Lines* seen) : seen_(seen) {}
    void preloadBackgroundMusic(const std::string& file) override { seen_->push_back("preload " + file); }
    void playBackgroundMusic(const std::string& file, bool loop) override {
        seen_->push_back("music " + file + (loop ? " looping" : " once"));
    }
    // Keeps the two forms apart, because the recorder's own line does not show the release flag.
    void stopBackgroundMusic(bool releaseData) override {
        seen_->push_back(releaseData ? "stop music and release" : "stop music");
    }
    // Set by the test and not by the play calls, so an answer of true can be traced to the device.
    bool isBackgroundMusicPlaying() const override { return playing; }
    void preloadEffect(const std::string& file) override { seen_->push_back("preload effect " + file); }
    unsigned playEffect(const std::string& file, bool) override {
        seen_->push_back("effect " + file);
        // Ids go 7, 9, 11, which cannot be mistaken for the recorder's own 1, 2, 3.
        return nextId += 2;
    }
    void stopEffect(unsigned id) override { seen_->push_back("stop effect " + std::to_string(id)); }
    void stopAllEffects() override { seen_->push_back("stop all"); }

    bool playing = false;
    unsigned nextId = 5;

  private:
    // Not owned; the list has to outlive the calls made to the device.
    Lines* seen_;
};

class SharedAudioEngineTest : public ::testing::Test {
  protected:
    // The player is shared by the whole process, so it is reset here even when an ASSERT ends a
    // test early; otherwise a later test would meet this one's device.
    void TearDown() override { AudioEngine::setInstance(nullptr); }
};

}  // namespace

TEST(RecordingAudioEngineTest, RecordsEveryCallInTheScriptedRunFormat) {
    RecordingAudioEngine audio;
    audio.preloadBackgroundMusic("tutorial.mp3");
    audio.playBackgroundMusic("level1.mp3", true);
    audio.playBackgroundMusic("tutorial.mp3", false);
    audio.stopBackgroundMusic();
    // Gives the same line as the call before: releasing the data is not recorded.
    audio.stopBackgroundMusic(true);
    audio.preloadEffect("food_dog.mp3");
    // Leaving out the loop argument means playing once, recorded as loop=0.
    const unsigned first = audio.playEffect("sound.mp3");
    const unsigned second = audio.playEffect("food_dog.mp3", true);
    audio.stopEffect(second);
    audio.stopAllEffects();

    // Without an inner player the recorder numbers the effects itself, starting at 1.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(audio.takeCalls(),
              (Lines{"preloadBackgroundMusic tutorial.mp3", "playBackgroundMusic level1.mp3 loop=1",
                     "playBackgroundMusic tutorial.mp3 loop=0", "stopBackgroundMusic", "stopBackgroundMusic",
                     "preloadEffect food_dog.mp3", "playEffect sound.mp3 loop=0",
                     "playEffect food_dog.mp3 loop=1", "stopEffect 2", "stopAllEffects"}));
    // A take returns only what came since the last one.
    EXPECT_TRUE(audio.takeCalls().empty());
    // An id that was never handed out is recorded like any other.
    audio.stopEffect(9);
    EXPECT_EQ(audio.takeCalls(), Lines{"stopEffect 9"});
}

TEST(RecordingAudioEngineTest, MusicStateFollowsPlayAndStop) {
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("level2.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Effects must not touch the music state, neither when one starts nor when all are stopped.
    audio.playEffect("sound.mp3");
    audio.stopAllEffects();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudioEngineTest, ForwardsToTheInnerPlayerAndUsesItsIdsAndState) {
    Lines seen;
    auto device = std::make_unique<FakeDevice>(&seen);
    // Taken before the move, which leaves the unique_ptr empty; from then on the recorder owns the
    // device.
    FakeDevice* raw = device.get();
    RecordingAudioEngine audio(std::move(device));
    EXPECT_EQ(audio.inner(), raw);

    audio.preloadBackgroundMusic("tutorial.mp3");
    audio.playBackgroundMusic("level3.mp3", true);
    const unsigned id = audio.playEffect("sound.mp3", false);
    audio.stopEffect(id);
    audio.preloadEffect("food_dog.mp3");
    audio.stopAllEffects();
    // The flag must reach the device even though the recorded line leaves it out.
    audio.stopBackgroundMusic(true);

    // The device's first id, 5 + 2, and not the recorder's 1.
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(seen,
              (Lines{"preload tutorial.mp3", "music level3.mp3 looping", "effect sound.mp3", "stop effect 7",
                     "preload effect food_dog.mp3", "stop all", "stop music and release"}));
    // The fourth call made above, recorded with the device's id as well.
    EXPECT_EQ(audio.takeCalls()[3], "stopEffect 7");
    // The device knows when a tune played once has ended; the recorder does not.
    raw->playing = true;
    // The last music call was a stop, so true can only come from asking the device.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SharedAudioEngineTest, SharedPlayerIsARecorderUntilAnotherIsInstalled) {
    // Begins from the default, whatever an earlier test left installed.
    AudioEngine::setInstance(nullptr);
    AudioEngine* first = AudioEngine::getInstance();
    ASSERT_NE(dynamic_cast<RecordingAudioEngine*>(first), nullptr);
    // The default recorder is created once and then kept, so calls made through separate lookups
    // land in the same record.
    EXPECT_EQ(AudioEngine::getInstance(), first);

    Lines seen;
    auto device = std::make_unique<FakeDevice>(&seen);
    FakeDevice* raw = device.get();
    AudioEngine::setInstance(std::move(device));
    EXPECT_EQ(AudioEngine::getInstance(), raw);
    AudioEngine::getInstance()->playEffect("sound.mp3");
    EXPECT_EQ(seen, Lines{"effect sound.mp3"});

    // Passing null takes the device out, and the next lookup gives a recorder again.
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance()), nullptr);
}
