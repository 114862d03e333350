// One frame of 150 sprites, 20 labels and 4 colour layers at 640x1136 on the
// software renderer: through the engine (scene graph, SdlRenderer and its
// caches), and the same draw list issued straight to SDL with everything
// prepared beforehand. The engine's frame must stay within 1.25x of raw SDL.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/SdlTextMeasurer.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/Viewport.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Looks for the font in the asset folder first and falls back to fontconfig. The fallback gives a
// file path, and an empty string comes back when the command can't be started or prints nothing.
std::string benchFont() {
    if (const char* assets = std::getenv("WANKO_ASSETS")) {
        if (fs::exists(fs::path(assets) / "nukamiso.ttf"))
            return (fs::path(assets) / "nukamiso.ttf").string();
    }
    // pclose is the deleter, so the pipe is closed on either return; unique_ptr skips the deleter
    // when popen gave null. The format prints the path with no newline, so the buffer needs no
    // trimming.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("fc-match -f '%{file}' 'MotoyaLMaru' 2>/dev/null", "r"),
                                               pclose);
    char buffer[1024] = {};
    if (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) return buffer;
    return {};
}

// A soft-edged disc with a coloured rim, so the blending does real work.
void writeDisc(const fs::path& path, SDL_Color color) {
    const int size = 64;
    // Four bytes a pixel, which the Uint32 writes below depend on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the centre, scaled so that 1 is the rim. The centre of 64 pixels
            // numbered 0 to 63 lies between two of them, at 31.5.
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            // Opaque up to 0.85, then a linear fall to clear at 1: a distance of 0.925 is halfway
            // and gives an alpha of about 127. The corners, at about 1.39, are clear.
            const auto a = static_cast<Uint8>(d >= 1 ? 0 : d > 0.85f ? (1 - d) / 0.15f * 255 : 255);
            // The pitch is in bytes, so it is divided by 4 to step through Uint32 pixels.
            pixels[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, color.r, color.g, color.b, a);
        }
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
}

// Keeps every draw call of a frame, for the raw replay.
class DrawList : public Renderer {
  public:
    void drawTexture(const TextureQuad& quad) override {
        textures.push_back(quad);
        order.push_back(0);
    }
    void drawSolid(const SolidQuad& quad) override {
        solids.push_back(quad);
        order.push_back(1);
    }
    void drawLabel(const LabelDraw& label) override {
        labels.push_back(label);
        order.push_back(2);
    }
    // Clips and layers are dropped, so the replay matches the engine's picture as long as the
    // scene relies on neither.
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void beginLayer() override {}
    void endLayer(const LayerComposite&) override {}

    std::vector<TextureQuad> textures;
    std::vector<SolidQuad> solids;
    std::vector<LabelDraw> labels;
    // The kind of each call in drawing order: 0 texture, 1 solid, 2 label. The kinds sit in
    // separate lists, so 0, 1, 0 reads back as textures[0], solids[0], textures[1].
    std::vector<int> order;
};

// One quad ready for SDL_RenderGeometry. The texture is borrowed from rawCache_, and null means a
// plain coloured quad.
struct RawDraw {
    SDL_Texture* texture;
    SDL_Vertex vertices[4];
};

SDL_Vertex rawVertex(const Viewport& view, const Vec2& p, float u, float v, SDL_Color c) {
    const Vec2 f = view.toFrame(p);
    return SDL_Vertex{SDL_FPoint{f.x, f.y}, c, SDL_FPoint{u, v}};
}

