/*
 * Checks the font cutter by comparing a small cut with the full rounded face it came from. The
 * fixture cuts the face once per test to a handful of characters; the tests then read both fonts
 * through harfbuzz for shaping and names, and through a small table reader for embedding rights
 * and checksums. Both fonts are held as byte strings, which must outlive the harfbuzz objects made
 * over them.
 */
#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "tools/assetgen/FontInstaller.h"
#include "tools/assetgen/FontSubset.h"

namespace assetgen {
namespace {

// Returns an empty string when no font is found, which SetUp turns into a failure with a readable
// message.
std::string roundedFace() {
    std::string error;
    const std::string path = findRoundedFont(&error);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Glyph {
    unsigned id;
    int advance;
    bool operator==(const Glyph&) const = default;
};

// The glyphs and advances harfbuzz shapes `text` to with the font, as pango and
// SDL_ttf would: `direction` left to right, or top to bottom for vertical forms.
std::vector<Glyph> shape(const std::string& font, const char* text, hb_direction_t direction) {
    // The blob borrows the bytes of `font` instead of copying them, so it must be released before
    // that string goes.
    hb_blob_t* blob = hb_blob_create(font.data(), static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* hbFont = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    // The first -1 means the text ends at its NUL, the second that the run reaches to the end of
    // the text.
    hb_buffer_add_utf8(buffer, text, -1, 0, -1);
    hb_buffer_set_direction(buffer, direction);
    // Script and language are set by hand because they select the font's layout rules; the whole
    // text is shaped as one Japanese run, Latin letters included.
    hb_buffer_set_script(buffer, HB_SCRIPT_HIRAGANA);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Glyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // Only the advance along the writing direction is of use. No scale is set on the font, so
        // harfbuzz gives it in the face's own units.
        const int advance = direction == HB_DIRECTION_TTB ? positions[i].y_advance : positions[i].x_advance;
        // After shaping, the codepoint field holds a glyph index and no longer a character.
        glyphs.push_back({infos[i].codepoint, advance});
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyphs;
}

std::vector<int> advances(const std::vector<Glyph>& glyphs) {
    std::vector<int> out;
    for (const Glyph& g : glyphs) out.push_back(g.advance);
    return out;
}

class FontSubset : public ::testing::Test {
  protected:
    void SetUp() override {
        face = roundedFace();
        ASSERT_FALSE(face.empty()) << "the rounded face is not installed";
        std::string error;
        // The dog emoji is asked for although the face lacks it: a missing character must be
        // dropped without failing the cut.
        ASSERT_TRUE(
            subsetFont(face, {U'A', U'1', U'わ', U'ん', U'ー', U'「', U'」', U'\U0001F436'}, &cut, &error))
            << error;
    }
    std::string face, cut;
};

TEST_F(FontSubset, KeepsExactlyTheAskedCharactersTheFaceHas) {
    // Eight characters were asked for and seven are expected, all but the emoji.
    EXPECT_EQ(fontCharacters(cut), (std::set<char32_t>{U'A', U'1', U'わ', U'ん', U'ー', U'「', U'」'}));
    EXPECT_LT(cut.size() * 20, face.size()) << "the cut is not smaller than a twentieth of the face";
}

TEST_F(FontSubset, ShapesTheKeptTextAsTheWholeFaceDoes) {
    // Glyph ids change with the cut; advances must not.
    for (const char* text : {"わんわん", "A1「ー」"}) {
        EXPECT_EQ(advances(shape(cut, text, HB_DIRECTION_LTR)), advances(shape(face, text, HB_DIRECTION_LTR)))
            << text;
    }
    // The vertical forms stay reachable: in top-to-bottom text the long-vowel
    // mark and the brackets turn into other glyphs, in the cut as in the face.
    for (const Glyph& g : shape(cut, "ーわ「", HB_DIRECTION_TTB))
        EXPECT_NE(g.id, 0u) << "a glyph went missing";
    // The same two characters are shaped across and down in both fonts, to see which of them
    // change glyph.
    const auto across = shape(cut, "ー「", HB_DIRECTION_LTR), down = shape(cut, "ー「", HB_DIRECTION_TTB);
    const auto faceAcross = shape(face, "ー「", HB_DIRECTION_LTR),
               faceDown = shape(face, "ー「", HB_DIRECTION_TTB);
    ASSERT_EQ(across.size(), 2u);
    ASSERT_EQ(down.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Ids cannot be compared between the fonts, so the test compares whether each character
        // changes with direction: a bracket that turns in the face must turn in the cut too.
        EXPECT_EQ(across[i].id != down[i].id, faceAcross[i].id != faceDown[i].id) << "character " << i;
    }
    // Without this check the comparison above would also hold for a face that has no vertical
    // forms at all.
    EXPECT_NE(faceAcross[0].id, faceDown[0].id) << "the face has no vertical long-vowel mark to keep";
}

// The English name records of the face, by name id.
std::map<unsigned, std::string> names(const std::string& font) {
    hb_blob_t* blob = hb_blob_create(font.data(), static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    std::map<unsigned, std::string> out;
    unsigned count = 0;
    // The entries belong to the face, so the names are copied out before it is destroyed.
    const hb_ot_name_entry_t* entries = hb_ot_name_list_names(face, &count);
    for (unsigned i = 0; i < count; ++i) {
        char text[512];
        // Goes in as the room in the buffer and comes back as the length written, without the NUL;
        // a longer name is cut to fit.
        unsigned size = sizeof text;
        hb_ot_name_get_utf8(face, entries[i].name_id, hb_language_from_string("en", -1), &size, text);
        // An id listed in several languages is written several times, each time with the same
        // English text.
        out[entries[i].name_id] = std::string(text, size);
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
}

TEST_F(FontSubset, KeepsTheNamesAndTheLicence) {
    const auto whole = names(face), kept = names(cut);
    for (unsigned id : {0u, 1u, 2u, 4u, 6u, 13u, 14u}) {
        ASSERT_TRUE(whole.count(id)) << "the face has no name " << id;
        EXPECT_EQ(kept.count(id) ? kept.at(id) : "", whole.at(id)) << "name " << id;
    }
}

TEST_F(FontSubset, SameInputGivesTheSameBytes) {
    std::string again, error;
    // The same eight characters as in SetUp, listed backwards, so the order of asking must not
    // matter either.
    ASSERT_TRUE(
        subsetFont(face, {U'\U0001F436', U'」', U'「', U'ー', U'ん', U'わ', U'1', U'A'}, &again, &error));
    EXPECT_EQ(again, cut);
}

// The font's tables by tag: where each starts, how long it is and the
// checksum its directory entry gives.
struct Table {
    size_t offset, length;
    uint32_t checksum;
};
// Reads a big-endian number, as font files store them: the bytes 00 01 00 00 give 65536. Reading
// past the end throws through at().
uint32_t u32(const std::string& font, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(font.at(at + i));
    return value;
}
std::map<std::string, Table> tables(const std::string& font) {
    std::map<std::string, Table> out;
    // Bytes 4 and 5 of the header hold the number of tables.
    const size_t count = static_cast<unsigned char>(font.at(4)) << 8 | static_cast<unsigned char>(font.at(5));
    for (size_t i = 0; i < count; ++i) {
        // The header takes 12 bytes and each directory record 16, so the second record starts at
        // 28. Within a record the tag comes first, then checksum, offset and length at 4, 8 and
        // 12.
        const size_t record = 12 + 16 * i;
        out[font.substr(record, 4)] = {u32(font, record + 8), u32(font, record + 12), u32(font, record + 4)};
    }
    return out;
}
uint32_t sum(const std::string& font, size_t at, size_t length) {
    std::string padded = font.substr(at, length);
    // The checksum runs over whole 32-bit words, so a table of 5 bytes is padded with zeros to 8.
    // The total wraps around at 32 bits, as the format defines it.
    padded.resize((length + 3) / 4 * 4, '\0');
    uint32_t total = 0;
    for (size_t i = 0; i < padded.size(); i += 4) total += u32(padded, i);
    return total;
}
unsigned fsType(const std::string& font) {
    // Copied by value, since the map it comes from is gone after this statement.
    const Table os2 = tables(font).at("OS/2");
    return static_cast<unsigned char>(font.at(os2.offset + 8)) << 8 |
           static_cast<unsigned char>(font.at(os2.offset + 9));
}

TEST_F(FontSubset, IsInstallableWithChecksumsThatHold) {
    EXPECT_NE(fsType(face), 0u) << "the face is installable already; nothing to mark";
    EXPECT_EQ(fsType(cut), 0u) << "the cut keeps the face's embedding restriction";
    const auto cutTables = tables(cut);
    // The head table is left out because its checksum is taken with the adjustment field counted
    // as zero, which a plain sum does not do.
    for (const char* tag : {"OS/2", "cmap", "glyf"}) {
        const Table& t = cutTables.at(tag);
        EXPECT_EQ(sum(cut, t.offset, t.length), t.checksum) << tag;
    }
    // The head table's checksum adjustment makes the whole file sum to the magic number.
    EXPECT_EQ(sum(cut, 0, cut.size()), 0xB1B0AFBAu);
}

TEST(FontSubsetErrors, RefusesBytesThatAreNoFont) {
    // Covers no bytes at all, text too short for a directory, and zeros long enough to be read as
    // a header.
    for (const std::string& bytes :
         {std::string(), std::string("not a font at all"), std::string(64, '\0')}) {
        std::string cut, error;
        EXPECT_FALSE(subsetFont(bytes, {U'A'}, &cut, &error)) << bytes.size() << " bytes";
        EXPECT_NE(error.find("not a font"), std::string::npos) << error;
        EXPECT_TRUE(fontCharacters(bytes).empty());
    }
}

}  // namespace
}  // namespace assetgen
