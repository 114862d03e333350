#include "game/model/UserDefalutUtil.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Plist.h"
#include "game/model/DogLineage.h"
#include "game/model/FoodTable.h"
#include "game/model/SatietyDecay.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/StoreKeys.h"
#include "game/model/TimeRecord.h"
#include "game/model/ZukanData.h"

namespace {

UserDefalutUtil* s_instance = nullptr;

constexpr const char* kEvolutionTableFile = "EvolutionExp.plist";
constexpr const char* kSatietyTableFile = "SatietyExp.plist";

// The store keys of one dog slot.
struct SlotKeys {
    const char* satiety;
    const char* provisional;
    const char* evolution;
    const char* level;
    const char* paramA;
    const char* paramB;
    const char* now[3];
    const char* old;
};

// clang-format off
constexpr SlotKeys kSlots[3] = {
    {"SatietyExp", "ProvisionalSatiety", "EvolutionExp", "EvolutionLevel", "ParamA", "ParamB",
     {"DognameNow1", "DognameNow2", "DognameNow3"}, "Dogname"},
    {"Satiety2Exp", "ProvisionalSatiety2", "Evolution2Exp", "Evolution2Level", "Param2A", "Param2B",
     {"Dogname2Now1", "Dogname2Now2", "Dogname2Now3"}, "Dogname2"},
    {"Satiety3Exp", "ProvisionalSatiety3", "Evolution3Exp", "Evolution3Level", "Param3A", "Param3B",
     {"Dogname3Now1", "Dogname3Now2", "Dogname3Now3"}, "Dogname3"},
};
// clang-format on

// Slot 0 and 1 are themselves; any other slot uses the third dog's keys.
const SlotKeys& slotKeys(int slot) {
    return kSlots[slot == 0 ? 0 : slot == 1 ? 1 : 2];
}

constexpr const char* kLogoutTimeKeys[6] = {"year", "month", "day", "hour", "min", "sec"};
constexpr const char* kScreenTimeKeys[6] = {"syear", "smonth", "sday", "shour", "smin", "ssec"};

constexpr int kMiniGamePlays = 10;
constexpr int kMiniGameCooldown = 600;

// Seconds in double to a stored int, truncated toward zero and kept inside the int range.
int truncateToInt(double seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

// A level-table entry is usable when it is a positive int: an integer, or a
// string of decimal digits.
bool isPositiveInt(const engine::Value& value) {
    if (value.getType() == engine::Value::Type::Integer) {
        const long long n = value.asInt64();
        return n > 0 && n <= INT_MAX;
    }
    if (value.getType() == engine::Value::Type::String) {
        const std::string text = value.asString();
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
        s_instance = new UserDefalutUtil();
        s_instance->init();
    }
    return s_instance;
}

void UserDefalutUtil::destroyInstanceForRestart() {
    if (UserDefalutUtil* instance = s_instance) {
        s_instance = nullptr;
        instance->release();
    }
}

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
    loginBonusDialogPending = false;
    miniGameDialogPending = false;
    lineDialogPending = false;
    twitterDialogPending = false;
    facebookDialogPending = false;
    // A damaged or edited save is brought into range before anything reads it.
    if (engine::KeyValueStore* kv = engine::KeyValueStore::getInstance()) StoreKeys::repair(*kv);
    loginBonus();
    isNowTime();
    return true;
}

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

void UserDefalutUtil::writeTime(const char* const keys[6], const IntMap& fields) {
    for (int i = 0; i < 6; ++i) {
        auto it = fields.find(i);
        saveInt(keys[i], it == fields.end() ? 0 : it->second);
    }
}

UserDefalutUtil::NameMap UserDefalutUtil::readFrames(const char* const keys[3]) {
    NameMap names;
    for (int i = 0; i < 3; ++i) names[i + 1] = stringFor(keys[i]);
    return names;
}

void UserDefalutUtil::writeFrames(const char* const keys[3], const NameMap& names) {
    for (int i = 0; i < 3; ++i) {
        auto it = names.find(i + 1);
        if (it != names.end()) saveString(keys[i], it->second);
    }
}

// ---- Per-slot values ---------------------------------------------------------

// One-line accessors, kept one to a line so that the key of each reads at a glance.
// clang-format off

int UserDefalutUtil::getSatietyValue() { return intFor(kSlots[0].satiety); }
int UserDefalutUtil::getSatiety2Value() { return intFor(kSlots[1].satiety); }
int UserDefalutUtil::getSatiety3Value() { return intFor(kSlots[2].satiety); }
void UserDefalutUtil::saveToSatietyValue(int value) { saveInt(kSlots[0].satiety, value); }
void UserDefalutUtil::saveToSatiety2Value(int value) { saveInt(kSlots[1].satiety, value); }
void UserDefalutUtil::saveToSatiety3Value(int value) { saveInt(kSlots[2].satiety, value); }

int UserDefalutUtil::getProvisionalSatietyValue() { return intFor(kSlots[0].provisional); }
int UserDefalutUtil::getProvisionalSatietyValue2() { return intFor(kSlots[1].provisional); }
int UserDefalutUtil::getProvisionalSatietyValue3() { return intFor(kSlots[2].provisional); }
void UserDefalutUtil::saveToProvisionalSatiety(int value) { saveInt(kSlots[0].provisional, value); }
void UserDefalutUtil::saveToProvisionalSatiety2(int value) { saveInt(kSlots[1].provisional, value); }
void UserDefalutUtil::saveToProvisionalSatiety3(int value) { saveInt(kSlots[2].provisional, value); }

int UserDefalutUtil::getEvolutionValue() { return intFor(kSlots[0].evolution); }
int UserDefalutUtil::getEvolution2Value() { return intFor(kSlots[1].evolution); }
int UserDefalutUtil::getEvolution3Value() { return intFor(kSlots[2].evolution); }
void UserDefalutUtil::saveToEvolValue(int value) { saveInt(kSlots[0].evolution, value); }
void UserDefalutUtil::saveToEvol2Value(int value) { saveInt(kSlots[1].evolution, value); }
void UserDefalutUtil::saveToEvol3Value(int value) { saveInt(kSlots[2].evolution, value); }

int UserDefalutUtil::getEvolLevel() { return intFor(kSlots[0].level); }
int UserDefalutUtil::getEvol2Level() { return intFor(kSlots[1].level); }
int UserDefalutUtil::getEvol3Level() { return intFor(kSlots[2].level); }
void UserDefalutUtil::saveToEvolutionLevel(int level) { saveInt(kSlots[0].level, level); }
void UserDefalutUtil::saveToEvolution2Level(int level) { saveInt(kSlots[1].level, level); }
void UserDefalutUtil::saveToEvolution3Level(int level) { saveInt(kSlots[2].level, level); }

UserDefalutUtil::IntMap UserDefalutUtil::getPlayer1Parameter() {
    return {{1, intFor(kSlots[0].paramA)}, {2, intFor(kSlots[0].paramB)}};
}
UserDefalutUtil::IntMap UserDefalutUtil::getPlayer2Parameter() {
    return {{1, intFor(kSlots[1].paramA)}, {2, intFor(kSlots[1].paramB)}};
}
UserDefalutUtil::IntMap UserDefalutUtil::getPlayer3Parameter() {
    return {{1, intFor(kSlots[2].paramA)}, {2, intFor(kSlots[2].paramB)}};
}
void UserDefalutUtil::saveToPlayer1Params(int a, int b) {
    saveInt(kSlots[0].paramA, a);
    saveInt(kSlots[0].paramB, b);
}
void UserDefalutUtil::saveToPlayer2Params(int a, int b) {
    saveInt(kSlots[1].paramA, a);
    saveInt(kSlots[1].paramB, b);
}
void UserDefalutUtil::saveToPlayer3Params(int a, int b) {
    saveInt(kSlots[2].paramA, a);
    saveInt(kSlots[2].paramB, b);
}

UserDefalutUtil::NameMap UserDefalutUtil::getNowDog1FileName() { return readFrames(kSlots[0].now); }
UserDefalutUtil::NameMap UserDefalutUtil::getNowDog2FileName() { return readFrames(kSlots[1].now); }
UserDefalutUtil::NameMap UserDefalutUtil::getNowDog3FileName() { return readFrames(kSlots[2].now); }
void UserDefalutUtil::saveToNowDog1FileName(NameMap names) { writeFrames(kSlots[0].now, names); }
void UserDefalutUtil::saveToNowDog2FileName(NameMap names) { writeFrames(kSlots[1].now, names); }
void UserDefalutUtil::saveToNowDog3FileName(NameMap names) { writeFrames(kSlots[2].now, names); }

std::string UserDefalutUtil::getOldDog1FileName() { return stringFor(kSlots[0].old); }
std::string UserDefalutUtil::getOldDog2FileName() { return stringFor(kSlots[1].old); }
std::string UserDefalutUtil::getOldDog3FileName() { return stringFor(kSlots[2].old); }
void UserDefalutUtil::saveToOldDog1FileName(std::string name) { saveString(kSlots[0].old, name); }
void UserDefalutUtil::saveToOldDog2FileName(std::string name) { saveString(kSlots[1].old, name); }
void UserDefalutUtil::saveToOldDog3FileName(std::string name) { saveString(kSlots[2].old, name); }

UserDefalutUtil::BoolMap UserDefalutUtil::getIsDogPlayer() {
    return {{1, boolFor("accountDog2")}, {2, boolFor("accountDog3")}};
}

void UserDefalutUtil::saveToBuyDogPlayer(bool flag, int slot) {
    saveBool(slot == 1 ? "accountDog2" : "accountDog3", flag);
}

int UserDefalutUtil::getBackScreen() { return intFor("Screen"); }
void UserDefalutUtil::saveToBackScreen(int slot) { saveInt("Screen", slot); }

// ---- Economy, story and switches ---------------------------------------------

int UserDefalutUtil::getCurrencyValue() { return intFor("Currency"); }
void UserDefalutUtil::saveToCurrencyPoint(int tickets) { saveInt("Currency", tickets); }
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
int UserDefalutUtil::getMiniGameTime() { return intFor("MiniGameTime"); }
void UserDefalutUtil::saveToMiniGameTime(int seconds) { saveInt("MiniGameTime", seconds); }
int UserDefalutUtil::getMiniGameCount() { return intFor("MiniGameCount"); }
void UserDefalutUtil::saveToMiniGameCount(int plays) { saveInt("MiniGameCount", plays); }
bool UserDefalutUtil::getIsMiniGameDiarog() { return boolFor("MiniGameDiarogFlug"); }
void UserDefalutUtil::saveToisMiniGameDiarog(bool show) { saveBool("MiniGameDiarogFlug", show); }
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
    for (const FoodRow& row : FoodTable::all()) counts[row.kind] = intFor(row.storeKey);
    counts[FoodTable::kGimTicketKind] = intFor(FoodTable::kGimTicketKey);
    return counts;
}

