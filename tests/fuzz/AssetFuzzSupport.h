#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Size.h"
#include "engine/scene/TextureInfo.h"

namespace fuzz {

// Every named texture is a square picture of `side` pixels.
class SquareTextures : public engine::TextureInfo {
  public:
    explicit SquareTextures(float side) : side_(side) {}
    std::optional<engine::Size> imageSize(const std::string& file) override {
        if (file.empty()) return std::nullopt;
        return engine::Size(side_, side_);
    }

  private:
    float side_;
};

// Installs square textures of `side` once for the whole fuzzing run.
inline void useSquareTextures(float side) {
    static const bool installed = [side] {
        engine::TextureInfo::setInstance(std::make_unique<SquareTextures>(side));
        return true;
    }();
    (void)installed;
}

// While alive, the error lines logged go to `errors`, one per line.
class ErrorCapture {
  public:
    explicit ErrorCapture(std::string* errors) {
        engine::Log::setSink([errors](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) *errors += line + "\n";
        });
    }
    ~ErrorCapture() { engine::Log::setSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
};

}  // namespace fuzz
