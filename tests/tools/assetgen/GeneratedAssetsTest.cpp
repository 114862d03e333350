// The generated asset folder: every name the game uses is there, at its size,
// in the formats the engine reads.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "tests/support/TempDirectory.h"
#include "tools/assetgen/FontCharacters.h"
#include "tools/assetgen/FontInstaller.h"
#include "tools/assetgen/FontSubset.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/SourceCheck.h"
#include "tools/assetgen/dogs/DogArt.h"
#include "tools/assetgen/sound/SoundGen.h"

// fontconfig keeps its configuration and match caches for the life of the
// process; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its unmangled name, hence extern "C", and reads one
    // suppression pattern per line.
    return "leak:libfontconfig.so\n";
}

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// The build's asset folder, unless the environment names another.
std::string assetDir() {
    const char* dir = std::getenv("WANKO_ASSETS");
    // A variable that is set but empty counts as unset.
    return dir && *dir ? dir : WANKO_ASSET_DIR;
}

// Width and height from the PNG's IHDR chunk, or false when it is no PNG.
bool pngSize(const fs::path& path, int* width, int* height) {
    const std::string b = TempDirectory::read(path);
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the two sizes read
    // below. IHDR must be the first chunk, so its type stands at offset 12.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    // Reads four big-endian bytes: 00 00 02 80 gives 640. Each goes through unsigned char, since a
    // negative char would spread its sign over the higher bits.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    *width = static_cast<int>(be32(16));
    *height = static_cast<int>(be32(20));
    return true;
}

// The root dictionary of an Apple XML plist as key -> value node.
std::map<std::string, pugi::xml_node> plistDict(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> entries;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A plist dictionary has no pairs of its own: a key's value is simply the element after
        // it, and the loop steps over that to the next key. If a key is repeated, the last one
        // wins.
        entries[key.text().get()] = key.next_sibling();
    }
    return entries;
}

// The nodes in root are handles into doc, so the two are kept together and a node is good only
// while its Plist lives.
struct Plist {
    pugi::xml_document doc;
    std::map<std::string, pugi::xml_node> root;
};

::testing::AssertionResult loadPlist(const std::string& name, Plist* plist) {
    const fs::path path = fs::path(assetDir()) / name;
    const pugi::xml_parse_result parsed = plist->doc.load_file(path.c_str());
    if (!parsed) return ::testing::AssertionFailure() << name << ": " << parsed.description();
    // A missing element yields an empty node, on which the further lookups are harmless, so one
    // check covers a missing plist or dictionary.
    pugi::xml_node dict = plist->doc.child("plist").child("dict");
    if (!dict || std::string(plist->doc.child("plist").attribute("version").value()) != "1.0") {
        return ::testing::AssertionFailure() << name << ": not an XML property list with a dictionary root";
    }
    plist->root = plistDict(dict);
    return ::testing::AssertionSuccess();
}

// "{{x,y},{w,h}}" or "{w,h}" -> the numbers in order.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> v;
    std::string digits;
    // The added comma closes a number at the very end of the text. "{{1,2},{30,40}}" gives 1, 2,
    // 30, 40. Only whole numbers fit, as a decimal point would split one in two.
    for (char c : text + ",") {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            v.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return v;
}

// Stops each test at once with the folder's path when the assets were not generated, instead of
// failing file by file.
class GeneratedAssets : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fs::is_directory(assetDir())) << assetDir() << " does not exist"; }
};

TEST_F(GeneratedAssets, EveryManifestImageExistsAtItsSize) {
    for (const ImageEntry& entry : imageManifest()) {
        int w = 0, h = 0;
        // Asserts rather than expects, because the sizes compared next are meaningless when the
        // header could not be read.
        ASSERT_TRUE(pngSize(fs::path(assetDir()) / entry.name, &w, &h))
            << entry.name << " is missing or no PNG";
        EXPECT_EQ(w, entry.width) << entry.name;
        EXPECT_EQ(h, entry.height) << entry.name;
    }
}

