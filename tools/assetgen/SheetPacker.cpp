/*
 * Lays frames out in left-to-right rows and describes the result as sprite-sheet text. packFrames
 * derives the positions and the texture size from the frame sizes alone, and sheetPlist turns that
 * layout into a property list. The list holds only coordinates, so the texture must be painted
 * from the same PackedSheet.
 */
#include "tools/assetgen/SheetPacker.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

PackedSheet packFrames(const std::vector<ImageEntry>& frames, int padding) {
    PackedSheet sheet;
    double area = 0;
    int widest = 0;
    for (const ImageEntry& f : frames) {
        area += double(f.width + padding) * (f.height + padding);
        widest = std::max(widest, f.width);
    }
    // Aims for a square, but leaves room for the widest frame. Four 30x30 frames with padding 2
    // cover 4096, so the limit is 64 + 2 = 66 and two fit per row.
    const int rowWidth =
        std::max(widest + 2 * padding, static_cast<int>(std::ceil(std::sqrt(area))) + padding);
    int x = padding, y = padding, rowHeight = 0, usedWidth = 0;
    for (const ImageEntry& f : frames) {
        if (x + f.width + padding > rowWidth && x > padding) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        sheet.frames.push_back({f.name, x, y, f.width, f.height});
        x += f.width + padding;
        usedWidth = std::max(usedWidth, x);
        rowHeight = std::max(rowHeight, f.height);
    }
    // x already counts the padding after a row's last frame; the height still needs it added.
    sheet.width = usedWidth;
    sheet.height = y + rowHeight + padding;
    return sheet;
}

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
    PlistWriter plist;
    engine::ValueMap& frames = PlistWriter::addDict(plist.root(), "frames");
    for (const PackedFrame& f : sheet.frames) {
        const std::string size = "{" + std::to_string(f.width) + "," + std::to_string(f.height) + "}";
        // Names must be unique: a repeated one replaces the earlier entry.
        engine::ValueMap& d = PlistWriter::addDict(frames, f.name);
        PlistWriter::addString(d, "frame",
                               "{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "}," + size + "}");
        // Frames are packed whole and upright, hence no offset and a source rectangle of full
        // size.
        PlistWriter::addString(d, "offset", "{0,0}");
        PlistWriter::addBool(d, "rotated", false);
        PlistWriter::addString(d, "sourceColorRect", "{{0,0}," + size + "}");
        PlistWriter::addString(d, "sourceSize", size);
    }
    engine::ValueMap& meta = PlistWriter::addDict(plist.root(), "metadata");
    PlistWriter::addInteger(meta, "format", 2);
    PlistWriter::addString(meta, "size",
                           "{" + std::to_string(sheet.width) + "," + std::to_string(sheet.height) + "}");
    PlistWriter::addString(meta, "textureFileName", textureFileName);
    return plist.str();
}

}  // namespace assetgen
