#pragma once

#include <string>

namespace engine {

// The rounded Japanese face the game's labels use: the generated nukamiso.ttf
// in $WANKO_ASSETS when it is there, else Motoya L Maruberi found through
// fontconfig; empty when neither is installed.
std::string japaneseTestFont();

}  // namespace engine
