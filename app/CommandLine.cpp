#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {
bool ReadFloat(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0' && out >= 0;
}
} // namespace

const char* CommandLine::Usage() {
    return "usage: babycare [options]\n"
           "  (no options)                  play in a window\n"
           "  --headless                    no window, no sound, deterministic clock\n"
           "  --autoplay                    play every minigame through with scripted input\n"
           "  --only NAME                   autoplay just that minigame\n"
           "  --scene NAME                  start at that scene\n"
           "  --run-for SECONDS             run that much game time, then exit\n"
           "  --seed N                      seed the random numbers\n"
           "  --prefs DIR                   keep the preferences in DIR\n"
           "  --window WxH                  window (or screenshot) size in pixels\n"
           "  --fullscreen                  start full screen (F11 toggles)\n"
           "  --mute                        no sound\n"
           "  --screenshot FILE [--at S]    render the frame at game time S to a PNG, exit\n"
           "  --check-assets                load and check every scene and prefab, exit\n"
           "  --stats                       window: print the frame and launch times at exit\n"
           "  --record-frame FILE [--at S]  window: write the SDL calls of the frame at S\n"
           "  --visit A,B,...               window: change to those scenes in turn, 5 s apart\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--mute") {
            mute = true;
        } else if (a == "--check-assets") {
            checkAssets = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--record-frame") {
            if (!value(v)) {
                return false;
            }
            recordFrame = v;
        } else if (a == "--visit") {
            if (!value(v)) {
                return false;
            }
            std::string list = v;
            for (size_t start = 0; start <= list.size();) {
                size_t comma = std::min(list.find(',', start), list.size());
                if (comma > start) {
                    visit.push_back(list.substr(start, comma - start));
                }
                start = comma + 1;
            }
        } else if (a == "--only" || a == "--scene" || a == "--prefs" || a == "--screenshot") {
            if (!value(v)) {
                return false;
            }
            (a == "--only"    ? only
             : a == "--scene" ? scene
             : a == "--prefs" ? prefsDir
                              : screenshot) = v;
            if (a == "--only") {
                autoplay = true;
            }
        } else if (a == "--run-for" || a == "--at") {
            if (!value(v)) {
                return false;
            }
            if (!ReadFloat(v, a == "--run-for" ? runFor : at)) {
                error = a + ": not a number of seconds: " + v;
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return false;
            }
            char* end = nullptr;
            seed = std::strtoull(v, &end, 10);
            if (end == v || *end != '\0') {
                error = std::string("--seed: not a number: ") + v;
                return false;
            }
            hasSeed = true;
        } else if (a == "--window") {
            if (!value(v)) {
                return false;
            }
            char* end = nullptr;
            long w = std::strtol(v, &end, 10);
            long h = (*end == 'x' || *end == 'X') ? std::strtol(end + 1, &end, 10) : 0;
            if (w < 16 || h < 16 || w > 16384 || h > 16384 || *end != '\0') {
                error = std::string("--window: expected WIDTHxHEIGHT, got ") + v;
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Only a scripted run may combine the two: it plays headless and renders one frame.
    if (headless && !screenshot.empty() && !autoplay) {
        error = "--screenshot renders a picture: it cannot be --headless";
        return false;
    }
    return true;
}

} // namespace app
