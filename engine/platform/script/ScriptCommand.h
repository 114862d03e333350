#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/script/NodePath.h"

namespace engine {

// One parsed line of a script.
struct ScriptCommand {
    enum class Kind {
        Wait,   // numbers: S
        Tap,    // numbers: X Y
        Press,  // path
        Swipe,  // numbers: X1 Y1 X2 Y2 S
        KeyBack,
        Background,
        Foreground,
        Away,        // numbers: S
        ClockShift,  // numbers: signed S
        ClockSet,    // time
        Restart,
        Screenshot,  // text: FILE
        Tree,        // path, optional
        Store,       // text: KEY, empty for all
        Set,         // text: KEY, value: VALUE
        Host,
        Audio,
        Echo,  // text
        Quit,
    };

    Kind kind = Kind::Echo;
    int line = 0;
    std::vector<double> numbers;
    std::string text;
    std::string value;
    std::optional<NodePath> path;
    std::time_t time = 0;
};

}  // namespace engine
