/*
 * Turns the argument list into the fields of CommandLine, from which the program then picks its
 * mode. Parse walks the arguments once; an option that takes a value uses up the next argument
 * too. Seconds and counts go through two helpers that are stricter than the C functions they call.
 * Options that cannot go together are refused after the walk, so their order does not matter. The
 * first problem found ends the parse with a message.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {
// A number of seconds: finite, not negative, at most kMaxSeconds.
bool ReadSeconds(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    // strtof stops at the first character it cannot use, so "5s" leaves end on the s and is
    // refused. It also reads "inf" and "nan", which isfinite turns away.
    return end != text && *end == '\0' && std::isfinite(out) && out >= 0 &&
           out <= CommandLine::kMaxSeconds;
}

// A whole number written in digits only (no sign, no space), that fits.
bool ReadCount(const char* text, uint64_t& out, const char** rest = nullptr) {
    // strtoull itself would skip spaces and take a sign, turning "-1" into the largest value, so
    // the first character is checked before it runs.
    if (!std::isdigit(static_cast<unsigned char>(*text))) {
        return false;
    }
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // look like a failure here.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    if (errno == ERANGE) {
        return false;
    }
    // With rest the caller judges what follows the digits; without it, text after them is refused.
    if (rest) {
        *rest = end;
        return true;
    }
    return *end == '\0';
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
           "  --seeds FIRST-LAST            autoplay once per seed, print the failing seeds\n"
           "  --monkey --events K           headless: K random events (--scene NAME: one scene)\n"
           "  --stats                       window: print the frame and launch times at exit\n"
           "  --record-frame FILE [--at S]  window: write the SDL calls of the frame at S\n"
           "  --visit A,B,...               window: change to those scenes in turn, 5 s apart\n";
}

// Fields are set as their options are read, so after a false return some may already hold new
// values. A repeated option overwrites its earlier value, except --visit, which adds to its list.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. Whatever comes next
        // is taken, even text that starts with dashes.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            if (*out == '\0') {
                error = a + " needs a value, not an empty one";
                return false;
            }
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
            // min turns "no more commas" (npos) into the end of the text. For "A,B", start goes 0,
            // 2, 4 and the names A and B are stored; empty names, as in "A,,B", are skipped.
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
            if (!ReadSeconds(v, a == "--run-for" ? runFor : at)) {
                // The bound in this text is kMaxSeconds written out; change both together.
                error = a + ": not a number of seconds from 0 to 10000000: " + v;
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return false;
            }
            if (!ReadCount(v, seed)) {
                error = std::string("--seed: not a whole number from 0 up: ") + v;
                return false;
            }
            hasSeed = true;
        } else if (a == "--seeds") {
            if (!value(v)) {
                return false;
            }
            const char* rest = nullptr;
            // For "3-7" the first call stops at the dash and the second reads 7. The order is
            // checked before the unsigned subtraction, which would wrap if the last were below the
            // first. 1-1000000 differs by 999999 and passes; 0-1000000 is one seed too many.
            if (!ReadCount(v, firstSeed, &rest) || *rest != '-' || !ReadCount(rest + 1, lastSeed) ||
                lastSeed < firstSeed || lastSeed - firstSeed >= 1000000) {
                error =
                    std::string("--seeds: expected FIRST-LAST (at most a million seeds), got ") + v;
                return false;
            }
            seedSweep = autoplay = true;
        } else if (a == "--monkey") {
            monkey = true;
        } else if (a == "--events") {
            if (!value(v)) {
                return false;
            }
            uint64_t n = 0;
            // Zero is refused so that events == 0 can mean "not given" in the checks below.
            if (!ReadCount(v, n) || n < 1 || n > 1000000000) {
                error = std::string("--events: not a count from 1 to 1000000000: ") + v;
                return false;
            }
            events = static_cast<int64_t>(n);
        } else if (a == "--window") {
            if (!value(v)) {
                return false;
            }
            char* end = nullptr;
            long w = std::strtol(v, &end, 10);
            // Without an x after the width, h is 0 and fails the range check, so "1280" alone is
            // refused. strtol gives 0 where it finds no digits, which catches "x720" and "1280x"
            // too.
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
    if (seedSweep && (!prefsDir.empty() || !screenshot.empty())) {
        error = "--seeds starts every seed afresh: no --prefs or --screenshot with it";
        return false;
    }
    // autoplay also stands for --only and --seeds here, since both set it above.
    if (monkey && (autoplay || !screenshot.empty())) {
        error = "--monkey is a run of its own: no --autoplay, --only, --seeds or --screenshot";
        return false;
    }
    if (monkey && events == 0) {
        error = "--monkey needs --events K";
        return false;
    }
    if (events > 0 && !monkey) {
        error = "--events counts the monkey's events: it needs --monkey";
        return false;
    }
    return true;
}

} // namespace app
