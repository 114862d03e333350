/*
 * Looks for the Japanese test face in two places, first the asset directory and then fontconfig,
 * and returns the first path that fits.
 */
#include "tests/engine/platform/sdl/TestFont.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {

std::string japaneseTestFont() {
    if (const char* assets = std::getenv("WANKO_ASSETS")) {
        const std::filesystem::path generated = std::filesystem::path(assets) / "nukamiso.ttf";
        if (std::filesystem::exists(generated)) return generated.string();
    }
    // fontconfig knows the face by either family name; a fallback face does not count.
    for (const char* family : {"Motoya L Maruberi", "MotoyaLMaru"}) {
        // The format has no newline, so fgets reads the bare path, ready to be returned.
        const std::string command = std::string("fc-match -f '%{file}' '") + family + "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char buffer[1024] = {};
        // Without fc-match the pipe delivers nothing, fgets fails and the search goes on.
        if (!pipe || !std::fgets(buffer, sizeof buffer, pipe.get())) continue;
        const std::string file = buffer;
        if (file.find("MTLmr") != std::string::npos || file.find("otoya") != std::string::npos) return file;
    }
    return {};
}

}  // namespace engine
