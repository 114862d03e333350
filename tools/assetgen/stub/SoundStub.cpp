/*
 * Reports no sound names, and a write only prints a notice to stderr and succeeds, leaving the
 * error string untouched.
 */
#include <cstdio>

#include "tools/assetgen/SoundBridge.h"

namespace assetgen {

std::vector<std::string> soundFileNames() {
    return {};
}

bool writeSounds(const std::string& outDir, std::string* error) {
    (void)error;
    std::fprintf(stderr, "assetgen: the sound module is not in the tree yet; no sounds written to %s\n",
                 outDir.c_str());
    return true;
}

}  // namespace assetgen
