#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

struct GenerateOptions {
    std::string outDir;
    int threads = 2;  // drawing threads; the output does not depend on it
    bool withSounds = true;
};

// Writes every asset of the manifest into options.outDir but the font:
// images, sprite sheets, data and particle plists, settings, sounds. The
// font and its map come after, from installFont(), cut to the characters of
// what is written here and of the game's sources. On failure returns false
// with one line saying what is missing.
bool generateAssets(const GenerateOptions& options, std::string* error);

// Draws one image of the manifest and writes it as PNG into outDir.
bool writeImage(const ImageEntry& entry, const std::string& outDir, std::string* error);
// Packs and writes the three sprite sheets (plist and png).
bool writeSheets(const std::string& outDir, std::string* error);
// "EvolutionExp.plist", "SatietyExp.plist", "Star.plist", "settings.plist".
bool writeDataPlists(const std::string& outDir, std::string* error);

// Values of the data tables, shared with the tests.
int evolutionThreshold(int level);  // experience to evolve from level 1..8
int satietyScale(int level);        // satiety of a full bar at level 1..8
inline constexpr const char* kShareLinkBase = "https://share.wanko.example";
inline constexpr const char* kShareAppId = "jp.co.kestrano.Tailspring.dogEvolution";

}  // namespace assetgen
