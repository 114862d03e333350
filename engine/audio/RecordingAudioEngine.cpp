/*
 * Logs player commands as text and then forwards them to an optional inner player that it owns.
 * Without one, it answers from its own music flag and id counter. Asking whether music is playing
 * is not logged.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <utility>

namespace engine {

namespace {

// The leading space separates the flag from the file name before it.
const char* loopFlag(bool loop) {
    return loop ? " loop=1" : " loop=0";
}

}  // namespace

RecordingAudioEngine::RecordingAudioEngine(std::unique_ptr<AudioEngine> inner) : inner_(std::move(inner)) {}

RecordingAudioEngine::~RecordingAudioEngine() = default;

void RecordingAudioEngine::record(std::string line) {
    calls_.push_back(std::move(line));
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
    if (inner_) inner_->preloadBackgroundMusic(file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file + loopFlag(loop));
    // Kept up to date with an inner player too, though the flag is read only without one.
    musicPlaying_ = true;
    if (inner_) inner_->playBackgroundMusic(file, loop);
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    // The line leaves out releaseData, which only the inner player sees.
    record("stopBackgroundMusic");
    musicPlaying_ = false;
    if (inner_) inner_->stopBackgroundMusic(releaseData);
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return inner_ ? inner_->isBackgroundMusicPlaying() : musicPlaying_;
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    if (inner_) inner_->preloadEffect(file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    record("playEffect " + file + loopFlag(loop));
    // The counter moves only without an inner player, giving 1, then 2.
    return inner_ ? inner_->playEffect(file, loop) : nextEffectId_++;
}

void RecordingAudioEngine::stopEffect(unsigned effectId) {
    record("stopEffect " + std::to_string(effectId));
    if (inner_) inner_->stopEffect(effectId);
}

void RecordingAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    if (inner_) inner_->stopAllEffects();
}

std::vector<std::string> RecordingAudioEngine::takeCalls() {
    // Hands over the lines and leaves an empty list in one step, so no line is returned twice.
    return std::exchange(calls_, {});
}

}  // namespace engine
