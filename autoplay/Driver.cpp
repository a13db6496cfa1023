#include "autoplay/Driver.h"

#include "autoplay/ScriptRegistry.h"
#include "game/state/GameData.h"
#include "game/state/MinigameScenes.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace autoplay {

namespace {

using game::GameData;

using game::MinigameScenes;
constexpr int kMinigames = MinigameScenes::kMinigames;
// Game time a script may take before it is stopped (the longest takes about a minute).
constexpr float kScriptSeconds = 240;

// The home screen greets the first visit of a run with one of these popups.
const char* const kRewardCollect = "PopUps/DailyReward/AnimationHolder/Body/ButtonCollect";
const char* const kRateNoThanks = "PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks";

std::string SlotButton(int slot) {
    return "Canvas/Slot" + std::to_string(slot) + "/BabyButton";
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

} // namespace

Driver::Driver(engine::Runtime& runtime, engine::HeadlessBackend& backend)
    : player_(runtime, backend) {}

std::string Driver::ScreenText() {
    Player& p = player_;
    return " on a " + std::to_string(p.rt().ScreenWidth()) + "x" +
           std::to_string(p.rt().ScreenHeight()) + " screen";
}

void Driver::Report(const std::string& line) {
    lines_.push_back(line);
    if (onLine) {
        onLine(line);
    }
}

std::string Driver::OfferedScene(int slot) {
    return MinigameScenes::SceneFor(GameData::activeMinigames[static_cast<size_t>(slot)]);
}

bool Driver::CloseGreeting() {
    Player& p = player_;
    if (!p.WaitUntil([&] { return p.Shown(kRewardCollect) || p.Shown(kRateNoThanks); }, 4, "")) {
        return true; // no greeting on this visit
    }
    const std::string button = p.Shown(kRewardCollect) ? kRewardCollect : kRateNoThanks;
    // The popup holds taps off while it opens; tap again if the first one came too early.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!p.WaitClicksOpen(3) || !p.TapObject(button)) {
            return false;
        }
        // Collected, the reward counts the coins up first, then slides away.
        if (p.WaitUntil([&] { return !p.Shown(button); }, 4, "the greeting popup to close")) {
            return true;
        }
    }
    return false;
}

void Driver::Offer(const std::string& scene) {
    // In its own slot if the rotation offers it already, else in the first slot.
    const auto& offered = GameData::activeMinigames;
    auto at = std::find(offered.begin(), offered.end(), MinigameScenes::IndexOf(scene));
    MinigameScenes::Offer(scene, at == offered.end() ? 0 : static_cast<int>(at - offered.begin()));
}

bool Driver::BackAtSelection(float seconds) {
    return player_.RunUntilScene("SelectMinigame", seconds) && player_.WaitSceneShown(6);
}

bool Driver::ReachSelection(const std::string& only) {
    Player& p = player_;
    if (!p.rt().LoadSceneNow("Intro")) {
        return p.Stuck("the scene \"Intro\" does not load");
    }
    if (!p.RunUntilScene("HomeScene", 20) || !p.WaitSceneShown(6) || !CloseGreeting()) {
        return false;
    }
    if (!only.empty()) {
        Offer(only);
    }
    return p.WaitClicksOpen(4) && p.TapObject("Canvas/ButtonPlay") && BackAtSelection(5);
}

bool Driver::LeaveToSelection() {
    Player& p = player_;
    if (p.PointerDown()) {
        p.Release(); // a gesture cut short
    }
    // Whatever the script left behind: Home in a minigame (Next in a finished one, the back key
    // if neither is there), Play on the home screen, or a scene change still on its way.
    for (int attempt = 0; attempt < 6 && !p.rt().QuitRequested(); ++attempt) {
        const std::string scene = p.rt().SceneName();
        if (scene == "SelectMinigame") {
            return p.WaitSceneShown(6);
        }
        if (scene == "HomeScene") {
            if (p.WaitSceneShown(6) && CloseGreeting() && p.WaitClicksOpen(4)) {
                p.TapObject("Canvas/ButtonPlay");
            }
        } else if (MinigameScenes::IndexOf(scene) >= 0) {
            // A finished minigame shows Next in place of Home.
            const bool open = p.WaitClicksOpen(3);
            if (open && p.Shown("Canvas/ButtonHome")) {
                p.TapObject("Canvas/ButtonHome");
            } else if (open && p.Shown("Canvas/ButtonNext")) {
                p.TapObject("Canvas/ButtonNext");
            } else {
                p.BackKey();
            }
        }
        p.WaitUntil([&] { return p.rt().SceneName() != scene; }, 6, "");
        p.RunUntilScene("SelectMinigame", 3);
    }
    return (p.rt().SceneName() == "SelectMinigame" && p.WaitSceneShown(6)) ||
           p.Stuck("no way back to the selection screen (in \"" + p.rt().SceneName() + "\")");
}

