#pragma once

#include <vector>

// The seven foods a dog can eat: their kind (the key of the owned-food map and
// the shop), their food code (the tag of a thrown food), their frame in the
// food sheet and what one portion adds to the dog that eats it.
struct FoodRow {
    const char* storeKey;
    int kind;
    int code;
    const char* frame;
    int paA;
    int paB;
    int exp;
    int sati;
};

class FoodTable {
  public:
    // The gold gym ticket shares the tray but is not eaten: it has no food code.
    static constexpr int kGimTicketKind = 19;
    static constexpr const char* kGimTicketKey = "GimTicket";
    static constexpr const char* kGimTicketFrame = "food7.png";

    // In kind order, 12 "Meet" to 18 "Sweat".
    static const std::vector<FoodRow>& all();
    // Null for a code or kind that no food has.
    static const FoodRow* findByCode(int code);
    static const FoodRow* findByKind(int kind);
};
