/*
 * Plays music and effects through SDL_mixer, loading a sound when it is first needed and keeping
 * it in a cache by file name. Whether a request runs at once or waits depends on the device being
 * open, on the file still being expected and, for effect preloads, on decoding having been put
 * off. Music that must wait is held as a single name, which both open and arrived try to start.
 * Waiting effect preloads sit in a queue that preloadNext alone empties. Effects are found again
 * by the id noted against their mixer channel.
 */
#include "engine/audio/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA prints its own lines to stderr on every failed open, eight of them on a
// machine without a sound card, before SDL reports the failure the game logs in
// one line. Its messages go to the debug log instead. SDL loads libasound
// itself; loading it first (and keeping it) lets the handler be set in the same
// copy. Without libasound there is nothing to quieten.
__attribute__((format(printf, 5, 6))) void alsaMessage(const char* file, int line, const char* function,
                                                       int err, const char* format, ...) {
    // The message comes as a format with its own arguments, so it is expanded here first; anything
    // beyond 511 characters is cut.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A nonzero err is appended, so 2 ends the line with ": 2" and 0 adds nothing. The temporary
    // string lives until the call returns, which keeps its c_str() valid.
    Log::debug("audio: ALSA %s:%d (%s): %s%s%s", file, line, function, text, err ? ": " : "",
               err ? std::to_string(err).c_str() : "");
}

void quietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Being static, the handle is fetched once and kept; closing it could unload the copy the
    // handler was set in.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaMessage);
}
#else
void quietenAlsa() {}
#endif

}  // namespace

bool SdlAudioEngine::noSoundDevice(std::string* why) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // An empty variable counts as unset. Any other named driver gives false without a look at the
    // machine, leaving SDL to try it.
    if (driver && *driver) {
        for (const char* nowhere : {"dummy", "disk"}) {
            if (std::strcmp(driver, nowhere) != 0) continue;
            if (why) *why = std::string("SDL_AUDIODRIVER=") + driver + " plays nowhere";
            return true;
        }
        return false;
    }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The error_code overloads do not throw; a path that cannot be examined counts as absent.
    std::error_code ignored;
    if (std::filesystem::exists("/dev/snd", ignored)) return false;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return false;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ignored) ||
            std::filesystem::exists(dir / "pipewire-0", ignored))
            return false;
    }
    if (why) *why = "neither a sound card nor a sound server";
    return true;
#else
    return false;
