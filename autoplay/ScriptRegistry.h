#pragma once

#include <functional>
#include <string>
#include <vector>

// How to add the autoplay script of a minigame
// --------------------------------------------
// One file per minigame scene in autoplay/scripts/, named after its controller
// ("MiniGame1Script.cpp"), holding one function and one registration:
//
//     #include "autoplay/Player.h"
//     #include "autoplay/ScriptRegistry.h"
//
//     namespace {
//     bool PlayBath(autoplay::Player& p) {
//         if (!p.WaitActive("Canvas/Shower", 5)) {
//             return false;               // p.stuck already says what it waited for
//         }
//         if (!p.DragObjectTo("Canvas/Shower", "Canvas/Baby", 0.5f)) {
//             return false;
//         }
//         ...
//         return p.WaitActive("Canvas/ButtonNext", 5);
//     }
//     } // namespace
//     AUTOPLAY_SCRIPT("Minigame 2", PlayBath);
//
// The driver calls the script as soon as the scene is loaded (the transition still covers it
// and clicks are blocked; wait for what a child would see first). The script plays with the
// pointer only, through the Player, up to the Next button being shown, and returns true; it
// does not press Next (the driver does). On anything it cannot do it returns false, with
// `Player::stuck` (or `Player::Stuck("...")`) saying what it waited for. Reading the scene
// (object positions, active flags, which item the strip shows) is fine: a child looks too.
// The player watches the script: it never lets a press land on Home or Next, and it stops the
// script (the driver reports the step and game time, then goes on with the next minigame) when
// its scene is left, when it has played 240 s, or when it loops without letting a frame run.
// CMake globs the folder, so a new file needs no build change.

namespace autoplay {

class Player;

// A scripted playthrough of one minigame scene: true once its Next button is shown.
using Script = std::function<bool(Player&)>;

// The scripts by scene name, filled by static registrations (AUTOPLAY_SCRIPT) before main.
class ScriptRegistry {
public:
    // A second script for the same scene replaces the first (and says so on the log).
    static bool Register(const std::string& sceneName, Script script);
    // Null when the scene has no script.
    static const Script* Find(const std::string& sceneName);
    static std::vector<std::string> SceneNames();
};

inline bool RegisterScript(const std::string& sceneName, Script script) {
    return ScriptRegistry::Register(sceneName, std::move(script));
}

} // namespace autoplay

#define AUTOPLAY_SCRIPT_JOIN2(a, b) a##b
#define AUTOPLAY_SCRIPT_JOIN(a, b) AUTOPLAY_SCRIPT_JOIN2(a, b)
// Registers `function` (bool(autoplay::Player&)) as the script of the scene `sceneName`.
#define AUTOPLAY_SCRIPT(sceneName, function)                                                       \
    namespace {                                                                                    \
    [[maybe_unused]] const bool AUTOPLAY_SCRIPT_JOIN(autoplayScriptRegistered_, __LINE__) =        \
        ::autoplay::RegisterScript(sceneName, function);                                           \
    }
