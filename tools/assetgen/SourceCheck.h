#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct AssetReference {
    int line = 0;
    std::string name;
};

// String literals in C++ source text that name an asset file: the whole
// literal is a file name ending in .png, .plist, .mp3 or .ttf. Comments,
// character literals and raw strings are skipped.
std::vector<AssetReference> findAssetReferences(const std::string& source);

// True when the game may name `literal`: a manifest name, a printf pattern
// ("shinkaDog%d.png") that some manifest name matches, or one of the tails the
// game appends to a built prefix ("s.png", ".png", ...).
bool isKnownReference(const std::string& literal);

// Scans every .cpp and .h under `dir` and returns one line per unknown name,
// "path:LINE: asset "x.png" is not in the manifest", with paths relative to `root`.
std::vector<std::string> checkSources(const std::string& dir, const std::string& root);

}  // namespace assetgen
