#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Lays every generated image of the manifest (and the sheets) out on one
// labelled PNG, scaled to fit a cell, for a look at the whole set at once.
bool writeContactSheet(const std::string& assetDir, const std::string& outPng, int cell, std::string* error);
// Lays screenshots out side by side, six to a row, each scaled to `cellWidth`
// and captioned with its file name, so that every screen can be judged at once.
bool writeScreenSheet(const std::vector<std::string>& pngs, const std::string& outPng, int cellWidth,
                      std::string* error);

}  // namespace assetgen
