#pragma once

#include <set>
#include <string>

namespace assetgen {

// Cuts the TrueType font in `font` down to the glyphs of `characters` and
// the glyphs its layout features reach from them. Every layout feature and
// script stays, and so do the hinting, the metrics, the outline of the
// missing-glyph box and the copyright and licence names. The cut is marked
// installable (OS/2 fsType 0), as the face's licence (Apache 2.0) allows.
// Characters the font lacks are passed over. Fails with one line when the bytes are not a font or
// the cut yields nothing.
bool subsetFont(const std::string& font, const std::set<char32_t>& characters, std::string* subset,
                std::string* error);

// The characters the font's character map maps to a glyph.
std::set<char32_t> fontCharacters(const std::string& font);

}  // namespace assetgen
