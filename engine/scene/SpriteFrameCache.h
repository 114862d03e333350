#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/storage/Value.h"

namespace engine {

// Named frames loaded from sprite-sheet property lists (format 2 and 3: a
// "frames" dictionary whose entries have "frame" {{x,y},{w,h}}, "offset" {x,y},
// "rotated" and "sourceSize" {w,h}, or the format-3 "textureRect",
// "spriteOffset", "textureRotated", "spriteSourceSize"; "metadata" with
// "textureFileName"). A missing or malformed sheet logs one error line naming
// the file and adds nothing.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // True when the sheet was read (loading the same sheet again is a no-op).
    bool addSpriteFramesWithFile(const std::string& plist);
    // With the texture named explicitly instead of by the metadata.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // From an already parsed dictionary; `name` is what error lines call it.
    bool addSpriteFramesWithDictionary(const ValueMap& dict, const std::string& textureFile,
                                       const std::string& name);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null (and one error line) for an unknown name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const { return spriteFrameByName(name); }
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    // Drops frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

  private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, bool> loadedFiles_;
};

}  // namespace engine
