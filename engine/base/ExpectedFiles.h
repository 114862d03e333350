#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {

// Asset files that are not there yet but on their way (a page that fetches the
// pictures its first screen does not show after that screen is up). Whoever
// brings a file in calls `arrived`. Readers that meet an expected file treat it
// as late, not missing: an image's pixel size is known ahead, so a sprite made
// meanwhile has its size, and nothing reports the file as missing. Names are
// the asset names the game asks for ("zukan_title.png").
class ExpectedFiles {
  public:
    static ExpectedFiles& getInstance();

    // `file` is on its way; `imageSize` is its size in pixels when it is a picture.
    void expect(const std::string& file, std::optional<Size> imageSize = std::nullopt);
    // `file` is in place (or will never come: its download failed).
    void arrived(const std::string& file);

    bool isOnItsWay(const std::string& file) const { return files_.count(file) != 0; }
    // The pixel size of a picture on its way; nothing for any other file.
    std::optional<Size> imageSize(const std::string& file) const;
    bool empty() const { return files_.empty(); }
    // The files still on their way, by name.
    std::vector<std::string> names() const;

  private:
    ExpectedFiles() = default;
    std::map<std::string, std::optional<Size>> files_;
};

}  // namespace engine
