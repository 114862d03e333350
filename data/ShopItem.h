#pragma once

#include <string>

// One item of the shop, as the game sells it and the asset generator draws
// it. The buy tag is the tag of the item's buy button and the kind the
// store's owned-food writer is called with.
struct ShopItem {
    const char* key;
    int buyTag;
    // Tab page 0 (food) to 4 (dog).
    int page;
    const char* image;
    const char* name;
    const char* description;
    // Meal tickets for one unit; 0 for an item granted without tickets.
    int price;
    // The name in the confirmation dialog (meal-ticket foods only).
    const char* dialogName;
    float dialogFontSize;
    // Offsets of the row: name from image (nx), description from name (dx),
    // cost icon from name (px), cost label back from the icon (kx).
    float nx;
    float dx;
    float px;
    float kx;
    // What a grant adds: fish, gold and sweet portions, gold gym tickets,
    // and the dog slot it unlocks (0 none, 1 second dog, 2 third dog).
    int fish;
    int gold;
    int sweet;
    int gimTickets;
    int dogSlot;

    bool paidWithTickets() const { return price > 0; }
    // The price column and the confirmation dialog's cost: "50枚"; empty for
    // an item granted without tickets.
    std::string priceLabel() const {
        return paidWithTickets() ? std::to_string(price) + "枚" : std::string();
    }
};
