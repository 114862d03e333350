/*
 * Runs SdlTextureCache on a software renderer that draws into a 16x16 surface, with PNG files
 * written to a temporary directory, so real decoding is tested without a window. The cache
 * measures idleness in calls to endFrame and not in time, so the tests age entries by ending
 * frames. Search paths, the broken asset and the expected files are state shared by the whole
 * process: the fixture restores the paths, and the preload test clears up the other two itself.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "tests/engine/platform/sdl/TestFont.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SdlTextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.path();
        // Width and height differ, so a cache that swapped them would fail the size checks.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(image, nullptr, 0xFFFF0000u);
        for (const char* name : {"a.png", "b.png"}) IMG_SavePNG(image, (dir / name).string().c_str());
        SDL_FreeSurface(image);
        saved = FileUtils::getInstance().getSearchPaths();
        // The temporary directory is the sole search path, so a.png is found there and missing.png
        // cannot turn up elsewhere.
        FileUtils::getInstance().setSearchPaths({dir.string()});
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<SdlTextureCache>(renderer, std::make_shared<SdlFontCache>());
    }
    void TearDown() override {
        // SDL_DestroyRenderer also frees the renderer's textures, so the cache must let go of its
        // own first. The surface goes last because the renderer draws into it.
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        FileUtils::getInstance().setSearchPaths(saved);
    }
    // Ends frames in which nothing is drawn, so each one brings undrawn entries closer to release.
    void idle(std::uint64_t frames) {
        for (std::uint64_t i = 0; i < frames; ++i) cache->endFrame();
    }

    TempDirectory temp;
    fs::path dir;
    std::vector<std::string> saved;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextureCache> cache;
};

TEST_F(SdlTextureCacheTest, ImagesAreLoadedOnceAndReleasedWhenNothingDrawsOrHoldsThem) {
    const SdlTextureCache::Texture a = cache->image("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 4);
    // The same texture pointer shows that the second call was served from the cache.
    EXPECT_EQ(cache->image("a.png").texture, a.texture);
    // No image call is ever made for b.png, so finding it cached below shows that retain loads it
    // by itself.
    cache->retain("b.png");

    // Drawn every frame: kept.
    for (std::uint64_t i = 0; i < SdlTextureCache::kIdleFrames * 2; ++i) {
        cache->image("a.png");
        cache->endFrame();
    }
    EXPECT_TRUE(cache->isCached("a.png"));
    // Pins the limit exactly: after the last frame that drew it, a.png survives kIdleFrames - 1
    // further frame ends and goes at the next.
    idle(SdlTextureCache::kIdleFrames - 1);
    EXPECT_TRUE(cache->isCached("a.png"));
    idle(1);
    EXPECT_FALSE(cache->isCached("a.png"));
    // Held: kept however long it is not drawn, until let go.
    EXPECT_TRUE(cache->isCached("b.png"));
    cache->release("b.png");
    // By now b.png has gone undrawn for three times kIdleFrames, so the first frame end after its
    // release drops it.
    idle(1);
    EXPECT_FALSE(cache->isCached("b.png"));
    EXPECT_EQ(cache->size(), 0u);
}

// Loading a frame's pictures together gives what loading them one by one
// gives: the same sizes and opacity, each missing or damaged file reported
// once (the first damaged one named as the game's end), one on its way left
// alone until a draw goes without it, and nothing loaded twice.
TEST_F(SdlTextureCacheTest, PicturesPreloadedTogetherAreTheOnesImageLoadsAlone) {
    // Half-transparent and 5x3, so that both the size and the opaque flag differ from those of
    // a.png.
    SDL_Surface* seeThrough = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(seeThrough, nullptr, 0x80FF0000u);
    for (int i = 0; i < 6; ++i) {
        IMG_SavePNG(seeThrough, (dir / ("clear" + std::to_string(i) + ".png")).string().c_str());
    }
    SDL_FreeSurface(seeThrough);
    // A valid PNG signature followed by text: the file exists and looks like a PNG, but decoding
    // it fails.
    TempDirectory::write((dir / "damaged.png").string(), "\x89PNG\r\n\x1a\n not a picture");
    TempDirectory::write((dir / "damaged2.png").string(), "\x89PNG\r\n\x1a\n nor this");
    // Announced but never written to disk, so it stands for a file that is still on its way.
    ExpectedFiles::getInstance().expect("late.png", Size(4, 4));
    // a.png is listed twice to show that a repeat is harmless, and damaged.png comes before
    // damaged2.png because the first damaged file is the one to be named.
    std::vector<std::string> files = {"a.png",    "missing.png", "damaged.png",
                                      "late.png", "a.png",       "damaged2.png"};
    for (int i = 0; i < 6; ++i) files.push_back("clear" + std::to_string(i) + ".png");

    FileUtils::getInstance().clearBrokenAsset();
    LogCapture log;
    cache->preload(files);
    // Copied before the calls below, so that it holds the messages of preload alone.
    const std::string reported = log.text();
    // A position of 0 means that the text begins with this name.
    EXPECT_EQ(FileUtils::getInstance().brokenAsset().find("image \"damaged.png\""), 0u)
        << FileUtils::getInstance().brokenAsset();
    for (const char* file : {"a.png", "clear0.png", "clear5.png"}) EXPECT_TRUE(cache->isCached(file)) << file;
    for (const char* file : {"missing.png", "damaged.png", "damaged2.png", "late.png"}) {
        EXPECT_FALSE(cache->isCached(file)) << file;
        // Failures are remembered, so a later draw would not go back to the disk for them.
        EXPECT_FALSE(cache->wouldLoad(file)) << file;
    }
    // a.png and the six clear pictures; the repeat and the files that failed add no entry.
    EXPECT_EQ(cache->size(), 7u);
    const SdlTextureCache::Texture opaque = cache->image("a.png"), clear = cache->image("clear3.png");
    EXPECT_EQ(opaque.width, 8);
    EXPECT_TRUE(opaque.opaque);
    EXPECT_EQ(clear.width, 5);
    EXPECT_EQ(clear.height, 3);
    EXPECT_FALSE(clear.opaque);
    EXPECT_NE(reported.find("image \"missing.png\": no such file"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("late.png"), std::string::npos) << reported;

    // Asked again, alone or together: nothing more is loaded or reported.
    log.clear();
    cache->preload(files);
    EXPECT_FALSE(cache->image("missing.png"));
    EXPECT_FALSE(cache->image("damaged2.png"));
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(cache->size(), 7u);
    // Takes back the announcement, which would otherwise outlive this test, as would the broken
    // asset cleared next.
    ExpectedFiles::getInstance().arrived("late.png");
    FileUtils::getInstance().clearBrokenAsset();
}

// A picture preloaded (converted to its texture's format while decoded)
// makes the texture that loading it alone makes: the same format and pixels,
// for pictures with and without alpha and with a palette.
TEST_F(SdlTextureCacheTest, APreloadedPictureMakesTheTextureImageMakes) {
    const struct {
        const char* file;
        Uint32 format;
    } pictures[] = {{"rgb.png", SDL_PIXELFORMAT_RGB24},
                    {"rgba.png", SDL_PIXELFORMAT_ABGR8888},
                    {"indexed.png", SDL_PIXELFORMAT_INDEX8}};
    std::vector<std::string> files;
    for (const auto& picture : pictures) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 6, 2, 32, picture.format);
        if (picture.format == SDL_PIXELFORMAT_INDEX8) {
            const SDL_Color colours[2] = {{10, 200, 30, 255}, {250, 20, 90, 255}};
            // Has to happen before the columns are filled, since SDL_MapRGBA picks the nearest
            // colour from the palette.
            SDL_SetPaletteColors(image->format->palette, colours, 0, 2);
        }
        // Each column gets its own colour and alpha, from (0, 200, 90, 255) at x = 0 to (200, 50,
        // 90, 55) at x = 5, so shifted or swapped channels would show.
        for (int x = 0; x < 6; ++x) {
            const SDL_Rect column{x, 0, 1, 2};
            SDL_FillRect(image, &column, SDL_MapRGBA(image->format, 40 * x, 200 - 30 * x, 90, 255 - 40 * x));
        }
        IMG_SavePNG(image, (dir / picture.file).string().c_str());
        SDL_FreeSurface(image);
        files.emplace_back(picture.file);
    }
    // Two pictures at least, so that they are decoded apart.
    files.emplace_back("a.png");
    cache->preload(files);
    // A texture can be drawn only by the renderer that made it, so the second cache needs its own.
    // The target has the same size and format as the fixture's, which lets the two be compared
    // byte for byte.
    SDL_Surface* otherSurface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* other = SDL_CreateSoftwareRenderer(otherSurface);
    {
        // Lives in an inner scope so that its textures are gone before the other renderer is
        // destroyed.
        SdlTextureCache alone(other, std::make_shared<SdlFontCache>());
        for (const auto& picture : pictures) {
            // Checked before image is called, because image would load a picture that preload had
            // skipped and hide the failure.
            ASSERT_TRUE(cache->isCached(picture.file)) << picture.file;
            const SdlTextureCache::Texture preloaded = cache->image(picture.file);
            const SdlTextureCache::Texture loaded = alone.image(picture.file);
            ASSERT_TRUE(preloaded && loaded) << picture.file;
            Uint32 preloadedFormat = 0, loadedFormat = 0;
            SDL_QueryTexture(preloaded.texture, &preloadedFormat, nullptr, nullptr, nullptr);
            SDL_QueryTexture(loaded.texture, &loadedFormat, nullptr, nullptr, nullptr);
            // One side is made a std::string so that the names are compared as text and not as
            // pointers.
            EXPECT_EQ(SDL_GetPixelFormatName(preloadedFormat),
                      std::string(SDL_GetPixelFormatName(loadedFormat)))
                << picture.file;
            EXPECT_EQ(preloaded.opaque, loaded.opaque) << picture.file;
            // Draws each texture stretched over its whole target. Clearing to opaque black first
            // removes the previous picture and gives transparent pixels the same background on
            // both sides.
            for (auto [sdl, texture, target] : {std::tuple{renderer, preloaded.texture, surface},
                                                std::tuple{other, loaded.texture, otherSurface}}) {
                SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
                SDL_RenderClear(sdl);
                SDL_RenderCopy(sdl, texture, nullptr, nullptr);
                // SDL may batch draw calls, so they are flushed before the surface's pixels are
                // read directly.
                SDL_RenderFlush(sdl);
            }
            EXPECT_EQ(std::memcmp(surface->pixels, otherSurface->pixels,
                                  static_cast<std::size_t>(surface->pitch) * 16),
                      0)
                << picture.file;
        }
    }
    SDL_DestroyRenderer(other);
    SDL_FreeSurface(otherSurface);
}

TEST_F(SdlTextureCacheTest, AMissingImageIsEmptyAndNotKept) {
    EXPECT_FALSE(cache->image("missing.png"));
    EXPECT_FALSE(cache->isCached("missing.png"));
}

// A label is cached by its content, so changed text makes a second entry. Nothing frees the old
// one explicitly: it ages out like an image that is no longer drawn.
TEST_F(SdlTextureCacheTest, ALabelWhoseTextChangedFreesItsOldTexture) {
    const std::string font = japaneseTestFont();
    ASSERT_FALSE(font.empty()) << "no Japanese font installed";
    LabelDraw label;
    label.fontFile = font;
    label.fontSize = 24;
    // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    label.text = "1";
    ASSERT_TRUE(cache->text(label));
    cache->endFrame();
    LabelDraw changed = label;
    changed.text = "2";
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
    // Ends exactly kIdleFrames frames after the one that drew the old label, just enough to
    // release it, while the new label is drawn in each and stays.
    for (std::uint64_t i = 0; i < SdlTextureCache::kIdleFrames; ++i) {
        ASSERT_TRUE(cache->text(changed));
        cache->endFrame();
    }
    EXPECT_FALSE(cache->isCached(label));
    EXPECT_TRUE(cache->isCached(changed));
    label.text.clear();
    EXPECT_FALSE(cache->text(label)) << "an empty text has no texture";
}

}  // namespace
}  // namespace engine
