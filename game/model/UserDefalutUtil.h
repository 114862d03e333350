#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/storage/Value.h"
#include "game/model/FoodParameterArray.h"
#include "game/model/ShareTexts.h"

// The save store: the one place where game state lives. Every persistent
// value sits in the engine's key-value store under a fixed key (StoreKeys
// lists them with their defaults and ranges, and every read goes through
// those ranges); every screen reads and writes them only
// through these operations, and every setter flushes at once. It also keeps
// the two level tables, the game rules built on the stored values (clock
// accounting, lineage, collection book, share texts) and a few in-memory
// flags. Per-slot operations come in threes: no suffix (or 1) for slot 0,
// 2 and 3 for slots 1 and 2. Main thread only.
class UserDefalutUtil : public engine::Ref {
  public:
    using IntMap = std::map<int, int>;
    using BoolMap = std::map<int, bool>;
    using NameMap = std::map<int, std::string>;

    // The singleton, created on first use: it is published before its
    // initialiser runs, so calls made by the initialiser find the same object.
    static UserDefalutUtil* getInstance();
    // Drops the singleton so that the next getInstance() starts cold, as a new
    // process would. A real process never calls it; the scripted runner's
    // `restart` and the tests do.
    static void destroyInstanceForRestart();

    // Checks the two level tables the bars divide by: each file present, a
    // property-list dictionary, and levels "1" to "8" positive integers. On
    // failure `error` is one line naming the file and the key. The application
    // calls it at launch before the store is created.
    static bool validateLevelTables(std::string* error);

    // In-memory flags, not persisted (see the game screen's dialog queue).
    bool isDogReady = true;
    bool isFeedingIdle = true;
    bool loginBonusDialogPending = false;
    bool miniGameDialogPending = false;
    bool lineDialogPending = false;
    bool twitterDialogPending = false;
    bool facebookDialogPending = false;

    // ---- Per-slot values ----------------------------------------------------
    int getSatietyValue();
    int getSatiety2Value();
    int getSatiety3Value();
    void saveToSatietyValue(int value);
    void saveToSatiety2Value(int value);
    void saveToSatiety3Value(int value);

    int getProvisionalSatietyValue();
    int getProvisionalSatietyValue2();
    int getProvisionalSatietyValue3();
    void saveToProvisionalSatiety(int value);
    void saveToProvisionalSatiety2(int value);
    void saveToProvisionalSatiety3(int value);

    int getEvolutionValue();
    int getEvolution2Value();
    int getEvolution3Value();
    void saveToEvolValue(int value);
    void saveToEvol2Value(int value);
    void saveToEvol3Value(int value);

    int getEvolLevel();
    int getEvol2Level();
    int getEvol3Level();
    void saveToEvolutionLevel(int level);
    void saveToEvolution2Level(int level);
    void saveToEvolution3Level(int level);

    // {1: A, 2: B}.
    IntMap getPlayer1Parameter();
    IntMap getPlayer2Parameter();
    IntMap getPlayer3Parameter();
    void saveToPlayer1Params(int a, int b);
    void saveToPlayer2Params(int a, int b);
    void saveToPlayer3Params(int a, int b);

    // {1: stand, 2: walk, 3: eat} frame names of the current form. The setters
    // write entries 1, 2, 3 in that order; an entry the map lacks is left as stored.
    NameMap getNowDog1FileName();
    NameMap getNowDog2FileName();
    NameMap getNowDog3FileName();
    void saveToNowDog1FileName(const NameMap& names);
    void saveToNowDog2FileName(const NameMap& names);
    void saveToNowDog3FileName(const NameMap& names);

    // Stand frame of the form before the last change.
    std::string getOldDog1FileName();
    std::string getOldDog2FileName();
    std::string getOldDog3FileName();
    void saveToOldDog1FileName(const std::string& name);
    void saveToOldDog2FileName(const std::string& name);
    void saveToOldDog3FileName(const std::string& name);

    // {1: slot 1 owned ("accountDog2"), 2: slot 2 owned ("accountDog3")}.
    BoolMap getIsDogPlayer();
    // Slot 1 writes "accountDog2", slot 2 "accountDog3"; slot 0 always has
    // its dog and any other number is no slot: nothing is written.
    void saveToBuyDogPlayer(bool flag, int slot);

    int getBackScreen();
    void saveToBackScreen(int slot);

