/*
 * Packs several lists of frames and checks that each result keeps order, names and widths while
 * leaving the padding free around every frame. A second check turns a one-frame sheet into plist
 * text, parses it back with pugixml and compares its nodes in order, so element order counts as
 * well as content. Both go through packFrames, and the plist check then hands its sheet to
 * sheetPlist.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "tools/assetgen/SheetPacker.h"

namespace assetgen {
namespace {

TEST(SheetPacker, PlacesFramesApartInsideTheTexture) {
    const std::vector<std::vector<ImageEntry>> inputs = {
        {{"a", 200, 180}},
        {{"a", 90, 80}, {"b", 90, 80}, {"c", 90, 80}, {"d", 90, 80}, {"e", 90, 80}},
        {{"wide", 500, 20}, {"tall", 20, 300}, {"x", 64, 64}, {"y", 1, 1}},
    };
    for (const auto& frames : inputs) {
        const PackedSheet sheet = packFrames(frames, 2);
        // Fatal on a mismatch, because the loop below indexes sheet.frames with positions taken
        // from the input.
        ASSERT_EQ(sheet.frames.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            const PackedFrame& f = sheet.frames[i];
            EXPECT_EQ(f.name, frames[i].name);
            EXPECT_EQ(f.width, frames[i].width);
            EXPECT_TRUE(f.x >= 2 && f.y >= 2 && f.x + f.width + 2 <= sheet.width &&
                        f.y + f.height + 2 <= sheet.height)
                << f.name;
            for (size_t j = 0; j < i; ++j) {
                const PackedFrame& o = sheet.frames[j];
                // A gap of 2 on one axis is enough. A frame at x 2 that is 90 wide ends at 92, so
                // a neighbour beside it may start at 94 or later.
                const bool apart = f.x + f.width + 2 <= o.x || o.x + o.width + 2 <= f.x ||
                                   f.y + f.height + 2 <= o.y || o.y + o.height + 2 <= f.y;
                EXPECT_TRUE(apart) << f.name << " touches " << o.name;
            }
        }
    }
}

TEST(SheetPacker, WritesTheFormatTwoSheetPlist) {
    const PackedSheet sheet = packFrames({{"food0.png", 90, 80}}, 2);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(sheetPlist(sheet, "FoodItems.png").c_str()));
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frame = root.child("dict").child("dict");
    std::vector<std::string> texts;
    for (pugi::xml_node n : frame.children()) texts.push_back(std::string(n.name()) + ":" + n.text().get());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"key:frame", "string:{{2,2},{90,80}}", "key:offset", "string:{0,0}",
                                        "key:rotated", "false:", "key:sourceColorRect",
                                        "string:{{0,0},{90,80}}", "key:sourceSize", "string:{90,80}"}));
    std::vector<std::string> meta;
    // The first dict under the root holds the frames and the next one the metadata. The size
    // {94,84} is the 90x80 frame plus 2 pixels on each side.
    for (pugi::xml_node n : root.child("dict").next_sibling("dict").children())
        meta.push_back(n.text().get());
    EXPECT_EQ(meta, (std::vector<std::string>{"format", "2", "size", "{94,84}", "textureFileName",
                                              "FoodItems.png"}));
}

}  // namespace
}  // namespace assetgen
