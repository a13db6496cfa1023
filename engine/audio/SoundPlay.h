#pragma once

#include <string>

namespace engine {

// One play of a sound source, as the audio system records it for tests and headless runs.
struct SoundPlay {
    std::string object; // path of the source's scene object from the scene root
    std::string clip;   // clip name
    double time = 0;    // game time of the call
    float delay = 0;    // seconds before the first sample
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
};

} // namespace engine
