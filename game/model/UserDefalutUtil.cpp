/*
 * Holds the game's saved state in a key-value store and charges it for the time that passed while
 * the game was stopped. Accessors read through intFor, boolFor and stringFor, which fall back to a
 * key's default without a store, and the save methods write one key and flush. Creating the
 * singleton loads the level tables, repairs the save, gives back uneaten food, decides the login
 * bonus and runs isNowTime, which applies the time since the logout record to the mini game, the
 * share cool-downs and the dogs. Those steps need the previous session's logout time, so a new one
 * must not be stored before them.
 */
#include "game/model/UserDefalutUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Plist.h"
#include "game/model/DogLineage.h"
#include "game/model/DogSlot.h"
#include "game/model/FoodTable.h"
#include "game/model/FoodsInAir.h"
#include "game/model/LoginBonus.h"
#include "game/model/MiniGameRules.h"
#include "game/model/SatietyDecay.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/ShareKindInfo.h"
#include "game/model/StoreKeys.h"
#include "game/model/TimeRecord.h"
#include "game/model/ZukanData.h"

namespace {

// Set by getInstance and cleared by destroyInstanceForRestart; null means that the next
// getInstance builds and initialises a new object.
UserDefalutUtil* s_instance = nullptr;

constexpr const char* kEvolutionTableFile = "EvolutionExp.plist";
constexpr const char* kSatietyTableFile = "SatietyExp.plist";

// The index counts from 0 and must lie inside DogSlot::all(). A slot number that comes from a
// caller or from the save goes through DogSlot::find instead, whose null result is checked.
const DogSlot& slotAt(int index) {
    return DogSlot::all()[static_cast<std::size_t>(index)];
}

// The position in the array is the field number of TimeRecord: "year" holds field 0 and "sec"
// field 5. Reordering the names would read old saves with their fields swapped.
constexpr const char* kLogoutTimeKeys[6] = {"year", "month", "day", "hour", "min", "sec"};
// The second record, in the same field order. checkTimeSatietyValue moves it forward at each call,
// independently of the logout record.
constexpr const char* kScreenTimeKeys[6] = {"syear", "smonth", "sday", "shour", "smin", "ssec"};
// The UTC offsets kept beside the two records, and the day of the last login bonus.
constexpr const char* kLogoutOffsetKey = "gmtoff";
constexpr const char* kScreenOffsetKey = "sgmtoff";
// Handed to LoginBonus::decide together with the logout day, and rewritten only when the decision
// names a granted day.
constexpr const char* kBonusDayKey = "bonusDay";

// Seconds in double to a stored int, truncated toward zero and kept inside the int range.
int truncateToInt(double seconds) {
    // NaN has to be caught first: it compares false with both limits below and would reach the
    // cast, which is undefined for it.
    if (std::isnan(seconds)) return 0;
    // Casting a double outside the int range is undefined, so both ends are clamped before the
    // cast. Inside the range 69.5 becomes 69 and -0.5 becomes 0.
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

// A level-table entry is usable when it is a positive int: an integer, or a
// string of decimal digits.
bool isPositiveInt(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::Integer) {
        // Compared as 64 bits, so that a number above INT_MAX is refused here instead of being
        // narrowed first.
        const long long n = value.asInt64();
        return n > 0 && n <= INT_MAX;
    }
    if (value.getType() == engine::Value::Type::String) {
        const std::string text = value.asString();
        // INT_MAX has ten digits, so ten characters are enough for any accepted value and strtoll
        // cannot overflow on them. "2147483648" passes this length test and is refused by the
        // INT_MAX comparison below; leading zeros count towards the ten.
        if (text.empty() || text.size() > 10) return false;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
        }
        const long long n = std::strtoll(text.c_str(), nullptr, 10);
        return n > 0 && n <= INT_MAX;
    }
    return false;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

UserDefalutUtil* UserDefalutUtil::getInstance() {
    if (!s_instance) {
        // The pointer is set before init runs, so a getInstance call made during init gets this
        // same object instead of starting a second construction.
        s_instance = new UserDefalutUtil();
        s_instance->init();
    }
    return s_instance;
}

// Drops the reference held by the static pointer. The next getInstance runs the whole of init
// again, including the accounting for the time away.
void UserDefalutUtil::destroyInstanceForRestart() {
    if (UserDefalutUtil* instance = s_instance) {
        // Cleared before the release, so that the static pointer does not refer to an object that
        // may be on its way to destruction.
        s_instance = nullptr;
        instance->release();
    }
}

// Returns true even when a level table fails to load: the failure is logged, and the table lookups
// then give 0 for the levels that are absent. A caller that must refuse bad tables asks
// validateLevelTables.
bool UserDefalutUtil::init() {
    std::string error;
    if (!loadLevelTable(kEvolutionTableFile, &evolutionExpDict, &error)) {
        engine::Log::error("%s", error.c_str());
    }
    if (!loadLevelTable(kSatietyTableFile, &satietyExpDict, &error)) {
        engine::Log::error("%s", error.c_str());
    }
    isDogReady = true;
    isFeedingIdle = true;
    // The pending flags are cleared before isNowTime, because the mini game and share accounting
    // raise them; clearing them afterwards would lose the dialogs just found due.
    loginBonusDialogPending = false;
    miniGameDialogPending = false;
    lineDialogPending = false;
    twitterDialogPending = false;
    facebookDialogPending = false;
    // A damaged or edited save is brought into range before anything reads it.
    if (engine::KeyValueStore* kv = engine::KeyValueStore::getInstance()) StoreKeys::repair(*kv);
    // Has to come before the decay in isNowTime. Take satiety 50, provisional 70 and a 20-point
    // food in the air: giving back first makes both 50, and a decay to 40 then takes both to 40.
    // In the other order the decay would leave 70 standing, and the food would bring it down only
    // to 50.
    giveBackFoodsInAir();
    // Reads the logout record of the last session, as isNowTime does; neither of them rewrites it.
    loginBonus();
    isNowTime();
    return true;
}

// Fills the table and returns false with a one-line message when it is unusable. A missing or
// unreadable file, or a root of another type, leaves the table empty; a bad level entry is found
// only after the table is filled, so the other entries stay in it.
bool UserDefalutUtil::loadLevelTable(const char* file, engine::ValueMap* table, std::string* error) {
    table->clear();
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        *error = std::string(file) + ": file not found in the assets";
        return false;
    }
    // The launch reports the failure in one line of its own: the parser's reason stays out of the log.
    std::string unreadable;
    const engine::Value root = engine::Plist::readFile(path, &unreadable);
    if (root.isNull()) {
        *error = std::string(file) + ": not a readable property list";
        return false;
    }
    if (root.getType() != engine::Value::Type::Dictionary) {
        *error = std::string(file) + ": the root is not a dictionary";
        return false;
    }
    *table = root.asValueMap();
    // Levels 1 to 8 must all be there under their decimal names "1" to "8". Additional keys are
    // neither checked nor removed.
    for (int level = 1; level <= 8; ++level) {
        const std::string key = std::to_string(level);
        auto it = table->find(key);
        if (it == table->end() || !isPositiveInt(it->second)) {
            *error = std::string(file) + ": level \"" + key + "\" is missing or not a positive integer";
            return false;
        }
    }
    return true;
}

