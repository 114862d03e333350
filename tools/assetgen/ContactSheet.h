#pragma once

#include <string>

namespace assetgen {

// Lays every generated image of the manifest (and the sheets) out on one
// labelled PNG, scaled to fit a cell, for a look at the whole set at once.
bool writeContactSheet(const std::string& assetDir, const std::string& outPng, int cell, std::string* error);

}  // namespace assetgen
