// The `wanko` executable: the desktop game in a window, or a scripted run.
#include <iostream>

#include "engine/platform/AppRunner.h"
#include "game/app/GameApplicationHooks.h"

int main(int argc, char** argv) {
    GameApplicationHooks hooks;
    return engine::AppRunner::main(argc, argv, hooks, std::cout, std::cerr);
}
