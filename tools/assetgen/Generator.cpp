/*
 * Turns the manifest into files on disk. generateAssets checks the font, starts the sounds on a
 * thread of their own, spreads sheets and single images over the drawing threads, and writes the
 * data plists and app icons last, once the rest has succeeded. A picture goes through drawInto,
 * which looks up its drawer by file name and runs it on a canvas of the manifest's size. Failures
 * travel up as a false return with one line in *error, and nothing here removes the files written
 * before.
 */
#include "tools/assetgen/Generator.h"

#include <pango/pangocairo.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tools/assetgen/AppIcons.h"
#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FontInstaller.h"
#include "tools/assetgen/PlistWriter.h"
#include "tools/assetgen/SheetPacker.h"
#include "tools/assetgen/sound/SoundGen.h"

namespace assetgen {

namespace {

// The image or frame name is the key into the drawers, so a manifest entry needs a drawer of
// exactly that name. A cairo context keeps its first error and ignores later drawing, so one
// status check at the end catches a failure anywhere in the drawer.
bool drawInto(const Canvas& canvas, const std::string& name, std::string* error) {
    const auto it = allDrawers().find(name);
    if (it == allDrawers().end()) {
        if (error) *error = "no drawing for \"" + name + "\"";
        return false;
    }
    cairo_save(canvas.cr());
    it->second(canvas.cr(), canvas.width(), canvas.height());
    cairo_restore(canvas.cr());
    if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = name + ": cairo: " + cairo_status_to_string(cairo_status(canvas.cr()));
        return false;
    }
    return true;
}

// Binary mode keeps line ends as they are on every platform. A failed open also sets the stream's
// fail state, so the one check after the write covers both.
bool writeText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    return true;
}

// Each frame is drawn on a canvas of its own and then copied to its packed place. The drawer
// therefore works from (0, 0), and whatever it paints outside its box is cut off instead of
// spilling into a neighbour.
bool writeSheet(const SheetEntry& sheet, const std::string& outDir, std::string* error) {
    const PackedSheet packed = packFrames(sheet.frames);
    Canvas texture(packed.width, packed.height);
    for (const PackedFrame& f : packed.frames) {
        Canvas frame(f.width, f.height);
        if (!drawInto(frame, f.name, error)) return false;
        cairo_surface_flush(frame.surface());
        // The source offset and the rectangle must use the same f.x and f.y: that puts the frame's
        // pixel (0, 0) on the corner of its slot.
        cairo_set_source_surface(texture.cr(), frame.surface(), f.x, f.y);
        cairo_rectangle(texture.cr(), f.x, f.y, f.width, f.height);
        cairo_fill(texture.cr());
    }
    return texture.writePng(outDir + "/" + sheet.name + ".png", error) &&
           writeText(outDir + "/" + sheet.name + ".plist", sheetPlist(packed, sheet.name + ".png"), error);
}

// Runs job(i) for i in [0, count) on `threads` threads; the first failing
// index (in index order) gives the error.
template <typename Job>
bool runParallel(int count, int threads, Job job, std::string* error) {
    std::vector<std::string> errors(count);
    // One flag and one error string per job, so the threads need no lock. It is char because
    // vector<bool> packs its flags into shared bytes, where writes to neighbouring jobs would
    // race.
    std::vector<char> ok(count, 1);
    std::atomic<int> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to exactly one thread, and a thread ends when it
        // draws an index of count or more. A failed job does not stop the others.
        for (int i = next++; i < count; i = next++) ok[i] = job(i, &errors[i]) ? 1 : 0;
        // Pango keeps a font map per thread; let this one go with its caches.
        pango_cairo_font_map_set_default(nullptr);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads means three in the pool plus
    // the caller, and 0 or less leaves the caller alone.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    for (int i = 0; i < count; ++i) {
        if (!ok[i]) {
            if (error) *error = errors[i];
            return false;
        }
    }
    return true;
}

