#include "game/model/FoodTable.h"

const std::vector<FoodRow>& FoodTable::all() {
    static const std::vector<FoodRow> rows = {
        {"Meet", 12, 6, "food0.png", 10, 0, 1, 10},    {"Frog", 13, 7, "food1.png", 3, 7, 2, 20},
        {"Cabbage", 14, 8, "food2.png", 7, 3, 2, 20},  {"Caterpillar", 15, 9, "food3.png", 0, 10, 1, 10},
        {"Fish", 16, 11, "food4.png", 20, 0, 2, 10},   {"Gold", 17, 12, "food5.png", 0, 20, 2, 10},
        {"Sweat", 18, 13, "food6.png", 50, 50, 2, 10},
    };
    return rows;
}

const FoodRow* FoodTable::findByCode(int code) {
    for (const FoodRow& row : all()) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

const FoodRow* FoodTable::findByKind(int kind) {
    for (const FoodRow& row : all()) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}
