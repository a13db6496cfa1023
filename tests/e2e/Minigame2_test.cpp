// The bath played through the real scene files with the pointer only: from the selection screen
// into "Minigame 2", the tap, a toy into the water, soap, shampoo poured and rubbed in, the
// rinse, the plug, the towel, Next, and the rotation on return.

#include "game/minigames/Minigame2.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    // Runs until the count reaches n (or the limit passes).
    void WaitForCount(int n, float limit) {
        for (double end = rt().Time() + limit;
             Minigame2::CompletedActionNo < n && rt().Time() < end;) {
            world.RunFrames(1);
        }
    }
    // Carry, the finger moving a little back and forth while it holds there.
    void Rub(const std::string& path, Vec3 to, float hold) {
        Grab(path, to);
        Vec2 end = Screen(to);
        for (int i = 0; i < static_cast<int>(hold * 60); ++i) {
            world.backend().MoveTo(end + Vec2{i % 2 ? -25.0f : 25.0f, 0});
        }
        world.backend().Release();
    }
    void Tap(const std::string& path) { ASSERT_TRUE(world.TapObject(path)) << path; }
};

} // namespace

TEST(Minigame2Scene, PlayedThroughWithThePointer) {
    Play p;
    // The bath offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(1, "Minigame 2"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // The tools lie still until their turn: the soap does not come to the baby yet.
    Vec3 body = p.Find("Canvas/Baby/ScrubArea")->Position();
    p.Carry("Canvas/Soap", body, 1.0f);
    p.world.RunFor(0.6f);
    EXPECT_EQ(Minigame2::CompletedActionNo, 0);

    // The tap fills the tub and the top menu comes down with the toys.
    p.Tap("Canvas/Shower/Tap");
    p.WaitForCount(1, 3);
    EXPECT_EQ(Minigame2::CompletedActionNo, 1);
    EXPECT_TRUE(p.Active("Canvas/BathWater"));
    p.world.RunFor(3);

    // A toy into the water.
    p.Carry("Canvas/TopMenu/Scroll/Content/M05_01",
            p.Find("Canvas/BathWater/ToyTarget")->Position(), 0.6f);
    p.WaitForCount(2, 2);
    ASSERT_EQ(Minigame2::CompletedActionNo, 2);
    EXPECT_EQ(p.Find("Canvas/BathWater/ToyTarget")->ChildCount(), 1u);
    p.world.RunFor(1.6f);

    // Soap until the baby is covered in bubbles.
    p.Rub("Canvas/Soap", body, 6.5f);
    p.WaitForCount(3, 1);
    ASSERT_EQ(Minigame2::CompletedActionNo, 3);
    p.world.RunFor(1.5f);

    // The bottle pours onto the head; rubbing it in counts.
    p.Carry("Canvas/Shampoo", p.Find("Canvas/Baby/HeadArea")->Position(), 0.6f);
    p.world.RunFor(2.5f);
    EXPECT_EQ(Minigame2::CompletedActionNo, 3);
    EXPECT_TRUE(p.Active("Canvas/Baby/ShampooDrop"));
    p.Rub("Canvas/Baby/HeadRub", p.Find("Canvas/Baby/HeadRub")->Position(), 3.5f);
    p.WaitForCount(4, 1);
    ASSERT_EQ(Minigame2::CompletedActionNo, 4);
    p.world.RunFor(1.5f);

    // Rinse: tap on, the bubbles wash away, tap off.
    p.Tap("Canvas/Shower/Tap");
    p.world.RunFor(2);
    EXPECT_TRUE(p.Find("Main Camera")->GetComponent<BubblesListHolder>()->bubblesAnim.empty());
    p.Tap("Canvas/Shower/Tap");
    p.WaitForCount(5, 1);
    ASSERT_EQ(Minigame2::CompletedActionNo, 5);
    p.world.RunFor(1.5f);

    // The plug, then the towel once the water is gone.
    p.Carry("Canvas/Plug", p.Find("Canvas/PlugPull")->Position(), 1.5f);
    p.WaitForCount(6, 2);
    ASSERT_EQ(Minigame2::CompletedActionNo, 6);
    p.world.RunFor(3);
    p.Carry("Canvas/Towel", p.Find("Canvas/Baby/DryArea")->Position(), 5);
    p.WaitForCount(7, 1);
    ASSERT_EQ(Minigame2::CompletedActionNo, 7);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.5f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(1);
    p.NextRotates(1);
    p.ExpectQuietLog();
}