void UserDefalutUtil::saveToBuySelectFoodWithCount(int kind, int count, IntMap counts) {
    auto saveEntry = [&](int entry, const char* key) {
        auto it = counts.find(entry);
        if (it != counts.end()) saveInt(key, it->second);
    };
    if (kind >= 12 && kind <= 15) {
        saveInt(FoodTable::findByKind(kind)->storeKey, count);
    } else if (kind >= 16 && kind <= 21) {
        saveEntry(1, "Fish");
        saveEntry(2, "Gold");
        saveEntry(3, "Sweat");
    } else if (kind >= 22 && kind <= 25) {
        saveEntry(4, FoodTable::kGimTicketKey);
    }
}

// ---- Stored local times ------------------------------------------------------

// clang-format off
UserDefalutUtil::IntMap UserDefalutUtil::getOldTime() { return readTime(kLogoutTimeKeys); }
void UserDefalutUtil::savetoNowTime(IntMap fields) { writeTime(kLogoutTimeKeys, fields); }
UserDefalutUtil::IntMap UserDefalutUtil::getCheckToAccountDogplayerSatietyTime() {
    return readTime(kScreenTimeKeys);
}
void UserDefalutUtil::checkAccountDogplayerSatietyTime(IntMap fields) { writeTime(kScreenTimeKeys, fields); }

