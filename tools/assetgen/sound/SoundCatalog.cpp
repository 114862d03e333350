/*
 * Maps output file names to the functions that render them, and turns one entry into MP3 data.
 * Tunes are built as a Song and then rendered, effects come straight from their own functions, and
 * both reach encode through the same render call. The kind only chooses the bit rate there.
 */
#include "tools/assetgen/sound/SoundCatalog.h"

#include <exception>

#include "tools/assetgen/sound/EffectBook.h"
#include "tools/assetgen/sound/Mp3Encoder.h"
#include "tools/assetgen/sound/TuneBook.h"

namespace assetgen {

namespace {
// Makes a plain function out of a tune at compile time, so songs fit the same table column as
// effects.
template <Song (*tune)()>
AudioBuffer play() {
    return tune().render();
}
}  // namespace

const std::vector<SoundCatalog::Entry>& SoundCatalog::entries() {
    using K = Kind;
    // Built on the first call and kept until the program ends, so pointers returned by find stay
    // valid.
    static const std::vector<Entry> list = {
        {"tutorial.mp3", K::Music, play<TuneBook::tutorial>},
        {"level1.mp3", K::Music, play<TuneBook::level1>},
        {"level2.mp3", K::Music, play<TuneBook::level2>},
        {"level3.mp3", K::Music, play<TuneBook::level3>},
        {"level4.mp3", K::Music, play<TuneBook::level4>},
        {"level5.mp3", K::Music, play<TuneBook::level5>},
        {"level6.mp3", K::Music, play<TuneBook::level6>},
        {"level7.mp3", K::Music, play<TuneBook::level7>},
        {"level8.mp3", K::Music, play<TuneBook::level8>},
        {"slider_ing.mp3", K::Effect, EffectBook::sliderRunning},
        {"slider_no_point.mp3", K::Effect, EffectBook::sliderMiss},
        {"slider_get_pointItem.mp3", K::Effect, EffectBook::sliderPoint},
        {"food_dog.mp3", K::Effect, EffectBook::meal},
        {"kakinFood_dog.mp3", K::Effect, EffectBook::premiumMeal},
        {"foodItem.mp3", K::Effect, EffectBook::foodTray},
        {"gimTicketItem_On.mp3", K::Effect, EffectBook::gymTicket},
        {"mannpukuDawn.mp3", K::Effect, EffectBook::satietyDrop},
        {"shinka.mp3", K::Effect, EffectBook::evolution},
        {"sound.mp3", K::Effect, EffectBook::button},
    };
    return list;
}

const SoundCatalog::Entry* SoundCatalog::find(const std::string& file) {
    for (const auto& e : entries()) {
        if (file == e.file) return &e;
    }
    return nullptr;
}

bool SoundCatalog::encode(const Entry& entry, std::vector<unsigned char>* mp3, std::string* error) {
    AudioBuffer audio;
    // Building a tune can throw, for instance on a bad drum pattern; that becomes a false return
    // with mp3 untouched.
    try {
        audio = entry.render();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return Mp3Encoder::encode(audio, entry.kind == Kind::Music ? kMusicKbps : kEffectKbps, mp3, error);
}

}  // namespace assetgen
