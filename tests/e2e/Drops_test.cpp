// Drops a small finger makes, on the real scene files with the pointer only: a piece of
// clothing let go on the baby rather than at its feet.

#include "game/minigames/MiniGame1.h"
#include "game/platform/ui.h"
#include "game/wardrobe/TopMenuItem.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    int Worn(int menu) {
        SceneObject* p = Find("Canvas/Baby/P" + std::to_string(menu));
        return static_cast<int>(p->ChildCount()); // a child destroyed is no longer counted
    }
};

} // namespace

// A onesie let go on the baby's chest, above the line a drop at the feet must pass, still goes
// on: its picture touches the baby.
TEST(Drops, AOnesieLetGoOnTheChestIsPutOn) {
    Play p;
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot("Minigame 1"));
    p.world.RunFor(2.5f);
    Vec3 basket = p.Find("Canvas/Basket/BasketPoint")->Position();
    p.Carry("Canvas/DirtyShirt", basket);
    p.world.RunFor(1.5f);
    p.Carry("Canvas/DirtyTrousers", basket);
    p.world.RunFor(1.5f);
    SceneObject* nappy = p.Find("Canvas/TopMenu/Scroll/Content")->Child(0);
    p.Carry(nappy->Path(), p.Find("Canvas/Baby/P1")->Position());
    p.world.RunFor(0.8f);
    ASSERT_EQ(MiniGame1::CompletedActionNo, 3);

    ASSERT_TRUE(p.world.TapObject("Canvas/RightMenu/Category2"));
    p.world.RunFor(0.5f);
    SceneObject* onesie = p.Find("Canvas/TopMenu/Scroll/Content")->Child(0);
    auto* item = onesie->GetComponent<TopMenuItem>();
    ASSERT_NE(item, nullptr);
    // Just above the depth a drop must reach, on the baby (between chin and chest).
    Vec3 chest = p.Find("Canvas/Baby/Body")->Position();
    chest.y = item->StartPosition.y - item->DisposeItemDistance + 0.3f;
    auto on = [&](const char* part) {
        return p.Find(std::string("Canvas/Baby/") + part)
            ->GetComponent<Image>()
            ->ContainsWorldPoint(chest);
    };
    ASSERT_TRUE(on("Body") || on("Head"));
    p.Carry(onesie->Path(), chest);
    p.world.RunFor(0.8f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 4);
    EXPECT_EQ(p.Worn(2), 1);
}
