// The care menu's tissue and toothbrush in the nappy scene, dragged with the pointer: each only
// in its own step, the tissue's wipe (also after a release short of the nose), and the brushing
// counted over several drags.

#include "tests/game/minigames/NappyRoom.h"

using namespace nappy_test;

namespace {

// The scene brought to a count through the controller's own messages, with the care menu in.
void ReachCount(NappyRoom& room, int count) {
    SceneObject* cam = room.Find("Main Camera");
    if (count >= 1) {
        room.rt().SendNamed(cam, "DirtyClothesInBasket", 0);
    }
    if (count >= 2) {
        room.rt().SendNamed(cam, "CompletedAction");
    }
    if (count >= 3) {
        room.rt().SendNamed(cam, "NextPhase", std::string("TissueClean"));
    }
    if (count >= 4) {
        room.rt().SendNamed(cam, "NextPhase", std::string("Cream"));
        room.world.RunFor(0.7f); // the cream spots fade in
    }
    if (count >= 5) {
        room.rt().SendNamed(cam, "NextPhase", std::string("RubCream"));
    }
    room.world.RunFor(0.8f);
    ASSERT_EQ(Minigame4::CompletedActionNo, count);
}

Vec3 Pos(NappyRoom& room, const std::string& path) {
    return room.Find(path)->Position();
}

} // namespace

// Each item comes out of its button only in its own step: the tissue at 2, the brush at 5.
TEST(RightMenuItem, EachItemMovesOnlyInItsStep) {
    struct Case {
        const char* item;
        int count;
        bool taken;
    };
    for (Case c :
         {Case{kTissueBox, 1, false}, Case{kTissueBox, 2, true}, Case{kTissueBox, 3, false},
          Case{kToothbrush, 2, false}, Case{kToothbrush, 4, false}, Case{kToothbrush, 5, true}}) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.count));
        NappyRoom room;
        room.Settle();
        ReachCount(room, c.count);
        Vec3 aside = Pos(room, c.item) + Vec3{-3, 0, 0};
        room.Grab(c.item, aside);
        room.world.RunFor(0.5f);
        auto* item = room.Find(c.item)->GetComponent<RightMenuItem>();
        SceneObject* copy = item->DraggedCopy.Get();
        EXPECT_EQ(item->bDrag, c.taken);
        EXPECT_EQ(copy->ActiveInHierarchy(), c.taken);
        if (c.taken) {
            EXPECT_EQ(copy->Parent(), room.Find("Canvas/ActiveItemHolder"));
            EXPECT_LT(Distance2D(copy->Position(), aside), 0.5f); // it follows the finger
        }
        room.input().Release();
        room.world.RunFor(1.5f);
        EXPECT_FALSE(copy->ActiveInHierarchy()); // back in its button
        EXPECT_EQ(copy->Parent(), item->StartParent.Get());
        EXPECT_EQ(Minigame4::CompletedActionNo, c.count);
    }
}

// Let go halfway, the tissue falls and fades and takes the runny nose with it, without counting;
// taken again to the nose it wipes, and the count moves on with nothing reported missing. Once
// it has wiped it never comes out again, and nothing keeps testing its distance.
TEST(RightMenuItem, TissueReleasedEarlyThenWipesTheNose) {
    NappyRoom room;
    room.Settle();
    ReachCount(room, 2);
    RightMenuItem& tissue = *room.Tissue();
    SceneObject* copy = tissue.DraggedCopy.Get();
    Vec3 nose = Pos(room, "Canvas/Baby/Nose");
    Vec3 box = Pos(room, kTissueBox);

    room.Grab(kTissueBox, (box + nose) * 0.5f + Vec3{0, 2, 0});
    room.world.RunFor(0.4f);
    float heldY = copy->Position().y;
    room.input().Release();
    room.world.RunFor(0.2f);
    EXPECT_LT(copy->Position().y, heldY); // falling
    EXPECT_LT(tissue.cg->alpha, 1.0f);
    EXPECT_EQ(room.rt().Find("CleanWithTissue"), nullptr);
    room.world.RunFor(0.6f);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_EQ(Minigame4::CompletedActionNo, 2);
    EXPECT_TRUE(tissue.bSelectable);

    room.world.ClearLog();
    room.Grab(kTissueBox, nose);
    room.world.RunFor(0.8f);
    EXPECT_TRUE(tissue.bSnaping);
    EXPECT_LT(Distance2D(copy->Position(), nose), 0.05f);
    EXPECT_EQ(room.Plays("NoseClean"), 1);
    room.input().Release(); // the wipe goes on without the finger
    room.world.RunFor(2.5f);
    EXPECT_EQ(Minigame4::CompletedActionNo, 3);
    EXPECT_FALSE(tissue.bSelectable);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_TRUE(room.world.LogLines().empty()) << ::testing::PrintToString(room.world.LogLines());

    EXPECT_FALSE(tissue.IsCallPending("TestDistance"));
    room.world.RunFor(2);
    EXPECT_FALSE(tissue.IsSequenceRunning("SnapToTarget"));
    room.Grab(kTissueBox, nose);
    room.world.RunFor(0.5f);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    room.input().Release();
    room.world.RunFor(1);
    EXPECT_EQ(Minigame4::CompletedActionNo, 3);
}

