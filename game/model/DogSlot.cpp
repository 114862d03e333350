/*
 * Holds one constant row per dog slot, pairing the store keys with pointers to the UserDefalutUtil
 * members that read and write the same slot. Callers fetch a row with find or all and apply its
 * pointers to a store object, as in (store.*slot->level)(). The rows are filled by position, so a
 * new field in DogSlot needs its value at the same place in all three. Several getters share a
 * type, so swapping satiety with provisional, for example, would still compile and read the wrong
 * value.
 */
#include "game/model/DogSlot.h"

#include "engine/base/Log.h"

namespace {

using U = UserDefalutUtil;

// clang-format off
const std::array<DogSlot, 3> kSlots = {{
    {0, "SatietyExp", "ProvisionalSatiety", "EvolutionExp", "EvolutionLevel", "ParamA", "ParamB",
     {"DognameNow1", "DognameNow2", "DognameNow3"}, "Dogname", nullptr,
     &U::getEvolLevel, &U::saveToEvolutionLevel, &U::getPlayer1Parameter, &U::saveToPlayer1Params,
     &U::getEvolutionValue, &U::saveToEvolValue, &U::getSatietyValue, &U::saveToSatietyValue,
     &U::getProvisionalSatietyValue, &U::saveToProvisionalSatiety, &U::getNowDog1FileName,
     &U::saveToNowDog1FileName, &U::getOldDog1FileName, &U::saveToOldDog1FileName},
    {1, "Satiety2Exp", "ProvisionalSatiety2", "Evolution2Exp", "Evolution2Level", "Param2A", "Param2B",
     {"Dogname2Now1", "Dogname2Now2", "Dogname2Now3"}, "Dogname2", "accountDog2",
     &U::getEvol2Level, &U::saveToEvolution2Level, &U::getPlayer2Parameter, &U::saveToPlayer2Params,
     &U::getEvolution2Value, &U::saveToEvol2Value, &U::getSatiety2Value, &U::saveToSatiety2Value,
     &U::getProvisionalSatietyValue2, &U::saveToProvisionalSatiety2, &U::getNowDog2FileName,
     &U::saveToNowDog2FileName, &U::getOldDog2FileName, &U::saveToOldDog2FileName},
    {2, "Satiety3Exp", "ProvisionalSatiety3", "Evolution3Exp", "Evolution3Level", "Param3A", "Param3B",
     {"Dogname3Now1", "Dogname3Now2", "Dogname3Now3"}, "Dogname3", "accountDog3",
     &U::getEvol3Level, &U::saveToEvolution3Level, &U::getPlayer3Parameter, &U::saveToPlayer3Params,
     &U::getEvolution3Value, &U::saveToEvol3Value, &U::getSatiety3Value, &U::saveToSatiety3Value,
     &U::getProvisionalSatietyValue3, &U::saveToProvisionalSatiety3, &U::getNowDog3FileName,
     &U::saveToNowDog3FileName, &U::getOldDog3FileName, &U::saveToOldDog3FileName},
}};
// clang-format on

}  // namespace

const DogSlot* DogSlot::find(int slot) {
    // The slot number is used directly as the array position, so the rows must stay in index
    // order. The pointer refers to static data and must not be deleted.
    if (slot >= 0 && slot < 3) return &kSlots[slot];
    // Shared by all bad slot numbers: after the first report, a different bad number is not logged
    // either.
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::error("no dog slot %d: nothing read or written for it", slot);
    }
    return nullptr;
}

const std::array<DogSlot, 3>& DogSlot::all() {
    return kSlots;
}