// Reads both files into a local table, so the tables in use by the instance are not touched. It
// stops at the first failure, and the error pointer may be null when only the answer matters.
bool UserDefalutUtil::validateLevelTables(std::string* error) {
    engine::ValueMap table;
    std::string message;
    for (const char* file : {kEvolutionTableFile, kSatietyTableFile}) {
        if (!loadLevelTable(file, &table, &message)) {
            if (error) *error = message;
            return false;
        }
    }
    return true;
}

// ---- Store access ------------------------------------------------------------

namespace {

// Gives null when no store is installed, which each caller has to handle. The static flag limits
// the log to one line per run, since the accessors come through here on every read.
engine::KeyValueStore* store() {
    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
    static bool reported = false;
    if (!kv && !reported) {
        reported = true;
        engine::Log::error("no key-value store is installed; game state reads as defaults and is not saved");
    }
    return kv;
}

}  // namespace

int UserDefalutUtil::intFor(const char* key) {
    const StoreKey& entry = StoreKeys::get(key);
    engine::KeyValueStore* kv = store();
    return kv ? StoreKeys::readInt(*kv, entry) : entry.intDefault;
}

bool UserDefalutUtil::boolFor(const char* key) {
    const StoreKey& entry = StoreKeys::get(key);
    engine::KeyValueStore* kv = store();
    return kv ? StoreKeys::readBool(*kv, entry) : entry.boolDefault;
}

std::string UserDefalutUtil::stringFor(const char* key) {
    const StoreKey& entry = StoreKeys::get(key);
    engine::KeyValueStore* kv = store();
    return kv ? StoreKeys::readString(*kv, entry) : entry.stringDefault;
}

// Each call sets one key and flushes at once, so a method that saves several values does so in as
// many separate steps: writeTimeAt takes seven. Without a store the value is dropped.
void UserDefalutUtil::saveInt(const char* key, int value) {
    if (engine::KeyValueStore* kv = store()) {
        kv->setIntegerForKey(key, value);
        kv->flush();
    }
}

void UserDefalutUtil::saveBool(const char* key, bool value) {
    if (engine::KeyValueStore* kv = store()) {
        kv->setBoolForKey(key, value);
        kv->flush();
    }
}

void UserDefalutUtil::saveString(const char* key, const std::string& value) {
    if (engine::KeyValueStore* kv = store()) {
        kv->setStringForKey(key, value);
        kv->flush();
    }
}

UserDefalutUtil::IntMap UserDefalutUtil::readTime(const char* const keys[6]) {
    IntMap fields;
    for (int i = 0; i < 6; ++i) fields[i] = intFor(keys[i]);
    return fields;
}

// A field absent from the map is stored as 0, so all six keys are written on every call.
// writeFrames treats absent entries the other way and leaves their keys alone.
void UserDefalutUtil::writeTime(const char* const keys[6], const IntMap& fields) {
    for (int i = 0; i < 6; ++i) {
        auto it = fields.find(i);
        saveInt(keys[i], it == fields.end() ? 0 : it->second);
    }
}

// Asks hasKey first, because an offset of 0 is a real one (UTC itself) and must stay distinct from
// a save that has no offset. intFor alone would give the key's default in both cases.
std::optional<int> UserDefalutUtil::storedOffset(const char* key) {
    engine::KeyValueStore* kv = store();
    if (!kv || !kv->hasKey(key)) return std::nullopt;
    return intFor(key);
}

void UserDefalutUtil::writeTimeAt(const char* const keys[6], const char* offsetKey, std::time_t t) {
    // The six fields first, exactly as a save without the offset has them.
    writeTime(keys, TimeRecord::at(t));
    saveInt(offsetKey, TimeRecord::utcOffsetAt(t));
}

