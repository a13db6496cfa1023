// The bath: the tap fills the tub, a toy from the top strip into the water, the soap held on the
// baby until it is covered in bubbles, the shampoo bottle onto the head and the shampoo rubbed
// in, the tap twice to rinse, the plug pulled and the towel held on the baby.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <string>

namespace {

using autoplay::Player;

int Bubbles(Player& p) {
    engine::SceneObject* baby = p.Find("Canvas/Baby");
    if (!baby) {
        return 0;
    }
    const auto& c = baby->Children();
    return static_cast<int>(std::count_if(c.begin(), c.end(), [](engine::SceneObject* o) {
        return !o->IsDestroyed() && o->Name() == "BubbleTemplate";
    }));
}

bool GiveToy(Player& p) {
    engine::SceneObject* target = p.Find("Canvas/BathWater/ToyTarget");
    if (!target) {
        return p.Stuck("no Canvas/BathWater/ToyTarget");
    }
    // A toy dropped short fades away; the button takes a new drag after it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!p.DragObjectTo("Canvas/TopMenu/Scroll/Content/M05_01", "Canvas/BathWater/ToyTarget",
                            0.35f, 0.6f)) {
            return false;
        }
        if (p.WaitUntil([&] { return target->ChildCount() > 0; }, 1.5f, "")) {
            return true;
        }
    }
    return p.Stuck("a toy floating in the bath");
}

bool PlayBath(Player& p) {
    if (!p.WaitSceneShown(5) || !p.TapObject("Canvas/Shower/Tap") ||
        !p.WaitActive("Canvas/BathWater", 2)) {
        return false;
    }
    p.Wait(5); // the tub fills and the toys come down
    if (!GiveToy(p)) {
        return false;
    }
    p.Wait(1.6f);
    if (!p.DragObjectTo("Canvas/Soap", "Canvas/Baby/ScrubArea", 0.35f, 6) ||
        !p.WaitUntil([&] { return Bubbles(p) >= 50; }, 1, "the baby covered in soap bubbles")) {
        return false;
    }
    p.Wait(1.5f);
    if (!p.DragObjectTo("Canvas/Shampoo", "Canvas/Baby/HeadArea", 0.35f, 0.6f) ||
        !p.WaitActive("Canvas/Baby/ShampooDrop", 3)) {
        return false;
    }
    p.Wait(1.5f);
    engine::SceneObject* head = p.Find("Canvas/Baby/HeadRub");
    if (!head) {
        return p.Stuck("no Canvas/Baby/HeadRub");
    }
    if (!p.DragObject("Canvas/Baby/HeadRub", head->Position() + engine::Vec3{1.2f, 0, 0}, 3.5f) ||
        !p.WaitUntil([&] { return !p.Active("Canvas/Baby/HeadRub"); }, 1,
                     "the shampoo rubbed in")) {
        return false;
    }
    p.Wait(1.5f);
    if (!p.TapObject("Canvas/Shower/Tap")) {
        return false;
    }
    p.Wait(2);
    if (!p.TapObject("Canvas/Shower/Tap")) {
        return false;
    }
    p.Wait(1.5f);
    if (!p.DragObjectTo("Canvas/Plug", "Canvas/PlugPull", 0.35f, 1.5f)) {
        return false;
    }
    p.Wait(3.5f);
    if (!p.DragObjectTo("Canvas/Towel", "Canvas/Baby/DryArea", 0.35f, 5)) {
        return false;
    }
    return p.WaitActive("Canvas/ButtonNext", 4);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 2", PlayBath);
