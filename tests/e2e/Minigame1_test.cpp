// Changing clothes played through the real scene files with the pointer only: from the
// selection screen into "Minigame 1", both dirty pieces into the basket, a nappy, a onesie,
// socks and a bib onto the baby, Next, and the rotation on return.

#include "game/minigames/MiniGame1.h"
#include "game/platform/ui.h"
#include "game/state/MenuItems.h"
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
        return static_cast<int>(std::count_if(p->Children().begin(), p->Children().end(),
                                              [](SceneObject* c) { return !c->IsDestroyed(); }));
    }
};

} // namespace

TEST(Minigame1Scene, PlayedThroughWithThePointer) {
    Play p;
    // Changing clothes offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(0, "Minigame 1"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // The trousers wait for the shirt.
    Vec3 basket = p.Find("Canvas/Basket/BasketPoint")->Position();
    p.Carry("Canvas/DirtyTrousers", basket);
    p.world.RunFor(1.5f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
    p.Carry("Canvas/DirtyShirt", basket);
    p.world.RunFor(1.5f);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 1);
    p.Carry("Canvas/DirtyTrousers", basket);
    p.world.RunFor(1.5f);
    ASSERT_EQ(MiniGame1::CompletedActionNo, 2);
    EXPECT_FALSE(p.Active("Canvas/DirtyShirt"));
    EXPECT_FALSE(p.Active("Canvas/DirtyTrousers"));

    // The held arrows scroll the twelve nappies and stop when let go.
    auto* strip = p.Find("Canvas/TopMenu/Scroll")->GetComponent<ScrollRect>();
    Vec2 right = p.world.ScreenOf(p.Find("Canvas/TopMenu/ArrowRight")->Position());
    p.world.backend().Press(right);
    p.world.RunFor(0.5f);
    p.world.backend().Release();
    float scrolled = strip->HorizontalNormalizedPosition();
    EXPECT_GT(scrolled, 0.2f);
    p.world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(strip->HorizontalNormalizedPosition(), scrolled);
    p.world.backend().Press(p.world.ScreenOf(p.Find("Canvas/TopMenu/ArrowLeft")->Position()));
    p.world.RunFor(2);
    p.world.backend().Release();
    EXPECT_FLOAT_EQ(strip->HorizontalNormalizedPosition(), 0);

    // One item of each category, the category chosen with its button from the onesies on.
    for (int menu = 1; menu <= 4; ++menu) {
        SCOPED_TRACE(menu);
        if (menu > 1) {
            ASSERT_TRUE(p.world.TapObject("Canvas/RightMenu/Category" + std::to_string(menu)));
            p.world.RunFor(0.5f);
        }
        SceneObject* first = p.Find("Canvas/TopMenu/Scroll/Content")->Child(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Name(), MenuItems::Key(menu, 1));
        p.Carry(first->Path(), p.Find("Canvas/Baby/P" + std::to_string(menu))->Position());
        p.world.RunFor(0.8f);
        EXPECT_EQ(MiniGame1::CompletedActionNo, menu + 2);
        EXPECT_EQ(p.Worn(menu), 1);
        if (menu == 1) { // the flowers both pieces uncovered go with the nappy
            for (const char* flower : {"Canvas/Flower", "Canvas/Flower2"}) {
                EXPECT_LE(p.Find(flower)->GetComponent<Image>()->color.a, 0) << flower;
            }
        }
    }
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(1.5f);
    p.NextRotates(0);
    p.ExpectQuietLog();
}
