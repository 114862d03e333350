/*
 * Checks how the asset generator decides which characters its font must hold. The first tests feed
 * it UTF-8 text directly and probe the fixed base set; the fixture then lays out a small source
 * tree and asset folder in a temporary directory and runs the whole collection over it. Characters
 * that must be left out are planted beside those that must be found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"
#include "tools/assetgen/FontCharacters.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::set<char32_t> charactersOf(const std::string& text) {
    std::set<char32_t> characters;
    addTextCharacters(text, &characters);
    return characters;
}

TEST(FontCharacters, TakesTheCharactersOfUtf8TextOnly) {
    // Broken bytes are skipped without losing the valid character after them: E3 81 lacks its
    // third byte, yet the x behind it counts. C0 AF and E0 80 AF are overlong spellings of the
    // slash, and ED A0 80 encodes the surrogate U+D800. C2 85 is valid UTF-8, but for a control
    // character.
    const struct {
        const char* name;
        std::string text;
        std::set<char32_t> characters;
    } cases[] = {
        {"kana and kanji", "わん子", {U'わ', U'ん', U'子'}},
        {"four bytes", "\xF0\x9F\x90\xB6!", {U'\U0001F436', U'!'}},
        {"controls", "a\nb\t\x7f\xC2\x85", {U'a', U'b'}},
        {"stray bytes", "\xE3\x81x\xFFy\x80", {U'x', U'y'}},
        {"overlong and surrogate", "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80z", {U'z'}},
        {"cut short at the end", "a\xE3\x81", {U'a'}},
    };
    for (const auto& c : cases) EXPECT_EQ(charactersOf(c.text), c.characters) << c.name;
}

TEST(FontCharacters, BaseHoldsAsciiKanaAndFullWidthForms) {
    const std::set<char32_t> base = baseCharacters();
    for (char32_t c : {U' ', U'0', U'9', U'%', U'/', U'~', U'、', U'ー', U'ア', U'ん', U'！', U'０', U'ｱ'})
        EXPECT_TRUE(base.count(c)) << static_cast<unsigned>(c);
    // Kanji and the ellipsis are outside the base, so they reach the font only when some text uses
    // them.
    for (char32_t c : {U'\n', U'\x7f', U'犬', U'…'}) EXPECT_FALSE(base.count(c)) << static_cast<unsigned>(c);
}

class ShownCharacters : public ::testing::Test {
  protected:
    void SetUp() override {
        root = temp.path();
        fs::create_directories(root / "game/scenes");
        fs::create_directories(root / "host");
        fs::create_directories(root / "assets");
    }
    // The path is relative to root, and its folder must be one that SetUp made, as the stream
    // creates none.
    void write(const fs::path& file, const std::string& text) {
        std::ofstream(root / file, std::ios::binary) << text;
    }
    TempDirectory temp;
    fs::path root;
};

TEST_F(ShownCharacters, TakesLiteralsOfEverySourceFolderAndPlistTexts) {
    write("game/scenes/Shop.cpp", "// 説明 in a comment\nf(\"犬\"); g(u8\"\\u732b\");\n");
    write("game/scenes/Shop.h", "constexpr auto k = R\"(鳥)\";\n");
    // A quoted text in a file that is no C++ source must not count.
    write("game/notes.txt", "\"魚\"\n");
    write("host/main.cpp", "h(\"馬\");\n");
    // Keys count as well as values, and the character reference &#x725B; has to come out as 牛.
    write("assets/data.plist",
          "<plist version=\"1.0\"><dict><key>名</key><string>&#x725B;</string></dict></plist>");
    write("assets/other.xml", "<x>象</x>");
    std::set<char32_t> characters;
    std::string error;
    ASSERT_TRUE(shownCharacters({(root / "game").string(), (root / "host").string()},
                                (root / "assets").string(), &characters, &error))
        << error;
    for (char32_t c : {U'犬', U'猫', U'鳥', U'馬', U'名', U'牛'})
        EXPECT_TRUE(characters.count(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'説', U'魚', U'象'}) EXPECT_FALSE(characters.count(c)) << static_cast<unsigned>(c);
    for (char32_t c : baseCharacters()) ASSERT_TRUE(characters.count(c)) << static_cast<unsigned>(c);
}

TEST_F(ShownCharacters, NamesAMissingFolderOrABrokenPlist) {
    std::set<char32_t> characters;
    std::string error;
    EXPECT_FALSE(
        shownCharacters({(root / "gmae").string()}, (root / "assets").string(), &characters, &error));
    // SetUp makes "game" but no "gmae", so the message has to carry the path as it was given.
    EXPECT_NE(error.find((root / "gmae").string()), std::string::npos) << error;
    write("assets/Star.plist", "<plist><dict>");
    // Cleared so that the check below cannot pass on text left by the first failure.
    error.clear();
    EXPECT_FALSE(
        shownCharacters({(root / "game").string()}, (root / "assets").string(), &characters, &error));
    EXPECT_NE(error.find("Star.plist"), std::string::npos) << error;
}

}  // namespace
}  // namespace assetgen
