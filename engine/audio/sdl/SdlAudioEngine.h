#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

// SDL_mixer's own name for its music type.
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier)
struct Mix_Chunk;

namespace engine {

// The audio player on SDL_mixer: one music stream, effects on mixer channels.
// Files are found through FileUtils. Every effect gets an id of its own that is
// never handed out again, so stopping an effect that has ended (its channel
// since reused by another) stops nothing.
class SdlAudioEngine : public AudioEngine {
  public:
    // Opens the audio device; null with `error` set when there is none.
    static std::unique_ptr<SdlAudioEngine> create(std::string* error);
    // A player whose device is opened later, by `open`: a page may only start
    // sound once the player has touched it, and opening the device costs its
    // start-up time it does not need to pay before then. Until it is open it
    // plays nothing and decodes nothing (a missing file is still reported):
    // music asked to play counts as playing and starts when it opens (unless
    // stopped or replaced first), effects are dropped (each still gets an id
    // of its own), preloads wait.
    static std::unique_ptr<SdlAudioEngine> createUnopened();
    // Opens the audio device (once); false with `error` set when there is
    // none, and the player stays silent.
    bool open(std::string* error);
    bool isOpen() const { return open_; }
    // Whether there is plainly no sound device to open, with `why` set: SDL
    // is told to play nowhere (SDL_AUDIODRIVER=dummy or disk), or, on Linux
    // with no driver named, there is neither a sound card (/dev/snd) nor a
    // sound server (PULSE_SERVER, or PulseAudio's or PipeWire's socket in
    // XDG_RUNTIME_DIR). Trying SDL's drivers then would only cost the
    // start-up a wait on their threads as they shut down again.
    static bool noSoundDevice(std::string* why);
    ~SdlAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned effectId) override;
    void stopAllEffects() override;

    // Whether the effect with this id is still sounding.
    bool isEffectPlaying(unsigned effectId) const;

    // With `later`, effects asked to be preloaded wait in a queue and are
    // decoded one at a time by `preloadNext`, so a start is not held up by
    // decoding every sound; playing an effect that still waits decodes it then.
    void preloadLater(bool later) { preloadLater_ = later; }
    // Decodes the next waiting effect; false when none waits (or the device
    // is not open yet).
    bool preloadNext();
    // Whether preloadNext would decode something.
    bool hasWaitingEffects() const;

    // A sound file that is not there yet but is on its way (a page fetches
    // its music after the first frame). Until it `arrived`, it is neither
    // looked for nor reported missing; music asked to play meanwhile counts
    // as playing and starts when its file arrives (and the device is open),
    // unless stopped or replaced first.
    void expect(const std::string& file) { expected_.insert(file); }
    void arrived(const std::string& file);
    // The music asked to play whose file is still on its way, or "".
    const std::string& awaitedMusic() const;

    static constexpr int kChannels = 32;

  private:
    SdlAudioEngine() = default;
    // Whether the sound `file` can be found; one that cannot is reported once,
    // as loading it would (before the device is open nothing is loaded).
    bool isThere(const char* kind, const std::string& file);
    // Starts the music that was asked for while it could not play, if it now can.
    void startWaitingMusic();
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    template <class T, class Load>
    T* cached(std::map<std::string, T*>& cache, const char* kind, const std::string& file, Load load);

    std::map<std::string, _Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
    // The id of the effect last started on each channel.
    std::vector<unsigned> channelIds_ = std::vector<unsigned>(kChannels, 0);
    unsigned nextId_ = 1;
    bool preloadLater_ = false;
    std::vector<std::string> waiting_;
    std::set<std::string> expected_;
    bool open_ = false;
    // The music asked to play while it could not (its file on its way or the
    // device not open), and its loop flag.
    std::string waitingMusic_;
    bool waitingMusicLoops_ = false;
};

}  // namespace engine