// The arrays count from 0 and the maps from 1: keys[0] is entry 1, the stand frame that
// getEvolutionImage looks up, and keys[2] is entry 3.
UserDefalutUtil::NameMap UserDefalutUtil::readFrames(const char* const keys[3]) {
    NameMap names;
    for (int i = 0; i < 3; ++i) names[i + 1] = stringFor(keys[i]);
    return names;
}

// Saves only the entries present in the map. An empty map, which doNowWalkDogSpriteFrame returns
// when there is no next form, therefore leaves the stored frames as they are.
void UserDefalutUtil::writeFrames(const char* const keys[3], const NameMap& names) {
    for (int i = 0; i < 3; ++i) {
        auto it = names.find(i + 1);
        if (it != names.end()) saveString(keys[i], it->second);
    }
}

// ---- Per-slot values ---------------------------------------------------------

// One-line accessors, kept one to a line so that the key of each reads at a glance.
// clang-format off

int UserDefalutUtil::getSatietyValue() { return intFor(slotAt(0).satietyKey); }
// In these accessors the number in the name is one more than the slot index: no number or 1 is
// slot 0, 2 is slot 1 and 3 is slot 2.
int UserDefalutUtil::getSatiety2Value() { return intFor(slotAt(1).satietyKey); }
int UserDefalutUtil::getSatiety3Value() { return intFor(slotAt(2).satietyKey); }
void UserDefalutUtil::saveToSatietyValue(int value) { saveInt(slotAt(0).satietyKey, value); }
void UserDefalutUtil::saveToSatiety2Value(int value) { saveInt(slotAt(1).satietyKey, value); }
void UserDefalutUtil::saveToSatiety3Value(int value) { saveInt(slotAt(2).satietyKey, value); }

// The provisional value may stand above the satiety while food is on its way: giveBackFoodsInAir
// takes the points of uneaten food off it again, and decaySlot decides whether it follows the
// satiety down.
int UserDefalutUtil::getProvisionalSatietyValue() { return intFor(slotAt(0).provisionalKey); }
int UserDefalutUtil::getProvisionalSatietyValue2() { return intFor(slotAt(1).provisionalKey); }
int UserDefalutUtil::getProvisionalSatietyValue3() { return intFor(slotAt(2).provisionalKey); }
void UserDefalutUtil::saveToProvisionalSatiety(int value) { saveInt(slotAt(0).provisionalKey, value); }
void UserDefalutUtil::saveToProvisionalSatiety2(int value) { saveInt(slotAt(1).provisionalKey, value); }
void UserDefalutUtil::saveToProvisionalSatiety3(int value) { saveInt(slotAt(2).provisionalKey, value); }

int UserDefalutUtil::getEvolutionValue() { return intFor(slotAt(0).evolutionKey); }
int UserDefalutUtil::getEvolution2Value() { return intFor(slotAt(1).evolutionKey); }
int UserDefalutUtil::getEvolution3Value() { return intFor(slotAt(2).evolutionKey); }
void UserDefalutUtil::saveToEvolValue(int value) { saveInt(slotAt(0).evolutionKey, value); }
void UserDefalutUtil::saveToEvol2Value(int value) { saveInt(slotAt(1).evolutionKey, value); }
void UserDefalutUtil::saveToEvol3Value(int value) { saveInt(slotAt(2).evolutionKey, value); }

int UserDefalutUtil::getEvolLevel() { return intFor(slotAt(0).levelKey); }
int UserDefalutUtil::getEvol2Level() { return intFor(slotAt(1).levelKey); }
int UserDefalutUtil::getEvol3Level() { return intFor(slotAt(2).levelKey); }
void UserDefalutUtil::saveToEvolutionLevel(int level) { saveInt(slotAt(0).levelKey, level); }
void UserDefalutUtil::saveToEvolution2Level(int level) { saveInt(slotAt(1).levelKey, level); }
void UserDefalutUtil::saveToEvolution3Level(int level) { saveInt(slotAt(2).levelKey, level); }

// Entry 1 is the value under paramAKey and entry 2 the one under paramBKey, the same two that
// doNowWalkDogSpriteFrame reads from the store to choose the next form.
UserDefalutUtil::IntMap UserDefalutUtil::getPlayer1Parameter() {
    return {{1, intFor(slotAt(0).paramAKey)}, {2, intFor(slotAt(0).paramBKey)}};
}
UserDefalutUtil::IntMap UserDefalutUtil::getPlayer2Parameter() {
    return {{1, intFor(slotAt(1).paramAKey)}, {2, intFor(slotAt(1).paramBKey)}};
}
UserDefalutUtil::IntMap UserDefalutUtil::getPlayer3Parameter() {
    return {{1, intFor(slotAt(2).paramAKey)}, {2, intFor(slotAt(2).paramBKey)}};
}
void UserDefalutUtil::saveToPlayer1Params(int a, int b) {
    saveInt(slotAt(0).paramAKey, a);
    saveInt(slotAt(0).paramBKey, b);
}
void UserDefalutUtil::saveToPlayer2Params(int a, int b) {
    saveInt(slotAt(1).paramAKey, a);
    saveInt(slotAt(1).paramBKey, b);
}
void UserDefalutUtil::saveToPlayer3Params(int a, int b) {
    saveInt(slotAt(2).paramAKey, a);
    saveInt(slotAt(2).paramBKey, b);
}

