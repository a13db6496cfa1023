#pragma once

#include "engine/core/Runtime.h"

namespace app {

// A small scene made in code: a calm sky, a meadow and a bouncing sun. The program starts it
// while the game's own scenes are not there, so a window always shows something alive.
class SampleScene {
public:
    static constexpr const char* kName = "Sample";
    static void Register(engine::Runtime& rt);
    static bool Build(engine::Runtime& rt);
};

} // namespace app
