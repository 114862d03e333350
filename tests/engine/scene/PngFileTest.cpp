/*
 * Runs PngFile::check over the generated pictures and over damaged copies of one of them. The
 * copies are edited in memory at fixed byte offsets, so they depend on that picture keeping its
 * chunk layout. Where an edit is meant to reach a check other than the CRC's, the chunk is given a
 * matching CRC again, so that the refusal comes from the check under test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/PngFile.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

// Most significant byte first, as PNG stores its numbers: 16385 (0x4001) becomes 00 00 40 01.
void putBe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// Recomputes a chunk's CRC (zlib's, not the one under test) after an edit.
void resealChunk(std::string& bytes, std::size_t at) {
    // The casts to unsigned char matter where char is signed: a byte of 0x80 or more would
    // otherwise spread its sign over the higher bytes.
    const std::uint32_t length =
        (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
        (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    // The CRC covers the type and the data but not the length field. For the 13-byte IHDR at 8
    // that is 17 bytes from 12 on, and the CRC goes to byte 29.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), 4 + length);
    putBe32(bytes, at + 8 + length, static_cast<std::uint32_t>(crc));
}

// A generated picture: IHDR at byte 8, bKGD at 33, then IDAT and IEND.
std::string picture() {
    const char* assets = std::getenv("WANKO_ASSETS");
    return TempDirectory::read((std::filesystem::path(assets ? assets : ".") / "sh_buyBtn.png").string());
}

TEST(PngFile, AcceptsTheGeneratedPictures) {
    for (const auto& entry : std::filesystem::directory_iterator(std::getenv("WANKO_ASSETS"))) {
        if (entry.path().extension() != ".png") continue;
        std::string why;
        EXPECT_TRUE(PngFile::check(TempDirectory::read(entry.path().string()), &why))
            << entry.path() << ": " << why;
    }
}

// Every kind of damage is refused with a reason, before a decoder sees it.
TEST(PngFile, RefusesADamagedChunkTable) {
    const std::string good = picture();
    // The offsets below hold only while bKGD directly follows IHDR, with its length at 33 and its
    // type at 37.
    ASSERT_EQ(good.compare(37, 4, "bKGD"), 0);
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    auto edit = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto wide = [&](std::uint32_t width, std::uint32_t height) {
        std::string bytes = good;
        putBe32(bytes, 16, width);
        putBe32(bytes, 20, height);
        resealChunk(bytes, 8);
        return bytes;
    };
    // An IEND chunk has no data, so it is 12 bytes long: length, type and CRC.
    std::string noEnd = good.substr(0, good.size() - 12);
    std::string ihdrLater = good;
    ihdrLater.replace(12, 4, "IHDX");
    resealChunk(ihdrLater, 8);
    // In the first case the length bytes 00 00 00 06 become 00 FF 00 06, which is 16711686. The
    // width of 16385 is refused for itself, as 16385x10 is a small number of pixels.
    const Case cases[] = {
        {"a 16 MB bKGD", edit(34, '\xff'),
         "the bKGD chunk at byte 33 claims 16711686 bytes, more than the file holds"},
        {"a byte of the picture data", edit(100, static_cast<char>(good[100] ^ 1)),
         "the IDAT chunk at byte 51 fails its CRC"},
        {"a chunk's type", edit(38, 'X'), "the bXGD chunk at byte 33 fails its CRC"},
        {"the signature", edit(1, 'Q'), "not a PNG file"},
        {"cut in the middle", good.substr(0, 1000),
         "the IDAT chunk at byte 51 claims 4653 bytes, more than the file holds"},
        {"no IEND", noEnd, "cut short after"},
        {"IHDR not first", ihdrLater, "the first chunk is not an IHDR"},
        {"too wide", wide(16385, 10), "a picture of 16385x10 pixels is larger"},
        {"too many pixels", wide(16384, 16384), "a picture of 16384x16384 pixels is larger"},
        {"empty", wide(0, 10), "a picture of 0x10 pixels"},
        {"signature only", good.substr(0, 8), "cut short after 8 bytes"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(PngFile::check(c.bytes, &why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
    // The size limit must still let a large square picture through, here one of 67108864 pixels.
    std::string why;
    EXPECT_TRUE(PngFile::check(wide(8192, 8192), &why)) << why;
}

}  // namespace
}  // namespace engine
