/*
 * Checks the asset manifest, a text listing a folder's files with size and checksum so that a
 * damaged or missing one can be named. The folder tests write files, describe the folder, store
 * the text under the manifest's own file name, load it back, then alter files and read the error
 * from checkFolder. The loaded manifest stays fixed while the files change, so a case must restore
 * its file before the next one starts. Parsing and checksums are also tested on plain strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AssetManifest.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder described, then changed: the manifest names the file that differs.
TEST(AssetManifest, FindsTheFileThatChanged) {
    TempDirectory folder;
    TempDirectory::write(folder.file("a.png"), std::string(1000, 'a'));
    TempDirectory::write(folder.file("b.plist"), "<plist/>");
    TempDirectory::write(folder.file("empty.txt"), "");
    // The folder's own files are listed, but not those in its subfolders, so icons/skipped.png
    // must be missing from the names below.
    fs::create_directory(folder.file("icons"));
    TempDirectory::write(folder.file("icons/skipped.png"), "not listed");
    std::string text, error;
    ASSERT_TRUE(AssetManifest::describe(folder.path(), &text, &error)) << error;
    TempDirectory::write(folder.file(AssetManifest::kFileName), text);
    const std::optional<AssetManifest> manifest = AssetManifest::load(folder.path(), &error);
    ASSERT_TRUE(manifest) << error;
    // A set compares the names without depending on the order in which the entries come.
    std::set<std::string> names;
    for (const auto& [name, entry] : manifest->entries()) names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"a.png", "b.plist", "empty.txt"}));
    EXPECT_TRUE(manifest->checkFolder(folder.path(), &error)) << error;

    struct Case {
        const char* what;
        const char* file;
        std::string content;  // what the file becomes
        const char* said;
    };
    // The length stays 1000 and just the last byte differs, so the size check passes and the
    // checksum has to find it. Cases that change the length are expected to report byte counts
    // instead.
    std::string flipped(1000, 'a');
    flipped[999] = 'b';
    const Case cases[] = {
        {"one byte changed", "a.png", flipped, "a.png: its checksum differs from the asset manifest's"},
        {"cut short", "a.png", std::string(999, 'a'), "a.png: 999 bytes where the asset manifest lists 1000"},
        {"grown", "b.plist", "<plist/>\n", "b.plist: 9 bytes where the asset manifest lists 8"},
        {"filled", "empty.txt", "x", "empty.txt: 1 bytes where the asset manifest lists 0"},
    };
    for (const Case& c : cases) {
        // Kept so the file can be put back; otherwise a damaged a.png would be named in the cases
        // that follow.
        const std::string before = TempDirectory::read(folder.file(c.file));
        TempDirectory::write(folder.file(c.file), c.content);
        EXPECT_FALSE(manifest->checkFolder(folder.path(), &error)) << c.what;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        // The same verdict is expected when the content is handed over in memory instead of being
        // read from the folder.
        EXPECT_FALSE(manifest->matches(c.file, c.content, &error)) << c.what;
        TempDirectory::write(folder.file(c.file), before);
    }
    // Of several damaged files the first in the manifest's order is named,
    // whatever kind of damage comes after it.
    TempDirectory::write(folder.file("a.png"), flipped);
    // Three kinds of damage at once: a.png has a wrong checksum, b.plist is 7 bytes instead of 8,
    // and empty.txt is gone. Repairing them from the front makes the next one in order the one
    // named.
    TempDirectory::write(folder.file("b.plist"), "<plist>");
    fs::remove(folder.file("empty.txt"));
    EXPECT_FALSE(manifest->checkFolder(folder.path(), &error));
    EXPECT_NE(error.find("a.png: its checksum differs"), std::string::npos) << error;
    TempDirectory::write(folder.file("a.png"), std::string(1000, 'a'));
    EXPECT_FALSE(manifest->checkFolder(folder.path(), &error));
    EXPECT_NE(error.find("b.plist: 7 bytes where the asset manifest lists 8"), std::string::npos) << error;
    TempDirectory::write(folder.file("b.plist"), "<plist/>");
    EXPECT_FALSE(manifest->checkFolder(folder.path(), &error));
    EXPECT_NE(error.find("empty.txt: listed in the asset manifest but missing"), std::string::npos) << error;
    TempDirectory::write(folder.file("empty.txt"), "");

    fs::remove(folder.file("b.plist"));
    // A folder under a listed name exists but is not a file, so a plain existence check would let
    // it through.
    fs::create_directory(folder.file("b.plist"));
    EXPECT_FALSE(manifest->checkFolder(folder.path(), &error));
    EXPECT_NE(error.find("b.plist: listed in the asset manifest but missing or not a file"),
              std::string::npos)
        << error;
    // A file the manifest does not list is not its business.
    EXPECT_TRUE(manifest->matches("other.png", "anything", &error));
}

// Files are checked as they are read, piece by piece: around the pieces'
// edges a file still checks as its whole content does, and a byte changed
// at its very end is still found.
TEST(AssetManifest, LargeFilesCheckAcrossTheirPieces) {
    TempDirectory folder;
    std::vector<std::pair<std::string, std::size_t>> files;
    // The sizes lie just below, at and just above 8 and 65536 bytes, with one seven bytes past
    // 65536 and one several times longer.
    for (const std::size_t size : {7u, 8u, 9u, 65535u, 65536u, 65537u, 65543u, 200003u}) {
        std::string content(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 65536, so stretches of that
        // length differ and mixing them up would show. For size 7 it starts 7, 138, 18.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + size) % 251);
        const std::string name = "f" + std::to_string(size) + ".bin";
        TempDirectory::write(folder.file(name), content);
        files.emplace_back(name, size);
    }
    std::string text, error;
    ASSERT_TRUE(AssetManifest::describe(folder.path(), &text, &error)) << error;
    TempDirectory::write(folder.file(AssetManifest::kFileName), text);
    const std::optional<AssetManifest> manifest = AssetManifest::load(folder.path(), &error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_TRUE(manifest->checkFolder(folder.path(), &error)) << error;
    for (const auto& [name, size] : files) {
        const std::string before = TempDirectory::read(folder.file(name));
        std::string changed = before;
        // Flipping the lowest bit is sure to change the byte while the size stays the same, so the
        // checksum alone must catch it.
        changed.back() = static_cast<char>(changed.back() ^ 1);
        TempDirectory::write(folder.file(name), changed);
        EXPECT_FALSE(manifest->checkFolder(folder.path(), &error)) << name;
        EXPECT_NE(error.find(name + ": its checksum differs"), std::string::npos) << error;
        // Restored so that the next round's error can name the next file; the check after the loop
        // confirms that the folder is whole again.
        TempDirectory::write(folder.file(name), before);
    }
    EXPECT_TRUE(manifest->checkFolder(folder.path(), &error)) << error;
}

TEST(AssetManifest, AFolderWithoutOneIsNotChecked) {
    TempDirectory folder;
    // Starts with old text to show that load clears it. A false result with an empty error means
    // there is no manifest, as opposed to one that cannot be read.
    std::string error = "stale";
    EXPECT_FALSE(AssetManifest::load(folder.path(), &error));
    EXPECT_EQ(error, "");
}

TEST(AssetManifest, RefusesAMalformedManifest) {
    // Each line breaks one rule: no checksum, a fourth field, a size in letters, upper-case hex,
    // 15 digits instead of 16, two spaces, and a size too large for 64 bits.
    const char* cases[] = {
        "a.png 12\n",
        "a.png 12 0123456789abcdef extra\n",
        "a.png twelve 0123456789abcdef\n",
        "a.png 12 0123456789ABCDEF\n",
        "a.png 12 0123456789abcde\n",
        "a.png  12 0123456789abcdef\n",
        "a.png 99999999999999999999 0123456789abcdef\n",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(AssetManifest::parse(std::string("# comment\n") + text, &error)) << text;
        // Comment lines count towards the line number, so the bad line is number 2, and it is
        // quoted without its line break.
        EXPECT_TRUE(error.starts_with("2: \"")) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    // The comment and the blank line are skipped, and the checksum is read as hex: ff at the end
    // gives 255.
    const auto good = AssetManifest::parse("# comment\n\na.png 12 00000000000000ff\n", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->entries().at("a.png").size, 12u);
    EXPECT_EQ(good->entries().at("a.png").checksum, 255u);
}

TEST(AssetManifest, ChecksumsTellContentAndLengthApart) {
    std::set<std::uint64_t> seen;
    // Near neighbours on purpose: runs of zero bytes that differ in length alone, the same letters
    // in another order, and a change in the first or last of 16 bytes.
    const std::string texts[] = {"",
                                 std::string(1, '\0'),
                                 std::string(2, '\0'),
                                 std::string(8, '\0'),
                                 std::string(9, '\0'),
                                 "a",
                                 "b",
                                 "ab",
                                 "ba",
                                 std::string(16, 'x'),
                                 std::string(15, 'x') + "y",
                                 "y" + std::string(15, 'x')};
    for (const std::string& text : texts) seen.insert(AssetManifest::checksum(text));
    // A set drops duplicates, so its size equals the number of texts only if no two checksums are
    // the same.
    EXPECT_EQ(seen.size(), std::size(texts));
}

}  // namespace
}  // namespace engine