// Owns both sides of the comparison. The constructor builds the scene, prepareRaw turns one
// drawing of it into raw_, and after that engineFrame and rawFrame can be called in turn. It works
// on the global Director, FileUtils and TextMeasurer, so two of these must not live at once.
class RenderBench {
  public:
    RenderBench() : fonts_(std::make_shared<SdlFontCache>()), offscreen_(fonts_) {
        // The process id keeps runs at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("wanko-bench-render-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const SDL_Color colors[] = {{230, 90, 60, 255}, {80, 180, 90, 255}, {70, 120, 230, 255}};
        for (int i = 0; i < 3; ++i) writeDisc(dir_ / ("disc" + std::to_string(i) + ".png"), colors[i]);
        // Both this and the text measurer have to be in place before buildScene, which creates
        // sprites by bare file name and labels with text.
        FileUtils::getInstance().setSearchPaths({dir_.string()});
        TextMeasurer::setInstance(std::make_unique<SdlTextMeasurer>(fonts_));
        buildScene();
    }
    ~RenderBench() {
        // The order matters: the cache's textures belong to the renderer, and the renderer draws
        // on the surface, so each goes before what it depends on.
        rawCache_.reset();
        if (rawRenderer_) SDL_DestroyRenderer(rawRenderer_);
        if (rawSurface_) SDL_FreeSurface(rawSurface_);
        Director::purge();
        TextMeasurer::setInstance(nullptr);
        fs::remove_all(dir_);
    }

    void engineFrame() {
        std::string error;
        offscreen_.render(&error);
    }

