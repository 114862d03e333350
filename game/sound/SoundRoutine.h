#pragma once

#include <string>

#include "engine/base/Ref.h"

// The background music and the button sound. The music on the game screen
// follows the dog on show: its level and, from level 6, its lineage branch.
// The stored switches "BGM" and "Sound" decide whether anything is heard.
// Main thread only.
class SoundRoutine : public engine::Ref {
  public:
    static SoundRoutine* getInstance();

    // Preloads "tutorial.mp3", "level1.mp3" to "level8.mp3" and every effect.
    void getBGMwithSoundPreload();
    // Plays, looping, the music of a dog of `level` in `slot` (0, 1 or 2); stops
    // the music when the "BGM" switch is off; leaves it as it is when the dog's
    // form matches no row of the table.
    void doPlayBGM(int level, int slot);
    // Stops the music, keeping the preloaded data.
    void doStopBGM();
    // The button sound: "sound.mp3" once with the "Sound" switch on, otherwise
    // every playing effect is stopped.
    void playSoundEffect();
    void stopSoundEffect();

    // The music for a dog of `level` whose current stand frame is
    // `standFrame`; "" when no row matches (a level-6 to 8 dog of an unlisted form).
    static std::string musicForDog(int level, const std::string& standFrame);

  protected:
    SoundRoutine() = default;
    virtual bool init();
};