bool Driver::PlayScript(const std::string& scene, const Script& script) {
    Player& p = player_;
    const double shown = p.Time();
    bool done = false;
    p.BeginScript(kScriptSeconds, {"Canvas/ButtonHome", "Canvas/ButtonNext"});
#if defined(__cpp_exceptions)
    try {
        done = script(p);
    } catch (const Player::Halted&) {
        done = false;
    }
#else
    done = script(p); // a halt ends the run (Player::Halt)
#endif
    p.EndScript();
    if (done && onScriptDone) {
        onScriptDone(scene);
    }
    if (done) {
        Report(scene + ": completed in " + Seconds(p.Time() - shown) + " s game time");
    } else {
        // A run asked to end (the screenshot is taken, a signal came) stops; it is not stuck.
        Report(scene + (p.rt().QuitRequested() ? ": stopped at step " : ": stuck at step ") +
               std::to_string(p.Step()) + (p.Action().empty() ? "" : " (" + p.Action() + ")") +
               ", " + Seconds(p.Time() - shown) +
               " s into it: " + (p.stuck.empty() ? "its script gave up" : p.stuck));
    }
    return done;
}

bool Driver::PlaySlot(int slot, bool& completed) {
    Player& p = player_;
    completed = false;
    const std::string scene = OfferedScene(slot);
    const Script* script = ScriptRegistry::Find(scene);
    if (!script) {
        Report(scene + ": no autoplay script yet");
        return true;
    }
    if (!p.TapObject(SlotButton(slot)) || !p.RunUntilScene(scene, 5) || !p.WaitSceneShown(6)) {
        Report(scene + ": stuck: " + p.stuck);
        return LeaveToSelection();
    }
    completed = PlayScript(scene, *script);
    if (p.rt().QuitRequested()) {
        return false;
    }
    if (completed) {
        // Next, as the child would press it; the rotation moves on.
        if (p.WaitClicksOpen(3) && p.TapObject("Canvas/ButtonNext") && BackAtSelection(6)) {
            return true;
        }
        Report("autoplay: stuck after " + scene + ": " + p.stuck);
    }
    // Stuck: Home leaves it unplayed, so the rotation keeps offering it; the run goes on.
    if (LeaveToSelection()) {
        return true;
    }
    Report("autoplay: stuck after " + scene + ": " + p.stuck);
    return false;
}

int Driver::Run(const std::string& only) {
    Player& p = player_;
    if (!only.empty() && MinigameScenes::IndexOf(only) < 0) {
        Report("autoplay: \"" + only + "\" is not a minigame scene");
        return 1;
    }
    if (!ReachSelection(only)) {
        Report("autoplay: stuck before the selection screen: " + p.stuck);
        return 1;
    }
    if (!only.empty()) {
        const auto& offered = GameData::activeMinigames;
        auto at = std::find(offered.begin(), offered.end(), MinigameScenes::IndexOf(only));
        bool completed = false;
        if (at == offered.end() || OfferedScene(static_cast<int>(at - offered.begin())) != only) {
            Report(only + ": stuck: not offered on the selection screen");
        } else {
            PlaySlot(static_cast<int>(at - offered.begin()), completed);
        }
        Report(std::string("autoplay: ") + (completed ? "1" : "0") + " of 1 minigame completed" +
               ScreenText());
        return completed ? 0 : 1;
    }

    // Round the rotation: each time, the first baby whose minigame has not been played yet and
    // has a script. A completed minigame rotates out for the queue's next one.
    std::set<int> played;
    int completedCount = 0;
    bool goOn = true;
    while (goOn) {
        int slot = -1;
        for (int s = 0; s < 3 && slot < 0; ++s) {
            int m = GameData::activeMinigames[static_cast<size_t>(s)];
            if (!played.count(m) && ScriptRegistry::Find(OfferedScene(s))) {
                slot = s;
            }
        }
        if (slot < 0) {
            break;
        }
        played.insert(GameData::activeMinigames[static_cast<size_t>(slot)]);
        bool completed = false;
        goOn = PlaySlot(slot, completed);
        completedCount += completed ? 1 : 0;
    }
    for (int m = 0; m < kMinigames; ++m) {
        if (played.count(m)) {
            continue;
        }
        const std::string scene = MinigameScenes::SceneFor(m);
        if (!ScriptRegistry::Find(scene)) {
            Report(scene + ": no autoplay script yet");
        } else if (p.rt().QuitRequested()) {
            Report(scene + ": not played: the run was asked to end");
        } else if (!goOn) {
            Report(scene + ": stuck: the run stopped before it was offered");
        } else {
            Report(scene + ": stuck: never offered (the babies on offer have no script)");
        }
    }
    Report("autoplay: " + std::to_string(completedCount) + " of " + std::to_string(kMinigames) +
           " minigames completed" + ScreenText());
    return completedCount == kMinigames ? 0 : 1;
}

} // namespace autoplay
