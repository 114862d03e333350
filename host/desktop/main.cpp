// The `wanko` executable: the desktop game in a window, or a scripted run.
// It builds the desktop host for the game at every launch; in a window, share
// texts go to the system clipboard.
#include <iostream>
#include <memory>
#include <string>

#include "engine/platform/script/AppRunner.h"
#include "game/app/GameAppInfo.h"
#include "game/app/GameApplicationHooks.h"
#include "host/desktop/DesktopHost.h"

namespace {

std::shared_ptr<GameHost> makeDesktopHost(const std::string& saveDir) {
    return std::make_shared<DesktopHost>(saveDir);
}

}  // namespace

int main(int argc, char** argv) {
    GameApplicationHooks hooks(makeDesktopHost);
    return engine::AppRunner::main(argc, argv, GameAppInfo::get(), hooks, std::cout, std::cerr);
}
