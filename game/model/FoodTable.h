#pragma once

#include <string>
#include <vector>

// One item of the food tray: the seven foods a dog can eat and the gold gym
// ticket. Its kind is the key of the owned-food map and the shop's, its store
// key holds the owned count, its food code is the tag of a thrown food (0 for
// the gym ticket, which is not thrown), its frame is in the food sheet
// "FoodItems.plist", and a food's row says what one portion adds to the dog
// that eats it and which sound the meal plays.
struct FoodRow {
    const char* storeKey;
    int kind;
    int code;
    const char* frame;
    int paA;
    int paB;
    int exp;
    int sati;
    const char* mealSound;
    // The entry of the counts map under which saveToBuySelectFoodWithCount
    // takes this item's count for the kinds that write several at once (the
    // premium foods 1 to 3, the gym ticket 4); 0 for the four ordinary foods,
    // which are written one at a time.
    int countsEntry;

    bool isFood() const { return code != 0; }
};

class FoodTable {
  public:
    static constexpr int kGimTicketKind = 19;
    // The kinds saveToBuySelectFoodWithCount takes to write the premium foods
    // and the gym ticket from the counts map.
    static constexpr int kSavePremiumFoodsKind = 16;
    static constexpr int kSaveGimTicketKind = 22;

    // The eight tray items in kind order, 12 "Meet" to 19 "GimTicket".
    static const std::vector<FoodRow>& items();
    // The seven foods in kind order, 12 "Meet" to 18 "Sweat".
    static const std::vector<FoodRow>& all();
    static const FoodRow& gimTicket();

    // A food by its code; null for a code no food has (0 included).
    static const FoodRow* findByCode(int code);
    // A tray item by its kind or frame; null when none has it.
    static const FoodRow* findByKind(int kind);
    static const FoodRow* findByFrame(const std::string& frame);
};
