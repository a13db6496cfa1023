// The blender feeding controller on its real scene: the fruit count and the blender button,
// the pour, the tissue's fades and the completion.

#include "game/minigames/Minigame5A.h"
#include "tests/game/minigames/FeedingRoom.h"

using namespace feeding_test;

namespace {

struct Kitchen : FeedingRoom {
    Minigame5A& mg;
    Kitchen() : FeedingRoom("Minigame 5A"), mg(Get<Minigame5A>("Main Camera")) {}
    ItemAction& Button() { return Get<ItemAction>("Canvas/Blender/Button"); }
    Animator& Blender() { return Get<Animator>("Canvas/Blender"); }
    int TutorialPhase() { return Tutorial::Instance()->phase; }
};

} // namespace

// The first two fruits only stop the hint; the third counts, and the button works from a
// second later, once: a second press after blending does nothing.
TEST(Minigame5A, FruitsThenTheBlenderButtonOnce) {
    Kitchen k;
    EXPECT_FALSE(k.Button().bEnabled);
    k.mg.NextPhase("FruitBlender");
    k.mg.NextPhase("FruitBlender");
    k.world.RunFrames(2);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 0);
    EXPECT_FALSE(Tutorial::Instance()->bActive);
    k.mg.NextPhase("FruitBlender");
    EXPECT_EQ(Minigame5A::CompletedActionNo, 1);
    k.world.RunFor(0.5f);
    ASSERT_TRUE(k.world.TapObject("Canvas/Blender/Button"));
    k.world.RunFor(0.1f);
    EXPECT_FALSE(k.Blender().IsInState("BlenderOn"));
    k.world.RunFor(0.5f);
    EXPECT_EQ(k.TutorialPhase(), 1);
    ASSERT_TRUE(k.world.TapObject("Canvas/Blender/Button"));
    EXPECT_TRUE(k.Blender().IsInState("BlenderOn"));
    EXPECT_FALSE(k.Button().bEnabled);
    k.world.RunFor(4.1f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 2);
    EXPECT_TRUE(k.Get<DragItem>("Canvas/Blender/Jar").IsEnabled());
    EXPECT_FALSE(k.Blender().IsEnabled());
    k.mg.NextPhase("BlenderButton");
    k.world.RunFor(4.5f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 2);
}

// The mash grows from 0.8 to full size while it settles over about a second, and counts after.
TEST(Minigame5A, MashSettlesIntoTheDish) {
    Kitchen k;
    Minigame5A::CompletedActionNo = 2;
    SceneObject* mash = k.Find("Canvas/Dish/DishFood");
    k.mg.NextPhase("PourMash");
    EXPECT_TRUE(mash->ActiveSelf());
    EXPECT_NEAR(mash->LocalScale().x, 0.8f, 0.01f);
    k.world.RunFor(0.5f);
    EXPECT_NEAR(mash->LocalScale().x, 0.9f, 0.02f);
    EXPECT_EQ(Minigame5A::CompletedActionNo, 2);
    k.world.RunFor(0.55f);
    EXPECT_FLOAT_EQ(mash->LocalScale().x, 1);
    EXPECT_EQ(mash->Position(), k.At("Canvas/Dish/FoodEndPos"));
    EXPECT_EQ(Minigame5A::CompletedActionNo, 3);
    // The blender goes, the spoon comes and is then moved by its behaviour alone.
    k.world.RunFor(5);
    EXPECT_EQ(k.rt().Find("Canvas/Blender"), nullptr);
    EXPECT_TRUE(k.Get<Spoon>("Canvas/Spoon").IsEnabled());
    EXPECT_FALSE(k.Get<Animator>("Canvas/Spoon").IsEnabled());
    EXPECT_EQ(k.TutorialPhase(), 3);
}

// The tissue fades in over about half a second and only then is the one draggable item; the
// wipe completes the minigame in the frame it is heard, and the tissue fades out and goes.
TEST(Minigame5A, TissueFadesAndTheWipeCompletes) {
    Kitchen k;
    Minigame5A::CompletedActionNo = 3;
    CanvasGroup& tissue = k.Get<CanvasGroup>("Canvas/Tissue");
    k.mg.NextPhase("FeedBaby");
    EXPECT_EQ(Minigame5A::CompletedActionNo, 4);
    EXPECT_TRUE(tissue.Object()->ActiveSelf());
    k.world.RunFor(0.25f);
    EXPECT_GT(tissue.alpha, 0.3f);
    EXPECT_LT(tissue.alpha, 0.7f);
    EXPECT_NE(DragItem::OneItemEnabledNo, 4);
    k.world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(tissue.alpha, 1);
    EXPECT_EQ(DragItem::OneItemEnabledNo, 4);
    EXPECT_EQ(k.TutorialPhase(), 4);

    k.mg.NextPhase("CleanBaby");
    EXPECT_EQ(Minigame5A::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(k.Active("Canvas/psLevelCompleted"));
    k.world.RunFor(0.3f);
    EXPECT_TRUE(tissue.Object()->ActiveSelf());
    k.world.RunFor(0.3f);
    EXPECT_FALSE(tissue.Object()->ActiveSelf());
    EXPECT_LE(tissue.alpha, 0.05f);
}
