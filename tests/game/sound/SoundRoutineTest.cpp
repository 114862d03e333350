/*
 * Checks which play, stop and preload calls the sound routine sends to the audio engine for given
 * saved settings. Each music test stores dog forms or a switch through the model, calls the
 * singleton and compares the audio log with the expected lines. takeLog hands over the lines and
 * empties the log, so a line nobody took would turn up in the next comparison.
 */
#include "game/sound/SoundRoutine.h"
#include "tests/support/ModelTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class SoundRoutineTest : public ModelTest {};

TEST_F(SoundRoutineTest, MusicFollowsLevelAndBranch) {
    UserDefalutUtil* u = model();
    SoundRoutine* sound = SoundRoutine::getInstance();
    struct Case {
        int level;
        const char* stand;
        const char* music;  // "" when the music is left as it is
    };
    // For levels 1 to 3 the form plays no part: level 3 with no form at all still gives
    // level1.mp3. From level 6 on, the letter in the form's name picks the track, so at level 8 A
    // and B give level4.mp3 while C and D give level5.mp3. A form with no row for its level plays
    // nothing, but levels 0 and 9, outside the table, fall back to level1.mp3.
    const Case cases[] = {
        {1, "dog1s.png", "level1.mp3"},  {2, "dogH8s.png", "level1.mp3"}, {3, "", "level1.mp3"},
        {4, "dog4s.png", "level2.mp3"},  {5, "dogB5s.png", "level2.mp3"}, {6, "dogA6s.png", "level3.mp3"},
        {6, "dogB6s.png", "level6.mp3"}, {7, "dogA7s.png", "level3.mp3"}, {7, "dogB7s.png", "level3.mp3"},
        {7, "dogC7s.png", "level6.mp3"}, {7, "dogD7s.png", "level6.mp3"}, {6, "dogB7s.png", "level3.mp3"},
        {7, "dogB6s.png", "level6.mp3"},  // levels 6 and 7 share their rows
        {8, "dogA8s.png", "level4.mp3"}, {8, "dogB8s.png", "level4.mp3"}, {8, "dogC8s.png", "level5.mp3"},
        {8, "dogD8s.png", "level5.mp3"}, {8, "dogE8s.png", "level7.mp3"}, {8, "dogF8s.png", "level7.mp3"},
        {8, "dogG8s.png", "level8.mp3"}, {8, "dogH8s.png", "level8.mp3"}, {6, "dogA5s.png", ""},
        {7, "dogA8s.png", ""},           {8, "dogD7s.png", ""},           {8, "", ""},
        {0, "dogA8s.png", "level1.mp3"}, {9, "dogA8s.png", "level1.mp3"},
    };
    for (const Case& c : cases) {
        u->saveToNowDog1FileName({{1, c.stand}});
        // Drops whatever was logged before this point, so that the comparison below sees doPlayBGM
        // alone.
        audio->takeLog();
        sound->doPlayBGM(c.level, 0);
        // A std::string is needed here, both for empty() and for joining the name between two
        // literals.
        const std::string music = c.music;
        EXPECT_EQ(audio->takeLog(),
                  music.empty() ? Lines{} : Lines{"playBackgroundMusic " + music + " loop=1"})
            << c.level << " " << c.stand;
    }
}

TEST_F(SoundRoutineTest, TheSlotChoosesWhoseFormIsRead) {
    UserDefalutUtil* u = model();
    u->saveToNowDog1FileName({{1, "dogA8s.png"}});
    u->saveToNowDog2FileName({{1, "dogE8s.png"}});
    u->saveToNowDog3FileName({{1, "dogH8s.png"}});
    SoundRoutine* sound = SoundRoutine::getInstance();
    // The level stays at 8 and the three dogs hold forms with different tracks, so the track alone
    // tells whose form was read: slot 1 reads the second dog, dogE8s.png, and gives level7.mp3.
    const std::pair<int, Lines> cases[] = {
        {0, {"playBackgroundMusic level4.mp3 loop=1"}},
        {1, {"playBackgroundMusic level7.mp3 loop=1"}},
        {2, {"playBackgroundMusic level8.mp3 loop=1"}},
        {3, {}},  // no slot: no form to read
    };
    for (const auto& [slot, expected] : cases) {
        sound->doPlayBGM(8, slot);
        EXPECT_EQ(audio->takeLog(), expected) << slot;
    }
    // Level 2 needs no form to choose its track, so the same slot 3 that was silent at level 8
    // plays music here.
    sound->doPlayBGM(2, 3);
    EXPECT_EQ(audio->takeLog(), Lines{"playBackgroundMusic level1.mp3 loop=1"});
}

TEST_F(SoundRoutineTest, MusicSwitchOffStopsEvenWhereNoRowMatches) {
    UserDefalutUtil* u = model();
    u->saveToBGM_toggleSW(0);
    u->saveToNowDog1FileName({{1, "dogA5s.png"}});
    // Two calls, one without a matching row and one that would start level1.mp3 if the switch were
    // on. Both must log a stop, so the switch outranks the level and the form.
    SoundRoutine::getInstance()->doPlayBGM(7, 0);
    SoundRoutine::getInstance()->doPlayBGM(1, 0);
    EXPECT_EQ(audio->takeLog(), (Lines{"stopBackgroundMusic release=0", "stopBackgroundMusic release=0"}));
}

TEST_F(SoundRoutineTest, ButtonSoundFollowsTheSoundSwitch) {
    UserDefalutUtil* u = model();
    SoundRoutine* sound = SoundRoutine::getInstance();
    sound->playSoundEffect();
    // The switch is read at the time of each call. The same playSoundEffect that logged a play now
    // logs stopAllEffects, and the second stopAllEffects comes from stopSoundEffect itself.
    u->saveToSound_toggleSW(0);
    sound->playSoundEffect();
    sound->stopSoundEffect();
    sound->doStopBGM();
    EXPECT_EQ(audio->takeLog(), (Lines{"playEffect sound.mp3 loop=0", "stopAllEffects", "stopAllEffects",
                                       "stopBackgroundMusic release=0"}));
}

TEST_F(SoundRoutineTest, PreloadsMusicThenEffects) {
    SoundRoutine::getInstance()->getBGMwithSoundPreload();
    // The whole log is compared in order: nine music tracks, then ten effects. Adding, dropping or
    // moving a preload in the routine means changing this list too.
    const Lines expected = {
        "preloadBackgroundMusic tutorial.mp3",
        "preloadBackgroundMusic level1.mp3",
        "preloadBackgroundMusic level2.mp3",
        "preloadBackgroundMusic level3.mp3",
        "preloadBackgroundMusic level4.mp3",
        "preloadBackgroundMusic level5.mp3",
        "preloadBackgroundMusic level6.mp3",
        "preloadBackgroundMusic level7.mp3",
        "preloadBackgroundMusic level8.mp3",
        "preloadEffect slider_ing.mp3",
        "preloadEffect slider_no_point.mp3",
        "preloadEffect slider_get_pointItem.mp3",
        "preloadEffect food_dog.mp3",
        "preloadEffect kakinFood_dog.mp3",
        "preloadEffect foodItem.mp3",
        "preloadEffect gimTicketItem_On.mp3",
        "preloadEffect mannpukuDawn.mp3",
        "preloadEffect shinka.mp3",
        "preloadEffect sound.mp3",
    };
    EXPECT_EQ(audio->takeLog(), expected);
}

}  // namespace
