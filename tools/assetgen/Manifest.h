#pragma once

// Every asset the game names, with the pixel size of every image.
//
// Sizes the dog pictures are drawn at (tools/assetgen/dogs/ draws them into
// these boxes through DogArt.h):
//   sheet frames "dog<code>s.png", "dog<code>w.png", "dog<code>e.png": 200 x 180
//   evolution pictures "shinkaDog<code>.png":                          600 x 700
//   collection icons "z_icon<code>.png" and "z_emp_icon.png":          100 x 100
//
// Why these numbers: the game lays most screens out from a parent's own
// position values applied in the parent's space, so a parent whose content
// size is twice its position puts its children at screen coordinates. The
// comments in Manifest.cpp give the arithmetic for each board, panel and page.

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kDogFrameWidth = 200;
inline constexpr int kDogFrameHeight = 180;
inline constexpr int kEvolutionPictureWidth = 600;
inline constexpr int kEvolutionPictureHeight = 700;
inline constexpr int kCollectionIconSize = 112;
inline constexpr int kFoodFrameWidth = 90;
inline constexpr int kFoodFrameHeight = 80;

struct ImageEntry {
    std::string name;
    int width = 0;
    int height = 0;
};

struct SheetEntry {
    std::string name;                // "DogEvols11": writes DogEvols11.plist and DogEvols11.png
    std::vector<ImageEntry> frames;  // frame names and sizes, in packing order
};

// The twenty form codes in lineage order.
const std::vector<std::string>& formCodes();

// Separate image files (not sheet frames), each at its size.
const std::vector<ImageEntry>& imageManifest();
// The three sprite sheets and their frames.
const std::vector<SheetEntry>& sheetManifest();
// Data and particle plists, the font and its map, the settings file.
const std::vector<std::string>& dataFileNames();
// Music and effects the game plays.
const std::vector<std::string>& manifestSoundNames();

// The manifest entry of the image of that name, or null.
const ImageEntry* findImage(const std::string& name);
// True when the game may name this file: an image, a sheet (plist or png), a
// sheet frame, a data file or a sound.
bool isKnownAsset(const std::string& name);
// Every name isKnownAsset accepts, sorted.
std::vector<std::string> allAssetNames();

}  // namespace assetgen
