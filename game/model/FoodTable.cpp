/*
 * Keeps the tray items in one static table and derives the list of foods from it on first use, so
 * an item is added or changed in one place. The finders return pointers into these static lists,
 * which stay valid while the game runs. findByCode points into the copied food list and the other
 * two into the full table, so the same food can have two addresses: compare kinds or codes, not
 * pointers.
 */
#include "game/model/FoodTable.h"

namespace {

constexpr const char* kMealSound = "food_dog.mp3";
// The premium foods (fish, gold, sweets) have a meal sound of their own.
constexpr const char* kPremiumMealSound = "kakinFood_dog.mp3";

}  // namespace

const std::vector<FoodRow>& FoodTable::items() {
    // clang-format off
    static const std::vector<FoodRow> rows = {
        {"Meet",        12, 6,  "food0.png", 10, 0,  1, 10, kMealSound,        0},
        {"Frog",        13, 7,  "food1.png", 3,  7,  2, 20, kMealSound,        0},
        {"Cabbage",     14, 8,  "food2.png", 7,  3,  2, 20, kMealSound,        0},
        {"Caterpillar", 15, 9,  "food3.png", 0,  10, 1, 10, kMealSound,        0},
        {"Fish",        16, 11, "food4.png", 20, 0,  2, 10, kPremiumMealSound, 1},
        {"Gold",        17, 12, "food5.png", 0,  20, 2, 10, kPremiumMealSound, 2},
        {"Sweat",       18, 13, "food6.png", 50, 50, 2, 10, kPremiumMealSound, 3},
        {"GimTicket",   19, 0,  "food7.png", 0,  0,  0, 0,  nullptr,           4},
    };
    // clang-format on
    return rows;
}

const std::vector<FoodRow>& FoodTable::all() {
    static const std::vector<FoodRow> foods = [] {
        std::vector<FoodRow> rows;
        for (const FoodRow& row : items()) {
            // Drops the row with code 0, the gym ticket, leaving seven of the eight.
            if (row.isFood()) rows.push_back(row);
        }
        return rows;
    }();
    return foods;
}

const FoodRow& FoodTable::gimTicket() {
    // Dereferenced without a check, so the table must keep a row of kind 19. That row's mealSound
    // is null.
    return *findByKind(kGimTicketKind);
}

const FoodRow* FoodTable::findByCode(int code) {
    // Searching the foods rather than all items is what makes code 0 give null instead of the gym
    // ticket.
    for (const FoodRow& row : all()) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

const FoodRow* FoodTable::findByKind(int kind) {
    for (const FoodRow& row : items()) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const FoodRow* FoodTable::findByFrame(const std::string& frame) {
    for (const FoodRow& row : items()) {
        if (frame == row.frame) return &row;
    }
    return nullptr;
}