UserDefalutUtil::NameMap UserDefalutUtil::getNowDog1FileName() { return readFrames(slotAt(0).frameKeys); }
UserDefalutUtil::NameMap UserDefalutUtil::getNowDog2FileName() { return readFrames(slotAt(1).frameKeys); }
UserDefalutUtil::NameMap UserDefalutUtil::getNowDog3FileName() { return readFrames(slotAt(2).frameKeys); }
void UserDefalutUtil::saveToNowDog1FileName(const NameMap& names) { writeFrames(slotAt(0).frameKeys, names); }
void UserDefalutUtil::saveToNowDog2FileName(const NameMap& names) { writeFrames(slotAt(1).frameKeys, names); }
void UserDefalutUtil::saveToNowDog3FileName(const NameMap& names) { writeFrames(slotAt(2).frameKeys, names); }

std::string UserDefalutUtil::getOldDog1FileName() { return stringFor(slotAt(0).oldFrameKey); }
std::string UserDefalutUtil::getOldDog2FileName() { return stringFor(slotAt(1).oldFrameKey); }
std::string UserDefalutUtil::getOldDog3FileName() { return stringFor(slotAt(2).oldFrameKey); }
void UserDefalutUtil::saveToOldDog1FileName(const std::string& name) { saveString(slotAt(0).oldFrameKey, name); }
void UserDefalutUtil::saveToOldDog2FileName(const std::string& name) { saveString(slotAt(1).oldFrameKey, name); }
void UserDefalutUtil::saveToOldDog3FileName(const std::string& name) { saveString(slotAt(2).oldFrameKey, name); }

// The keys here are slot indexes, so entry 1 is the dog whose accessors carry the number 2. Slot 0
// has no entry, and accountOwnedSlot relies on this numbering.
UserDefalutUtil::BoolMap UserDefalutUtil::getIsDogPlayer() {
    return {{1, boolFor(slotAt(1).ownedKey)}, {2, boolFor(slotAt(2).ownedKey)}};
}

// An unknown slot, or one that has no owned key, is ignored without a message.
void UserDefalutUtil::saveToBuyDogPlayer(bool flag, int slot) {
    const DogSlot* owned = DogSlot::find(slot);
    if (owned && owned->ownedKey) saveBool(owned->ownedKey, flag);
}

int UserDefalutUtil::getBackScreen() { return intFor("Screen"); }
void UserDefalutUtil::saveToBackScreen(int slot) { saveInt("Screen", slot); }

// ---- Economy, story and switches ---------------------------------------------

int UserDefalutUtil::getCurrencyValue() { return intFor("Currency"); }
void UserDefalutUtil::saveToCurrencyPoint(int tickets) { saveInt("Currency", tickets); }
// The flag that loginBonus writes whenever its decision says whether a bonus is due.
bool UserDefalutUtil::getCurrencyIsDiarogShow() { return boolFor("bonus"); }
void UserDefalutUtil::saveToCurrencyPointDiarog(bool due) { saveBool("bonus", due); }
bool UserDefalutUtil::isGetFirstStory() { return boolFor("Story"); }
void UserDefalutUtil::saveToIsFirstStory(bool show) { saveBool("Story", show); }

int UserDefalutUtil::getBGM_ToggleSW() { return intFor("BGM"); }
void UserDefalutUtil::saveToBGM_toggleSW(int value) { saveInt("BGM", value); }
int UserDefalutUtil::getSound_ToggleSW() { return intFor("Sound"); }
void UserDefalutUtil::saveToSound_toggleSW(int value) { saveInt("Sound", value); }
int UserDefalutUtil::getSatietyNotification_ToggleSW() { return intFor("SatietyNotification"); }
void UserDefalutUtil::saveToSatietyNotification_toggleSW(int value) { saveInt("SatietyNotification", value); }
int UserDefalutUtil::getGameNotifiation_ToggleSW() { return intFor("GameNotification"); }
void UserDefalutUtil::saveToGameNotification_toggleSW(int value) { saveInt("GameNotification", value); }

// ---- Mini game ---------------------------------------------------------------

bool UserDefalutUtil::getIsMiniGame() { return boolFor("MiniGameFlug"); }
void UserDefalutUtil::saveToisMiniGame(bool playable) { saveBool("MiniGameFlug", playable); }
// Seconds of the lock still to run. accountMiniGame takes the time away off it while the game is
// not playable and sets it back to the full lock when the game opens.
int UserDefalutUtil::getMiniGameTime() { return intFor("MiniGameTime"); }
void UserDefalutUtil::saveToMiniGameTime(int seconds) { saveInt("MiniGameTime", seconds); }
int UserDefalutUtil::getMiniGameCount() { return intFor("MiniGameCount"); }
void UserDefalutUtil::saveToMiniGameCount(int plays) { saveInt("MiniGameCount", plays); }
bool UserDefalutUtil::getIsMiniGameDiarog() { return boolFor("MiniGameDiarogFlug"); }
void UserDefalutUtil::saveToisMiniGameDiarog(bool show) { saveBool("MiniGameDiarogFlug", show); }
// Seconds gathered towards winning back plays, as opposed to getMiniGameTime, which runs down.
// accountMiniGame adds the time away to it.
int UserDefalutUtil::getMiniGameCountUpTime() { return intFor("MiniGameCountup"); }
void UserDefalutUtil::saveToGameCountUpTime(int seconds) { saveInt("MiniGameCountup", seconds); }
bool UserDefalutUtil::getGameCountUpBackgroundFlug() { return boolFor("MiniGameCountupFlug"); }
void UserDefalutUtil::saveToGameCountUpBackgroundFlug(bool flag) { saveBool("MiniGameCountupFlug", flag); }

