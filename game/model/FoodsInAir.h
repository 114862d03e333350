#pragma once

#include <optional>
#include <string>
#include <vector>

// The foods taken from the tray and thrown that no dog has eaten yet, as the
// save store keeps them ("FoodInAir"): one "SLOT:CODE" a food (the dog slot
// it was thrown to and its food code), separated by spaces, oldest first;
// "" when none flies. A game that stops with foods in the air finds them
// here at its next start and gives them back.
class FoodsInAir {
  public:
    struct Food {
        int slot;
        int code;
        bool operator==(const Food&) const = default;
    };

    // The foods of a stored text; nullopt for text of another shape (a slot
    // outside 0 to 2, a code no food has).
    static std::optional<std::vector<Food>> parse(const std::string& text);
    static std::string format(const std::vector<Food>& foods);

    // `text` with the food added at the end / its oldest entry taken out (the
    // oldest of its code thrown to another slot when none was thrown to
    // this one; unchanged when it holds none). Text that does not parse
    // counts as none.
    static std::string added(const std::string& text, Food food);
    static std::string removed(const std::string& text, Food food);
};