TEST_F(GeneratedAssets, EveryImageHasPaintOnIt) {
    // A drawer that fails silently leaves a clear picture behind.
    for (const ImageEntry& entry : imageManifest()) {
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir() + "/" + entry.name).c_str());
        ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << entry.name;
        const unsigned char* data = cairo_image_surface_get_data(img);
        // Rows may be padded, so they are stepped by the stride and not by width times four.
        const int stride = cairo_image_surface_get_stride(img);
        long painted = 0;
        for (int y = 0; y < entry.height; ++y) {
            // Byte 3 of a pixel is its alpha on a little-endian machine; any value above zero
            // counts as paint.
            for (int x = 0; x < entry.width; ++x) painted += data[y * stride + x * 4 + 3] > 0;
        }
        // A twentieth of the area must be painted: a 640 by 960 image needs more than 30720 such
        // pixels.
        EXPECT_GT(painted, entry.width * entry.height / 20) << entry.name << " is almost empty";
        cairo_surface_destroy(img);
    }
}

TEST_F(GeneratedAssets, PanelsBehindDarkTextAreLight) {
    // The game writes near-black text on these areas (rectangles in the image, top-left origin).
    const struct {
        const char* image;
        int x, y, w, h;
    } areas[] = {
        {"sh_inAppChild.png", 40, 60, 380, 280},
        {"sh_BiginAppChild.png", 60, 60, 450, 320},
        {"z_infoSp.png", 60, 500, 520, 160},
        {"m_bs.png", 40, 360, 560, 680},
        {"sh_food_tabSprite.png", 40, 140, 540, 480},
        {"sh_dog_tabSprite.png", 40, 140, 520, 480},
        {"ac_gimTicketView.png", 40, 310, 440, 110},
        {"bs1.png", 30, 80, 300, 180},
        {"bs2.png", 30, 80, 300, 180},
        {"bs3.png", 30, 80, 300, 180},
        {"empBar.png", 200, 13, 110, 13},
        {"expBar.png", 200, 13, 110, 13},
        {"expBar2.png", 200, 13, 110, 13},
        {"opening1.png", 40, 420, 480, 150},
    };
    for (const auto& a : areas) {
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir() + "/" + a.image).c_str());
        ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << a.image;
        const unsigned char* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        double sum = 0;
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x) {
                // The colour weights follow this byte order: blue 0.0722, green 0.7152, red
                // 0.2126.
                const unsigned char* p = data + y * stride + x * 4;  // premultiplied BGRA
                const double alpha = p[3] / 255.0;
                // Dividing by alpha undoes the premultiplication, so half-transparent white still
                // counts as 1. A fully clear pixel counts as 0, which avoids the division by zero
                // and pulls the average down.
                const double lum =
                    alpha > 0 ? (0.0722 * p[0] + 0.7152 * p[1] + 0.2126 * p[2]) / 255.0 / alpha : 0;
                sum += lum;
            }
        }
        // The mean over the area is judged, not each pixel, so small dark ornaments are allowed.
        EXPECT_GT(sum / (a.w * a.h), 0.72) << a.image << " is too dark for black text";
        cairo_surface_destroy(img);
    }
}

