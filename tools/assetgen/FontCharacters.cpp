/*
 * Collects the set of code points a font has to cover. shownCharacters starts from the fixed
 * ranges, then adds the string literals of the source folders and the texts of the plists. Both
 * kinds of text end in addTextCharacters, which decodes UTF-8 by hand and drops what is malformed
 * or a control character. Results gather in one std::set, so duplicates vanish and the order of
 * the files does not change the outcome.
 */
#include "tools/assetgen/FontCharacters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "tools/assetgen/StringLiterals.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Covers U+0000-001F, and U+007F-009F, which is DEL with the second control block.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files under `dir` with one of the extensions, in name order.
std::vector<fs::path> filesUnder(const fs::path& dir, std::initializer_list<const char*> extensions,
                                 bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& entry) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) &&
            std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; }))
            files.push_back(entry.path());
    };
    if (recursive) {
        // The error_code forms turn the iterator into the end on failure, so a missing or
        // unreadable folder gives an empty or shorter list instead of an exception.
        for (fs::recursive_directory_iterator it(dir, ec), end; it != end; it.increment(ec)) take(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; it != end; it.increment(ec)) take(*it);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Walks the tree depth first and takes text and CDATA only. Tag names and attributes are left out,
// but the text inside key elements counts like any other.
void addNodeTexts(const pugi::xml_node& node, std::set<char32_t>* characters) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            addTextCharacters(child.value(), characters);
        } else {
            addNodeTexts(child, characters);
        }
    }
}

}  // namespace

std::set<char32_t> baseCharacters() {
    std::set<char32_t> characters;
    for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    for (char32_t c = 0x3000; c < 0x3100; ++c) characters.insert(c);
    for (char32_t c = 0xFF00; c < 0xFFF0; ++c) characters.insert(c);
    return characters;
}

void addTextCharacters(const std::string& text, std::set<char32_t>* characters) {
    // Plain char may be signed, which would make lead bytes negative and break the range tests
    // below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            c = lead & 0x07;
        }
        // The length test comes first so that a sequence cut off by the end of the text is not
        // read past it.
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E3 81 82 starts as 3, becomes 0xC1, then
            // 0x3042.
            c = (c << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by sequence length; E0 80 80 decodes to 0, below the 0x800 that
        // three bytes require, and is refused.
        if (valid && (c < kSmallest[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)) valid = false;
        if (!valid) {
            // Skips a single byte, so a good character right after a broken lead is kept: in E3 41
            // the E3 is dropped and the A is taken.
            ++i;
            continue;
        }
        if (!isControl(c)) characters->insert(c);
        i += length;
    }
}

void addLiteralCharacters(const std::string& source, std::set<char32_t>* characters) {
    for (const StringLiteral& literal : findStringLiterals(source))
        addTextCharacters(literalBytes(literal), characters);
}

// Replaces the contents of `characters` rather than adding to them. After a failure the set holds
// what was gathered up to that point.
bool shownCharacters(const std::vector<std::string>& sourceDirs, const std::string& assetDir,
                     std::set<char32_t>* characters, std::string* error) {
    *characters = baseCharacters();
    for (const std::string& dir : sourceDirs) {
        std::error_code ec;
        // filesUnder treats a missing folder like an empty one, so without this test a mistyped
        // path would silently leave characters out of the set.
        if (!fs::is_directory(dir, ec)) {
            if (error) *error = dir + ": no such source folder to take the label texts from";
            return false;
        }
        for (const fs::path& file : filesUnder(dir, {".cpp", ".h"}, true))
            addLiteralCharacters(readFile(file), characters);
    }
    // Only the top level of assetDir is searched, while source folders are searched with their
    // subfolders.
    for (const fs::path& file : filesUnder(assetDir, {".plist"}, false)) {
        pugi::xml_document plist;
        const pugi::xml_parse_result parsed = plist.load_file(file.c_str());
        if (!parsed) {
            if (error) *error = file.string() + ": not a plist: " + parsed.description();
            return false;
        }
        addNodeTexts(plist, characters);
    }
    return true;
}

}  // namespace assetgen
