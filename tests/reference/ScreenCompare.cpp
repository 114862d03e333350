// The screens of scripts/screen-sheet against their reference pictures.
//
//   screen_compare --check REFERENCES SHOTS   compares every reference with the
//                                             shot of its name; writes
//                                             SHOTS/diff-NAME.png for each that differs
//   screen_compare --store SHOTS REFERENCES   makes the shots the references
//
// A reference is stored with 6 bits a channel (each value rounded to a
// multiple of 4, at most 2 off), which keeps the files small. A shot matches
// when at most kPixelBudget pixels differ from its reference by more than
// kChannelTolerance in a channel: the rounding, and the last bit a build type
// or a compiler may change, pass; a changed text, picture or colour does not.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The comparison is strict: a channel 6 off still passes and one 7 off makes the pixel count.
// Storing may use up 2 of the 6, so a shot may drift by 4 from the shot the reference was made of
// and pass whichever way the value was rounded.
constexpr int kChannelTolerance = 6;
// Also compared strictly: a screen with 60 differing pixels matches, one with 61 does not. A
// 640x1136 screen has 727040 pixels.
constexpr long kPixelBudget = 60;
// Only store() holds a picture to this size; check() compares a shot with the size of its
// reference instead.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// Pixels are packed with no padding between rows: rgb holds width * height * 3 bytes, and row y
// begins at y * width * 3. load() sets this up; save() and the pixel loop in check() rely on it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Uint8> rgb;
};

// Returns false with *error set before anything is written to *picture, so a failed load leaves
// the picture as it was. Each surface is freed on every way out that has one.
bool load(const std::string& path, Picture* picture, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        *error = path + ": cannot be read: " + IMG_GetError();
        return false;
    }
    // Whatever pixel format the file had, from here on a pixel is three bytes in the order red,
    // green, blue, so two pictures can be compared byte by byte.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        *error = path + ": cannot be converted: " + SDL_GetError();
        return false;
    }
    picture->width = rgb->w;
    picture->height = rgb->h;
    picture->rgb.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h) * 3);
    // Copied row by row because a surface's pitch can be larger than its pixels need: a row 3
    // pixels wide holds 9 bytes but may take up 12. One copy of the whole block would carry the
    // padding along and shift the later rows.
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row =
            static_cast<const Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        std::copy(row, row + rgb->w * 3, picture->rgb.begin() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return true;
}

bool save(const std::string& path, const Picture& picture, std::string* error) {
    // SDL wants a writable pointer and does not copy the pixels, so the surface works on this
    // copy, which has to live until the surface is freed.
    std::vector<Uint8> pixels = picture.rgb;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height,
                                                              24, picture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        *error = path + ": " + SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) *error = path + ": cannot be written: " + IMG_GetError();
    return saved;
}

// The set keeps the names sorted, so screens are handled and reported in the same order on each
// run. A folder that cannot be opened gives an empty set through `ec`, which both callers report
// as an error for the folder they depend on.
std::set<std::string> screensIn(const std::string& folder, bool references) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The shots are named "NN-what.png"; the sheet and the diffs are not screens.
        const bool screen = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
                            name[0] >= '0' && name[0] <= '9';
        // With `references` set, any PNG is taken, so that store() also finds old references whose
        // names do not begin with a digit. For shots the digit is required, which keeps out the
        // "diff-NAME.png" files check() writes into the same folder.
        if (screen || (references && name.ends_with(".png"))) names.insert(name);
    }
    return names;
}

