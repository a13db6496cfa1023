// Changing clothes left through Home halfway, and the autoplay driver playing it: both with the
// pointer only, through the real scene files.

#include "autoplay/Driver.h"
#include "autoplay/Player.h"
#include "game/minigames/MiniGame1.h"
#include "game/platform/ui.h"
#include "game/state/GameData.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Visit : Playthrough {
    autoplay::Player p{world.rt(), world.backend()};

    explicit Visit(Start start) : Playthrough(start) {}
    float Fill() {
        SceneObject* fill = p.Find("Canvas/ProgressBar/Fill");
        return fill ? fill->GetComponent<Image>()->fillAmount : -1;
    }
    // Into "Minigame 1" from the selection screen, by its baby in slot 1.
    void Enter() {
        ASSERT_TRUE(p.WaitSceneShown(5)) << p.stuck;
        ASSERT_TRUE(p.TapObject("Canvas/Slot1/BabyButton")) << p.stuck;
        ASSERT_TRUE(p.RunUntilScene("Minigame 1", 5)) << p.stuck;
        ASSERT_TRUE(p.WaitSceneShown(5)) << p.stuck;
    }
};

TEST(Minigame1Home, LeftHalfwayNothingRotatesAndTheNextVisitStartsEmpty) {
    Visit r{Playthrough::Start::InIntro};
    // Changing clothes offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(Playthrough::OfferInMiddleSlot("Minigame 1"));
    ASSERT_TRUE(r.world.rt().LoadSceneNow("SelectMinigame"));
    const auto offered = GameData::activeMinigames;
    const auto queue = GameData::minigamesQueye;
    const auto babies = GameData::babiesMG;
    r.Enter();

    // Halfway: both dirty pieces in the basket and a nappy on the baby, three of six.
    Vec3 basket = r.p.Find("Canvas/Basket/BasketPoint")->Position();
    for (const char* piece : {"Canvas/DirtyShirt", "Canvas/DirtyTrousers"}) {
        ASSERT_TRUE(r.p.DragObject(piece, basket, 0.35f, 0.6f)) << r.p.stuck;
        r.p.Wait(1.5f);
    }
    ASSERT_EQ(MiniGame1::CompletedActionNo, 2);
    SceneObject* nappy = r.p.Find("Canvas/TopMenu/Scroll/Content")->Child(0);
    ASSERT_TRUE(r.p.DragObjectTo(nappy->Path(), "Canvas/Baby/P1", 0.35f, 0.6f)) << r.p.stuck;
    r.p.Wait(1.5f);
    ASSERT_EQ(MiniGame1::CompletedActionNo, 3);
    EXPECT_NEAR(r.Fill(), 0.5f, 0.01f);

    ASSERT_TRUE(r.p.TapObject("Canvas/ButtonHome")) << r.p.stuck;
    EXPECT_EQ(r.adverts->Count("ShowInterstitial"), 1);
    ASSERT_TRUE(r.p.RunUntilScene("SelectMinigame", 5)) << r.p.stuck;
    EXPECT_FALSE(GameData::bCompletedMinigame);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
    // No rotation and no exchange of babies: the same three offers, queue and babies.
    ASSERT_TRUE(r.p.WaitSceneShown(5)) << r.p.stuck;
    EXPECT_EQ(GameData::activeMinigames, offered);
    EXPECT_EQ(GameData::minigamesQueye, queue);
    EXPECT_EQ(GameData::babiesMG, babies);

    // The same baby again: changing clothes from the start, with an empty bar.
    r.Enter();
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
    EXPECT_FLOAT_EQ(r.Fill(), 0);
    EXPECT_TRUE(r.p.Active("Canvas/DirtyShirt"));
    EXPECT_TRUE(r.p.Active("Canvas/DirtyTrousers"));
    EXPECT_TRUE(r.p.Active("Canvas/ButtonHome"));
    EXPECT_FALSE(r.p.Active("Canvas/ButtonNext"));
}

} // namespace