// ---- Share posts -------------------------------------------------------------

bool UserDefalutUtil::getIsSNS_linePost() { return boolFor("SnsLineFlug"); }
bool UserDefalutUtil::getIsSNS_twitterPost() { return boolFor("SnsTwitterFlug"); }
bool UserDefalutUtil::getIsSNS_facebookPost() { return boolFor("SnsFacebookFlug"); }
void UserDefalutUtil::saveToSNS_isLinePost(bool allowed) { saveBool("SnsLineFlug", allowed); }
void UserDefalutUtil::saveToSNS_isTwitterPost(bool allowed) { saveBool("SnsTwitterFlug", allowed); }
void UserDefalutUtil::saveToSNS_isFacebookPost(bool allowed) { saveBool("SnsFacebookFlug", allowed); }
int UserDefalutUtil::getSNS_lineTime() { return intFor("SnsLineTime"); }
int UserDefalutUtil::getSNS_twitterTime() { return intFor("SnsTwitterTime"); }
int UserDefalutUtil::getSNS_facebookTime() { return intFor("SnsFacebookTime"); }
void UserDefalutUtil::saveToSNS_linePostTime(int seconds) { saveInt("SnsLineTime", seconds); }
void UserDefalutUtil::saveToSNS_twitterPostTime(int seconds) { saveInt("SnsTwitterTime", seconds); }
void UserDefalutUtil::saveToSNS_facebookPostTime(int seconds) { saveInt("SnsFacebookTime", seconds); }

// clang-format on

// ---- Owned food --------------------------------------------------------------

UserDefalutUtil::IntMap UserDefalutUtil::getToBuySelectFoodWithCount() {
    IntMap counts;
    for (const FoodRow& row : FoodTable::items()) counts[row.kind] = intFor(row.storeKey);
    return counts;
}

// Which argument is used depends on the kind: 12 to 15 store `count` under that kind's own key,
// while 16 to 25 ignore `count` and take their values from `counts`. A kind outside 12 to 25 saves
// nothing.
void UserDefalutUtil::saveToBuySelectFoodWithCount(int kind, int count, IntMap counts) {
    // An entry missing from the map leaves its stored count alone instead of setting it to 0.
    auto saveEntry = [&](int entry, const char* key) {
        auto it = counts.find(entry);
        if (it != counts.end()) saveInt(key, it->second);
    };
    if (kind >= 12 && kind <= 15) {
        saveInt(FoodTable::findByKind(kind)->storeKey, count);
    } else if (kind >= 16 && kind <= 21) {
        // The premium foods, in kind order.
        for (const FoodRow& row : FoodTable::all()) {
            // One purchase of kind 16 to 21 writes every row that has a counts entry, not only the
            // kind bought, so the map must carry current numbers for all the entries it includes.
            if (row.countsEntry) saveEntry(row.countsEntry, row.storeKey);
        }
    } else if (kind >= 22 && kind <= 25) {
        saveEntry(FoodTable::gimTicket().countsEntry, FoodTable::gimTicket().storeKey);
    }
}

// ---- Foods in the air ----------------------------------------------------------

namespace {

constexpr const char* kFoodInAirKey = "FoodInAir";

}  // namespace

// Records the throw so that giveBackFoodsInAir can undo it at the next start if noteFoodEaten does
// not take it off first. Neither of the two flushes by itself.
void UserDefalutUtil::noteFoodThrown(int slot, int foodCode) {
    if (engine::KeyValueStore* kv = store()) {
        kv->setStringForKey(kFoodInAirKey, FoodsInAir::added(stringFor(kFoodInAirKey), {slot, foodCode}));
    }
}

void UserDefalutUtil::noteFoodEaten(int slot, int foodCode) {
    if (engine::KeyValueStore* kv = store()) {
        const std::string before = stringFor(kFoodInAirKey);
        const std::string after = FoodsInAir::removed(before, {slot, foodCode});
        // A food that was not on the list leaves the text unchanged, and the store is then not
        // written.
        if (after != before) kv->setStringForKey(kFoodInAirKey, after);
    }
}

// Returns each listed food to its tray count and takes its points off the provisional value of the
// dog it was thrown to. The result is the number of foods on the list, 0 when there is no store or
// nothing to give back.
int UserDefalutUtil::giveBackFoodsInAir() {
    engine::KeyValueStore* kv = store();
    if (!kv) return 0;
    // A stored list that does not parse is treated as an empty one, and the function then leaves
    // without writing anything.
    const std::vector<FoodsInAir::Food> foods =
        FoodsInAir::parse(stringFor(kFoodInAirKey)).value_or(std::vector<FoodsInAir::Food>{});
    if (foods.empty()) return 0;
    for (const FoodsInAir::Food& food : foods) {
        const FoodRow* row = FoodTable::findByCode(food.code);
        const DogSlot* slot = DogSlot::find(food.slot);
        // An entry with an unknown food code or slot changes neither a tray nor a dog, and goes
        // away with the rest of the list.
        if (!row || !slot) continue;
        // The count is read afresh for each entry, so two foods of the same kind add 2. The sum
        // stops at the int limit instead of wrapping.
        kv->setIntegerForKey(row->storeKey, saturatingAdd(intFor(row->storeKey), 1));
        const int satiety = intFor(slot->satietyKey);
        const int provisional = intFor(slot->provisionalKey);
        // The provisional value is not taken below the satiety. With satiety 50 and provisional
        // 80, a 20-point food gives 60 and a 40-point food gives 50, not 40.
        const int lowered = std::max(satiety, saturatingAdd(provisional, -row->sati));
        // Only a lower value is written: if the provisional value already stood under the satiety,
        // the maximum above would raise it.
        if (lowered < provisional) kv->setIntegerForKey(slot->provisionalKey, lowered);
    }
    kv->setStringForKey(kFoodInAirKey, "");
    // A single flush covers the trays, the provisional values and the list, in place of the flush
    // per key that saveInt would make.
    kv->flush();
    engine::Log::info("%zu food(s) still in the air when the game stopped went back to the tray",
                      foods.size());
    return static_cast<int>(foods.size());
}

