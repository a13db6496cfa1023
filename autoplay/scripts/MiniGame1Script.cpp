// Changing clothes: both dirty pieces into the basket, then one item of each category (a nappy,
// a onesie, socks, a bib) carried from the top strip onto the baby.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using autoplay::Player;

int Worn(Player& p, int menu) {
    engine::SceneObject* holder = p.Find("Canvas/Baby/P" + std::to_string(menu));
    if (!holder) {
        return 0;
    }
    const auto& c = holder->Children();
    return static_cast<int>(std::count_if(
        c.begin(), c.end(), [](engine::SceneObject* o) { return !o->IsDestroyed(); }));
}

// The pieces go in a set order the child does not know: carry whichever is still out, and try
// the other when one slides back.
bool ClearDirtyClothes(Player& p) {
    const std::array<std::string, 2> pieces = {"Canvas/DirtyShirt", "Canvas/DirtyTrousers"};
    engine::SceneObject* basket = p.Find("Canvas/Basket/BasketPoint");
    if (!basket) {
        return p.Stuck("no Canvas/Basket/BasketPoint");
    }
    for (int attempt = 0; attempt < 6; ++attempt) {
        bool anyOut = false;
        for (const std::string& piece : pieces) {
            if (!p.Active(piece)) {
                continue;
            }
            anyOut = true;
            if (!p.DragObject(piece, basket->Position(), 0.35f, 0.6f)) {
                return false;
            }
            // In the basket it fades out; refused, it slides back and stays shown.
            p.WaitUntil([&] { return !p.Active(piece); }, 1.5f, "");
        }
        if (!anyOut) {
            return true;
        }
    }
    return p.Stuck("the dirty clothes to stay in the basket");
}

bool Dress(Player& p, int menu) {
    const std::string category = "Canvas/RightMenu/Category" + std::to_string(menu);
    if (menu > 1) {
        if (!p.TapObject(category)) {
            return false;
        }
        p.Wait(0.5f);
    }
    engine::SceneObject* content = p.Find("Canvas/TopMenu/Scroll/Content");
    engine::SceneObject* first = content ? content->Child(0) : nullptr;
    if (!first) {
        return p.Stuck("an item in the top strip for category " + std::to_string(menu));
    }
    const std::string item = first->Path();
    const std::string target = "Canvas/Baby/P" + std::to_string(menu);
    // A copy dropped short fades away and the button takes a new drag after it: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!p.DragObjectTo(item, target, 0.35f, 0.6f)) {
            return false;
        }
        if (p.WaitUntil([&] { return Worn(p, menu) > 0; }, 1.5f, "")) {
            return true;
        }
    }
    return p.Stuck("the baby to wear an item of category " + std::to_string(menu) +
                   " dragged from " + item);
}

bool PlayChangingClothes(Player& p) {
    if (!p.WaitSceneShown(5) || !ClearDirtyClothes(p)) {
        return false;
    }
    // The strip comes down once the basket is full.
    if (!p.WaitActive("Canvas/TopMenu/Scroll/Content", 3)) {
        return false;
    }
    p.Wait(1.5f);
    for (int menu = 1; menu <= 4; ++menu) {
        if (!Dress(p, menu)) {
            return false;
        }
        p.Wait(0.3f);
    }
    return p.WaitActive("Canvas/ButtonNext", 4);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 1", PlayChangingClothes);
