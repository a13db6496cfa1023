// Feeding with the blender played through the real scene files with the pointer only: from the
// selection screen into "Minigame 5A", three fruits into the blender, its button, the mash
// poured into the dish, five spoonfuls, the tissue, Next, and the rotation on return (the next
// choice of feeding is the cereal scene).

#include "game/minigames/Minigame5A.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

constexpr int kFeeding = 4;

} // namespace

TEST(Minigame5AScene, PlayedThroughWithThePointer) {
    Playthrough p;
    // Feeding offered in the middle slot, and the blender variant next.
    GameData::mgFeedingBabyVariant = 2;
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(kFeeding, "Minigame 5A"));
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 1);
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));
    auto& mg = *p.Find("Main Camera")->GetComponent<Minigame5A>();

    // Three fruits into the blender; each leaves its chopped look in the jug.
    for (int fruit = 1; fruit <= 3; ++fruit) {
        SCOPED_TRACE(fruit);
        p.Deliver("Canvas/Fruit" + std::to_string(fruit), "Canvas/Blender/DropPoint");
        p.world.RunFor(1.6f);
        EXPECT_EQ(mg.fruitCount, fruit);
        EXPECT_FALSE(p.Active("Canvas/Fruit" + std::to_string(fruit)));
    }
    EXPECT_EQ(Minigame5A::CompletedActionNo, 1);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(p.Find("Canvas/Blender/Jar/Picture/Chops/Chop" + std::to_string(k))
                        ->GetComponent<Image>()
                        ->IsEnabled());
    }

    // The button, then four seconds of blending.
    p.world.RunFor(0.5f);
    ASSERT_TRUE(p.world.TapObject("Canvas/Blender/Button"));
    p.world.RunFor(4.5f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 2);

    // The jug to the dish: the mash pours in, the blender goes and the spoon comes.
    p.Deliver("Canvas/Blender/Jar", "Canvas/Dish/JugPoint");
    p.world.RunFor(2.5f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 3);
    EXPECT_TRUE(p.Active("Canvas/Dish/DishFood"));
    p.world.RunFor(3.5f);
    EXPECT_FALSE(p.Active("Canvas/Blender"));

    // Five spoonfuls, each from the dish to the mouth in one carry.
    const Vec3 bowl = p.Find("Canvas/Dish/FoodEndPos")->Position();
    const Vec3 mouth = p.Find("Canvas/Baby/Mouth")->Position();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        Vec3 spoon = p.Find("Canvas/Spoon")->Position() + Vec3{0.6f, 0, 0};
        p.world.backend().Press(p.Screen(spoon));
        p.MoveAlong(p.Screen(spoon), p.Screen(bowl));
        p.world.RunFor(0.6f);
        p.MoveAlong(p.Screen(bowl), p.Screen(mouth));
        p.world.RunFor(0.6f);
        p.world.backend().Release();
        p.world.RunFor(0.8f);
    }
    EXPECT_EQ(Minigame5A::CompletedActionNo, 4);
    EXPECT_FLOAT_EQ(p.Find("Canvas/Baby/CleanWithTissue")->GetComponent<Image>()->color.a, 1);

    // The tissue wipes the face clean.
    p.world.RunFor(1);
    ASSERT_TRUE(p.Active("Canvas/Tissue"));
    p.Deliver("Canvas/Tissue", "Canvas/Baby/Mouth");
    p.world.RunFor(2.2f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 5);
    EXPECT_EQ(p.rt().Find("CleanWithTissue"), nullptr);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FALSE(p.Active("Canvas/Tissue"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then another minigame in that slot, and feeding to the back.
    p.NextRotates(kFeeding);
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 1);
}
