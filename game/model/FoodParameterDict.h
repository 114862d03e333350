#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/storage/Value.h"

// What one portion of a food adds to a dog: the integer entries "paA", "paB",
// "exp" and "sati". Reference counted, as `setParameter` hands it out.
class FoodParameterDict : public engine::Ref {
  public:
    explicit FoodParameterDict(engine::ValueMap values) : values_(std::move(values)) {}

    // The integer under `key`; 0 for a key the dictionary does not hold.
    int intForKey(const std::string& key) const;
    const engine::ValueMap& values() const { return values_; }

  private:
    engine::ValueMap values_;
};
