#pragma once

#include <memory>
#include <string>

namespace engine {

// The audio player the game talks to: one music stream, many effects.
class AudioEngine {
  public:
    // The shared player; a recording player without sound until a backend is installed.
    static AudioEngine* getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual ~AudioEngine();

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Starting music replaces whatever music was playing.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for `stopEffect`; 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned effectId) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
