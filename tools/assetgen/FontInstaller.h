#pragma once

#include <string>

namespace assetgen {

// The font file fontconfig holds for the rounded face, or an empty string
// with a one-line error naming the Debian package that provides it.
std::string findRoundedFont(std::string* error);

// Copies the face into `outDir` as "nukamiso.ttf" and writes the font map
// "fonts.plist" (font name -> file name) that the app hands to its labels.
bool installFont(const std::string& outDir, std::string* error);

}  // namespace assetgen
