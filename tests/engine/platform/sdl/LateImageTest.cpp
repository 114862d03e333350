// Pictures on their way (ExpectedFiles): a sprite made before its picture is
// here has the size told ahead, nothing reports the file as missing, the
// texture comes once the file is in place, and the probe names exactly the
// late pictures a frame would draw; the preloader loads a frame's pictures
// one a call and leaves the late ones to the frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/LateImageProbe.h"
#include "engine/platform/sdl/ImagePreloader.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/SdlTextureInfo.h"
#include "engine/scene/PngTextureInfo.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class LateImageTest : public enginetest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<SdlTextureCache>(renderer, std::make_shared<SdlFontCache>());
    }
    void TearDown() override {
        for (const std::string& name : ExpectedFiles::getInstance().names())
            ExpectedFiles::getInstance().arrived(name);
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }
    // The picture arrives: written into the assets folder, then announced.
    void bring(const std::string& name, int width, int height) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(image, nullptr, 0xFF00FF00u);
        IMG_SavePNG(image, (dir_ / name).string().c_str());
        SDL_FreeSurface(image);
        ExpectedFiles::getInstance().arrived(name);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextureCache> cache;
};

TEST_F(LateImageTest, ASpriteOfAPictureOnItsWayHasItsSizeAndNothingIsReportedMissing) {
    LogCapture log;
    ExpectedFiles::getInstance().expect("late.png", Size(24, 12));
    // Both size readers: the engine's own and the SDL backend's.
    for (bool sdl : {false, true}) {
        SCOPED_TRACE(sdl ? "SdlTextureInfo" : "PngTextureInfo");
        TextureInfo::setInstance(sdl ? std::unique_ptr<TextureInfo>(std::make_unique<SdlTextureInfo>())
                                     : std::make_unique<PngTextureInfo>());
        Sprite* sprite = Sprite::create("late.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize().width, 24);
        EXPECT_EQ(sprite->getContentSize().height, 12);
    }
    EXPECT_FALSE(cache->image("late.png"));
    EXPECT_FALSE(cache->image("late.png"));
    EXPECT_EQ(log.text(), "");

    // Here at last (its real size wins): the same readers now read the file.
    bring("late.png", 8, 4);
    EXPECT_EQ(TextureInfo::getInstance().imageSize("late.png"), Size(8, 4));
    const SdlTextureCache::Texture texture = cache->image("late.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.width, 8);
    EXPECT_EQ(log.text(), "");
}

TEST_F(LateImageTest, OnlyAPictureAFrameWasDrawnWithoutAsksForARedrawWhenItArrives) {
    ExpectedFiles::getInstance().expect("drawn.png", Size(4, 4));
    ExpectedFiles::getInstance().expect("notDrawn.png", Size(4, 4));
    ExpectedFiles::getInstance().expect("sound.ogg");
    EXPECT_FALSE(cache->image("drawn.png"));
    EXPECT_TRUE(ExpectedFiles::getInstance().arrived("drawn.png"));
    EXPECT_FALSE(ExpectedFiles::getInstance().arrived("notDrawn.png"));
    EXPECT_FALSE(ExpectedFiles::getInstance().arrived("sound.ogg"));
    // Once: a second word of the same file, or a file not expected, changes nothing.
    EXPECT_FALSE(ExpectedFiles::getInstance().arrived("drawn.png"));
    ExpectedFiles::getInstance().drawnWithout("here.png");
    EXPECT_FALSE(ExpectedFiles::getInstance().arrived("here.png"));
}

TEST_F(LateImageTest, AFileThatIsNeitherHereNorExpectedIsStillReported) {
    LogCapture log;
    EXPECT_FALSE(cache->image("gone.png"));
    EXPECT_TRUE(log.contains("gone.png")) << log.text();
    // A download that failed is announced as arrived: from then on it is missing, not late.
    ExpectedFiles::getInstance().expect("failed.png", Size(4, 4));
    ExpectedFiles::getInstance().arrived("failed.png");
    EXPECT_FALSE(cache->image("failed.png"));
    EXPECT_TRUE(log.contains("failed.png")) << log.text();
}

TEST_F(LateImageTest, TheProbeNamesTheLatePicturesOfTheFrameAndNoOthers) {
    bring("here.png", 4, 4);
    ExpectedFiles::getInstance().expect("late.png", Size(10, 10));
    ExpectedFiles::getInstance().expect("unused.png", Size(10, 10));
    Sprite* here = Sprite::create("here.png");
    Sprite* late = Sprite::create("late.png");
    scene_->addChild(here);
    scene_->addChild(late);
    director()->step(0);
    EXPECT_EQ(LateImageProbe::scan(*director()), std::set<std::string>{"late.png"});

    // A hidden sprite is not drawn, so it holds nothing back.
    late->setVisible(false);
    EXPECT_TRUE(LateImageProbe::scan(*director()).empty());
    late->setVisible(true);
    bring("late.png", 10, 10);
    EXPECT_TRUE(LateImageProbe::scan(*director()).empty());
}

TEST_F(LateImageTest, ASpriteSheetWhosePictureIsOnItsWayGivesItsFrames) {
    // A sheet's frames come from its plist, which is here; its picture is late.
    std::ofstream(dir_ / "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{6,5}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{6,5}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
    ExpectedFiles::getInstance().expect("sheet.png", Size(16, 16));
    LogCapture log;
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 6);
    scene_->addChild(sprite);
    EXPECT_EQ(LateImageProbe::scan(*director()), std::set<std::string>{"sheet.png"});
    EXPECT_EQ(log.text(), "");
}

// A first frame's pictures are loaded ahead of it one at a time, in the order
// it draws them; the late ones are left to the frame (which waits for them),
// a missing one is reported once and not tried again.
TEST_F(LateImageTest, ThePreloaderLoadsTheFramesPicturesOneACall) {
    bring("back.png", 8, 8);
    bring("front.png", 4, 4);
    bring("hidden.png", 4, 4);
    bring("cached.png", 4, 4);
    bring("gone.png", 4, 4);
    ExpectedFiles::getInstance().expect("late.png", Size(4, 4));
    for (const char* name : {"back.png", "cached.png", "late.png", "gone.png", "front.png", "back.png"})
        scene_->addChild(Sprite::create(name));
    Sprite* hidden = Sprite::create("hidden.png");
    hidden->setVisible(false);
    scene_->addChild(hidden);
    director()->step(0);
    // Gone after its sprite was made: its load fails.
    std::filesystem::remove(dir_ / "gone.png");
    ASSERT_TRUE(cache->image("cached.png"));

    LogCapture log;
    std::vector<std::string> loaded;
    for (int i = 0; i < 10; ++i) {
        const std::size_t before = cache->size();
        const std::string name = ImagePreloader::loadNext(*director(), *cache);
        if (name.empty()) break;
        loaded.push_back(name);
        if (name != "gone.png") {
            EXPECT_EQ(cache->size(), before + 1) << name << ": one picture a call";
        }
        EXPECT_TRUE(cache->isCached(name) || cache->hasFailed(name)) << name;
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"back.png", "gone.png", "front.png"}));
    EXPECT_TRUE(ImagePreloader::loadNext(*director(), *cache).empty()) << "nothing is left";
    EXPECT_FALSE(cache->isCached("hidden.png")) << "a hidden sprite is not drawn";
    EXPECT_FALSE(cache->isCached("late.png"));
    EXPECT_EQ(log.text().find("late.png"), std::string::npos) << log.text();
    std::size_t lines = 0;
    for (char c : log.text()) lines += c == '\n';
    EXPECT_EQ(lines, 1u) << log.text();
    EXPECT_TRUE(log.contains("\"gone.png\"")) << log.text();

    // Once here, the late picture is the next one loaded.
    bring("late.png", 4, 4);
    EXPECT_EQ(ImagePreloader::loadNext(*director(), *cache), "late.png");
    EXPECT_TRUE(ImagePreloader::loadNext(*director(), *cache).empty());
}

}  // namespace
}  // namespace engine