// ---- Stored local times ------------------------------------------------------

// clang-format off
UserDefalutUtil::IntMap UserDefalutUtil::getOldTime() { return readTime(kLogoutTimeKeys); }
void UserDefalutUtil::savetoNowTime(const IntMap& fields) { writeTime(kLogoutTimeKeys, fields); }
UserDefalutUtil::IntMap UserDefalutUtil::getCheckToAccountDogplayerSatietyTime() {
    return readTime(kScreenTimeKeys);
}
void UserDefalutUtil::checkAccountDogplayerSatietyTime(const IntMap& fields) { writeTime(kScreenTimeKeys, fields); }

// ---- Collection book ---------------------------------------------------------

UserDefalutUtil::BoolMap UserDefalutUtil::getUserEvolutionCollection() {
    BoolMap unlocked;
    // Starts at 2, so the map has no entry for number 1 and a caller must not expect one.
    for (int number = 2; number <= static_cast<int>(ZukanData::entries().size()); ++number) {
        unlocked[number] = boolFor(ZukanData::unlockKey(number).c_str());
    }
    return unlocked;
}

void UserDefalutUtil::saveToUserCollection(int /*level*/, const std::string& standFrame) {
    engine::KeyValueStore* kv = store();
    if (!kv) return;
    // The unlock key is found from the stand frame alone, and the level plays no part. An empty
    // key means that no page belongs to the frame, and nothing is marked.
    const std::string key = ZukanData::unlockKeyForStandFrame(standFrame);
    if (!key.empty()) kv->setBoolForKey(key, true);
    kv->flush();
}

std::string UserDefalutUtil::getZukanPlayerTitleDictObject(int contentKey) { return ZukanData::title(contentKey); }
std::string UserDefalutUtil::getZukanTextDictObject(int contentKey) { return ZukanData::text(contentKey); }
UserDefalutUtil::NameMap UserDefalutUtil::getZukanDictDog(int contentKey) { return ZukanData::dogFrames(contentKey); }
UserDefalutUtil::NameMap UserDefalutUtil::getZukanDictObject() { return ZukanData::icons(); }
// clang-format on

// ---- Clock accounting --------------------------------------------------------

float UserDefalutUtil::updateScheduleForSatietyDownSelectedPlayerLevel(int level) {
    return SatietyDecay::secondsPerPoint(level);
}
float UserDefalutUtil::percentDownModel(int level) {
    return SatietyDecay::pointsPerStep(level);
}
float UserDefalutUtil::updateSatietyDown(int level, float value) {
    return SatietyDecay::step(level, value);
}

// Stores the present moment as the logout time; it computes no result. The next isNowTime and
// loginBonus measure from the moment written here.
void UserDefalutUtil::gameLogInWithLogOutTimeResult() {
    saveToLogOutTimeAt(engine::WallClock::getInstance().now());
}

void UserDefalutUtil::saveToLogOutTimeAt(std::time_t t) {
    writeTimeAt(kLogoutTimeKeys, kLogoutOffsetKey, t);
}

double UserDefalutUtil::getLogOutElapsedTime(std::time_t now) {
    return TimeRecord::elapsedSince(getOldTime(), storedOffset(kLogoutOffsetKey), now);
}

// Reads the clock once and charges the same span to everything, so the mini game, the shares and
// the three dogs agree on how long the player was away. The logout record is not moved here: a
// second call before a new one is stored would charge the same absence again.
void UserDefalutUtil::isNowTime() {
    const std::time_t now = engine::WallClock::getInstance().now();
    const double elapsed = getLogOutElapsedTime(now);
    accountMiniGame(elapsed);
    accountShareCooldowns(elapsed);
    decaySlot(0, elapsed, true);
    checkToSatietyAccountDogplayer2(elapsed);
    checkToSatietyAccountDogplayer3(elapsed);
}

