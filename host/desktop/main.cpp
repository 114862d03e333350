// The `wanko` executable: the desktop game in a window, or a scripted run.
#include <iostream>

#include "engine/platform/AppRunner.h"
#include "engine/platform/EmptyGameHooks.h"

int main(int argc, char** argv) {
    engine::EmptyGameHooks hooks;
    return engine::AppRunner::main(argc, argv, hooks, std::cout, std::cerr);
}
