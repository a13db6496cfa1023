#pragma once

#include "engine/backends/web/WebBackend.h"

#include <string>

namespace engine {

// What the page asks for when it starts the module.
struct WebStartOptions {
    int width = 1920, height = 1080; // drawable pixels
    float pixelRatio = 1;
    bool autoplay = false; // index.html?autoplay: the scripted playthrough
    bool mute = false;
    unsigned seed = 0; // 0: a new game each visit (the autoplay's is 1)
    std::string
        scene; // index.html?scene=NAME: start there (through the first scene); "" the game's start
};

// Provided by the program (app/web): makes the runtime and the backend, installs the game and
// starts its first scene; false when the game cannot start.
bool StartWebGame(const WebStartOptions& options);
// The scripted playthrough of the whole game on the deterministic clock; its exit status.
int RunWebAutoplay();

} // namespace engine
