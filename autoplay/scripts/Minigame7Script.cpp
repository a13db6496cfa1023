// Mosquitoes: swat twelve, leading each one to where it will be at the strike; tap the cream
// tube and rub the cream in; close the curtains; switch the lamp off.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/MosquitoMove.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/minigames/Minigame7.h"

#include <cmath>

namespace {

using autoplay::Player;
using engine::Vec2;
using engine::Vec3;

// The swatter reaches the tap and strikes about 0.3 s after the finger lifts.
constexpr float kLead = 0.3f;

// One tap where a mosquito that is in sight will be at the strike; false when none is.
bool SwatOne(Player& p) {
    engine::SceneObject* holder = p.Find("Canvas/MosquitoArea/MosquitosHolder");
    if (!holder) {
        return false;
    }
    for (engine::SceneObject* o : holder->Children()) {
        auto* m = o->IsDestroyed() ? nullptr : o->GetComponent<game::MosquitoMove>();
        if (!m || !m->bMove || m->bUnisten || m->timePom + m->speed * kLead >= 1) {
            continue;
        }
        Vec3 at = engine::Lerp(m->PrevTargetPos, m->TargetPos, m->timePom + m->speed * kLead);
        if (std::abs(at.x) > 8 || std::abs(at.y) > 4.5f) {
            continue;
        }
        p.TapWorld(at);
        p.Wait(0.4f);
        return true;
    }
    p.Wait(0.2f);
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
