#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// An audio player that writes down every call, one line each, as the scripted
// runner prints them: "playBackgroundMusic level1.mp3 loop=1",
// "stopBackgroundMusic", "preloadEffect food_dog.mp3",
// "playEffect sound.mp3 loop=0", "stopEffect 3", "stopAllEffects", and
// "preloadBackgroundMusic tutorial.mp3". It plays nothing itself: calls go on
// to the inner player when there is one (a real device), whose effect ids it
// hands back; without one, effect ids count up from 1.
class RecordingAudioEngine : public AudioEngine {
  public:
    explicit RecordingAudioEngine(std::unique_ptr<AudioEngine> inner = nullptr);
    ~RecordingAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    // The inner player's answer; without one, whether music was started and not stopped since.
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned effectId) override;
    void stopAllEffects() override;

    // The lines recorded since the last take, oldest first; clears them.
    std::vector<std::string> takeCalls();
    AudioEngine* inner() const { return inner_.get(); }

  private:
    void record(std::string line);

    std::unique_ptr<AudioEngine> inner_;
    std::vector<std::string> calls_;
    unsigned nextEffectId_ = 1;
    bool musicPlaying_ = false;
};

}  // namespace engine
