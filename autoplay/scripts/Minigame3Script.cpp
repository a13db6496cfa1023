// Bedtime: a toy and the pacifier carried from the top strip into the cradle, the quilt pulled
// up over the baby, the night lamp switched on, then the cradle rocked until the baby sleeps.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/mechanics/ItemAction.h"

#include <algorithm>
#include <string>

namespace {

using autoplay::Player;

int Held(Player& p, const std::string& target) {
    engine::SceneObject* t = p.Find(target);
    if (!t) {
        return 0;
    }
    const auto& c = t->Children();
    return static_cast<int>(std::count_if(
        c.begin(), c.end(), [](engine::SceneObject* o) { return !o->IsDestroyed(); }));
}

game::ItemAction* Prop(Player& p, const std::string& path) {
    engine::SceneObject* o = p.Find(path);
    return o ? o->GetComponent<game::ItemAction>() : nullptr;
}

// A copy dropped short fades away and the button takes a new drag after it: try again.
bool Give(Player& p, const std::string& item, const std::string& target) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!p.DragObjectTo(item, target, 0.4f, 0.6f)) {
            return false;
        }
        if (p.WaitUntil([&] { return Held(p, target) > 0; }, 1.5f, "")) {
            return true;
        }
    }
    return p.Stuck(target + " to hold " + item);
}

bool PullQuiltUp(Player& p) {
    game::ItemAction* quilt = Prop(p, "Canvas/Cradle/Blanket");
    if (!quilt) {
        return p.Stuck("the quilt's action on Canvas/Cradle/Blanket");
    }
    for (int attempt = 0; attempt < 3 && !quilt->bBlanketUp; ++attempt) {
        engine::Vec3 at = quilt->Object()->Position();
        p.DragWorld(at, at + engine::Vec3{-0.2f, 0.9f, 0}, 0.25f);
        p.WaitUntil([&] { return quilt->bBlanketUp && quilt->bEnabled; }, 2, "");
    }
    return quilt->bBlanketUp || p.Stuck("the quilt to cover the baby");
}

bool SwitchLampOn(Player& p) {
    game::ItemAction* lamp = Prop(p, "Canvas/Lamp/LampHandle");
    if (!lamp) {
        return p.Stuck("the lamp switch's action on Canvas/Lamp/LampHandle");
    }
    if (!lamp->bLampOn && !p.TapObject("Canvas/Lamp/LampHandle")) {
        return false;
    }
    p.Wait(0.6f);
    return lamp->bLampOn || p.Stuck("the lamp to come on");
}

// Back and forth within one drag, resting a moment on each side, until Next shows.
bool RockToSleep(Player& p) {
    engine::SceneObject* rail = p.Find("Canvas/Cradle/CradleFront");
    if (!rail) {
        return p.Stuck("the cradle's front rail");
    }
    engine::Vec2 at = p.ScreenOf(rail->Position());
    for (int round = 0; round < 3; ++round) {
        p.Press(at);
        for (int side = 0; side < 8; ++side) {
            p.MoveTo(at + engine::Vec2{side % 2 ? 40.0f : -40.0f, 0});
            p.Wait(0.3f);
        }
        p.Release();
        if (p.WaitActive("Canvas/ButtonNext", 2.5f)) {
            return true;
        }
    }
    return p.Stuck("the baby to fall asleep in the rocked cradle");
}

bool PlayBedtime(Player& p) {
    if (!p.WaitSceneShown(5) || !p.WaitActive("Canvas/TopMenu/Scroll/Content", 3)) {
        return false;
    }
    p.Wait(0.5f);
    const std::string strip = "Canvas/TopMenu/Scroll/Content/";
    if (!Give(p, strip + "M05_01", "Canvas/Cradle/ToyTarget") ||
        !Give(p, strip + "M05_04", "Canvas/Cradle/Cucla")) {
        return false;
    }
    p.Wait(0.3f);
    if (!PullQuiltUp(p) || !SwitchLampOn(p)) {
        return false;
    }
    return RockToSleep(p);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 3", PlayBedtime);
