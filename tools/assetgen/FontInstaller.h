#pragma once

#include <set>
#include <string>

namespace assetgen {

// The font file fontconfig holds for the rounded face, or an empty string
// with a one-line error naming the Debian package that provides it.
std::string findRoundedFont(std::string* error);

// Writes the face, cut to `characters`, into `outDir` as "nukamiso.ttf" and
// the font map "fonts.plist" (font name -> file name) that the app hands to
// its labels.
bool installFont(const std::string& outDir, const std::set<char32_t>& characters, std::string* error);

}  // namespace assetgen
