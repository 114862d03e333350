#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/model/FoodParameterDict.h"

// The array `setParameter` returns: one food-value dictionary at index 0.
class FoodParameterArray : public engine::Ref {
  public:
    void addObject(FoodParameterDict* dict) { objects_.emplace_back(dict); }
    std::size_t count() const { return objects_.size(); }
    // Null past the end.
    FoodParameterDict* getObjectAtIndex(std::size_t index) const {
        return index < objects_.size() ? objects_[index].get() : nullptr;
    }

  private:
    std::vector<engine::RefPtr<FoodParameterDict>> objects_;
};