TEST_F(GeneratedAssets, SheetsHoldEveryFrameTheLineageCanProduce) {
    // Builds the names from the form codes, three poses for each form, and adds food0.png to
    // food7.png. The sheets are then held against this set in both directions.
    std::set<std::string> expected;
    for (const std::string& code : formCodes()) {
        for (const char* pose : {"s", "w", "e"}) expected.insert("dog" + code + pose + ".png");
    }
    for (int i = 0; i < 8; ++i) expected.insert("food" + std::to_string(i) + ".png");

    // Remembers the sheet of each frame across all three, so that a name found twice shows up.
    std::map<std::string, std::string> sheetOf;
    for (const char* sheet : {"DogEvols11", "DogEvols22", "FoodItems"}) {
        Plist plist;
        ASSERT_TRUE(loadPlist(std::string(sheet) + ".plist", &plist));
        auto meta = plistDict(plist.root["metadata"]);
        EXPECT_EQ(meta["format"].text().as_int(), 2) << sheet;
        EXPECT_EQ(std::string(meta["textureFileName"].text().get()), std::string(sheet) + ".png");
        int tw = 0, th = 0;
        ASSERT_TRUE(pngSize(fs::path(assetDir()) / meta["textureFileName"].text().get(), &tw, &th)) << sheet;
        // The size in the metadata must match the real PNG, as must the frame limits checked
        // below.
        EXPECT_EQ(numbers(meta["size"].text().get()), (std::vector<int>{tw, th})) << sheet;
        // Starts empty for each sheet, since frames in different textures may share coordinates.
        std::vector<std::vector<int>> rects;
        for (auto& [name, frame] : plistDict(plist.root["frames"])) {
            // The insertion fails when an earlier sheet already holds the name.
            EXPECT_TRUE(sheetOf.emplace(name, sheet).second) << name << " is in two sheets";
            auto f = plistDict(frame);
            const std::vector<int> r = numbers(f["frame"].text().get());
            ASSERT_EQ(r.size(), 4u) << name;
            // Order is x, y, width, height. A frame may end exactly on the texture's edge.
            EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= tw && r[1] + r[3] <= th)
                << name << " leaves the texture";
            // The source size equals the cut-out size, so no frame has had its clear border
            // trimmed.
            EXPECT_EQ(numbers(f["sourceSize"].text().get()), (std::vector<int>{r[2], r[3]})) << name;
            // A plist writes a boolean as an element named true or false, so the node's name is
            // the value.
            EXPECT_STREQ(f["rotated"].name(), "false") << name;
            for (const auto& o : rects) {
                // Two rectangles are apart if one lies wholly to a side of the other. Touching is
                // allowed: one 10 wide at x 0 and another at x 10 do not overlap.
                const bool apart =
                    r[0] + r[2] <= o[0] || o[0] + o[2] <= r[0] || r[1] + r[3] <= o[1] || o[1] + o[3] <= r[1];
                EXPECT_TRUE(apart) << name << " overlaps another frame";
            }
            rects.push_back(r);
        }
    }
    for (const std::string& name : expected) EXPECT_EQ(sheetOf.count(name), 1u) << name << " is in no sheet";
    // The loop above finds missing frames; equal counts then rule out extra ones.
    EXPECT_EQ(sheetOf.size(), expected.size());
}

TEST_F(GeneratedAssets, LevelTablesHoldAllEightLevels) {
    const struct {
        const char* file;
        std::vector<int> values;
    } tables[] = {{"EvolutionExp.plist", {10, 20, 40, 60, 90, 120, 160, 500}},
                  {"SatietyExp.plist", {100, 100, 100, 100, 100, 100, 100, 100}}};
    for (const auto& table : tables) {
        Plist plist;
        ASSERT_TRUE(loadPlist(table.file, &plist));
        // Counted before the lookups below, because indexing the map with a missing key would add
        // an entry.
        EXPECT_EQ(plist.root.size(), 8u) << table.file;
        for (int level = 1; level <= 8; ++level) {
            pugi::xml_node v = plist.root[std::to_string(level)];
            // A missing level gives an empty node with an empty name, so it fails here and is not
            // read as 0.
            ASSERT_STREQ(v.name(), "integer") << table.file << " level " << level;
            EXPECT_EQ(v.text().as_int(), table.values[level - 1]) << table.file << " level " << level;
        }
    }
}

