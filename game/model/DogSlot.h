#pragma once

#include <array>

#include "game/model/UserDefalutUtil.h"

// One dog slot (0, 1 or 2) of the save store: its keys, which have no suffix
// for slot 0 and the digit 2 or 3 for slots 1 and 2, and its store
// operations, so that a step done for whichever dog is on show is written
// once. Every screen and the store look slots up here.
struct DogSlot {
    using U = UserDefalutUtil;

    int index;

    const char* satietyKey;
    const char* provisionalKey;
    const char* evolutionKey;
    const char* levelKey;
    const char* paramAKey;
    const char* paramBKey;
    // Stand, walk and eat frames of the current form.
    const char* frameKeys[3];
    // Stand frame of the form before the last change.
    const char* oldFrameKey;
    // The shop's record that the dog is owned; null for slot 0, which always is.
    const char* ownedKey;

    int (U::*level)();
    void (U::*saveLevel)(int);
    U::IntMap (U::*parameters)();
    void (U::*saveParameters)(int, int);
    int (U::*experience)();
    void (U::*saveExperience)(int);
    int (U::*satiety)();
    void (U::*saveSatiety)(int);
    int (U::*provisional)();
    void (U::*saveProvisional)(int);
    U::NameMap (U::*frames)();
    void (U::*saveFrames)(U::NameMap);
    std::string (U::*oldFrame)();
    void (U::*saveOldFrame)(std::string);

    // The slot with that index. A number outside 0 to 2 is no slot: null (the
    // first such request is logged), and the caller reads and writes nothing,
    // so no dog's values are touched on behalf of a slot that does not exist.
    static const DogSlot* find(int slot);
    // The three slots in index order.
    static const std::array<DogSlot, 3>& all();
};
