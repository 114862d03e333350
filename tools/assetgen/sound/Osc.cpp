/*
 * Fills the sine table one entry past the period, giving interpolation its upper neighbour.
 */
#include "tools/assetgen/sound/Osc.h"

#include <numbers>

namespace assetgen {

Osc::Table Osc::build() {
    Table v{};
    for (int i = 0; i <= kSize; ++i)
        v[static_cast<std::size_t>(i)] = std::sin(2.0 * std::numbers::pi * i / kSize);
    return v;
}

}  // namespace assetgen