TEST_F(GeneratedAssets, StarEmitterIsABurstWithItsTexture) {
    Plist plist;
    ASSERT_TRUE(loadPlist("Star.plist", &plist));
    for (const char* key : {"maxParticles",
                            "duration",
                            "angle",
                            "angleVariance",
                            "speed",
                            "speedVariance",
                            "gravityx",
                            "gravityy",
                            "particleLifespan",
                            "particleLifespanVariance",
                            "startParticleSize",
                            "startParticleSizeVariance",
                            "finishParticleSize",
                            "startColorRed",
                            "startColorGreen",
                            "startColorBlue",
                            "startColorAlpha",
                            "startColorVarianceRed",
                            "finishColorRed",
                            "finishColorAlpha",
                            "emitterType",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "rotationStart",
                            "rotationEnd",
                            "textureFileName"}) {
        // Checked with count, which leaves the map as it is, so the lookups after the loop cannot
        // hide a missing key.
        EXPECT_TRUE(plist.root.count(key)) << "Star.plist lacks " << key;
    }
    EXPECT_EQ(plist.root["emitterType"].text().as_int(), 0);
    // A variance of 180 degrees to either side of the base angle covers the full circle.
    EXPECT_GE(plist.root["angleVariance"].text().as_double(), 180.0) << "stars fly out in every direction";
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(fs::path(assetDir()) / plist.root["textureFileName"].text().get(), &w, &h));
}

TEST_F(GeneratedAssets, FontMapNamesTheRoundedFaceCutSmall) {
    Plist map;
    ASSERT_TRUE(loadPlist("fonts.plist", &map));
    const std::string file = map.root["nukamiso"].text().get();
    ASSERT_EQ(file, "nukamiso.ttf");
    const std::string cut = TempDirectory::read(fs::path(assetDir()) / file);
    std::string error;
    const std::string source = findRoundedFont(&error);
    ASSERT_FALSE(source.empty()) << error;
    // Fewer than four bytes would make the signature check below pointless.
    ASSERT_GE(cut.size(), 4u);
    // The length is given because the signature starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(cut.compare(0, 4, std::string("\0\1\0\0", 4)), 0) << "not a TrueType file";
    // The limit is a tenth of the installed face.
    EXPECT_LT(cut.size() * 10, fs::file_size(source)) << "the font is not cut to the game's characters";
}

// Every character a label can be given, from the texts in the game's and the
// hosts' sources and from the data the game reads, is in the cut font; a
// character the face itself lacks fails here too, as the game would draw a box.
TEST_F(GeneratedAssets, FontHoldsEveryCharacterOfTheGamesTexts) {
    const std::set<char32_t> font =
        fontCharacters(TempDirectory::read(fs::path(assetDir()) / "nukamiso.ttf"));
    ASSERT_FALSE(font.empty()) << "nukamiso.ttf has no character map";
    // Keeps for each character the first place it was seen, as emplace does not overwrite; a
    // failure can then name a file to look in.
    std::map<char32_t, std::string> firstUse;
    auto take = [&](const std::set<char32_t>& characters, const std::string& where) {
        for (char32_t c : characters) firstUse.emplace(c, where);
    };
    for (const char* dir : {"game", "host"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(WANKO_SOURCE_DIR) / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::set<char32_t> characters;
            // Takes string literals only, so a character that appears just in a comment puts no
            // demand on the font.
            addLiteralCharacters(TempDirectory::read(entry.path()), &characters);
            take(characters, entry.path().lexically_relative(WANKO_SOURCE_DIR).string());
        }
    }
    int plists = 0;
    for (const auto& entry : fs::directory_iterator(assetDir())) {
        if (entry.path().extension() != ".plist") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        std::set<char32_t> characters;
        // Selects every text node, keys as well as values, at any depth.
        for (pugi::xpath_node text : doc.select_nodes("//text()"))
            addTextCharacters(text.node().value(), &characters);
        take(characters, entry.path().filename().string());
        ++plists;
    }
    // Guards the loop above: with no plist read, the data's characters would go unchecked and the
    // test still pass.
    ASSERT_GT(plists, 0) << "no plist in " << assetDir();
    // A character known to stand in the sources. If it is absent, the scan read nothing useful and
    // the checks below would prove little.
    ASSERT_TRUE(firstUse.count(U'枚')) << "the sources' label texts were not read";
    for (const auto& [c, where] : firstUse) {
        EXPECT_TRUE(font.count(c)) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " of "
                                   << where << " is not in nukamiso.ttf";
    }
    // These are asked for by name, whether or not the scan above met them in a text.
    for (char32_t c : {U'0', U'9', U'/', U'x', U'-', U' ', U'ー', U'！', U'？'}) {
        EXPECT_TRUE(font.count(c)) << "U+" << std::hex << static_cast<unsigned>(c)
                                   << " of the number formats";
    }
}

