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
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::debug("audio: ALSA %s:%d (%s): %s%s%s", file, line, function, text, err ? ": " : "",
               err ? std::to_string(err).c_str() : "");
}

void quietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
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
    if (driver && *driver) {
        for (const char* nowhere : {"dummy", "disk"}) {
            if (std::strcmp(driver, nowhere) != 0) continue;
            if (why) *why = std::string("SDL_AUDIODRIVER=") + driver + " plays nowhere";
            return true;
        }
        return false;
    }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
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
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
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

_Mix_Music* SdlAudioEngine::music(const std::string& file) {
    return cached(music_, "music", file, [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& file) {
    return cached(chunks_, "effect", file, [](const char* path) { return Mix_LoadWAV(path); });
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (expected_.count(file)) return;
    music(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    musicOnItsWay_.clear();
    if (expected_.count(file)) {
        Mix_HaltMusic();
        musicOnItsWay_ = file;
        musicOnItsWayLoops_ = loop;
        return;
    }
    Mix_Music* m = music(file);
    if (!m) {
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        Log::error("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    musicOnItsWay_.clear();
    Mix_HaltMusic();
    if (!releaseData) return;
    for (auto& [file, m] : music_) {
        if (m) Mix_FreeMusic(m);
    }
    music_.clear();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return !musicOnItsWay_.empty() || Mix_PlayingMusic() != 0;
}

void SdlAudioEngine::arrived(const std::string& file) {
    if (!expected_.erase(file)) return;
    if (file == musicOnItsWay_) playBackgroundMusic(file, musicOnItsWayLoops_);
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (preloadLater_ || expected_.count(file)) {
        waiting_.push_back(file);
        return;
    }
    chunk(file);
}

bool SdlAudioEngine::hasWaitingEffects() const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [this](const std::string& file) { return !expected_.count(file); });
}

bool SdlAudioEngine::preloadNext() {
    // A file still on its way is decoded once it is there.
    const auto next = std::find_if(waiting_.begin(), waiting_.end(),
                                   [this](const std::string& file) { return !expected_.count(file); });
    if (next == waiting_.end()) return false;
    const std::string file = *next;
    waiting_.erase(next);
    chunk(file);
    return true;
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    if (expected_.count(file)) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        // Every channel busy: the effect is dropped, as a phone's mixer would.
        return 0;
    }
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[channel] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned effectId) {
    if (effectId == 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[channel] == effectId) {
            Mix_HaltChannel(channel);
            channelIds_[channel] = 0;
            return;
        }
    }
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

bool SdlAudioEngine::isEffectPlaying(unsigned effectId) const {
    if (effectId == 0) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channelIds_[channel] == effectId) return Mix_Playing(channel) != 0;
    }
    return false;
}

}  // namespace engine
