#pragma once

#include <span>
#include <string_view>

// One item of the shop. The buy tag is the tag of the item's buy button and
// the kind the store's owned-food writer is called with.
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
    // The price column and the confirmation dialog (meal-ticket foods only).
    const char* priceLabel;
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
};

// The sixteen items of the shop, in page and row order.
class ShopCatalogue {
  public:
    static constexpr int kPageCount = 5;
    static constexpr int kFirstPremiumTag = 16;

    static std::span<const ShopItem> items();
    // The item of a buy tag or an item key, or null.
    static const ShopItem* findByTag(int buyTag);
    static const ShopItem* findByKey(std::string_view key);

    ShopCatalogue() = delete;
};
