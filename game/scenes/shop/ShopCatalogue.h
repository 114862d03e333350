#pragma once

#include <span>
#include <string_view>

#include "data/ShopItem.h"

// The sixteen items of the shop (data/ShopItems.h), in page and row order.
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
