// Mosquitoes: swat twelve, leading each one to where it will be at the strike; tap the cream
// tube and rub the cream in; close the curtains; switch the lamp off.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/minigames/Minigame7.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using autoplay::Player;
using engine::Vec2;
using engine::Vec3;

// The swatter reaches the tap and strikes about 0.3 s after the finger lifts.
constexpr float kLead = 0.3f;

// Where each mosquito is now, by its object.
std::vector<std::pair<engine::SceneObject*, Vec3>> Mosquitoes(Player& p) {
    std::vector<std::pair<engine::SceneObject*, Vec3>> seen;
    if (engine::SceneObject* holder = p.Find("Canvas/MosquitoArea/MosquitosHolder")) {
        for (engine::SceneObject* o : holder->Children()) {
            if (!o->IsDestroyed() && o->ActiveInHierarchy()) {
                seen.emplace_back(o, o->Position());
            }
        }
    }
    return seen;
}

// One tap where a mosquito in sight will be at the strike, led as a player leads a moving
// target: its way over a few frames, carried on; false when none is in sight.
bool SwatOne(Player& p) {
    constexpr float kLook = 0.1f;
    const auto before = Mosquitoes(p);
    p.Wait(kLook);
    for (auto& [o, was] : before) {
        for (auto& [now, at] : Mosquitoes(p)) {
            if (now != o) {
                continue;
            }
            const Vec3 velocity = (at - was) * (1 / kLook);
            // Flying (a stunned one falls straight down; one at rest is not a target).
            const bool flying = std::abs(velocity.x) > 0.05f && velocity.y > -6;
            const Vec3 aim = at + velocity * (kLead + 1.0f / 30);
            if (flying && std::abs(aim.x) < 7.5f && std::abs(aim.y) < 4.2f) {
                p.TapWorld(aim);
                p.Wait(0.4f);
                return true;
            }
        }
    }
    return false;
}

bool PlayMosquitoes(Player& p) {
    if (!p.WaitSceneShown(5)) {
        return false;
    }
    auto* mg = p.Find("Main Camera")->GetComponent<game::Minigame7>();
    if (!mg || !p.WaitUntil([&] { return mg->mt && mg->mt->bEnabled; }, 3, "the swatter")) {
        return false;
    }
    for (double end = p.Time() + 120; mg->mosqitoHits < 12 && p.Time() < end;) {
        SwatOne(p);
    }
    if (mg->mosqitoHits < 12) {
        return p.Stuck("twelve mosquitoes swatted");
    }
    if (!p.WaitUntil([&] { return mg->Krema && mg->Krema->bEnabled; }, 4, "the cream tube") ||
        (p.Wait(0.8f), !p.TapObject("Canvas/CreamTube")) || !p.WaitActive("Canvas/RubCream", 3)) {
        return false;
    }
    Vec3 rub = p.Find("Canvas/RubCream")->Position();
    Vec2 a = p.ScreenOf(rub + Vec3{-1, 0.5f}), b = p.ScreenOf(rub + Vec3{1, 0.5f});
    p.Press(a);
    for (int i = 0; i < 180 && game::Minigame7::CompletedActionNo < 3; ++i) {
        float t = static_cast<float>(i % 30) / 30;
        p.MoveTo((i / 30) % 2 ? b + (a - b) * t : a + (b - a) * t);
    }
    p.Release();
    if (game::Minigame7::CompletedActionNo < 3) {
        return p.Stuck("the cream rubbed in");
    }
    p.Wait(1);
    if (!p.TapObject("Canvas/Curtains/Curtains2") ||
        !p.WaitUntil([&] { return mg->LampHandle && mg->LampHandle->bEnabled; }, 4,
                     "the lamp switch")) {
        return false;
    }
    if (!p.TapObject("Canvas/Night/LampHandle")) {
        return false;
    }
    return p.WaitActive("Canvas/ButtonNext", 5);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 7", PlayMosquitoes);
