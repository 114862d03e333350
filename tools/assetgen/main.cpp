// The asset generator: draws every image, packs the sprite sheets, writes the
// data plists and renders the sounds into one folder, then cuts the font to
// the characters the game shows; also checks that the game's sources name
// only assets of the manifest.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/AssetManifest.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/FontCharacters.h"
#include "tools/assetgen/FontInstaller.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/MockScreens.h"
#include "tools/assetgen/SourceCheck.h"

namespace {

// Returns the exit code as well as printing, so callers can write `return usage()`. A bad command
// line ends with 2, work that failed with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--threads N] [--no-sounds] [--stamp FILE]\n"
                 "       assetgen --font DIR --texts-from SRC [--texts-from SRC]... [--stamp FILE]\n"
                 "       assetgen --check-sources DIR [--root DIR] [--stamp FILE]\n"
                 "       assetgen --manifest DIR [--stamp FILE]  (after --out and --font)\n"
                 "       assetgen --contact-sheet OUT.png --assets DIR [--cell PIXELS]  (also "
                 "OUT/../screens/*.png)\n"
                 "       assetgen --screen-sheet OUT.png SCREENSHOT.png...\n");
    return 2;
}

// An empty path means no stamp was asked for and counts as success. Otherwise the file is created
// or emptied, and the result tells whether it could be opened.
bool touch(const std::string& path) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

// The size and checksum of every file in `dir`, written last, when the
// folder holds everything it will hold; the engine checks the files against
// it at start-up.
bool writeManifest(const std::string& dir, std::string* error) {
    // The folder is described before the temporary file is opened, so this run's half-written file
    // cannot end up in its own listing.
    std::string text;
    if (!engine::AssetManifest::describe(dir, &text, error)) return false;
    const std::string path = dir + "/" + engine::AssetManifest::kFileName;
    // The text goes to a neighbouring file first and is renamed at the end, so a failed write
    // leaves an earlier manifest as it was.
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Small writes sit in the stream's buffer, so a full disk may only show at the flush; the
        // destructor would drop that error silently.
        if (!file.flush()) {
            *error = temporary + ": cannot be written";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check, root = ".", stamp, contact, assets, screenSheet, font, manifest;
    std::vector<std::string> screenshots, textSources;
    int threads = 2, cell = 160;
    bool sounds = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves `i` past it. When nothing follows, it returns false,
        // no later branch matches and the loop ends in usage(). It must stay to the right of `&&`,
        // so that only the matching option consumes a value.
        auto value = [&](std::string* target) {
            if (i + 1 >= argc) return false;
            *target = argv[++i];
            return true;
        };
        std::string number, dir;
        if (arg == "--out" && value(&out)) continue;
        if (arg == "--font" && value(&font)) continue;
        if (arg == "--manifest" && value(&manifest)) continue;
        if (arg == "--texts-from" && value(&dir)) {
            // This option adds up over repeats; for the others that take a value, the last one
            // given wins.
            textSources.push_back(dir);
            continue;
        }
        if (arg == "--check-sources" && value(&check)) continue;
        if (arg == "--root" && value(&root)) continue;
        if (arg == "--stamp" && value(&stamp)) continue;
        if (arg == "--contact-sheet" && value(&contact)) continue;
        if (arg == "--assets" && value(&assets)) continue;
        if (arg == "--screen-sheet" && value(&screenSheet)) {
            // `i` already stands on the output name, so everything after it is a screenshot: with
            // `--screen-sheet s.png a.png b.png`, `i` is 2 and the list starts at argv[3]. Options
            // placed later would be read as screenshots too.
            screenshots.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--threads" && value(&number)) {
            // atoi gives 0 for text that is not a number, so `--threads abc` runs with 1 thread,
            // not the default 2.
            threads = std::max(1, std::atoi(number.c_str()));
            continue;
        }
        if (arg == "--cell" && value(&number)) {
            cell = std::max(40, std::atoi(number.c_str()));
            continue;
        }
        if (arg == "--no-sounds") {
            sounds = false;
            continue;
        }
        return usage();
    }

    std::string error;
    // The modes are tried in a fixed order and the first one with a non-empty value runs alone:
    // `--out` together with `--manifest` only writes the manifest.
    if (!screenSheet.empty()) {
        if (!assetgen::writeScreenSheet(screenshots, screenSheet, 240, &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (!manifest.empty()) {
        if (!writeManifest(manifest, &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        // The stamp is touched only after the work succeeded, and a stamp that cannot be written
        // fails the run.
        return touch(stamp) ? 0 : 1;
    }
    if (!check.empty()) {
        const auto problems = assetgen::checkSources(check, root);
        for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
        if (!problems.empty()) return 1;
        return touch(stamp) ? 0 : 1;
    }
    if (!font.empty()) {
        if (textSources.empty()) return usage();
        std::set<char32_t> characters;
        // The font is installed only once the characters have been collected; `||` skips the
        // second call if the first fails, keeping its error.
        if (!assetgen::shownCharacters(textSources, font, &characters, &error) ||
            !assetgen::installFont(font, characters, &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        return touch(stamp) ? 0 : 1;
    }
    if (!contact.empty()) {
        if (assets.empty()) return usage();
        // Keeps the folder part with its slash: `build/sheet.png` gives `build/screens`. Without a
        // slash, npos + 1 wraps to 0, the prefix is empty and the result is plain `screens`.
        const std::string screens = contact.substr(0, contact.find_last_of('/') + 1) + "screens";
        if (!assetgen::writeContactSheet(assets, contact, cell, &error) ||
            !assetgen::writeMockScreens(assets, screens, &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (out.empty()) return usage();
    assetgen::GenerateOptions options;
    options.outDir = out;
    options.threads = threads;
    options.withSounds = sounds;
    if (!assetgen::generateAssets(options, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    return touch(stamp) ? 0 : 1;
}