// ---- Collection book ---------------------------------------------------------

UserDefalutUtil::BoolMap UserDefalutUtil::getUserEvolutionCollection() {
    BoolMap unlocked;
    for (int number = 2; number <= static_cast<int>(ZukanData::entries().size()); ++number) {
        unlocked[number] = boolFor(ZukanData::unlockKey(number).c_str());
    }
    return unlocked;
}

void UserDefalutUtil::saveToUserCollection(int /*level*/, std::string standFrame) {
    engine::KeyValueStore* kv = store();
    if (!kv) return;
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

void UserDefalutUtil::gameLogInWithLogOutTimeResult() {
    savetoNowTime(TimeRecord::now());
}

void UserDefalutUtil::isNowTime() {
    const double elapsed = TimeRecord::elapsedSince(getOldTime());
    accountMiniGame(elapsed);
    accountShareCooldowns(elapsed);
    decaySlot(0, elapsed, true);
    checkToSatietyAccountDogplayer2(elapsed);
    checkToSatietyAccountDogplayer3(elapsed);
}

void UserDefalutUtil::accountMiniGame(double elapsed) {
    const int cooldown = getMiniGameTime();
    const bool playable = getIsMiniGame();
    const int countedUp = getMiniGameCountUpTime();
    int plays = getMiniGameCount();

    if (!playable) {
        if (elapsed >= cooldown) {
            saveToisMiniGame(true);
            saveToMiniGameCount(kMiniGamePlays);
            saveToMiniGameTime(kMiniGameCooldown);
            saveToisMiniGameDiarog(true);
            miniGameDialogPending = true;
        } else {
            saveToMiniGameTime(truncateToInt(cooldown - elapsed));
        }
        return;
    }
    if (plays >= kMiniGamePlays) return;

    if (elapsed >= kMiniGameCooldown) {
        // Away for a whole cool-down: every play is back.
        saveToisMiniGame(true);
        saveToMiniGameCount(kMiniGamePlays);
        saveToMiniGameTime(kMiniGameCooldown);
        saveToGameCountUpTime(0);
        return;
    }
    const int counted = truncateToInt(countedUp + elapsed);
    if (counted >= 60 && counted <= 599 && getGameCountUpBackgroundFlug()) {
        plays = saturatingAdd(plays, counted / 60);
        if (plays >= kMiniGamePlays) {
            saveToMiniGameCount(kMiniGamePlays);
            saveToGameCountUpBackgroundFlug(false);
        } else {
            saveToMiniGameCount(plays);
        }
    }
    saveToGameCountUpTime(counted);
}

void UserDefalutUtil::accountShareCooldowns(double elapsed) {
    struct Share {
        bool (UserDefalutUtil::*allowed)();
        int (UserDefalutUtil::*remaining)();
        void (UserDefalutUtil::*saveAllowed)(bool);
        void (UserDefalutUtil::*saveRemaining)(int);
        int fullCooldown;
        bool UserDefalutUtil::*pending;
    };
    static const Share kShares[] = {
        {&UserDefalutUtil::getIsSNS_linePost, &UserDefalutUtil::getSNS_lineTime,
         &UserDefalutUtil::saveToSNS_isLinePost, &UserDefalutUtil::saveToSNS_linePostTime, 10800,
         &UserDefalutUtil::lineDialogPending},
        {&UserDefalutUtil::getIsSNS_twitterPost, &UserDefalutUtil::getSNS_twitterTime,
         &UserDefalutUtil::saveToSNS_isTwitterPost, &UserDefalutUtil::saveToSNS_twitterPostTime, 3600,
         &UserDefalutUtil::twitterDialogPending},
        {&UserDefalutUtil::getIsSNS_facebookPost, &UserDefalutUtil::getSNS_facebookTime,
         &UserDefalutUtil::saveToSNS_isFacebookPost, &UserDefalutUtil::saveToSNS_facebookPostTime, 10800,
         &UserDefalutUtil::facebookDialogPending},
    };
    for (const Share& share : kShares) {
        if ((this->*share.allowed)()) continue;
        const int left = truncateToInt((this->*share.remaining)() - elapsed);
        if (left > 0) {
            (this->*share.saveRemaining)(left);
        } else {
            (this->*share.saveAllowed)(true);
            (this->*share.saveRemaining)(share.fullCooldown);
            this->*share.pending = true;
        }
    }
}

void UserDefalutUtil::decaySlot(int slot, double elapsed, bool keepHigherBar) {
    const SlotKeys& keys = slotKeys(slot);
    const int level = intFor(keys.level);
    // A level without a decay rate (none is ever stored) leaves the dog as it is.
    if (SatietyDecay::secondsPerPoint(level) <= 0.0f) return;
    const int satiety = intFor(keys.satiety);
    const int provisional = intFor(keys.provisional);
    const SatietyDecay::Result result = SatietyDecay::decay(satiety, level, elapsed);
    saveInt(keys.satiety, result.satiety);
    if (result.emptied || !keepHigherBar || provisional <= satiety) saveInt(keys.provisional, result.satiety);
}

void UserDefalutUtil::accountOwnedSlot(int slot, double elapsed) {
    if (!getIsDogPlayer()[slot]) return;
    if (intFor(slotKeys(slot).satiety) <= 0) return;
    decaySlot(slot, elapsed, true);
}

void UserDefalutUtil::checkToSatietyAccountDogplayer2(double elapsed) {
    accountOwnedSlot(1, elapsed);
}
void UserDefalutUtil::checkToSatietyAccountDogplayer3(double elapsed) {
    accountOwnedSlot(2, elapsed);
}

void UserDefalutUtil::checkTimeSatietyValue() {
    const IntMap previous = getCheckToAccountDogplayerSatietyTime();
    checkAccountDogplayerSatietyTime(TimeRecord::now());
    const double elapsed = TimeRecord::elapsedSince(previous);
    decaySlot(0, elapsed, false);
    checkToSatietyAccountDogplayer2(elapsed);
    checkToSatietyAccountDogplayer3(elapsed);
}

void UserDefalutUtil::loginBonus() {
    engine::WallClock& clock = engine::WallClock::getInstance();
    const struct tm today = clock.localTime(clock.now());
    const IntMap logout = getOldTime();
    const int loggedOutDay = logout.at(2);
    const int loggedOutMonth = logout.at(1);
    if (loggedOutDay == 0) return;
    if (loggedOutMonth > today.tm_mon) return;
    saveToCurrencyPointDiarog(loggedOutDay < today.tm_mday);
}

// ---- Data tables -------------------------------------------------------------

std::string UserDefalutUtil::convertToStringFromInteger(int value) {
    return std::to_string(value);
}

int UserDefalutUtil::getEvolutionDictObject(std::string key) {
    auto it = evolutionExpDict.find(key);
    return it == evolutionExpDict.end() ? 0 : it->second.asInt();
}

int UserDefalutUtil::getSatietyDictObject(std::string key) {
    auto it = satietyExpDict.find(key);
    return it == satietyExpDict.end() ? 0 : it->second.asInt();
}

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
    array->release();
    return result;
}

