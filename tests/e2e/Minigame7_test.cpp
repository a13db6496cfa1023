// Mosquitoes played through the real scene files with the pointer only: from the selection
// screen into "Minigame 7", twelve mosquitoes swatted, the cream tube tapped and the cream
// rubbed in, the curtains closed and the lamp switched off, Next, and the rotation on return.

#include "game/mechanics/MosquitoMove.h"
#include "game/minigames/Minigame7.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    // Taps where a flying mosquito will be when the swatter strikes (it reaches the tap and
    // strikes about 0.3 s after the finger lifts), as a player leads a moving target.
    bool SwatOne() {
        constexpr float kLead = 0.3f;
        for (SceneObject* o : Find("Canvas/MosquitoArea/MosquitosHolder")->Children()) {
            auto* m = o->IsDestroyed() ? nullptr : o->GetComponent<MosquitoMove>();
            if (!m || !m->bMove || m->bUnisten || m->timePom + m->speed * kLead >= 1) {
                continue;
            }
            Vec3 at = Lerp(m->PrevTargetPos, m->TargetPos, m->timePom + m->speed * kLead);
            if (std::abs(at.x) > 8 || std::abs(at.y) > 4.5f) {
                continue; // still coming in from the side
            }
            world.TapWorld(at);
            world.RunFor(0.4f);
            return true;
        }
        world.RunFor(0.2f);
        return false;
    }
};

} // namespace

TEST(Minigame7Scene, PlayedThroughWithThePointer) {
    Play p;
    constexpr int kIndex = 6;
    // The mosquitoes offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(kIndex, "Minigame 7"));
    p.world.RunFor(3);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // Swat until the twelfth hit; more mosquitoes keep coming in pairs meanwhile.
    auto* mg = p.Find("Main Camera")->GetComponent<Minigame7>();
    for (double end = p.rt().Time() + 120; mg->mosqitoHits < 12 && p.rt().Time() < end;) {
        p.SwatOne();
    }
    ASSERT_EQ(mg->mosqitoHits, 12);
    EXPECT_EQ(mg->mosquitosCount, 12);
    EXPECT_EQ(Minigame7::CompletedActionNo, 1);
    p.world.RunFor(2.8f);
    EXPECT_FALSE(p.Active("Canvas/Swatter"));

    // The tube, then the cream rubbed in back and forth over the baby.
    ASSERT_TRUE(p.world.TapObject("Canvas/CreamTube"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 2);
    ASSERT_TRUE(p.Active("Canvas/RubCream"));
    Vec3 rub = p.Find("Canvas/RubCream")->Position();
    Vec2 a = p.world.ScreenOf(rub + Vec3{-1, 0.5f}), b = p.world.ScreenOf(rub + Vec3{1, 0.5f});
    p.world.backend().Press(a);
    for (int i = 0; i < 120 && Minigame7::CompletedActionNo < 3; ++i) {
        float t = static_cast<float>(i % 30) / 30;
        p.world.backend().MoveTo((i / 30) % 2 ? b + (a - b) * t : a + (b - a) * t);
    }
    p.world.backend().Release();
    EXPECT_EQ(Minigame7::CompletedActionNo, 3);
    p.world.RunFor(1);

    // Curtains, then the lamp switch.
    ASSERT_TRUE(p.world.TapObject("Canvas/Curtains/Curtains2"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 4);
    ASSERT_TRUE(p.world.TapObject("Canvas/Night/LampHandle"));
    EXPECT_EQ(Minigame7::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(p.Active("Canvas/psSleeping"));
    p.world.RunFor(1.5f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(1);
    p.NextRotates(kIndex);
    p.ExpectQuietLog();
}
