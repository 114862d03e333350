/*
 * Converts the stored text of thrown foods to a list and back. Adding and removing parse the text,
 * change the list and format it again, so their result always has single spaces. Text that does
 * not parse becomes an empty list there, and adding to it leaves only the new food.
 */
#include "game/model/FoodsInAir.h"

#include <algorithm>
#include <sstream>

#include "game/model/FoodTable.h"

std::optional<std::vector<FoodsInAir::Food>> FoodsInAir::parse(const std::string& text) {
    std::vector<Food> foods;
    std::istringstream words(text);
    // Extraction skips any run of white space, so an empty text gives an empty list, not nullopt.
    for (std::string word; words >> word;) {
        // One digit for the slot, a colon, one or two digits for the code.
        if (word.size() < 3 || word.size() > 4 || word[1] != ':') return std::nullopt;
        if (word[0] < '0' || word[0] > '2') return std::nullopt;
        int code = 0;
        for (std::size_t i = 2; i < word.size(); ++i) {
            if (word[i] < '0' || word[i] > '9') return std::nullopt;
            // For the digits "12" this gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
            code = code * 10 + (word[i] - '0');
        }
        if (!FoodTable::findByCode(code)) return std::nullopt;
        foods.push_back({word[0] - '0', code});
    }
    return foods;
}

std::string FoodsInAir::format(const std::vector<Food>& foods) {
    std::string text;
    for (const Food& food : foods) {
        if (!text.empty()) text += ' ';
        text += std::to_string(food.slot) + ":" + std::to_string(food.code);
    }
    return text;
}

std::string FoodsInAir::added(const std::string& text, Food food) {
    std::vector<Food> foods = parse(text).value_or(std::vector<Food>{});
    foods.push_back(food);
    return format(foods);
}

std::string FoodsInAir::removed(const std::string& text, Food food) {
    std::vector<Food> foods = parse(text).value_or(std::vector<Food>{});
    // The search stops at the first match, which is the oldest because added appends at the end.
    auto it = std::find(foods.begin(), foods.end(), food);
    // A food eaten by another slot than the one it was thrown to is still that food.
    if (it == foods.end())
        it = std::find_if(foods.begin(), foods.end(), [&](const Food& f) { return f.code == food.code; });
    if (it != foods.end()) foods.erase(it);
    return format(foods);
}
