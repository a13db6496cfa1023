// Feeding with cereal: the milk, the cereal and the fruit bowl poured in turn from the front of
// the queue, a stir of the dish, five spoonfuls from the dish to the mouth, then the tissue.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <string>

namespace {

using autoplay::Player;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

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

bool PlayCereal(Player& p) {
    if (!p.WaitSceneShown(5)) {
        return false;
    }
    SceneObject* milk = p.Find("Canvas/Milk");
    if (!milk) {
        return p.Stuck("the milk carton");
    }
    const Vec3 front = milk->Position();
    for (const char* name : {"Canvas/Milk", "Canvas/Cereal", "Canvas/FruitBowl"}) {
        SceneObject* c = p.Find(name);
        // The next container may be poured once it stands in front.
        if (!c || !p.WaitUntil([&] { return c->Position() == front; }, 8,
                               std::string(name) + " in front")) {
            return c ? false : p.Stuck(name);
        }
        p.Wait(0.2f);
        if (!Deliver(p, name, "Canvas/Dish/PourPoint")) {
            return false;
        }
        if (!p.WaitUntil([&] { return !c->ActiveSelf(); }, 8, std::string(name) + " to go")) {
            return false;
        }
    }
    // The spoon comes in after the bowl has gone.
    p.Wait(1.5f);
    SceneObject* bowl = p.Find("Canvas/Dish/FoodEndPos");
    SceneObject* mouth = p.Find("Canvas/Baby/Mouth");
    SceneObject* spoon = p.Find("Canvas/Spoon");
    if (!spoon || !bowl || !mouth) {
        return p.Stuck("the spoon, the dish and the mouth");
    }
    // Stir until the mixed food shows.
    p.Press(p.ScreenOf(spoon->Position() + Vec3{0.6f, 0, 0}));
    MoveHeld(p, bowl->Position());
    for (int i = 0; i < 600 && !p.Active("Canvas/Dish/Food4"); ++i) {
        float a = static_cast<float>(i) * 0.5f;
        p.MoveTo(p.ScreenOf(bowl->Position() + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
    }
    p.Release();
    if (!p.Active("Canvas/Dish/Food4")) {
        return p.Stuck("the food mixed");
    }
    p.Wait(1.5f);
    for (int k = 0; k < 5 && p.Active("Canvas/Spoon/Picture"); ++k) {
        spoon = p.Find("Canvas/Spoon");
        if (!spoon) {
            break;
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

AUTOPLAY_SCRIPT("Minigame 5B", PlayCereal);
