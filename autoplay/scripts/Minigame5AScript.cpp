// Feeding with the blender: the three fruits into the blender, its button, the jug to the dish,
// five spoonfuls from the dish to the mouth, then the tissue to the face.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace {

using autoplay::Player;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Carries an item so that its test point lands on the target.
bool Deliver(Player& p, const std::string& item, const std::string& target) {
    SceneObject* o = p.Find(item);
    SceneObject* t = p.Find(target);
    SceneObject* test = o ? o->Find("TestPoint") : nullptr;
    if (!o || !t || !test) {
        return p.Stuck(item + " and " + target);
    }
    p.DragWorld(o->Position(), t->Position() - (test->Position() - o->Position()), 0.4f, 0.6f);
    return true;
}

void MoveHeld(Player& p, Vec3 to) {
    Vec2 a = p.PointerPosition();
    Vec2 b = p.ScreenOf(to);
    for (int i = 1; i <= 20; ++i) {
        p.MoveTo(a + (b - a) * (static_cast<float>(i) / 20));
    }
    p.Wait(0.6f);
}

bool PlayBlender(Player& p) {
    if (!p.WaitSceneShown(5)) {
        return false;
    }
    for (int i = 1; i <= 3; ++i) {
        std::string fruit = "Canvas/Fruit" + std::to_string(i);
        engine::Ref<SceneObject> held(p.Find(fruit));
        if (!Deliver(p, fruit, "Canvas/Blender/DropPoint")) {
            return false;
        }
        // Gone once it has dropped in; the next one may be taken then.
        if (!p.WaitUntil([&] { return !held; }, 3, fruit + " in the blender")) {
            return false;
        }
    }
    p.Wait(1.2f);
    if (!p.TapObject("Canvas/Blender/Button")) {
        return p.Stuck("the blender button");
    }
    p.Wait(4.5f);
    if (!Deliver(p, "Canvas/Blender/Jar", "Canvas/Dish/JugPoint")) {
        return false;
    }
    if (!p.WaitUntil([&] { return !p.Active("Canvas/Blender"); }, 8, "the blender to go")) {
        return false;
    }
    p.Wait(1.5f);
    SceneObject* bowl = p.Find("Canvas/Dish/FoodEndPos");
    SceneObject* mouth = p.Find("Canvas/Baby/Mouth");
    for (int k = 0; k < 5 && p.Active("Canvas/Spoon/Picture"); ++k) {
        SceneObject* spoon = p.Find("Canvas/Spoon");
        if (!spoon || !bowl || !mouth) {
            return p.Stuck("the spoon, the dish and the mouth");
        }
        p.Press(p.ScreenOf(spoon->Position() + Vec3{0.6f, 0, 0}));
        MoveHeld(p, bowl->Position());
        MoveHeld(p, mouth->Position());
        p.Release();
        p.Wait(0.8f);
    }
    if (!p.WaitActive("Canvas/Tissue", 3)) {
        return false;
    }
    p.Wait(0.8f);
    if (!Deliver(p, "Canvas/Tissue", "Canvas/Baby/Mouth")) {
        return false;
    }
    return p.WaitActive("Canvas/ButtonNext", 5);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 5A", PlayBlender);
