/*
 * Gets a screenshot out as text: the window writes a PNG file, its bytes are read back whole, and
 * dataUrl turns them into base64 for the run's output.
 */
#include "engine/platform/web/WebScriptFrontend.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {

bool WebScriptFrontend::screenshot(const std::string& path, std::string* error) {
    if (!window_.screenshot(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened stops here; an empty one passes.
    if (!in.good() && !in.eof()) {
        if (error) *error = path + ": cannot read the picture back";
        return false;
    }
    out_ << dataUrl(png) << '\n';
    out_.flush();
    std::remove(path.c_str());
    return true;
}

std::string WebScriptFrontend::dataUrl(const std::string& png) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out = "data:image/png;base64,";
    out.reserve(out.size() + (png.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < png.size(); i += 3) {
        const std::size_t left = png.size() - i;
        unsigned v = static_cast<unsigned char>(png[i]) << 16;
        // Without the cast, a byte from 0x80 up could be negative and its sign bits would
        // overwrite the byte above.
        if (left > 1) v |= static_cast<unsigned char>(png[i + 1]) << 8;
        if (left > 2) v |= static_cast<unsigned char>(png[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        // '=' stands in for absent bytes: a lone last byte 0x4D gives digits 19 and 16, so "TQ==".
        out += left > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += left > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

}  // namespace engine
