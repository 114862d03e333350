#pragma once

#include <string>

#include "game/model/UserDefalutUtil.h"

// The store operations of one dog slot, so the game screen's per-slot steps
// (meal booking, evolution, restart, rewards) are written once. Slot 0 uses
// the operations without suffix, slot 1 the "2" forms and every other slot
// the "3" forms.
struct GameSceneSlotStore {
    using U = UserDefalutUtil;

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

    static const GameSceneSlotStore& forSlot(int slot);
};
