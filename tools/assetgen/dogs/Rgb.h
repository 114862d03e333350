#pragma once

#include <cstdint>

namespace assetgen {

// A colour with channels in 0..1, as cairo takes them.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    static constexpr Rgb hex(std::uint32_t v) {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }

    constexpr Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    constexpr Rgb lighter(double t) const { return mix({1.0, 1.0, 1.0}, t); }
    // Shades towards a warm brown rather than black, so outlines and shadows stay soft.
    constexpr Rgb darker(double t) const { return mix(hex(0x3b2418), t); }
};

}  // namespace assetgen
