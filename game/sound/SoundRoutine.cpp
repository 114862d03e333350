/*
 * Chooses the music from the dog's level and form and starts or silences it through the audio
 * engine. doPlayBGM reads the switch and the dog's frame names from the store, and musicForDog
 * turns level and stand frame into a file name; an empty name lets the current music go on. The
 * switches are read at each call and not kept here, so a changed switch takes effect with the next
 * call.
 */
#include "game/sound/SoundRoutine.h"

#include <map>

#include "engine/audio/AudioEngine.h"
#include "game/model/DogLineage.h"
#include "game/model/DogSlot.h"
#include "game/model/UserDefalutUtil.h"

namespace {

SoundRoutine* s_instance = nullptr;

// Used for preloading only. This class itself plays just the button sound; other code plays
// effects by file name, as the collection book does with "slider_get_pointItem.mp3".
constexpr const char* kEffects[] = {
    "slider_ing.mp3", "slider_no_point.mp3",  "slider_get_pointItem.mp3", "food_dog.mp3", "kakinFood_dog.mp3",
    "foodItem.mp3",   "gimTicketItem_On.mp3", "mannpukuDawn.mp3",         "shinka.mp3",   "sound.mp3",
};

constexpr const char* kButtonSound = "sound.mp3";

// Levels 6 to 8 play the music of the lineage branch: the A6 line (A6, A7, B7
// and A8 to D8) and the B6 line (B6, C7, D7 and E8 to H8).
const std::map<std::string, std::string>& branchMusic() {
    static const std::map<std::string, std::string> music = {
        {"A6", "level3.mp3"}, {"A7", "level3.mp3"}, {"B7", "level3.mp3"}, {"B6", "level6.mp3"},
        {"C7", "level6.mp3"}, {"D7", "level6.mp3"}, {"A8", "level4.mp3"}, {"B8", "level4.mp3"},
        {"C8", "level5.mp3"}, {"D8", "level5.mp3"}, {"E8", "level7.mp3"}, {"F8", "level7.mp3"},
        {"G8", "level8.mp3"}, {"H8", "level8.mp3"},
    };
    return music;
}

}  // namespace

SoundRoutine* SoundRoutine::getInstance() {
    if (!s_instance) {
        s_instance = new SoundRoutine();
        s_instance->init();
    }
    return s_instance;
}

bool SoundRoutine::init() {
    return true;
}

void SoundRoutine::getBGMwithSoundPreload() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic("tutorial.mp3");
    for (int level = 1; level <= 8; ++level) {
        audio->preloadBackgroundMusic("level" + std::to_string(level) + ".mp3");
    }
    for (const char* effect : kEffects) audio->preloadEffect(effect);
}

std::string SoundRoutine::musicForDog(int level, const std::string& standFrame) {
    if (level < 1 || level > 8) return "level1.mp3";
    if (level <= 3) return "level1.mp3";
    if (level <= 5) return "level2.mp3";
    const std::string form = DogLineage::formOfStandFrame(standFrame);
    const int formLevel = DogLineage::levelOf(form);
    // Levels 6 and 7 share the forms of both levels; level 8 only its own.
    const bool listed = level == 8 ? formLevel == 8 : (formLevel == 6 || formLevel == 7);
    // Keeps unlisted forms away from at(), which throws for a missing key, so each form that
    // levelOf puts at 6 to 8 needs a row in branchMusic. A level-7 dog of form B6 gets
    // "level6.mp3"; a level-8 dog of form A7 gets no music name.
    if (!listed) return {};
    return branchMusic().at(form);
}

void SoundRoutine::doPlayBGM(int level, int slot) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int bgm = store->getBGM_ToggleSW();
    const DogSlot* dog = DogSlot::find(slot);
    // A slot without a dog entry gives an empty map; levels 1 to 5 still find their music, as they
    // ignore the frame.
    UserDefalutUtil::NameMap names = dog ? (store->*dog->frames)() : UserDefalutUtil::NameMap{};

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (bgm == 0) {
        audio->stopBackgroundMusic(false);
        return;
    }
    // Frame 1 is the stand frame. If it is missing, [] adds an empty name, but only to this local
    // map.
    const std::string music = musicForDog(level, names[1]);
    if (music.empty()) return;
    audio->playBackgroundMusic(music, true);
}

void SoundRoutine::doStopBGM() {
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

void SoundRoutine::playSoundEffect() {
    if (UserDefalutUtil::getInstance()->getSound_ToggleSW() != 0) {
        engine::AudioEngine::getInstance()->playEffect(kButtonSound, false);
    } else {
        stopSoundEffect();
    }
}

void SoundRoutine::stopSoundEffect() {
    engine::AudioEngine::getInstance()->stopAllEffects();
}
