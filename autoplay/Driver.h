#pragma once

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace autoplay {

// The whole game played with scripted pointer input, as a child would: the intro, the splash,
// the home screen (its greeting collected or declined), play, then on the selection screen
// the baby whose minigame comes next, that minigame by its script, Next, and back again.
// One report line per minigame ("<scene>: completed in <s> s game time", "<scene>: stuck:
// <what>", "<scene>: no autoplay script yet"), then a summary line.
//
// The caller provides a runtime with the game's scene files installed.
class Driver {
public:
    Driver(engine::Runtime& runtime, engine::HeadlessBackend& backend);

    // Every minigame when `only` is empty, else just that minigame scene ("Minigame 5A"),
    // offered on the selection screen first if the rotation does not offer it. 0 only if
    // every minigame played completed.
    int Run(const std::string& only = "");

    // Each report line as it is made (the program prints them); all of them in Lines().
    std::function<void(const std::string&)> onLine;
    const std::vector<std::string>& Lines() const { return lines_; }
    // Called when a minigame's script has completed it, before Next is pressed (its scene is
    // still loaded): tests look at the finished scene there.
    std::function<void(const std::string& scene)> onScriptDone;
    Player& player() { return player_; }
    // From wherever the game is (a stuck script's scene, the monkey's) back to the selection
    // screen, shown: Home, the back key, Play, or a scene change on its way. False (the
    // player's `stuck` says where it stayed) when no way leads there.
    bool ReturnToSelection() { return LeaveToSelection(); }

private:
    void Report(const std::string& line);
    // " on a WxH screen": the summary says which shape was played.
    std::string ScreenText();
    bool ReachSelection(const std::string& only);
    bool CloseGreeting();
    // Puts the minigame of that scene on offer (and its feeding variant next) through the
    // game's own MinigameScenes::Offer, before the selection screen reads the rotation.
    void Offer(const std::string& scene);
    // The scene a tap on the baby of that slot loads now.
    static std::string OfferedScene(int slot);
    // Taps the slot's baby, plays its minigame, presses Next (Home, or whatever leads back, when
    // its script is stuck); false when the run cannot go on.
    bool PlaySlot(int slot, bool& completed);
    // Runs the loaded minigame's script under the player's watch and reports the outcome: true
    // once it completed. A stuck script is reported with its step and game time.
    bool PlayScript(const std::string& scene, const Script& script);
    bool LeaveToSelection();
    bool BackAtSelection(float seconds);

    Player player_;
    std::vector<std::string> lines_;
};

} // namespace autoplay
