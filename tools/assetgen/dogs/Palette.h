#pragma once

#include "tools/assetgen/dogs/Rgb.h"

namespace assetgen::palette {

// Colours shared by the figures, their outfits and their frames.
inline constexpr Rgb kWhite = Rgb::hex(0xffffff);
inline constexpr Rgb kInk = Rgb::hex(0x3a2216);  // eyes and noses: a warm near-black
inline constexpr Rgb kFrameLine = Rgb::hex(0x8a5a3c);
inline constexpr Rgb kGold = Rgb::hex(0xf5c542);
inline constexpr Rgb kRed = Rgb::hex(0xe8564f);
inline constexpr Rgb kSteel = Rgb::hex(0xaab4c4);
inline constexpr Rgb kLeafGreen = Rgb::hex(0x86c96b);
inline constexpr Rgb kTonguePink = Rgb::hex(0xf28a94);

}  // namespace assetgen::palette
