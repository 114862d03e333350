/*
 * Tests the scan that pulls asset file names out of C++ source text and checks them against the
 * manifest. Source strings go to findAssetReferences for names and line numbers, single literals
 * go to isKnownReference, and a small folder tree goes to checkSources, whose messages carry file,
 * line and name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"
#include "tools/assetgen/SourceCheck.h"

namespace assetgen {
namespace {

TEST(SourceCheck, FindsWholeLiteralFileNamesOnly) {
    // The '"' case guards the scanner's state: a quote taken as the start of a string there would
    // swallow the name that follows.
    const struct {
        const char* source;
        std::vector<std::string> names;
    } cases[] = {
        {"auto s = Sprite::create(\"bs1.png\");", {"bs1.png"}},
        {"// Sprite::create(\"commented.png\");\nx(\"a.mp3\");", {"a.mp3"}},
        {"/* \"block.png\"\n */ y(\"Star.plist\");", {"Star.plist"}},
        {"log(\"cannot load missing.png now\");", {}},  // a message, not a name
        {"std::string s = R\"(raw \"x.png\")\";", {}},  // raw strings are skipped
        {"char q = '\"'; f(\"nukamiso.ttf\");", {"nukamiso.ttf"}},
        {"f(\"escaped \\\" quote\"); g(\"dog%ds.png\");", {"dog%ds.png"}},
        {"auto n = \"shinkaDog\" + code + \".png\";", {".png"}},
        {"h(\"image.jpg\"); h(\"notes.txt\");", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const AssetReference& ref : findAssetReferences(c.source)) found.push_back(ref.name);
        EXPECT_EQ(found, c.names) << c.source;
    }
}

TEST(SourceCheck, CountsLinesAcrossCommentsAndStrings) {
    const auto refs = findAssetReferences("/* one\ntwo */\n// three\n\"a\\n\"\nf(\"bs2.png\");\n");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].line, 5);
}

TEST(SourceCheck, KnowsManifestNamesPatternsAndTails) {
    // Matching is case-sensitive, so "Bs1.png" fails where "bs1.png" passes. Tails such as "s.png"
    // pass because code may build the front of a name at run time.
    const struct {
        const char* literal;
        bool known;
    } cases[] = {
        {"bs1.png", true},         {"DogEvols22.plist", true},
        {"dogH8e.png", true},      {"food7.png", true},
        {"level8.mp3", true},      {"nukamiso.ttf", true},
        {"shinkaDog%d.png", true}, {"dogA%ds.png", true},
        {"opening%d.png", true},   {"z_icon%s.png", true},
        {"s.png", true},           {".png", true},
        {"bs4.png", false},        {"dogZ9s.png", false},
        {"food8.png", false},      {"level%d.ogg.mp3", false},
        {"Bs1.png", false},        {"tutorial%dx.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isKnownReference(c.literal), c.known) << c.literal;
}

TEST(SourceCheck, ReportsEachUnknownNameWithItsFileAndLine) {
    namespace fs = std::filesystem;
    const TempDirectory temp;
    const fs::path root = temp.path();
    fs::create_directories(root / "game/scenes");
    std::ofstream(root / "game/scenes/Shop.cpp") << "x(\"sh_title.png\");\ny(\"sh_titel.png\");\n";
    std::ofstream(root / "game/scenes/Shop.h") << "// \"nothing.png\"\n";
    std::ofstream(root / "game/notes.txt") << "\"ignored.png\"\n";
    // The second argument is the root that reported paths are relative to, hence
    // "game/scenes/Shop.cpp".
    const std::vector<std::string> problems = checkSources((root / "game").string(), root.string());
    EXPECT_EQ(problems, std::vector<std::string>{
                            "game/scenes/Shop.cpp:2: asset \"sh_titel.png\" is not in the manifest"});
    // A folder that doesn't exist gives no problems rather than an error.
    EXPECT_TRUE(checkSources((root / "absent").string(), root.string()).empty());
}

}  // namespace
}  // namespace assetgen