void writeStar(engine::ValueMap& d) {
    // A short burst of yellow and white stars thrown up and falling back.
    PlistWriter::addString(d, "configName", "Star");
    PlistWriter::addInteger(d, "maxParticles", 60);
    PlistWriter::addReal(d, "duration", 1.5);
    PlistWriter::addInteger(d, "emitterType", 0);
    PlistWriter::addReal(d, "angle", 90);
    PlistWriter::addReal(d, "angleVariance", 180);
    PlistWriter::addReal(d, "speed", 260);
    PlistWriter::addReal(d, "speedVariance", 120);
    PlistWriter::addReal(d, "gravityx", 0);
    PlistWriter::addReal(d, "gravityy", -320);
    PlistWriter::addReal(d, "radialAcceleration", 0);
    PlistWriter::addReal(d, "radialAccelVariance", 0);
    PlistWriter::addReal(d, "tangentialAcceleration", 0);
    PlistWriter::addReal(d, "tangentialAccelVariance", 0);
    PlistWriter::addReal(d, "particleLifespan", 1.0);
    PlistWriter::addReal(d, "particleLifespanVariance", 0.4);
    PlistWriter::addReal(d, "startParticleSize", 44);
    PlistWriter::addReal(d, "startParticleSizeVariance", 18);
    PlistWriter::addReal(d, "finishParticleSize", 12);
    PlistWriter::addReal(d, "finishParticleSizeVariance", 6);
    PlistWriter::addReal(d, "sourcePositionx", 0);
    PlistWriter::addReal(d, "sourcePositiony", 0);
    PlistWriter::addReal(d, "sourcePositionVariancex", 30);
    PlistWriter::addReal(d, "sourcePositionVariancey", 30);
    PlistWriter::addReal(d, "rotationStart", 0);
    PlistWriter::addReal(d, "rotationStartVariance", 180);
    PlistWriter::addReal(d, "rotationEnd", 360);
    PlistWriter::addReal(d, "rotationEndVariance", 180);
    const struct {
        const char* prefix;
        double r, g, b, a;
    } colors[] = {{"startColor", 1.0, 0.92, 0.35, 1.0},
                  {"startColorVariance", 0.0, 0.08, 0.35, 0.0},
                  {"finishColor", 1.0, 1.0, 1.0, 0.0},
                  {"finishColorVariance", 0.0, 0.0, 0.0, 0.0}};
    // Each row becomes four keys: the first gives startColorRed, startColorGreen, startColorBlue
    // and startColorAlpha. Alpha goes from 1 at the start to 0 at the finish.
    for (const auto& c : colors) {
        const std::string p = c.prefix;
        PlistWriter::addReal(d, p + "Red", c.r);
        PlistWriter::addReal(d, p + "Green", c.g);
        PlistWriter::addReal(d, p + "Blue", c.b);
        PlistWriter::addReal(d, p + "Alpha", c.a);
    }
    PlistWriter::addInteger(d, "blendFuncSource", 770);
    PlistWriter::addInteger(d, "blendFuncDestination", 771);
    // Must stay the name of an image in the manifest, which draws it at 64 x 64.
    PlistWriter::addString(d, "textureFileName", "star.png");
}

}  // namespace

// Level 1 reads thresholds[0], which is 10, and level 8 gives 500. The range check keeps other
// levels from reading outside the table; they get 0.
int evolutionThreshold(int level) {
    static const int thresholds[] = {10, 20, 40, 60, 90, 120, 160, 500};
    return level >= 1 && level <= 8 ? thresholds[level - 1] : 0;
}

int satietyScale(int level) {
    return level >= 1 && level <= 8 ? 100 : 0;
}

bool writeImage(const ImageEntry& entry, const std::string& outDir, std::string* error) {
    Canvas canvas(entry.width, entry.height);
    return drawInto(canvas, entry.name, error) && canvas.writePng(outDir + "/" + entry.name, error);
}

bool writeSheets(const std::string& outDir, std::string* error) {
    for (const SheetEntry& sheet : sheetManifest()) {
        if (!writeSheet(sheet, outDir, error)) return false;
    }
    return true;
}

bool writeDataPlists(const std::string& outDir, std::string* error) {
    PlistWriter evolution, satiety, star, settings;
    for (int level = 1; level <= 8; ++level) {
        // The level as text is the key, "1" to "8".
        PlistWriter::addInteger(evolution.root(), std::to_string(level), evolutionThreshold(level));
        PlistWriter::addInteger(satiety.root(), std::to_string(level), satietyScale(level));
    }
    writeStar(star.root());
    PlistWriter::addString(settings.root(), "ShareLinkBase", kShareLinkBase);
    PlistWriter::addString(settings.root(), "ShareAppId", kShareAppId);
    return evolution.save(outDir + "/EvolutionExp.plist", error) &&
           satiety.save(outDir + "/SatietyExp.plist", error) && star.save(outDir + "/Star.plist", error) &&
           settings.save(outDir + "/settings.plist", error);
}

bool generateAssets(const GenerateOptions& options, std::string* error) {
    // With an error code the call reports failure instead of throwing. A folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        if (error) *error = options.outDir + ": cannot create the asset folder: " + ec.message();
        return false;
    }
    // The face first: without it every word drawn would silently fall back to another one.
    if (findRoundedFont(error).empty()) return false;

    std::string soundError;
    bool soundOk = true;
    std::thread sounds;
    if (options.withSounds) {
        // soundOk and soundError belong to this thread until the join below; reading them earlier
        // would be a race.
        sounds = std::thread([&] { soundOk = writeSounds(options.outDir, &soundError); });
    }
    const std::vector<ImageEntry>& images = imageManifest();
    const int sheetCount = static_cast<int>(sheetManifest().size());
    const int jobs = static_cast<int>(images.size()) + sheetCount;
    // Sheets take the first indexes and images follow: with 3 sheets, job 2 is the last sheet and
    // job 3 is images[0].
    const bool drawn = runParallel(
        jobs, options.threads,
        [&](int i, std::string* jobError) {
            if (i < sheetCount) return writeSheet(sheetManifest()[i], options.outDir, jobError);
            return writeImage(images[i - sheetCount], options.outDir, jobError);
        },
        error);
    // Joined before any return from here on, since destroying a thread that is still joinable ends
    // the program. When both fail, the drawing error is the one reported.
    if (sounds.joinable()) sounds.join();
    if (!drawn) return false;
    if (!soundOk) {
        if (error) *error = soundError;
        return false;
    }
    return writeDataPlists(options.outDir, error) && writeAppIcons(options.outDir, error);
}

}  // namespace assetgen