#endif
}

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create(std::string* error) {
    std::unique_ptr<SdlAudioEngine> engine = createUnopened();
    if (!engine->open(error)) return nullptr;
    return engine;
}

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::createUnopened() {
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

bool SdlAudioEngine::open(std::string* error) {
    if (open_) return true;
    // This has to precede SDL's audio start-up, during which ALSA would print its lines.
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        // The message is copied before the teardown calls, which could replace it. Undoing both
        // steps lets a later open start afresh.
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Set before startWaitingMusic, which returns at once while the flag is false.
    open_ = true;
    startWaitingMusic();
    return true;
}

SdlAudioEngine::~SdlAudioEngine() {
    // A failed open has undone its own steps and nothing is loaded before a successful one, so
    // there is nothing to release.
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The sounds are freed while the mixer is still open; null entries are remembered failures.
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [file, music] : music_) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The sound `file` from `cache`, loaded with `load` the first time. A failure
// is remembered too (as null), so a missing file is looked for and reported once.
template <class T, class Load>
T* SdlAudioEngine::cached(std::map<std::string, T*>& cache, const char* kind, const std::string& file,
                          Load load) {
    if (auto found = cache.find(file); found != cache.end()) return found->second;
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    T* loaded = path.empty() ? nullptr : load(path.c_str());
    // reported_ outlives the caches: stopBackgroundMusic(true) forgets a failed music file, which
    // is then looked for again but not reported twice. isThere shares the set, so a report made
    // before opening counts too.
    if (!loaded && reported_.insert(file).second) {
        if (path.empty()) {
            Log::error("audio: cannot load %s \"%s\": no such file", kind, Log::value(file).c_str());
        } else {
            // A file that is there but that the decoder refuses ends the game with one line.
            files.reportBrokenAsset(std::string("audio: cannot load ") + kind + " \"" + Log::value(file) +
                                    "\": " + Mix_GetError());
        }
    }
    cache[file] = loaded;
    return loaded;
}

bool SdlAudioEngine::isThere(const char* kind, const std::string& file) {
    if (!FileUtils::getInstance().fullPathForFilename(file).empty()) return true;
    if (reported_.insert(file).second)
        Log::error("audio: cannot load %s \"%s\": no such file", kind, Log::value(file).c_str());
    return false;
}

_Mix_Music* SdlAudioEngine::music(const std::string& file) {
    return cached(music_, "music", file, [](const char* path) { return Mix_LoadMUS(path); });
}

// Mix_LoadWAV converts the sound to the open device's format, so callers check open_ first.
Mix_Chunk* SdlAudioEngine::chunk(const std::string& file) {
    return cached(chunks_, "effect", file, [](const char* path) { return Mix_LoadWAV(path); });
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    // A music preload that cannot run yet is dropped, not queued; playBackgroundMusic loads the
    // file itself when it can start.
    if (!open_ || expected_.count(file)) return;
    music(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // The new request replaces any waiting one, even if it then fails.
    waitingMusic_.clear();
    if (!open_ && !expected_.count(file) && !isThere("music", file)) return;
    if (!open_ || expected_.count(file)) {
        // Music already playing stops now, although its replacement starts only when the file
        // arrives.
        if (open_) Mix_HaltMusic();
        waitingMusic_ = file;
        waitingMusicLoops_ = loop;
        return;
    }
    Mix_Music* m = music(file);
    if (!m) {
        // Music that cannot be loaded still replaces the old music, leaving silence.
        Mix_HaltMusic();
        return;
    }
    // Mix_PlayMusic counts times played, so 1 is once; Mix_PlayChannel in playEffect counts
    // repeats, so there once is 0.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        Log::error("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    waitingMusic_.clear();
    if (!open_) return;
    Mix_HaltMusic();
    if (!releaseData) return;
    // Halting comes first, so no freed music is still in use. Clearing the map drops the dangling
    // pointers and makes the next play load afresh.
    for (auto& [file, m] : music_) {
        if (m) Mix_FreeMusic(m);
    }
    music_.clear();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return !waitingMusic_.empty() || (open_ && Mix_PlayingMusic() != 0);
}

const std::string& SdlAudioEngine::awaitedMusic() const {
    static const std::string none;
    // Music waiting only for the device gives the empty string, since its file is not expected.
    // The static lets a reference be returned.
    return expected_.count(waitingMusic_) ? waitingMusic_ : none;
}

void SdlAudioEngine::arrived(const std::string& file) {
    if (!expected_.erase(file)) return;
    if (file == waitingMusic_) startWaitingMusic();
}

void SdlAudioEngine::startWaitingMusic() {
    if (!open_ || waitingMusic_.empty() || expected_.count(waitingMusic_)) return;
    // The name is passed as a copy because playBackgroundMusic clears waitingMusic_ first, which
    // would empty a reference to it.
    playBackgroundMusic(std::string(waitingMusic_), waitingMusicLoops_);
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    // Neither open nor arrived decodes these; they wait for preloadNext. A name may be queued
    // twice, the second turn being a cache hit.
    if (preloadLater_ || !open_ || expected_.count(file)) {
        waiting_.push_back(file);
        return;
    }
    chunk(file);
}

bool SdlAudioEngine::hasWaitingEffects() const {
    return open_ && std::any_of(waiting_.begin(), waiting_.end(),
                                [this](const std::string& file) { return !expected_.count(file); });
}

bool SdlAudioEngine::preloadNext() {
    // Nothing is decoded before there is a device to decode for.
    if (!open_) return false;
    // A file still on its way is decoded once it is there.
    const auto next = std::find_if(waiting_.begin(), waiting_.end(),
                                   [this](const std::string& file) { return !expected_.count(file); });
    if (next == waiting_.end()) return false;
    // Copied before erase, which invalidates the iterator. The result is true even if decoding
    // fails, so a loop over the queue goes on to the next file.
    const std::string file = *next;
    waiting_.erase(next);
    chunk(file);
    return true;
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    if (expected_.count(file)) return 0;
    if (!open_ && !isThere("effect", file)) return 0;
    int channel = -1;
    if (open_) {
        Mix_Chunk* c = chunk(file);
        if (!c) return 0;
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            // Every channel busy: the effect is dropped, as a phone's mixer would.
            return 0;
        }
    }
    // Before the device is open the effect sounds nowhere, as on a page
    // whose sound the browser has not let start yet.
    const unsigned id = nextId_++;
    // After wrapping round, 0 is skipped because it means that nothing was played.
    if (nextId_ == 0) nextId_ = 1;
    if (channel >= 0) channelIds_[channel] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned effectId) {
    if (effectId == 0 || !open_) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        // An id stays on its channel after the effect ends, until another effect overwrites it, so
        // an old id matches no reused channel.
        if (channelIds_[channel] == effectId) {
            Mix_HaltChannel(channel);
            channelIds_[channel] = 0;
            return;
        }
    }
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

bool SdlAudioEngine::isEffectPlaying(unsigned effectId) const {
    if (effectId == 0 || !open_) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
        // The id alone does not prove the effect still sounds, so the mixer is asked about the
        // channel.
        if (channelIds_[channel] == effectId) return Mix_Playing(channel) != 0;
    }
    return false;
}

}  // namespace engine