    // ---- Economy, story and switches ---------------------------------------
    int getCurrencyValue();
    void saveToCurrencyPoint(int tickets);
    bool getCurrencyIsDiarogShow();
    void saveToCurrencyPointDiarog(bool due);
    bool isGetFirstStory();
    void saveToIsFirstStory(bool show);

    int getBGM_ToggleSW();
    void saveToBGM_toggleSW(int value);
    int getSound_ToggleSW();
    void saveToSound_toggleSW(int value);
    int getSatietyNotification_ToggleSW();
    void saveToSatietyNotification_toggleSW(int value);
    int getGameNotifiation_ToggleSW();
    void saveToGameNotification_toggleSW(int value);

    // ---- Mini game ----------------------------------------------------------
    bool getIsMiniGame();
    void saveToisMiniGame(bool playable);
    int getMiniGameTime();
    void saveToMiniGameTime(int seconds);
    int getMiniGameCount();
    void saveToMiniGameCount(int plays);
    bool getIsMiniGameDiarog();
    void saveToisMiniGameDiarog(bool show);
    int getMiniGameCountUpTime();
    void saveToGameCountUpTime(int seconds);
    bool getGameCountUpBackgroundFlug();
    void saveToGameCountUpBackgroundFlug(bool flag);

    // ---- Share posts --------------------------------------------------------
    bool getIsSNS_linePost();
    bool getIsSNS_twitterPost();
    bool getIsSNS_facebookPost();
    void saveToSNS_isLinePost(bool allowed);
    void saveToSNS_isTwitterPost(bool allowed);
    void saveToSNS_isFacebookPost(bool allowed);
    int getSNS_lineTime();
    int getSNS_twitterTime();
    int getSNS_facebookTime();
    void saveToSNS_linePostTime(int seconds);
    void saveToSNS_twitterPostTime(int seconds);
    void saveToSNS_facebookPostTime(int seconds);

    // ---- Owned food ---------------------------------------------------------
    // Food kind -> owned count: 12 "Meet", 13 "Frog", 14 "Cabbage",
    // 15 "Caterpillar", 16 "Fish", 17 "Gold", 18 "Sweat", 19 "GimTicket".
    IntMap getToBuySelectFoodWithCount();
    // Kinds 12 to 15 write `count` under their food; kinds 16 to 21 write
    // entries 1, 2, 3 of `counts` under "Fish", "Gold", "Sweat"; kinds 22 to 25
    // write entry 4 under "GimTicket"; other kinds write nothing. An entry the
    // map lacks is left as stored.
    void saveToBuySelectFoodWithCount(int kind, int count, IntMap counts);

    // ---- Foods in the air ---------------------------------------------------
    // A food thrown to `slot` / eaten by it. The record is changed in memory
    // only: the next flush commits it together with what it accounts for
    // (the tray's saved count right after the throw, the meal's first value
    // when it is booked), so that no stop of the game can both keep a food
    // in the tray and book it, or give back a food whose meal was booked.
    void noteFoodThrown(int slot, int foodCode);
    void noteFoodEaten(int slot, int foodCode);
    // At a start: every food the record still holds flew when the game
    // stopped. Each goes back to its owned count, and the provisional
    // satiety of its slot drops by the food's "sati" (not below the
    // satiety); the record is emptied. Flushed once; returns the number given back.
    int giveBackFoodsInAir();

    // ---- Stored local times ({0: years since 1900, 1: month 0-11, 2: day, 3: hour, 4: min, 5: sec})
    IntMap getOldTime();
    void savetoNowTime(const IntMap& fields);
    IntMap getCheckToAccountDogplayerSatietyTime();
    void checkAccountDogplayerSatietyTime(const IntMap& fields);

    // ---- Collection book ----------------------------------------------------
    // {2: "Collection2", ..., 20: "Collection20"}; entry 1 counts as unlocked.
    BoolMap getUserEvolutionCollection();
    // Unlocks the entry of the form whose stand frame is `standFrame`; the
    // level is not used. The first form unlocks nothing.
    void saveToUserCollection(int level, const std::string& standFrame);
    std::string getZukanPlayerTitleDictObject(int contentKey);
    std::string getZukanTextDictObject(int contentKey);
    NameMap getZukanDictDog(int contentKey);
    NameMap getZukanDictObject();

