// Bedtime played through the real scene files with the pointer only: from the selection screen
// into "Minigame 3", a toy and the pacifier from the top menu, the blanket pulled up, the lamp
// switched on, the cradle rocked until the baby sleeps, Next, and the rotation on return.

#include "game/minigames/Minigame3.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    int Held(const std::string& target) {
        SceneObject* t = Find(target);
        return static_cast<int>(std::count_if(t->Children().begin(), t->Children().end(),
                                              [](SceneObject* c) { return !c->IsDestroyed(); }));
    }
};

} // namespace

TEST(Minigame3Scene, PlayedThroughWithThePointer) {
    Play p;
    // Bedtime offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(2, "Minigame 3"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));
    Animator* baby = p.Find("Canvas/Cradle/Baby")->GetComponent<Animator>();
    EXPECT_TRUE(baby->GetBool("bCrying"));

    // Rocked before everything is ready, the cradle swings but the baby stays awake.
    SceneObject* cradle = p.Find("Canvas/Cradle");
    Vec2 rail = p.world.ScreenOf(p.Find("Canvas/Cradle/CradleFront")->Position());
    auto rock = [&](int sides) {
        p.world.backend().Press(rail);
        for (int i = 0; i < sides; ++i) {
            p.world.backend().MoveTo(rail + Vec2{i % 2 ? 40.0f : -40.0f, 0});
            p.world.RunFor(0.3f);
        }
        p.world.backend().Release();
        p.world.RunFor(0.5f);
    };
    float rest = cradle->Position().x;
    rock(3);
    EXPECT_EQ(Minigame3::CompletedActionNo, 0);
    EXPECT_NEAR(cradle->Position().x, rest, 0.02f);

    // A toy and the pacifier from the top menu, into the cradle.
    p.Carry("Canvas/TopMenu/Scroll/Content/M05_01", p.Find("Canvas/Cradle/ToyTarget")->Position());
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 1);
    EXPECT_EQ(p.Held("Canvas/Cradle/ToyTarget"), 1);
    p.Carry("Canvas/TopMenu/Scroll/Content/M05_04", p.Find("Canvas/Cradle/Cucla")->Position());
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 2);
    EXPECT_EQ(p.Held("Canvas/Cradle/Cucla"), 1);
    EXPECT_FALSE(baby->GetBool("bCrying"));

    // The blanket up, the mobile tinkling, the lamp on.
    Vec2 quilt = p.world.ScreenOf(p.Find("Canvas/Cradle/Blanket")->Position());
    p.world.backend().Drag(quilt, quilt + Vec2{-20, 90}, 0.2f);
    p.world.RunFor(1.3f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    ASSERT_TRUE(p.world.TapObject("Canvas/Cradle/Mobile"));
    p.world.RunFor(0.5f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    ASSERT_TRUE(p.world.TapObject("Canvas/Lamp/LampHandle"));
    p.world.RunFor(0.8f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 4);

    // Rocking now sends the baby to sleep.
    rock(6);
    EXPECT_EQ(Minigame3::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.5f);
    EXPECT_TRUE(baby->IsInState("Sleeping"));
    EXPECT_TRUE(p.Active("Canvas/psSleeping"));
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.NextRotates(2);
    p.ExpectQuietLog();
}