TEST_F(GeneratedAssets, SettingsHoldTheShareLinkParts) {
    Plist settings;
    ASSERT_TRUE(loadPlist("settings.plist", &settings));
    const std::string base = settings.root["ShareLinkBase"].text().get();
    const std::string appId = settings.root["ShareAppId"].text().get();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(base.rfind("https://", 0), 0u) << base;
    EXPECT_NE(base.back(), '/') << "the path \"/sns/send.php\" is appended to the base";
    EXPECT_FALSE(appId.empty());
}

TEST_F(GeneratedAssets, SoundModuleWritesEveryManifestSound) {
    const std::vector<std::string> written = soundFileNames();
    ASSERT_FALSE(written.empty()) << "the sound module names no sound file";
    // Compared as sets, so order and repeats do not matter, only that neither side has a name the
    // other lacks.
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()),
              std::set<std::string>(manifestSoundNames().begin(), manifestSoundNames().end()));
    for (const std::string& name : manifestSoundNames()) {
        // The names agreeing is not enough; the files must also be in the asset folder.
        EXPECT_TRUE(fs::exists(fs::path(assetDir()) / name)) << name;
    }
}

TEST(Manifest, DogModuleDrawsTheTwentyFormsOfTheLineage) {
    // The drawing module and the manifest each supply a list of forms; a form added to one alone
    // fails here.
    EXPECT_EQ(allFormCodes(), formCodes());
}

TEST(Manifest, GameSourcesNameOnlyManifestAssets) {
    const std::vector<std::string> problems =
        checkSources(std::string(WANKO_SOURCE_DIR) + "/game", WANKO_SOURCE_DIR);
    // One failure for each problem, so a single run reports them all.
    for (const std::string& line : problems) ADD_FAILURE() << line;
}

TEST(Generation, SameSourcesGiveTheSameBytes) {
    const TempDirectory temp;
    const fs::path base = temp.path();
    std::string error;
    GenerateOptions first, second;
    first.outDir = (base / "a").string();
    // One thread against three: the result must not depend on which thread draws an image or in
    // what order they finish.
    first.threads = 1;
    first.withSounds = false;
    // Copied after the sounds are switched off, so the two runs differ only in folder and thread
    // count.
    second = first;
    second.outDir = (base / "b").string();
    second.threads = 3;
    ASSERT_TRUE(generateAssets(first, &error)) << error;
    ASSERT_TRUE(generateAssets(second, &error)) << error;
    // Every file, in the folders too, is the same in both.
    const auto files = [](const std::string& dir) {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            // Paths are kept relative to the folder, otherwise the lists of the two runs could
            // never be equal.
            if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(dir).string());
        }
        return names;
    };
    const std::set<std::string> names = files(first.outDir);
    // Compared from both sides, since the loop below walks only the first run's names and would
    // miss an extra file in the second.
    EXPECT_EQ(names, files(second.outDir));
    for (const std::string& name : names) {
        EXPECT_EQ(TempDirectory::read(first.outDir + "/" + name),
                  TempDirectory::read(second.outDir + "/" + name))
            << name << " differs between runs";
    }
}

}  // namespace
}  // namespace assetgen
