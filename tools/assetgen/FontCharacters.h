#pragma once

#include <set>
#include <string>
#include <vector>

namespace assetgen {

// The characters the game's labels can show, which its font is cut to:
// - printable ASCII (the numbers and number formats the screens print),
//   kana with the CJK symbols and punctuation (U+3000-30FF) and the
//   full-width and half-width forms (U+FF00-FFEF);
// - every character of every string literal in the .cpp and .h files under
//   `sourceDirs`, where the label texts are written;
// - every text in the plists of `assetDir`, the data the game reads.
// Control characters are left out: no label draws them. Fails with one line
// naming the folder or file when a source folder is missing or a plist is
// not XML.
bool shownCharacters(const std::vector<std::string>& sourceDirs, const std::string& assetDir,
                     std::set<char32_t>* characters, std::string* error);

// The fixed ranges above.
std::set<char32_t> baseCharacters();

// Adds the characters of the UTF-8 text to `characters`, leaving out control
// characters and bytes that do not form UTF-8.
void addTextCharacters(const std::string& text, std::set<char32_t>* characters);

// Adds the characters of every string literal in C++ source text.
void addLiteralCharacters(const std::string& source, std::set<char32_t>* characters);

}  // namespace assetgen
