#include "tools/assetgen/FontSubset.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <memory>

namespace assetgen {

namespace {

struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
struct SetDeleter {
    void operator()(hb_set_t* set) const { hb_set_destroy(set); }
};
using Face = std::unique_ptr<hb_face_t, FaceDeleter>;

// A face over `font`; harfbuzz reads the bytes in place, so they must outlive it.
Face faceOf(const std::string& font) {
    std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_blob_create_or_fail(
        font.data(), static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    if (!blob) return nullptr;
    // The face takes its own reference to the blob, so the local one may be released on return.
    // Index 0 picks the first face of a collection.
    return Face(hb_face_create(blob.get(), 0));
}

uint32_t readU32(const std::string& font, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(font[at + i]);
    return value;
}

void writeU32(std::string* font, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) (*font)[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xff);
}

// The sfnt checksum: the sum of the big-endian 32-bit words, the last one
// padded with zeros.
uint32_t checksum(const std::string& font, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t j = 0; j < 4; ++j)
            word = word << 8 | (i + j < length ? static_cast<unsigned char>(font[at + i + j]) : 0u);
        sum += word;
    }
    return sum;
}

// Sets the OS/2 table's fsType to 0 (installable embedding) and brings the
// table's checksum and the font's checksum adjustment in the head table up to
// date. False when the tables are not where their directory says.
bool makeInstallable(std::string* font) {
    constexpr size_t kDirectory = 12, kRecord = 16, kFsType = 8, kChecksumAdjustment = 8;
    if (font->size() < kDirectory) return false;
    const size_t tables =
        static_cast<unsigned char>((*font)[4]) << 8 | static_cast<unsigned char>((*font)[5]);
    if (font->size() < kDirectory + tables * kRecord) return false;
    size_t os2 = 0, head = 0;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = kDirectory + i * kRecord;
        const std::string tag = font->substr(record, 4);
        const size_t offset = readU32(*font, record + 8), length = readU32(*font, record + 12);
        if (offset > font->size() || length > font->size() - offset) return false;
        if (tag == "OS/2" && length >= kFsType + 2) os2 = record;
        if (tag == "head" && length >= kChecksumAdjustment + 4) head = record;
    }
    if (os2 == 0 || head == 0) return false;
    const size_t os2Offset = readU32(*font, os2 + 8), os2Length = readU32(*font, os2 + 12);
    (*font)[os2Offset + kFsType] = 0;
    (*font)[os2Offset + kFsType + 1] = 0;
    writeU32(font, os2 + 4, checksum(*font, os2Offset, os2Length));
    const size_t headOffset = readU32(*font, head + 8);
    writeU32(font, headOffset + kChecksumAdjustment, 0);
    writeU32(font, headOffset + kChecksumAdjustment, 0xB1B0AFBAu - checksum(*font, 0, font->size()));
    return true;
}

}  // namespace

bool subsetFont(const std::string& font, const std::set<char32_t>& characters, std::string* subset,
                std::string* error) {
    Face face = faceOf(font);
    if (!face || hb_face_get_glyph_count(face.get()) == 0) {
        if (error) *error = "not a font: no glyphs in " + std::to_string(font.size()) + " bytes";
        return false;
    }
    std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
    if (!input) {
        if (error) *error = "out of memory preparing the font cut";
        return false;
    }
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (char32_t c : characters) hb_set_add(unicodes, c);
    // All features and scripts: the shaper may apply any of them to a label.
    for (hb_subset_sets_t which : {HB_SUBSET_SETS_LAYOUT_FEATURE_TAG, HB_SUBSET_SETS_LAYOUT_SCRIPT_TAG}) {
        hb_set_t* tags = hb_subset_input_set(input.get(), which);
        hb_set_clear(tags);
        hb_set_invert(tags);
    }
    // The face's licence travels with it: its description and address join the
    // names kept by default (copyright, family, style, ..., PostScript name).
    hb_set_t* names = hb_subset_input_set(input.get(), HB_SUBSET_SETS_NAME_ID);
    hb_set_add(names, HB_OT_NAME_ID_LICENSE);
    hb_set_add(names, HB_OT_NAME_ID_LICENSE_URL);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    Face cut(hb_subset_or_fail(face.get(), input.get()));
    if (!cut) {
        if (error) *error = "harfbuzz could not cut the font";
        return false;
    }
    std::unique_ptr<hb_blob_t, BlobDeleter> bytes(hb_face_reference_blob(cut.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes.get(), &length);
    if (!data || length == 0) {
        if (error) *error = "the cut font came out empty";
        return false;
    }
    subset->assign(data, length);
    // The face's licence lets the cut be installed and embedded anywhere; the
    // face itself keeps a preview-and-print flag that would say otherwise.
    if (!makeInstallable(subset)) {
        if (error) *error = "the cut font has no OS/2 or head table to mark it installable";
        return false;
    }
    return true;
}

// Returns an empty set when the bytes hold no usable font, so callers get no separate error.
std::set<char32_t> fontCharacters(const std::string& font) {
    std::set<char32_t> characters;
    Face face = faceOf(font);
    if (!face) return characters;
    std::unique_ptr<hb_set_t, SetDeleter> unicodes(hb_set_create());
    hb_face_collect_unicodes(face.get(), unicodes.get());
    // Starting from HB_SET_VALUE_INVALID makes hb_set_next deliver the smallest member first; it
    // returns false after the last, or at once for an empty set.
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(unicodes.get(), &c);) characters.insert(c);
    return characters;
}

}  // namespace assetgen
