#pragma once

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// The sound effects, mono. All but the slider's run are one-shots that end in silence.
class EffectBook {
  public:
    static AudioBuffer sliderRunning();  // "slider_ing.mp3": loops while the thumb runs
    static AudioBuffer sliderMiss();     // "slider_no_point.mp3"
    static AudioBuffer sliderPoint();    // "slider_get_pointItem.mp3": a score, a notice closed
    static AudioBuffer meal();           // "food_dog.mp3": a dog finished an ordinary food
    static AudioBuffer premiumMeal();    // "kakinFood_dog.mp3": ... a premium food
    static AudioBuffer foodTray();       // "foodItem.mp3": the food tray opens
    static AudioBuffer gymTicket();      // "gimTicketItem_On.mp3": a gym ticket is used
    static AudioBuffer satietyDrop();    // "mannpukuDawn.mp3": the satiety falls
    static AudioBuffer evolution();      // "shinka.mp3": a rising fanfare while the dog twirls
    static AudioBuffer button();         // "sound.mp3": the button press
};

}  // namespace assetgen
