/*
 * Finds the font through fontconfig, cuts it to the wanted characters and writes it with a plist
 * that maps its name to its file. installFont goes through these steps in order and stops at the
 * first failure, so fonts.plist is written only after the font file is complete.
 */
#include "tools/assetgen/FontInstaller.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <sstream>

#include "tools/assetgen/FontSubset.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

std::string findRoundedFont(std::string* error) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    // Both substitutions must run before FcFontMatch, which expects a completed pattern. The null
    // config stands for fontconfig's current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        // fontconfig always offers some face; only the rounded one will do.
        FcChar8* family = nullptr;
        // A face can carry several family names, for instance in different languages, so each is
        // compared until one is equal or the index runs out.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            if (std::string(reinterpret_cast<char*>(family)) == kFontFamily) {
                FcChar8* path = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                    // The string belongs to match, so it is copied before FcPatternDestroy frees
                    // it.
                    file = reinterpret_cast<char*>(path);
                }
                break;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (file.empty() && error) {
        *error = std::string("font \"") + kFontFamily +
                 "\" (Motoya L Maruberi) not found by fontconfig: install the Debian package "
                 "fonts-motoya-l-maruberi";
    }
    return file;
}

bool installFont(const std::string& outDir, const std::set<char32_t>& characters, std::string* error) {
    const std::string source = findRoundedFont(error);
    if (source.empty()) return false;
    std::ifstream in(source, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened fails the first test, an empty one the second.
    if (!in || bytes.str().empty()) {
        if (error) *error = "cannot read the font " + source;
        return false;
    }
    std::string cut;
    if (!subsetFont(bytes.str(), characters, &cut, error)) {
        // Adding the prefix relies on subsetFont setting the message on each of its failure paths.
        if (error) *error = source + ": " + *error;
        return false;
    }
    const std::string target = outDir + "/nukamiso.ttf";
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << cut;
    // Closing flushes the buffer, so the test that follows also catches late write errors such as
    // a full disk.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + target;
        return false;
    }
    PlistWriter map;
    PlistWriter::addString(map.root(), "nukamiso", "nukamiso.ttf");
    return map.save(outDir + "/fonts.plist", error);
}

}  // namespace assetgen