// Taken again while it still falls back, the tissue comes from its box and follows the finger
// as closely as the first time.
TEST(RightMenuItem, TissueTakenAgainWhileFallingFollowsTheFinger) {
    NappyRoom room;
    room.Settle();
    ReachCount(room, 2);
    SceneObject* copy = room.Tissue()->DraggedCopy.Get();
    const Vec3 box = Pos(room, kTissueBox);
    const Vec3 aside = box + Vec3{-3, 1, 0};
    room.Grab(kTissueBox, aside);
    room.world.RunFor(0.5f);
    const float firstGap = Distance2D(copy->Position(), aside);
    room.input().Release();
    room.world.RunFor(0.2f); // falling
    ASSERT_TRUE(copy->ActiveInHierarchy());
    room.Grab(kTissueBox, aside);
    room.world.RunFor(0.5f);
    EXPECT_NEAR(Distance2D(copy->Position(), aside), firstGap, 0.05f);
}

// The brush on the teeth foams and fades the dirt; off the teeth the foam and the sound stop at
// the next test and the progress stays; the 31st test in reach, over two drags, finishes. Without
// foam emitters the brushing counts the same.
TEST(RightMenuItem, BrushingCountsOverSeveralDrags) {
    for (bool foam : {true, false}) {
        SCOPED_TRACE(foam ? "with foam" : "without foam");
        NappyRoom room;
        room.Settle();
        ReachCount(room, 5);
        RightMenuItem& brush = *room.Brush();
        if (!foam) {
            brush.psToothbrush = {};
        }
        Image& dirt = *room.Find("Canvas/Baby/TeethDirt1")->GetComponent<Image>();
        Animator& face = *room.Find("Canvas/Baby")->GetComponent<Animator>();
        SceneObject* foamObject = room.Find(std::string(kToothbrush) + "/Copy/Foam");
        Vec3 teeth = Pos(room, "Canvas/Baby/Mouth");

        room.Grab(kToothbrush, teeth);
        room.world.RunFor(1.5f);
        EXPECT_GT(brush.progres, 0.25f);
        EXPECT_LT(dirt.color.a, 1 - 0.5f * 0.25f + 1e-4f);
        EXPECT_EQ(foamObject->ActiveSelf(), foam);
        if (foam) {
            EXPECT_TRUE(brush.psToothbrush->EmissionEnabled());
            EXPECT_TRUE(brush.Toothbrush2->IsEnabled());
            EXPECT_FALSE(brush.Toothbrush1->IsEnabled());
            EXPECT_TRUE(face.GetBool("bBrushingTeeth"));
            EXPECT_GT(room.Plays("Teeth"), 3);
        }

        room.MoveTo(teeth + Vec3{0, 4, 0}); // off the teeth, still held
        room.world.RunFor(0.5f);
        float kept = brush.progres;
        EXPECT_GT(kept, 0.5f);
        if (foam) {
            EXPECT_FALSE(brush.psToothbrush->EmissionEnabled());
            EXPECT_TRUE(brush.Toothbrush1->IsEnabled());
            EXPECT_FALSE(face.GetBool("bBrushingTeeth"));
        }
        room.input().Release();
        room.world.RunFor(0.6f);
        EXPECT_FALSE(brush.DraggedCopy->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(brush.progres, kept);

        room.Grab(kToothbrush, teeth);
        int tests = static_cast<int>(brush.progres * 10 + 0.5f);
        while (tests < 30) {
            room.world.RunFrames(1);
            tests = static_cast<int>(brush.progres * 10 + 0.5f);
        }
        EXPECT_EQ(Minigame4::CompletedActionNo, 5);
        EXPECT_FALSE(dirt.IsEnabled()); // gone from the 20th test on
        room.world.RunFor(0.21f);
        EXPECT_EQ(Minigame4::CompletedActionNo, 6);
        EXPECT_FLOAT_EQ(dirt.color.a, 0);
        EXPECT_TRUE(room.Active("Canvas/psSparklesTeeth"));
        EXPECT_FALSE(brush.IsCallPending("TestDistance"));
        room.input().Release();
        room.world.RunFor(0.5f);
        EXPECT_FALSE(brush.DraggedCopy->ActiveInHierarchy());
    }
}
