// The nappy scene played through the real scene files with the pointer only: from the selection
// screen into "Minigame 4", the dirty nappy into the basket, a fresh nappy from the top menu, the
// nose wiped with a tissue, the cream tube opened and the cream rubbed in, the teeth brushed,
// Next, and the rotation on return.

#include "game/minigames/Minigame4.h"
#include "game/platform/ui.h"
#include "game/state/MenuItems.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    // Holds until the count reaches `count` or the time runs out.
    void HoldUntil(int count, float limit) {
        for (double end = rt().Time() + limit;
             Minigame4::CompletedActionNo < count && rt().Time() < end;) {
            world.RunFrames(1);
        }
    }
};

} // namespace

TEST(Minigame4Scene, PlayedThroughWithThePointer) {
    Play p;
    // The nappy scene offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(3, "Minigame 4"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // Too early for the cream: the tube does nothing.
    ASSERT_TRUE(p.world.TapObject("Canvas/CreamTube"));
    p.world.RunFor(0.3f);
    EXPECT_EQ(Minigame4::CompletedActionNo, 0);

    p.Carry("Canvas/DirtyNappy", p.Find("Canvas/Basket/Body/BasketPoint")->Position());
    p.world.RunFor(1.5f);
    ASSERT_EQ(Minigame4::CompletedActionNo, 1);
    EXPECT_FALSE(p.Active("Canvas/DirtyNappy"));

    SceneObject* first = p.Find("Canvas/TopMenu/Scroll/Content")->Child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), MenuItems::Key(1, 1));
    p.Carry(first->Path(), p.Find("Canvas/Baby/P1")->Position());
    p.world.RunFor(0.8f);
    ASSERT_EQ(Minigame4::CompletedActionNo, 2);
    EXPECT_EQ(p.Find("Canvas/Baby/P1")->ChildCount(), 1u);

    // The care menu slides in; the tissue goes to the nose and wipes it.
    p.world.RunFor(0.8f);
    p.Grab("Canvas/RightMenu/ButtonsHolder/TissueBox", p.Find("Canvas/Baby/Nose")->Position());
    p.world.RunFor(0.8f);
    p.world.backend().Release();
    p.HoldUntil(3, 3);
    ASSERT_EQ(Minigame4::CompletedActionNo, 3);
    EXPECT_EQ(p.rt().Find("CleanWithTissue"), nullptr);

    ASSERT_TRUE(p.world.TapObject("Canvas/CreamTube"));
    ASSERT_EQ(Minigame4::CompletedActionNo, 4);
    p.world.RunFor(0.8f);
    ASSERT_TRUE(p.Active("Canvas/RubCream"));

    // Rub the cream in: back and forth over the baby for a while.
    Vec2 centre = p.world.ScreenOf(p.Find("Canvas/RubCream")->Position());
    p.world.backend().Press(centre);
    for (int i = 0; i < 120 && Minigame4::CompletedActionNo < 5; ++i) {
        p.world.backend().MoveTo(centre + Vec2{(i / 10) % 2 ? -80.0f : 80.0f, 0} +
                                 Vec2{static_cast<float>(i % 10) * ((i / 10) % 2 ? 16 : -16), 0});
    }
    p.world.backend().Release();
    ASSERT_EQ(Minigame4::CompletedActionNo, 5);
    p.world.RunFor(0.8f);
    EXPECT_FALSE(p.Active("Canvas/SpotsHolderBody/Spot1"));

    // Brush until the teeth sparkle.
    p.Grab("Canvas/RightMenu/ButtonsHolder/Toothbrush", p.Find("Canvas/Baby/Mouth")->Position());
    p.HoldUntil(6, 10);
    p.world.backend().Release();
    ASSERT_EQ(Minigame4::CompletedActionNo, 6);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(p.Active("Canvas/psSparklesTeeth"));
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(2);
    p.NextRotates(3);
    p.ExpectQuietLog();
}
