#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextMeasurer.h"
#include "engine/scene/TextureInfo.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {

// A clean director per test, a running scene to put nodes on, helpers to step
// frames and touch the screen, and a scratch folder on the search path.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::purge();
        engine::TextureInfo::setInstance(nullptr);
        engine::TextMeasurer::setInstance(nullptr);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        dir_ = temp_.path();
        engine::FileUtils::getInstance().setSearchPaths({dir_.string()});
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override {
        engine::Director::purge();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // `count` frames of `dt` seconds.
    static void frames(int count, float dt = 0.25f) {
        // The default step of 0.25 s is exact in binary, so four frames add up to 1 s with no
        // rounding error.
        for (int i = 0; i < count; ++i) director()->step(dt);
    }

    static void touch(engine::TouchPhase phase, float x, float y, int id = 1) {
        director()->getTouchDispatcher()->dispatchTouch(phase, id, engine::Vec2{x, y});
    }
    static void tap(float x, float y) {
        // Both phases carry the same touch id, which makes them one touch. No frame runs between
        // them.
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
    }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = dir_ / name;
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // A PNG whose header says width x height (enough for size look-ups).
    std::string writePng(const std::string& name, unsigned width, unsigned height) const {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The explicit length 4 is needed because a plain literal would end at its first zero
        // byte. The value is 13, the size of the header data: 4 for width, 4 for height and 5
        // more.
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        for (unsigned v : {width, height}) {
            // PNG stores numbers with the high byte first: a width of 300 (0x12C) becomes 00 00 01
            // 2C.
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
        }
        // Bit depth 8 and colour type 6 (RGBA), then four zero bytes in the place of the checksum.
        // No image data follows, so the file serves size look-ups and can't be decoded as a
        // picture.
        bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
        return writeFile(name, bytes);
    }

    TempDirectory temp_;
    std::filesystem::path dir_;
    engine::Scene* scene_ = nullptr;
};

// How many error lines a log capture holds.
inline int errorLines(const std::string& text) {
    int count = 0;
    // The search resumes one character past each hit, and a text without a match gives 0.
    for (std::size_t at = text.find("error:"); at != std::string::npos; at = text.find("error:", at + 1))
        ++count;
    return count;
}

}  // namespace enginetest
