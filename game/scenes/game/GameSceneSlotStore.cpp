/*
 * Picks one of three tables of member function pointers into the store, so that callers can run
 * the same steps for any slot. The tables are built on the first call and shared as const
 * references.
 */
#include "game/scenes/game/GameSceneSlotStore.h"

const GameSceneSlotStore& GameSceneSlotStore::forSlot(int slot) {
    using U = UserDefalutUtil;
    // The entries are matched to the fields by position. Several getters have the same type, so
    // swapping level and experience, for example, would still compile.
    static const GameSceneSlotStore kSlots[3] = {
        {&U::getEvolLevel, &U::saveToEvolutionLevel, &U::getPlayer1Parameter, &U::saveToPlayer1Params,
         &U::getEvolutionValue, &U::saveToEvolValue, &U::getSatietyValue, &U::saveToSatietyValue,
         &U::getProvisionalSatietyValue, &U::saveToProvisionalSatiety, &U::getNowDog1FileName,
         &U::saveToNowDog1FileName, &U::getOldDog1FileName, &U::saveToOldDog1FileName},
        {&U::getEvol2Level, &U::saveToEvolution2Level, &U::getPlayer2Parameter, &U::saveToPlayer2Params,
         &U::getEvolution2Value, &U::saveToEvol2Value, &U::getSatiety2Value, &U::saveToSatiety2Value,
         &U::getProvisionalSatietyValue2, &U::saveToProvisionalSatiety2, &U::getNowDog2FileName,
         &U::saveToNowDog2FileName, &U::getOldDog2FileName, &U::saveToOldDog2FileName},
        {&U::getEvol3Level, &U::saveToEvolution3Level, &U::getPlayer3Parameter, &U::saveToPlayer3Params,
         &U::getEvolution3Value, &U::saveToEvol3Value, &U::getSatiety3Value, &U::saveToSatiety3Value,
         &U::getProvisionalSatietyValue3, &U::saveToProvisionalSatiety3, &U::getNowDog3FileName,
         &U::saveToNowDog3FileName, &U::getOldDog3FileName, &U::saveToOldDog3FileName},
    };
    // The index can't leave the table: -1 or 7 gets the third entry, just as 2 does.
    return kSlots[slot == 0 ? 0 : slot == 1 ? 1 : 2];
}
