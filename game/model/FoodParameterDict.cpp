/*
 * Looks keys up with find, so reading never inserts an entry.
 */
#include "game/model/FoodParameterDict.h"

int FoodParameterDict::intForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second.asInt();
}