int store(const std::string& shots, const std::string& references) {
    // Looked up before the references are touched: a wrong or empty shots folder ends here and
    // does not lead to every reference being removed as stale.
    const std::set<std::string> names = screensIn(shots, false);
    if (names.empty()) {
        std::fprintf(stderr, "screen_compare: no screens in %s\n", shots.c_str());
        return 1;
    }
    fs::create_directories(references);
    // References whose screen is no longer made are removed, as check() would report each of them
    // as a screen that was not made.
    for (const std::string& old : screensIn(references, true)) {
        if (!names.count(old)) fs::remove(fs::path(references) / old);
    }
    for (const std::string& name : names) {
        Picture picture;
        std::string error;
        if (!load((fs::path(shots) / name).string(), &picture, &error)) {
            std::fprintf(stderr, "screen_compare: %s\n", error.c_str());
            return 1;
        }
        if (picture.width != kWidth || picture.height != kHeight) {
            std::fprintf(stderr, "screen_compare: %s is %dx%d, not %dx%d\n", name.c_str(), picture.width,
                         picture.height, kWidth, kHeight);
            return 1;
        }
        // Rounds to the nearest multiple of 4: 129 becomes 131 / 4 * 4 = 128, and 130 becomes 132.
        // For 254 and 255 the sum gives 256, which would wrap to 0 in a Uint8, hence the cap at
        // 255.
        for (Uint8& value : picture.rgb) value = static_cast<Uint8>(std::min(255, (value + 2) / 4 * 4));
        if (!save((fs::path(references) / name).string(), picture, &error)) {
            std::fprintf(stderr, "screen_compare: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("screen_compare: %zu references in %s\n", names.size(), references.c_str());
    return 0;
}

// A fault is counted and the loop goes on, so one run reports all the screens that differ; the
// result is 1 if there was at least one. Names are checked in both directions: shots without a
// reference, then references without a shot.
int check(const std::string& references, const std::string& shots) {
    const std::set<std::string> expected = screensIn(references, true);
    const std::set<std::string> made = screensIn(shots, false);
    if (expected.empty()) {
        std::fprintf(stderr, "screen_compare: no references in %s\n", references.c_str());
        return 1;
    }
    int faults = 0;
    for (const std::string& name : made) {
        if (!expected.count(name)) {
            std::fprintf(stderr, "%s: a new screen with no reference (scripts/update-references makes one)\n",
                         name.c_str());
            ++faults;
        }
    }
    for (const std::string& name : expected) {
        if (!made.count(name)) {
            std::fprintf(stderr, "%s: the reference's screen was not made\n", name.c_str());
            ++faults;
            continue;
        }
        Picture reference, shot;
        std::string error;
        if (!load((fs::path(references) / name).string(), &reference, &error) ||
            !load((fs::path(shots) / name).string(), &shot, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++faults;
            continue;
        }
        // The pixel loop indexes both pictures by the shot's size, so unequal sizes must not get
        // past this point.
        if (reference.width != shot.width || reference.height != shot.height) {
            std::fprintf(stderr, "%s: %dx%d, the reference is %dx%d\n", name.c_str(), shot.width, shot.height,
                         reference.width, reference.height);
            ++faults;
            continue;
        }
        long off = 0;
        int worst = 0;
        // The copy supplies the size; the loop overwrites each of its bytes.
        Picture diff = shot;
        for (std::size_t i = 0; i < shot.rgb.size(); i += 3) {
            // A pixel is judged by its worst channel and counted once. With a shot of (100, 50,
            // 20) and a reference of (100, 56, 28) the differences are 0, 6 and 8, so `most` is 8
            // and `off` grows by one.
            int most = 0;
            for (std::size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(shot.rgb[i + c] - reference.rgb[i + c]));
            worst = std::max(worst, most);
            const bool differs = most > kChannelTolerance;
            off += differs;
            // The diff: the shot dimmed, with the differing pixels in magenta.
            for (std::size_t c = 0; c < 3; ++c)
                diff.rgb[i + c] = differs ? (c == 1 ? 0 : 255) : static_cast<Uint8>(shot.rgb[i + c] / 4);
        }
        if (off > kPixelBudget) {
            const std::string diffPath = (fs::path(shots) / ("diff-" + name)).string();
            save(diffPath, diff, &error);
            std::fprintf(stderr,
                         "%s: %ld pixels differ from the reference by more than %d (at most %d); see %s\n",
                         name.c_str(), off, kChannelTolerance, worst, diffPath.c_str());
            ++faults;
        }
    }
    if (faults) {
        std::fprintf(stderr,
                     "screen_compare: %d of %zu screens differ from %s; after an intended change run "
                     "scripts/update-references\n",
                     faults, expected.size(), references.c_str());
        return 1;
    }
    std::printf("screen_compare: %zu screens match their references\n", expected.size());
    return 0;
}

}  // namespace

// Exit codes: 0 when the screens match or were stored, 1 when a screen differs or the work failed,
// 2 for a wrong call. The two modes take their folders in opposite order.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: screen_compare --check REFERENCES SHOTS\n"
                     "       screen_compare --store SHOTS REFERENCES\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "--check") return check(argv[2], argv[3]);
    if (mode == "--store") return store(argv[2], argv[3]);
    std::fprintf(stderr, "screen_compare: unknown mode %s\n", argv[1]);
    return 2;
}