// Three cases: a locked game runs its lock down, an open game with all its plays needs nothing,
// and an open game with plays missing wins some back for the time away.
void UserDefalutUtil::accountMiniGame(double elapsed) {
    const int cooldown = getMiniGameTime();
    const bool playable = getIsMiniGame();
    const int countedUp = getMiniGameCountUpTime();
    int plays = getMiniGameCount();

    if (!playable) {
        // With 600 seconds of lock left, 250.9 seconds away leave 349.1, stored as 349, while 600
        // or more open the game with all its plays. The lock time is reset to its full length at
        // the same moment, ready for the next lock.
        if (elapsed >= cooldown) {
            saveToisMiniGame(true);
            saveToMiniGameCount(MiniGameRules::kPlays);
            saveToMiniGameTime(MiniGameRules::kLockSeconds);
            saveToisMiniGameDiarog(true);
            miniGameDialogPending = true;
        } else {
            saveToMiniGameTime(truncateToInt(cooldown - elapsed));
        }
        return;
    }
    if (plays >= MiniGameRules::kPlays) return;

    if (elapsed >= MiniGameRules::kLockSeconds) {
        // Away for a whole cool-down: every play is back.
        saveToisMiniGame(true);
        saveToMiniGameCount(MiniGameRules::kPlays);
        saveToMiniGameTime(MiniGameRules::kLockSeconds);
        saveToGameCountUpTime(0);
        return;
    }
    // The time away continues the count of the last session: 120 seconds counted and 45.8 away
    // make 165. playsRegainedAway turns that total into plays.
    const int counted = truncateToInt(countedUp + elapsed);
    const int regained = MiniGameRules::playsRegainedAway(counted);
    // Plays are added only while the background flag is set, and the flag is cleared once the
    // plays are full. The counted seconds are stored whether or not plays came back.
    if (regained > 0 && getGameCountUpBackgroundFlug()) {
        plays = saturatingAdd(plays, regained);
        if (plays >= MiniGameRules::kPlays) {
            saveToMiniGameCount(MiniGameRules::kPlays);
            saveToGameCountUpBackgroundFlug(false);
        } else {
            saveToMiniGameCount(plays);
        }
    }
    saveToGameCountUpTime(counted);
}

// Goes through the share kinds by the member pointers in ShareKindInfo, so one loop serves all
// networks. A kind that may already post is skipped and its stored time stays untouched.
void UserDefalutUtil::accountShareCooldowns(double elapsed) {
    for (const ShareKindInfo& share : ShareKindInfo::all()) {
        if ((this->*share.isAllowed)()) continue;
        // The fraction is cut off, so less than a whole second left counts as finished: 100
        // seconds left and 30.5 away give 69, and 31 left with 30.5 away give 0, which allows the
        // post. The time is then refilled to the full cool-down for the next post.
        const int left = truncateToInt((this->*share.time)() - elapsed);
        if (left > 0) {
            (this->*share.saveTime)(left);
        } else {
            (this->*share.saveAllowed)(true);
            (this->*share.saveTime)(share.cooldownSeconds);
            this->*share.dialogPending = true;
        }
    }
}

// Lowers one dog's satiety for the elapsed seconds at the rate of its level. `keepHigherBar` says
// whether a provisional value above the satiety may stay where it is.
void UserDefalutUtil::decaySlot(int slot, double elapsed, bool keepHigherBar) {
    const DogSlot& keys = slotAt(slot);
    const int level = intFor(keys.levelKey);
    // A level without a decay rate (none is ever stored) leaves the dog as it is.
    if (SatietyDecay::secondsPerPoint(level) <= 0.0f) return;
    const int satiety = intFor(keys.satietyKey);
    const int provisional = intFor(keys.provisionalKey);
    const SatietyDecay::Result result = SatietyDecay::decay(satiety, level, elapsed);
    saveInt(keys.satietyKey, result.satiety);
    // Compared with the satiety before the decay. With 40 falling to 30, a provisional 60 stays
    // when the higher bar is kept and becomes 30 when it is not, while a provisional 40 becomes 30
    // either way. A dog that ran empty takes its provisional value down with it.
    if (result.emptied || !keepHigherBar || provisional <= satiety) {
        saveInt(keys.provisionalKey, result.satiety);
    }
}

// For the dogs that can be bought, slots 1 and 2. A dog not owned, or one whose satiety is already
// 0 or less, is left alone, and its provisional value with it.
void UserDefalutUtil::accountOwnedSlot(int slot, double elapsed) {
    if (!getIsDogPlayer()[slot]) return;
    if (intFor(slotAt(slot).satietyKey) <= 0) return;
    decaySlot(slot, elapsed, true);
}

void UserDefalutUtil::checkToSatietyAccountDogplayer2(double elapsed) {
    accountOwnedSlot(1, elapsed);
}
void UserDefalutUtil::checkToSatietyAccountDogplayer3(double elapsed) {
    accountOwnedSlot(2, elapsed);
}

// Charges the time since its own previous call, not since the logout. Slot 0 loses a higher
// provisional value here, unlike in isNowTime, while the bought dogs keep theirs.
void UserDefalutUtil::checkTimeSatietyValue() {
    const std::time_t now = engine::WallClock::getInstance().now();
    // The old record and its offset must both be read before writeTimeAt replaces them; otherwise
    // the span would come out as nothing.
    const IntMap previous = getCheckToAccountDogplayerSatietyTime();
    const std::optional<int> previousOffset = storedOffset(kScreenOffsetKey);
    writeTimeAt(kScreenTimeKeys, kScreenOffsetKey, now);
    // Measured to the same `now` that was just stored, so the next call starts exactly where this
    // one ends and no second is lost or charged twice.
    const double elapsed = TimeRecord::elapsedSince(previous, previousOffset, now);
    decaySlot(0, elapsed, false);
    checkToSatietyAccountDogplayer2(elapsed);
    checkToSatietyAccountDogplayer3(elapsed);
}

void UserDefalutUtil::loginBonus() {
    const std::time_t now = engine::WallClock::getInstance().now();
    // The logout day as today's time zone sees it, so that moving to another
    // zone does not make a new day.
    const IntMap logout = TimeRecord::inCurrentZone(getOldTime(), storedOffset(kLogoutOffsetKey));
    const LoginBonus::Decision decision = LoginBonus::decide(logout, now, intFor(kBonusDayKey));
    // The two results are independent: a value that the decision leaves out keeps what the store
    // has, so a bonus already waiting is not cancelled by a decision that says nothing about it.
    if (decision.due) saveToCurrencyPointDiarog(*decision.due);
    if (decision.grantedDay) saveInt(kBonusDayKey, *decision.grantedDay);
}

