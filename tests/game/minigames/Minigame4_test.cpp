// The nappy scene's controller on its real scene: the start, the six counts and what each one
// opens, the cream spots, and the celebration with the baby's late smile.

#include "game/wardrobe/TopMenu.h"
#include "tests/game/minigames/NappyRoom.h"

using namespace nappy_test;

TEST(Minigame4, StartBringsTheBasketAndACryingBaby) {
    Minigame4::CompletedActionNo = 3; // left over from an earlier visit
    NappyRoom room;
    EXPECT_EQ(Minigame4::CompletedActionNo, 0);
    EXPECT_FALSE(room.Active("Canvas/ButtonNext"));
    EXPECT_TRUE(room.Find("Canvas/Basket")->GetComponent<Animator>()->IsInState("ShowRightMenu"));
    room.Settle();
    EXPECT_EQ(room.TutorialPhase(), 0);
    Animator& face = *room.Find("Canvas/Baby")->GetComponent<Animator>();
    EXPECT_GT(face.GetInteger("Crying"), 0);
    EXPECT_FALSE(room.Active("Canvas/RubCream"));
    EXPECT_FALSE(room.Tube()->IsEnabled());
}

// Every count by the messages the items send, with what it opens: the nappies (in silence), the
// care menu, the cream tube (which did nothing before), the spots and the rub area, the brushing
// and the celebration.
TEST(Minigame4, CountsOpenEachStepInTurn) {
    NappyRoom room;
    room.Settle();
    SceneObject* cam = room.Find("Main Camera");
    auto* basket = room.Find("Canvas/Basket")->GetComponent<Animator>();
    auto* menu = room.Find("Canvas/RightMenu")->GetComponent<Animator>();
    Image& tube = *room.Find("Canvas/CreamTube")->GetComponent<Image>();
    SpritePtr shut = tube.sprite;

    room.rt().SendNamed(cam, "DirtyClothesInBasket", 0);
    EXPECT_EQ(Minigame4::CompletedActionNo, 1);
    EXPECT_TRUE(basket->IsInState("HideRightMenu"));
    EXPECT_EQ(room.mg->topMenu->itemButtons.size(), 12u);
    EXPECT_EQ(room.mg->topMenu->activeMenu, 1);
    EXPECT_EQ(room.Plays("ActionCompleted"), 0);
    EXPECT_EQ(room.TutorialPhase(), 1);

    room.rt().SendNamed(cam, "CompletedAction");
    EXPECT_EQ(Minigame4::CompletedActionNo, 2);
    EXPECT_TRUE(menu->IsInState("ShowRightMenu"));
    EXPECT_EQ(room.Plays("ActionCompleted"), 1);
    room.world.RunFor(0.8f);
    ASSERT_TRUE(room.world.TapObject("Canvas/CreamTube")); // not before the nose is clean
    room.world.RunFor(0.2f);
    EXPECT_EQ(Minigame4::CompletedActionNo, 2);
    EXPECT_EQ(tube.sprite, shut);

    room.rt().SendNamed(cam, "NextPhase", std::string("TissueClean"));
    EXPECT_EQ(Minigame4::CompletedActionNo, 3);
    EXPECT_TRUE(room.Tube()->IsEnabled());
    EXPECT_EQ(room.TutorialPhase(), 3);
    room.world.RunFor(0.3f);
    ASSERT_TRUE(room.world.TapObject("Canvas/CreamTube"));
    EXPECT_EQ(Minigame4::CompletedActionNo, 4);
    EXPECT_EQ(tube.sprite, room.mg->spriteCream);
    EXPECT_EQ(room.Plays("CreamTube"), 1);

    // The rub area waits for the spots to be fully in, about half a second.
    Image& spot = *room.Find("Canvas/SpotsHolderBody/Spot1/Cream")->GetComponent<Image>();
    room.world.RunFor(0.3f);
    EXPECT_GT(spot.color.a, 0.2f);
    EXPECT_LT(spot.color.a, 1.0f);
    EXPECT_FALSE(room.Active("Canvas/RubCream"));
    room.world.RunFor(0.4f);
    EXPECT_TRUE(room.Active("Canvas/RubCream"));
    EXPECT_TRUE(room.Find("Canvas/RubCream")->GetComponent<ItemAction>()->bEnabled);
    EXPECT_FALSE(room.Find("Canvas/SpotsHolderBody/Spot1")->GetComponent<Image>()->IsEnabled());
    EXPECT_EQ(room.mg->CremeSpots.size(), 5u);

    room.rt().SendNamed(cam, "NextPhase", std::string("RubCream"));
    EXPECT_EQ(Minigame4::CompletedActionNo, 5);
    // Switched off at once, so the rub's next move sends nothing more.
    EXPECT_FALSE(room.Find("Canvas/RubCream")->GetComponent<ItemAction>()->bEnabled);
    EXPECT_FALSE(room.Active("Canvas/RubCream"));
    EXPECT_EQ(room.TutorialPhase(), 5);
    room.world.RunFor(0.7f);
    EXPECT_FALSE(room.Active("Canvas/SpotsHolderBody/Spot1"));
    EXPECT_FALSE(room.Active("Canvas/SpotsHolderHead/Spot2"));
    Animator& face = *room.Find("Canvas/Baby")->GetComponent<Animator>();
    EXPECT_TRUE(face.IsInState("BrushTeethWait"));

    room.rt().SendNamed(cam, "CompletedAction");
    EXPECT_EQ(Minigame4::CompletedActionNo, 6);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_EQ(room.Plays("MinigameCompleted"), 1);
    EXPECT_EQ(room.Plays("ActionCompleted"), 4);
    room.world.RunFor(1.1f);
    EXPECT_TRUE(room.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(room.Active("Canvas/ButtonHome"));
    EXPECT_EQ(face.GetInteger("Happy"), 0); // the smile comes two seconds later
    room.world.RunFor(2.1f);
    EXPECT_GT(face.GetInteger("Happy"), 0);
}

// A scene that lists its spots keeps its list; an empty one is built from the holders, once.
TEST(Minigame4, CreamSpotsListKeptOrBuiltOnce) {
    for (bool prefilled : {true, false}) {
        SCOPED_TRACE(prefilled ? "listed by the scene" : "built from the holders");
        NappyRoom room;
        room.Settle();
        Image* own = room.Find("Canvas/SpotsHolderHead/Spot1/Cream")->GetComponent<Image>();
        Image* other = room.Find("Canvas/SpotsHolderBody/Spot2/Cream")->GetComponent<Image>();
        if (prefilled) {
            room.mg->CremeSpots = {Ref<Image>(own)};
        }
        for (int round = 0; round < 2; ++round) {
            room.mg->StartSequence("ShowCreamSpots", room.mg->ShowCreamSpots());
            room.world.RunFor(0.7f);
        }
        EXPECT_EQ(room.mg->CremeSpots.size(), prefilled ? 1u : 5u);
        EXPECT_FLOAT_EQ(own->color.a >= 1 ? 1.0f : own->color.a, 1.0f);
        EXPECT_EQ(other->color.a >= 1, !prefilled);
    }
}