int UserDefalutUtil::getCurrencyDictObject(int index) {
    static const int kPayouts[] = {0, 50, 100, 500, 2000};
    return (index >= 0 && index < 5) ? kPayouts[index] : 0;
}

// ---- Lineage -----------------------------------------------------------------

int UserDefalutUtil::getParameterComparedTheSame(bool pickFirst, int a, int b) {
    if (a == b) {
        const int extra = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 10.0);
        return saturatingAdd(a, extra);
    }
    return pickFirst ? a : b;
}

UserDefalutUtil::NameMap UserDefalutUtil::doNowWalkDogSpriteFrame(int level, IntMap /*params*/,
                                                                  std::string currentStandFrame, int slot) {
    if (currentStandFrame.empty()) engine::Log::error("DogFileWalkName NULL Error");
    const SlotKeys& keys = slotKeys(slot);
    const std::string code =
        DogLineage::nextForm(level, currentStandFrame, intFor(keys.paramA), intFor(keys.paramB));
    if (code.empty()) return {};
    return DogLineage::frames(code);
}

std::string UserDefalutUtil::getEvolutionImage(NameMap frames, int level) {
    if (level <= 4) return "shinkaDog" + std::to_string(level) + ".png";
    if (level > 8) return {};
    auto it = frames.find(1);
    const std::string stand = it == frames.end() ? std::string() : it->second;
    const std::string code = stand.size() > 3 ? stand.substr(3, 2) : std::string();
    if (DogLineage::levelOf(code) >= 5) return DogLineage::evolutionImage(code);
    // A dog whose next form could not be decided keeps its form and shows it.
    const std::string kept = DogLineage::formOfStandFrame(stand);
    return kept.empty() ? std::string() : DogLineage::evolutionImage(kept);
}

// ---- Share texts -------------------------------------------------------------

std::string UserDefalutUtil::setSnsText(int index, int network) {
    if (index < 0 || index >= ShareTexts::kBodyCount || !ShareTexts::linkCode(network)) return {};
    if (!shareSettings_) shareSettings_ = ShareTexts::loadSettings();
    return ShareTexts::text(index, network, *shareSettings_);
}
