#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The program's options (see Usage()).
class CommandLine {
public:
    // False with a message that names the option at fault.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();

    bool help = false;
    bool headless = false;
    float runFor = -1; // seconds of game time; < 0: not given
    bool hasSeed = false;
    uint64_t seed = 0;
    std::string prefsDir;
    std::string scene;
    bool checkAssets = false;
    std::string screenshot;
    float at = 0;
    int width = 0, height = 0; // 0: the default for the mode
    bool fullscreen = false;
    bool mute = false;
    // The window's own measure, printed at exit; the SDL calls of the frame at --at.
    bool stats = false;
    std::string recordFrame;
    // Window: the scenes to change to in turn, through the game's transition (measuring).
    std::vector<std::string> visit;
    // The scripted playthrough (--autoplay, --only NAME): the game's autoplay driver reads
    // these; the program runs it in place of the free run when it is asked for.
    bool autoplay = false;
    std::string only;
    // --seeds FIRST-LAST: the whole autoplay once per seed, the failing seeds printed.
    bool seedSweep = false;
    uint64_t firstSeed = 0, lastSeed = 0;
    // --monkey: random input for --events K events (on --scene NAME, else on every scene).
    bool monkey = false;
    int64_t events = 0;

    // The longest run and the latest picture asked for, in seconds of game time.
    static constexpr float kMaxSeconds = 1e7f;
};

} // namespace app
