/*
 * Answers lookups by buy tag or key with a linear scan of one table, handing out pointers into it
 * rather than copies.
 */
#include "game/scenes/shop/ShopCatalogue.h"

#include "data/ShopItems.h"

std::span<const ShopItem> ShopCatalogue::items() {
    return kShopItems;
}

const ShopItem* ShopCatalogue::findByTag(int buyTag) {
    for (const ShopItem& item : kShopItems) {
        if (item.buyTag == buyTag) return &item;
    }
    return nullptr;
}

const ShopItem* ShopCatalogue::findByKey(std::string_view key) {
    for (const ShopItem& item : kShopItems) {
        if (key == item.key) return &item;
    }
    return nullptr;
}