// ---- Data tables -------------------------------------------------------------

std::string UserDefalutUtil::convertToStringFromInteger(int value) {
    return std::to_string(value);
}

// The key is a level as decimal text, such as "3". A level that is not in the table gives 0, which
// a loaded table does not contain for levels 1 to 8.
int UserDefalutUtil::getEvolutionDictObject(const std::string& key) {
    auto it = evolutionExpDict.find(key);
    return it == evolutionExpDict.end() ? 0 : it->second.asInt();
}

int UserDefalutUtil::getSatietyDictObject(const std::string& key) {
    auto it = satietyExpDict.find(key);
    return it == satietyExpDict.end() ? 0 : it->second.asInt();
}

// Returns an array holding a single dictionary with the keys "paA", "paB", "exp" and "sati". An
// unknown code is logged and gives the same four keys with zeros, so a caller can read them
// without a test.
engine::RefPtr<FoodParameterArray> UserDefalutUtil::setParameter(int foodCode) {
    const FoodRow* row = FoodTable::findByCode(foodCode);
    if (!row) engine::Log::error("setParameter: no food has the code %d", foodCode);
    engine::ValueMap values;
    values["paA"] = engine::Value(row ? row->paA : 0);
    values["paB"] = engine::Value(row ? row->paB : 0);
    values["exp"] = engine::Value(row ? row->exp : 0);
    values["sati"] = engine::Value(row ? row->sati : 0);

    // Both start with the one reference their creator owns; the array keeps
    // the dictionary and the returned pointer takes over the array's.
    auto* dict = new FoodParameterDict(std::move(values));
    auto* array = new FoodParameterArray();
    array->addObject(dict);
    dict->release();
    engine::RefPtr<FoodParameterArray> result(array);
    // Released only after `result` holds the array; in the other order the creator's reference
    // would be the last one and the array would be gone before it was returned.
    array->release();
    return result;
}

// Index 3 gives 500. An index outside 0 to 4 gives 0, the same as index 0, so the two cannot be
// told apart by the result.
int UserDefalutUtil::getCurrencyDictObject(int index) {
    static const int kPayouts[] = {0, 50, 100, 500, 2000};
    return (index >= 0 && index < 5) ? kPayouts[index] : 0;
}

// ---- Lineage -----------------------------------------------------------------

int UserDefalutUtil::getParameterComparedTheSame(bool pickFirst, int a, int b) {
    if (a == b) {
        // lrand48 gives 0 to 2147483647, so the quotient stays below 1 and the extra is a whole
        // number from 0 to 9. With both values 7 and a draw of 1073741824, the quotient is 0.5,
        // the extra 5 and the result 12.
        const int extra = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 10.0);
        return saturatingAdd(a, extra);
    }
    return pickFirst ? a : b;
}

// Chooses the next form from the two parameters in the store, not from the map passed in, so new
// parameters must be saved before this call. An unknown slot or an undecided form gives an empty
// map; an empty stand frame is logged and still handed on.
UserDefalutUtil::NameMap UserDefalutUtil::doNowWalkDogSpriteFrame(int level, const IntMap& /*params*/,
                                                                  const std::string& currentStandFrame,
                                                                  int slot) {
    if (currentStandFrame.empty()) engine::Log::error("DogFileWalkName NULL Error");
    const DogSlot* keys = DogSlot::find(slot);
    if (!keys) return {};
    const std::string code =
        DogLineage::nextForm(level, currentStandFrame, intFor(keys->paramAKey), intFor(keys->paramBKey));
    if (code.empty()) return {};
    return DogLineage::frames(code);
}

std::string UserDefalutUtil::getEvolutionImage(NameMap frames, int level) {
    // Up to level 4 the picture depends on the level alone, as in "shinkaDog3.png", and the frames
    // are not looked at. Levels 5 to 8 need the form's code.
    if (level <= 4) return "shinkaDog" + std::to_string(level) + ".png";
    if (level > 8) return {};
    auto it = frames.find(1);
    const std::string stand = it == frames.end() ? std::string() : it->second;
    // The code is the two characters after the first three of the stand frame: "abcXY1.png" gives
    // "XY". The length test keeps substr from starting past the end, which would throw.
    const std::string code = stand.size() > 3 ? stand.substr(3, 2) : std::string();
    // Text cut from a frame name counts as a code only if DogLineage places it at level 5 or
    // above; anything else falls through to the form the dog already has.
    if (DogLineage::levelOf(code) >= 5) return DogLineage::evolutionImage(code);
    // A dog whose next form could not be decided keeps its form and shows it.
    const std::string kept = DogLineage::formOfStandFrame(stand);
    return kept.empty() ? std::string() : DogLineage::evolutionImage(kept);
}

// ---- Share texts -------------------------------------------------------------

std::string UserDefalutUtil::setSnsText(int index, int network) {
    // An index outside the bodies, or a network without a link code, gives an empty text before
    // any settings are loaded.
    if (index < 0 || index >= ShareTexts::kBodyCount || !ShareTexts::linkCode(network)) return {};
    // Loaded at the first text asked for and kept for the life of the instance, so a later change
    // to the settings shows only after a restart of the singleton.
    if (!shareSettings_) shareSettings_ = ShareTexts::loadSettings();
    return ShareTexts::text(index, network, *shareSettings_);
}
