/*
 * Holds the shop's goods as one constant table and gives read access to it, whole or by a single
 * tag or key. Table order is display order: within a page the rows appear as listed, whatever
 * their tags, so the food page runs 12, 15, 14, 13. A row with price 0 leaves its price label and
 * dialog fields empty, because paidWithTickets() decides whether they are used.
 */
#include "game/scenes/shop/ShopCatalogue.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<ShopItem, 16> kItems = {{
    // key, tag, page, image, name, description,
    //   price, price label, dialog name, dialog font size, nx, dx, px, kx,
    //   fish, gold, sweet, gym tickets, dog slot
    {"meet", 12, 0, "sh_niku.png", "あのにく×1入り",
     "ほねつきにく。にくにくしい\nボリューム、かぶりつきたい。",
     50, "50枚", "あのにく×1入り", 32, 140, 45, 210, 10, 0, 0, 0, 0, 0},
    {"imo", 15, 0, "sh_imomushi.png", "ヨチヨチいもむし×1入り",
     "ヨチヨチあるくいもむし。\nこってりとしたあじわい",
     50, "50枚", "ヨチヨチいもむし×1入り", 27, 180, -15, 165, 10, 0, 0, 0, 0, 0},
    {"kiya", 14, 0, "sh_cabetu.png", "まるごとキャベツ×1入り",
     "ほんのり甘い、しんせんキャベツ。\nバリバリ丸かじり。",
     100, "100枚", "まるごとキャベツ×1入り", 27, 185, 15, 170, 25, 0, 0, 0, 0, 0},
    {"kaeru", 13, 0, "sh_kaeru.png", "げんきなカエル×1入り",
     "けろけろなくよ、あんがい美味。\nぴょんぴょんはねるよ。",
     100, "100枚", "まるごとカエル×1入り", 27, 180, 15, 170, 25, 0, 0, 0, 0, 0},
    {"fish", 16, 1, "sh_shinkaigyo.png", "しんかいぎょにく×50入り",
     "しんかいにすむ魚？のにく。\nふかい海のあじわい。",
     0, "", "", 0, 185, 0, 160, 10, 50, 0, 0, 0, 0},
    {"gold", 17, 1, "sh_kinpaku.png", "きんぱく×50入り",
     "キラキラしてる。\nちょっとリッチなきぶん。\n味はしない。",
     0, "", "", 0, 135, 35, 205, 10, 0, 50, 0, 0, 0},
    {"sweet", 18, 1, "sh_dagashi.png", "やっすいだがし×50入り",
     "なつかしい味。たべて楽しい。\nアタリはついてない……",
     0, "", "", 0, 180, 15, 160, 10, 0, 0, 50, 0, 0},
    {"sweetSet", 19, 2, "sh_oyatu.png", "おやつセット",
     "しんかいぎょにく×60入り\nきんぱく×60入り\nやっすいだがし×60入り",
     0, "", "", 0, 120, 50, 210, 10, 60, 60, 60, 0, 0},
    {"otaSet", 20, 2, "sh_otanosimi.png", "おたのしみセット",
     "しんかいぎょにく×110入り\nきんぱく×110入り\nやっすいだがし×110入り",
     0, "", "", 0, 145, 30, 175, 10, 110, 110, 110, 0, 0},
    {"megaSet", 21, 2, "sh_megamori.png", "メガもりセット",
     "しんかいぎょにく×175入り\nきんぱく×175入り\nやっすいだがし×175入り",
     0, "", "", 0, 135, 35, 185, 10, 175, 175, 175, 0, 0},
    {"Gim", 22, 3, "sh_goldTicket.png", "ごーるどジム×3入り",
     "ごーるどジムのチケット。\n3枚つづり。\nれっつ、えくささいず。",
     0, "", "", 0, 140, 40, 210, 10, 0, 0, 0, 3, 0},
    {"mGim", 23, 3, "sh_goldTicket_motto.png", "もっとごーるどジム×10入り",
     "ごーるどジムのチケット。\n10枚つづり。おとく。",
     0, "", "", 0, 180, 10, 170, 10, 0, 0, 0, 10, 0},
    {"tGim", 24, 3, "sh_goldTicket_sugoi.png", "すごいごーるどジム×20入り",
     "ごーるどジムのチケット。\n20枚つづり。とてもおとく。",
     0, "", "", 0, 180, 15, 170, 10, 0, 0, 0, 20, 0},
    {"sGim", 25, 3, "sh_goldTicket_tyou.png", "超ごーるどジム×50入り",
     "ごーるどジムのチケット。\n50枚つづり。ちょうおとく。",
     0, "", "", 0, 180, 15, 160, 25, 0, 0, 0, 50, 0},
    {"Dog", 26, 4, "sh_wanko.png", "空わんこ×1入り",
     "空にいるわんこ。\nやさしい飼いぬしを\nまっているよ。",
     0, "", "", 0, 140, 20, 210, 10, 0, 0, 0, 0, 1},
    {"Dog2", 27, 4, "sh_wanko2.png", "砂わんこ×1入り",
     "砂ばくにいるわんこ。\nやさしい飼いぬしを\nまっているよ。",
     0, "", "", 0, 140, 20, 210, 10, 0, 0, 0, 0, 2},
}};
// clang-format on

}  // namespace

// The span views the static table itself, so it and pointers to its items stay valid for the whole
// run. The array size is fixed at 16: a removed row needs a smaller size, or a blank item with a
// null key remains at the end.
std::span<const ShopItem> ShopCatalogue::items() {
    return kItems;
}

// A linear search that returns the first match, so buy tags must be unique.
const ShopItem* ShopCatalogue::findByTag(int buyTag) {
    for (const ShopItem& item : kItems) {
        if (item.buyTag == buyTag) return &item;
    }
    // A tag outside the table is an ordinary result, and callers have to test for null.
    return nullptr;
}

const ShopItem* ShopCatalogue::findByKey(std::string_view key) {
    for (const ShopItem& item : kItems) {
        // Compares the text, not the pointers, and needs an exact match including case: "Dog" does
        // not find "Dog2", nor "gim" the item "Gim".
        if (key == item.key) return &item;
    }
    return nullptr;
}
