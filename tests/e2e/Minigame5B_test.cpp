// Feeding with cereal played through the real scene files with the pointer only: from the
// selection screen into "Minigame 5B", the milk, the cereal and the fruit poured into the dish,
// the food stirred, five spoonfuls, the tissue, Next, and the rotation on return (the next
// choice of feeding is the blender scene).

#include "game/minigames/Minigame5B.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

constexpr int kFeeding = 4;

} // namespace

TEST(Minigame5BScene, PlayedThroughWithThePointer) {
    Playthrough p;
    // Feeding offered in the middle slot, and the cereal variant next.
    GameData::mgFeedingBabyVariant = 1;
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(kFeeding, "Minigame 5B"));
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 2);
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // The cereal waits for the milk; then each container pours in turn from the front place.
    const Vec3 front = p.Find("Canvas/Milk")->Position();
    const Vec3 cerealAt = p.Find("Canvas/Cereal")->Position();
    p.Deliver("Canvas/Cereal", "Canvas/Dish/PourPoint");
    p.world.RunFor(1);
    EXPECT_EQ(p.Find("Canvas/Cereal")->Position(), cerealAt);
    const char* containers[] = {"Canvas/Milk", "Canvas/Cereal", "Canvas/FruitBowl"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(containers[k]);
        EXPECT_EQ(p.Find(containers[k])->Position(), front);
        p.Deliver(containers[k], "Canvas/Dish/PourPoint");
        p.world.RunFor(5.5f);
        EXPECT_EQ(Minigame5B::CompletedActionNo, k + 1);
        EXPECT_FALSE(p.Active(containers[k]));
    }
    // The layers that show: the fruit added on top of the soaked cereal.
    EXPECT_TRUE(p.Active("Canvas/Dish/Food3"));
    EXPECT_FALSE(p.Active("Canvas/Dish/Food2"));

    // Stir in the dish for a little over five seconds.
    const Vec3 bowl = p.Find("Canvas/Dish/FoodEndPos")->Position();
    Vec3 spoon = p.Find("Canvas/Spoon")->Position() + Vec3{0.6f, 0, 0};
    p.world.backend().Press(p.Screen(spoon));
    p.MoveAlong(p.Screen(spoon), p.Screen(bowl));
    for (int i = 0; i < 400 && Minigame5B::CompletedActionNo < 4; ++i) {
        float a = static_cast<float>(i) * 0.5f;
        p.world.backend().MoveTo(p.Screen(bowl + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
    }
    p.world.backend().Release();
    EXPECT_EQ(Minigame5B::CompletedActionNo, 4);
    p.world.RunFor(1.5f);
    EXPECT_TRUE(p.Active("Canvas/Dish/Food4"));

    // Five spoonfuls, each from the dish to the mouth in one carry.
    const Vec3 mouth = p.Find("Canvas/Baby/Mouth")->Position();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        spoon = p.Find("Canvas/Spoon")->Position() + Vec3{0.6f, 0, 0};
        p.world.backend().Press(p.Screen(spoon));
        p.MoveAlong(p.Screen(spoon), p.Screen(bowl));
        p.world.RunFor(0.6f);
        p.MoveAlong(p.Screen(bowl), p.Screen(mouth));
        p.world.RunFor(0.6f);
        p.world.backend().Release();
        p.world.RunFor(0.8f);
    }
    EXPECT_EQ(Minigame5B::CompletedActionNo, 5);

    // The tissue wipes the face clean.
    p.world.RunFor(1);
    ASSERT_TRUE(p.Active("Canvas/Tissue"));
    p.Deliver("Canvas/Tissue", "Canvas/Baby/Mouth");
    p.world.RunFor(2.2f);
    EXPECT_EQ(Minigame5B::CompletedActionNo, 6);
    EXPECT_EQ(p.rt().Find("CleanWithTissue"), nullptr);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then another minigame in that slot, and feeding to the back.
    p.NextRotates(kFeeding);
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 2);
}