    // ---- Clock accounting ---------------------------------------------------
    // Each operation that takes the current local time reads the wall clock
    // once, at its start, and hands that time to the arithmetic (TimeRecord,
    // LoginBonus, SatietyDecay), which never reads the clock itself.
    float updateScheduleForSatietyDownSelectedPlayerLevel(int level);
    float percentDownModel(int level);
    float updateSatietyDown(int level, float value);
    // Stores the current local time as the logout time, and its UTC offset.
    void gameLogInWithLogOutTimeResult();
    // The same for the moment `t` (a save loaded from another device stands
    // at the time it was written), and the seconds from the stored logout
    // time to `now` as the clock accounting counts them.
    void saveToLogOutTimeAt(std::time_t t);
    double getLogOutElapsedTime(std::time_t now);
    // Brings the mini game, the share cool-downs and every owned dog's satiety
    // up to date for the time since the logout time (which it leaves as it is).
    void isNowTime();
    // Sets or clears the due login bonus from the logout day and today; a
    // bonus is granted at most once a day (LoginBonus).
    void loginBonus();
    // Accounts every owned dog for the time since the last screen accounting
    // and restarts that clock (its record and UTC offset).
    void checkTimeSatietyValue();
    void checkToSatietyAccountDogplayer2(double elapsed);
    void checkToSatietyAccountDogplayer3(double elapsed);

    // ---- Data tables --------------------------------------------------------
    std::string convertToStringFromInteger(int value);
    // The integer under `key` in the level table; 0 for a key it lacks.
    int getEvolutionDictObject(const std::string& key);
    int getSatietyDictObject(const std::string& key);
    // A new array holding one dictionary with "paA", "paB", "exp" and "sati"
    // of the food with that code. The caller owns the one reference the
    // pointer holds. A code no food has yields all four as 0.
    engine::RefPtr<FoodParameterArray> setParameter(int foodCode);
    // Meal tickets of a payout: 0, 50, 100, 500, 2000 for 0 to 4; 0 otherwise.
    int getCurrencyDictObject(int index);

    // ---- Lineage ------------------------------------------------------------
    // a plus 0 to 9 drawn with lrand48 when a equals b; else a if pickFirst, b if not.
    int getParameterComparedTheSame(bool pickFirst, int a, int b);
    // Frames {1, 2, 3} of the form a dog of `slot` becomes on entering
    // `level`, chosen by the slot's stored parameters (`params` is not
    // consulted) and its current stand frame; empty when no form follows or
    // the slot does not exist.
    NameMap doNowWalkDogSpriteFrame(int level, const IntMap& params, const std::string& currentStandFrame,
                                    int slot);
    // The picture shown while evolving into the form whose stand frame is entry 1.
    std::string getEvolutionImage(NameMap frames, int level);

    // ---- Share texts --------------------------------------------------------
    // Body `index` (0 to 19), the share link for the network (0 Facebook,
    // 1 Twitter, 2 LINE) and the hashtags; "" for anything else.
    std::string setSnsText(int index, int network);

  protected:
    UserDefalutUtil() = default;
    // Loads the level tables, sets the flags, brings every stored value into
    // its range (StoreKeys::repair), gives back the foods that were in the
    // air when the game stopped, then runs the login-bonus check and the
    // clock accounting.
    virtual bool init();

  private:
    static bool loadLevelTable(const char* file, engine::ValueMap* table, std::string* error);

    int intFor(const char* key);
    bool boolFor(const char* key);
    std::string stringFor(const char* key);
    void saveInt(const char* key, int value);
    void saveBool(const char* key, bool value);
    void saveString(const char* key, const std::string& value);

    IntMap readTime(const char* const keys[6]);
    void writeTime(const char* const keys[6], const IntMap& fields);
    // The UTC offset kept under `key`, or nothing for a save written before it was kept.
    std::optional<int> storedOffset(const char* key);
    // The record of the local time `t` under `keys`, then its UTC offset under `offsetKey`.
    void writeTimeAt(const char* const keys[6], const char* offsetKey, std::time_t t);
    NameMap readFrames(const char* const keys[3]);
    void writeFrames(const char* const keys[3], const NameMap& names);

    // Decays one dog for `elapsed` seconds. With `keepHigherBar`, a
    // provisional satiety above the satiety is left as it is.
    void decaySlot(int slot, double elapsed, bool keepHigherBar);
    void accountOwnedSlot(int slot, double elapsed);
    void accountMiniGame(double elapsed);
    void accountShareCooldowns(double elapsed);

    engine::ValueMap evolutionExpDict;
    engine::ValueMap satietyExpDict;
    std::optional<ShareTexts::Settings> shareSettings_;
};
