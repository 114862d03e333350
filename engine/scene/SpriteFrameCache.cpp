/*
 * Turns sprite sheets into named frames held in one shared map. A sheet's name is resolved to a
 * path, parsed, paired with a texture and handed to addSpriteFramesWithDictionary, which checks
 * each frame against the texture's size before storing them. loadedFiles_ remembers the sheets
 * that went in whole, so asking for one again costs a single lookup. The map holds a counted
 * reference to each frame, and the removal methods at the end rely on that count or simply drop
 * the references.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureInfo.h"
#include "engine/storage/Plist.h"

namespace engine {

namespace {

// "{a,b,c,d}" or "{{a,b},{c,d}}" with `count` numbers; false when malformed.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces, commas and spaces all just end a number, so "{{1,2},{3,4}}" yields 1, 2, 3, 4 and
    // the nesting is not looked at. `out` needs room for `count` values and may be partly written
    // when the result is false.
    std::string digits;
    int found = 0;
    for (char ch : text) {
        if (ch == '{' || ch == '}' || ch == ',' || ch == ' ') {
            if (!digits.empty()) {
                if (found == count) return false;
                char* end = nullptr;
                out[found++] = std::strtof(digits.c_str(), &end);
                // strtof stops at the first character it cannot use, so "12px" is refused here. It
                // does accept "nan" and "inf", which is why callers also run sane().
                if (!end || *end != '\0') return false;
                digits.clear();
            }
            continue;
        }
        digits += ch;
    }
    // A number is taken when a separator follows it, so text that ends in the middle of one, such
    // as "{1,2", is malformed.
    if (!digits.empty()) return false;
    return found == count;
}

// Offsets and source sizes past this are no picture's.
constexpr float kMaxSide = 16384;

// Finite and no larger than kMaxSide either way.
bool sane(const float* numbers, int count) {
    return std::all_of(numbers, numbers + count,
                       [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxSide; });
}

// Keeps the trailing slash so that a file name can be appended directly; a path without a slash
// gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The pointer refers into `dict` and is good only as long as that map is alive and unchanged.
const Value* lookup(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Keyed by the name as passed in, and tested before the texture is considered: a second call
    // with another textureFile changes nothing and still returns true.
    if (loadedFiles_.count(plist)) return true;
    const std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        Log::error("SpriteFrameCache: cannot find the sprite sheet \"%s\"", plist.c_str());
        return false;
    }
    // Plist reports a file it cannot parse.
    const Value root = Plist::readFile(path);
    if (root.isNull()) return false;
    if (root.getType() != Value::Type::Dictionary) {
        Log::error("SpriteFrameCache: \"%s\" is not a sprite sheet (its root is not a dictionary)",
                   plist.c_str());
        return false;
    }
    // A reference into `root`, which therefore has to stay alive until the frames have been built.
    const ValueMap& dict = root.asValueMap();
    std::string texture = textureFile;
    if (texture.empty()) {
        const Value* metadata = lookup(dict, "metadata");
        const Value* name = metadata ? lookup(metadata->asValueMap(), "textureFileName") : nullptr;
        if (name && !name->asString().empty()) {
            // Next to the sheet, as the packer writes it.
            texture = directoryOf(path) + name->asString();
            if (!FileUtils::getInstance().isFileExist(texture)) texture = name->asString();
        } else {
            // No metadata: the image of the same name.
            texture = path.substr(0, path.find_last_of('.')) + ".png";
        }
    }
    // Marked as loaded only after success, so a sheet that failed is tried afresh on the next
    // call.
    if (!addSpriteFramesWithDictionary(dict, texture, plist)) return false;
    loadedFiles_[plist] = true;
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, const std::string& textureFile,
                                                     const std::string& name) {
    const Value* framesValue = lookup(dict, "frames");
    if (!framesValue || framesValue->getType() != Value::Type::Dictionary) {
        Log::error("SpriteFrameCache: \"%s\" has no \"frames\" dictionary", name.c_str());
        return false;
    }
    // Needed before any frame is read, since every region is checked against it.
    const std::optional<Size> textureSize = TextureInfo::getInstance().imageSize(textureFile);
    if (!textureSize) {
        Log::error("SpriteFrameCache: the texture \"%s\" of \"%s\" cannot be loaded", textureFile.c_str(),
                   name.c_str());
        return false;
    }
    // Format 3 has its own key names; any other value, or none, is read with the older ones.
    int format = 2;
    if (const Value* metadata = lookup(dict, "metadata")) {
        if (const Value* f = lookup(metadata->asValueMap(), "format")) format = f->asInt();
    }
    // Parse everything first, so that a bad entry adds nothing at all.
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> parsed;
    for (const auto& [frameName, entryValue] : framesValue->asValueMap()) {
        const ValueMap& entry = entryValue.asValueMap();
        const bool v3 = format == 3;
        const Value* frameText = lookup(entry, v3 ? "textureRect" : "frame");
        const Value* offsetText = lookup(entry, v3 ? "spriteOffset" : "offset");
        const Value* sourceText = lookup(entry, v3 ? "spriteSourceSize" : "sourceSize");
        const Value* rotatedValue = lookup(entry, v3 ? "textureRotated" : "rotated");
        // A missing offset leaves `o` at zero, meaning a centred frame. `r` and `s` start unset
        // and are read only after parseNumbers has filled them.
        float r[4], o[2] = {0, 0}, s[2];
        const bool ok = entryValue.getType() == Value::Type::Dictionary && frameText &&
                        parseNumbers(frameText->asString(), r, 4) &&
                        (!offsetText || parseNumbers(offsetText->asString(), o, 2));
        // `ok` has to come first, because the tests after it read `r`.
        if (!ok || !sane(r, 4) || !sane(o, 2) || r[2] < 0 || r[3] < 0) {
            Log::error("SpriteFrameCache: \"%s\": the frame \"%s\" is malformed", name.c_str(),
                       Log::value(frameName).c_str());
            return false;
        }
        const bool rotated = rotatedValue && rotatedValue->asBool();
        // A rotated frame lies in the texture turned a quarter, its width upright.
        const float across = rotated ? r[3] : r[2], down = rotated ? r[2] : r[3];
        // For example, a rotated {{10,20},{30,50}} covers 50 across and 30 down, so it needs a
        // texture of at least 60x50. Touching the edge exactly is allowed.
        if (r[0] < 0 || r[1] < 0 || r[0] + across > textureSize->width || r[1] + down > textureSize->height) {
            Log::error(
                "SpriteFrameCache: \"%s\": the frame \"%s\" {{%g,%g},{%g,%g}}%s lies outside its "
                "texture of %gx%g",
                name.c_str(), Log::value(frameName).c_str(), static_cast<double>(r[0]),
                static_cast<double>(r[1]), static_cast<double>(r[2]), static_cast<double>(r[3]),
                rotated ? " (rotated)" : "", static_cast<double>(textureSize->width),
                static_cast<double>(textureSize->height));
            return false;
        }
        // Without a source size the frame counts as untrimmed, and its own region is the full
        // size.
        Size original(r[2], r[3]);
        if (sourceText) {
            if (!parseNumbers(sourceText->asString(), s, 2) || !sane(s, 2) || s[0] < 0 || s[1] < 0) {
                Log::error("SpriteFrameCache: \"%s\": the frame \"%s\" has a malformed source size",
                           name.c_str(), Log::value(frameName).c_str());
                return false;
            }
            original = Size(s[0], s[1]);
        }
        RefPtr<SpriteFrame> frame = SpriteFrame::create(textureFile, Rect(r[0], r[1], r[2], r[3]), rotated,
                                                        Vec2{o[0], o[1]}, original);
        frame->setName(frameName);
        parsed.emplace_back(frameName, frame);
    }
    // A name that is already there is replaced, so the sheet loaded last wins; whoever holds a
    // reference to the earlier frame keeps it.
    for (auto& [frameName, frame] : parsed) frames_[frameName] = frame;
    return true;
}

// The name is written into the frame itself too, so one frame added under two names reports the
// later one.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        Log::error("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // The cache keeps its own reference and gives out a plain pointer; a caller that needs the
    // frame beyond its removal here must hold a reference.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the map's reference is the last one, so nobody else is using the
        // frame.
        if (it->second->getReferenceCount() == 1) {
            // erase returns the next entry, so the iterator is advanced only in the other branch.
            it = frames_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // A sheet that lost frames may be loaded again.
    if (removed) loadedFiles_.clear();
}

// Clearing both together lets every sheet be loaded again. Sprites showing a frame hold their own
// reference and are not affected.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