    void rawFrame() {
        SDL_SetRenderDrawBlendMode(rawRenderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(rawRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(rawRenderer_);
        // Quads without a texture take the renderer's blend mode, which the translucent bands
        // need; textured ones use the mode set on their texture.
        SDL_SetRenderDrawBlendMode(rawRenderer_, SDL_BLENDMODE_BLEND);
        // Two triangles sharing the edge between corners 1 and 2, for corners in the order bottom
        // left, bottom right, top left, top right.
        static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
        for (const RawDraw& draw : raw_)
            SDL_RenderGeometry(rawRenderer_, draw.texture, draw.vertices, 4, kIndices, 6);
        // SDL queues draw commands. Without the flush the pixel work could fall outside the timed
        // span.
        SDL_RenderFlush(rawRenderer_);
    }

    // Prepares the raw replay from one engine frame's draw list.
    void prepareRaw() {
        // Call this once, after the scene is built and before rawFrame, which needs the renderer
        // made here.
        DrawList list;
        Director::getInstance()->drawScene(list);
        rawSurface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
        rawRenderer_ = SDL_CreateSoftwareRenderer(rawSurface_);
        rawCache_ = std::make_unique<SdlTextureCache>(rawRenderer_, fonts_);
        // The visible area and the frame have the same size, so one scene unit is one pixel.
        const Viewport view(Rect(0, 0, 640, 1136), Size(640, 1136));
        // One read position per list, moved on when its kind comes up in the order.
        std::size_t t = 0, s = 0, l = 0;
        for (int kind : list.order) {
            RawDraw draw{};
            if (kind == 0) {
                const TextureQuad& q = list.textures[t++];
                const SdlTextureCache::Texture tex = rawCache_->image(q.texture);
                // Turns the source rectangle from pixels into the 0 to 1 range SDL expects: 16 to
                // 48 of a 64 pixel texture becomes 0.25 to 0.75.
                const float x0 = q.source.getMinX() / tex.width, x1 = q.source.getMaxX() / tex.width;
                const float y0 = q.source.getMinY() / tex.height, y1 = q.source.getMaxY() / tex.height;
                const SDL_Color c{q.color.r, q.color.g, q.color.b, q.opacity};
                draw.texture = tex.texture;
                // The lower corners take y1, the bottom of the source, because image rows count
                // downwards while the scene's y goes up.
                draw.vertices[0] = rawVertex(view, q.vertices[0], x0, y1, c);
                draw.vertices[1] = rawVertex(view, q.vertices[1], x1, y1, c);
                draw.vertices[2] = rawVertex(view, q.vertices[2], x0, y0, c);
                draw.vertices[3] = rawVertex(view, q.vertices[3], x1, y0, c);
            } else if (kind == 1) {
                const SolidQuad& q = list.solids[s++];
                const SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
                draw.texture = nullptr;
                for (int i = 0; i < 4; ++i) draw.vertices[i] = rawVertex(view, q.vertices[i], 0, 0, c);
            } else {
                const LabelDraw& label = list.labels[l++];
                const SdlTextureCache::Texture tex = rawCache_->text(label);
                const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
                // The text is centred across the label and set against its top: an 80 wide texture
                // in a 100 wide label runs from 10 to 90.
                const float x = (label.size.width - w) / 2, top = label.size.height;
                const SDL_Color c{label.color.r, label.color.g, label.color.b, label.opacity};
                const AffineTransform& m = label.transform;
                draw.texture = tex.texture;
                draw.vertices[0] = rawVertex(view, m.apply(Vec2(x, top - h)), 0, 1, c);
                draw.vertices[1] = rawVertex(view, m.apply(Vec2(x + w, top - h)), 1, 1, c);
                draw.vertices[2] = rawVertex(view, m.apply(Vec2(x, top)), 0, 0, c);
                draw.vertices[3] = rawVertex(view, m.apply(Vec2(x + w, top)), 1, 0, c);
            }
            raw_.push_back(draw);
        }
        // Hold the textures so they outlive the cache's idle release.
        for (const TextureQuad& q : list.textures) rawCache_->retain(q.texture);
    }

    std::size_t drawCount() const { return raw_.size(); }

  private:
    void buildScene() {
        // Clears what an earlier run left in the shared Director.
        Director::purge();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(245, 235, 210, 255)));
        for (int i = 0; i < 3; ++i) {
            LayerColor* band = LayerColor::create(Color4B(40, 60, 90, 255), 640, 300);
            band->setPosition(0, static_cast<float>(80 + i * 360));
            band->setOpacity(static_cast<GLubyte>(60 + i * 40));
            scene->addChild(band, 1);
        }
        for (int i = 0; i < 150; ++i) {
            Sprite* sprite = Sprite::create("disc" + std::to_string(i % 3) + ".png");
            // The strides scatter the discs but repeat exactly from run to run. Sprite 20 lands at
            // x 32 + 740 % 576 = 196 and y 40 + 1060 % 1056 = 44.
            sprite->setPosition(static_cast<float>(32 + (i * 37) % 576),
                                static_cast<float>(40 + (i * 53) % 1056));
            if (i % 5 == 0) sprite->setRotation(static_cast<float>(i * 7 % 360));
            if (i % 4 == 0) sprite->setScale(1.5f);
            if (i % 6 == 0) sprite->setOpacity(160);
            scene->addChild(sprite, 2);
        }
        // Looked up once, outside the loop, since it may start a process.
        const std::string font = benchFont();
        for (int i = 0; i < 20; ++i) {
            // Each label has its own number, from 0 to 2375, so no two can share a rendered text.
            Label* label = Label::create("わんこ " + std::to_string(i * 125), font, 28);
            label->setPosition(static_cast<float>(160 + (i % 2) * 320), static_cast<float>(60 + i * 52));
            label->setColor(Color3B(30, 30, 30));
            scene->addChild(label, 3);
        }
        Director::getInstance()->runWithScene(scene);
        // A step of no time, so the director handles the new scene before the first draw without
        // moving anything on.
        Director::getInstance()->step(0);
    }

    fs::path dir_;
    // Declared before offscreen_, which is constructed from it.
    std::shared_ptr<SdlFontCache> fonts_;
    OffscreenRenderer offscreen_;
    SDL_Surface* rawSurface_ = nullptr;
    SDL_Renderer* rawRenderer_ = nullptr;
    std::unique_ptr<SdlTextureCache> rawCache_;
    std::vector<RawDraw> raw_;
};

// Times both ways of drawing back to back in each iteration, so that a change in machine load
// touches both. The time the library reports is for the pair; the counters split it.
void BM_RenderFrameEngineVersusRawSdl(benchmark::State& state) {
    RenderBench bench;
    bench.engineFrame();  // warm the caches
    bench.prepareRaw();
    bench.rawFrame();
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench.engineFrame();
        const auto t1 = Clock::now();
        bench.rawFrame();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1000;
    state.counters["raw_sdl_ms"] = rawSeconds / n * 1000;
    // A ratio of the summed times: 12 ms against 10 ms gives 1.2. It is reported here, not
    // enforced.
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    state.counters["draws"] = static_cast<double>(bench.drawCount());
}
BENCHMARK(BM_RenderFrameEngineVersusRawSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
