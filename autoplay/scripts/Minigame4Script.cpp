// Nappy change: the dirty nappy into the basket, a fresh nappy from the top strip, the tissue
// to the runny nose, a tap on the cream tube, the cream rubbed in, and the toothbrush held on the
// teeth until they sparkle.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>

namespace {

using autoplay::Player;

const std::string kTissue = "Canvas/RightMenu/ButtonsHolder/TissueBox";
const std::string kBrush = "Canvas/RightMenu/ButtonsHolder/Toothbrush";

bool Worn(Player& p) {
    engine::SceneObject* target = p.Find("Canvas/Baby/P1");
    if (!target) {
        return false;
    }
    for (engine::SceneObject* c : target->Children()) {
        if (!c->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

// Press on an object, bring the pointer to a world point in small steps and keep holding until
// the condition holds.
bool HoldOn(Player& p, const std::string& path, engine::Vec3 to, const std::function<bool()>& done,
            float seconds, const std::string& what) {
    engine::SceneObject* o = p.Find(path);
    if (!o || !o->ActiveInHierarchy()) {
        return p.Stuck("no active " + path);
    }
    engine::Vec2 from = p.ScreenOf(o->Position());
    engine::Vec2 end = p.ScreenOf(to);
    p.Press(from);
    for (int i = 1; i <= 20; ++i) {
        p.MoveTo(from + (end - from) * (static_cast<float>(i) / 20));
    }
    bool ok = p.WaitUntil(done, seconds, what);
    p.Release();
    return ok;
}

bool PlayNappyCare(Player& p) {
    if (!p.WaitSceneShown(5)) {
        return false;
    }
    // The basket slides in first.
    p.Wait(0.5f);
    for (int attempt = 0; p.Active("Canvas/DirtyNappy"); ++attempt) {
        if (attempt == 3) {
            return p.Stuck("the dirty nappy to stay in the basket");
        }
        if (!p.DragObjectTo("Canvas/DirtyNappy", "Canvas/Basket/Body/BasketPoint", 0.35f, 0.6f)) {
            return false;
        }
        p.WaitUntil([&] { return !p.Active("Canvas/DirtyNappy"); }, 1.5f, "");
    }

    if (!p.WaitActive("Canvas/TopMenu/Scroll/Content", 3)) {
        return false;
    }
    p.Wait(1.0f);
    for (int attempt = 0; !Worn(p); ++attempt) {
        engine::SceneObject* content = p.Find("Canvas/TopMenu/Scroll/Content");
        engine::SceneObject* first = content ? content->Child(0) : nullptr;
        if (!first) {
            return p.Stuck("a nappy in the top strip");
        }
        if (attempt == 3) {
            return p.Stuck("the baby to wear a fresh nappy");
        }
        if (!p.DragObjectTo(first->Path(), "Canvas/Baby/P1", 0.35f, 0.6f)) {
            return false;
        }
        p.WaitUntil([&] { return Worn(p); }, 1.5f, "");
    }

    // The care menu slides in; the tissue wipes on its own once it reaches the nose.
    p.Wait(1.0f);
    engine::SceneObject* nose = p.Find("Canvas/Baby/Nose");
    if (!nose) {
        return p.Stuck("no Canvas/Baby/Nose");
    }
    // Held there a moment: once near, the tissue jumps onto the nose.
    double until = p.Time() + 0.8;
    if (!HoldOn(
            p, kTissue, nose->Position(), [&] { return p.Time() >= until; }, 1, "")) {
        return false;
    }
    // It wipes, fades and is back in its box (found there again, put away).
    if (!p.WaitUntil(
            [&] {
                engine::SceneObject* copy = p.Find(kTissue + "/Copy");
                return !p.Find("CleanWithTissue") && copy && !copy->ActiveInHierarchy();
            },
            4, "the tissue to wipe the nose")) {
        return false;
    }

    p.Wait(0.3f);
    if (!p.TapObject("Canvas/CreamTube") || !p.WaitActive("Canvas/RubCream", 2)) {
        return false;
    }
    // Rub back and forth until the rub area goes.
    engine::SceneObject* rub = p.Find("Canvas/RubCream");
    engine::Vec2 centre = p.ScreenOf(rub->Position());
    p.Press(centre);
    for (int i = 0; i < 300 && p.Active("Canvas/RubCream"); ++i) {
        float x = static_cast<float>(i % 20 < 10 ? i % 10 : 10 - i % 10) * 16 - 80;
        p.MoveTo(centre + engine::Vec2{x, 0});
    }
    p.Release();
    if (p.Active("Canvas/RubCream")) {
        return p.Stuck("the cream to be rubbed in");
    }

    p.Wait(0.8f);
    engine::SceneObject* mouth = p.Find("Canvas/Baby/Mouth");
    if (!mouth) {
        return p.Stuck("no Canvas/Baby/Mouth");
    }
    if (!HoldOn(
            p, kBrush, mouth->Position(), [&] { return p.Active("Canvas/psSparklesTeeth"); }, 12,
            "the teeth to sparkle")) {
        return false;
    }
    return p.WaitActive("Canvas/ButtonNext", 4);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 4", PlayNappyCare);
