// The feeding spoon on the blender scene, brought in as the scene brings it: filling at the
// dish and feeding at the mouth, a spoon nobody holds, and stirring.

#include "game/minigames/Minigame5A.h"
#include "tests/game/minigames/FeedingRoom.h"

#include <cmath>

using namespace feeding_test;

namespace {

struct Feeding : FeedingRoom {
    Spoon& spoon;
    SceneObject* food;
    Feeding()
        : FeedingRoom("Minigame 5A"), spoon(Get<Spoon>("Canvas/Spoon")),
          food(Find("Canvas/Dish/DishFood")) {
        Get<Animator>("Canvas/Dish").Play("showDish");
        food->SetActive(true);
        food->SetPosition(At("Canvas/Dish/FoodEndPos"));
        Get<Animator>("Canvas/Spoon").Play("showSpoon");
        spoon.SetEnabled(true);
        world.RunFor(0.8f);
        Get<Animator>("Canvas/Spoon").SetEnabled(false);
    }
    Vec3 Bowl() { return At("Canvas/Dish/FoodEndPos"); }
    Vec3 Mouth() { return At("Canvas/Baby/Mouth"); }
    // The spoon's handle, where a finger takes it.
    Vec3 Handle() { return spoon.Object()->Position() + Vec3{0.6f, 0, 0}; }
    bool Full() { return spoon.FoodSpoon->Object()->ActiveSelf(); }
    float Dirt() { return Find("Canvas/Baby/CleanWithTissue")->GetComponent<Image>()->color.a; }
};

} // namespace

// Only a full spoon feeds, a second visit to the dish fills nothing more, the dish is empty
// after the fifth spoonful, and the fifth mouthful (face dirt fully shown) ends the feeding.
TEST(Spoon, FiveMouthfulsFromTheDish) {
    Feeding room;
    // Up and over to the mouth, clear of the food: an empty spoon feeds nothing.
    room.Carry(room.Handle(), room.Handle() + Vec3{0, 2.5f, 0}, 0.3f, false);
    room.MoveHeld(room.Mouth());
    EXPECT_EQ(room.spoon.feedCount, 0);
    room.MoveHeld(room.Bowl());
    EXPECT_TRUE(room.Full());
    const Vec3 afterOne = room.food->Position();
    room.MoveHeld(room.Bowl() + Vec3{1, 0.5f, 0});
    room.MoveHeld(room.Bowl());
    EXPECT_EQ(room.food->Position(), afterOne);
    EXPECT_FLOAT_EQ(room.food->LocalScale().x, 1 - 1.0f / 25);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        if (k > 1) {
            room.MoveHeld(room.Bowl());
        }
        EXPECT_TRUE(room.Full());
        EXPECT_EQ(room.food->ActiveSelf(), k < 5);
        room.MoveHeld(room.Mouth());
        EXPECT_FALSE(room.Full());
        EXPECT_EQ(room.spoon.feedCount, k);
        EXPECT_NEAR(room.Dirt(), 0.2f * static_cast<float>(k), 1e-5f);
        EXPECT_EQ(room.recorder->Count("FeedBaby"), k == 5 ? 1 : 0);
    }
    room.input().Release();
    room.world.RunFor(0.5f);
    EXPECT_EQ(room.recorder->Count("FeedBaby"), 1);
}

// Let go, the spoon stops testing: a release over the dish still fills it, but a spoon sliding
// back across the dish, or lying near it, fills nothing; picking it up again starts one series.
TEST(Spoon, NobodyHoldingItNothingHappens) {
    Feeding room;
    for (int i = 0; i < 3; ++i) {
        room.Carry(room.Handle(), room.Handle() + Vec3{0, 2.5f, 0}, 0.2f); // clear of the food
        room.world.RunFor(0.7f);
    }
    room.world.RunFor(2);
    EXPECT_FALSE(room.spoon.IsCallPending("TestTarget"));
    EXPECT_FALSE(room.Full());
    // Released beyond the dish: the slide home passes right over it.
    const Vec3 home = room.spoon.Object()->Position();
    const Vec3 beyond = room.Bowl() + (room.Bowl() - home) * 0.6f;
    room.Carry(room.Handle(), beyond, 0.6f);
    const bool full = room.Full(); // carried over the food it may fill; let go, nothing changes
    room.world.RunFor(1);
    EXPECT_EQ(room.Full(), full);
    EXPECT_EQ(room.spoon.Object()->Position(), home);
    // A release on the dish counts.
    room.Carry(room.Handle(), room.Bowl(), 0.6f);
    EXPECT_TRUE(room.Full());
    EXPECT_FALSE(room.spoon.IsCallPending("TestTarget"));
}

// Stirring near the dish with short rests keeps counting: the picture flips once a second and
// "MixedFood" comes once after five seconds. Stirring out of reach counts nothing.
TEST(Spoon, StirringMixesAfterFiveSeconds) {
    Feeding room;
    Image* picture = room.food->GetComponent<Image>();
    room.spoon.MixingFood = Ref<Image>(picture);
    room.spoon.bMixingFood = true;
    auto stir = [&](Vec3 centre, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            float a = static_cast<float>(i) * 0.5f;
            room.input().MoveTo(
                room.Screen(centre + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
        }
    };
    room.Carry(room.Handle(), room.Bowl() + Vec3{0, 3, 0}, 0.5f, false);
    stir(room.Bowl() + Vec3{0, 3, 0}, 1.5f);
    EXPECT_EQ(room.spoon.timeMixingFood, 0);
    room.MoveHeld(room.Bowl(), 0.3f);
    std::vector<float> flips;
    float last = room.food->LocalScale().x;
    auto watch = [&] {
        // The cereal controller ends mixing mode as soon as it hears "MixedFood".
        if (room.recorder->Count("MixedFood") > 0) {
            room.spoon.bMixingFood = false;
        }
        if (room.food->LocalScale().x != last) {
            last = room.food->LocalScale().x;
            flips.push_back(room.spoon.timeMixingFood);
        }
    };
    for (int round = 0; round < 8 && room.recorder->Count("MixedFood") == 0; ++round) {
        for (int i = 0; i < 60; ++i) {
            float a = static_cast<float>(i) * 0.5f;
            room.input().MoveTo(
                room.Screen(room.Bowl() + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
            watch();
        }
        for (int i = 0; i < 18; ++i) { // a rest shorter than half a second
            room.world.RunFrames(1);
            watch();
        }
    }
    EXPECT_EQ(room.recorder->Count("MixedFood"), 1);
    ASSERT_GE(flips.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(flips[k], static_cast<float>(k + 1), 0.05f);
    }
    EXPECT_FALSE(room.spoon.bDrag);
    room.world.RunFor(2);
    room.input().Release();
    EXPECT_EQ(room.recorder->Count("MixedFood"), 1);
}

// A full spoon whose bowl visibly touches the lips feeds, though its point is further from the
// mouth than the spoon's reach.
TEST(Spoon, ABowlTouchingTheLipsFeeds) {
    Feeding room;
    room.Carry(room.Handle(), room.Bowl(), 0.6f, false);
    ASSERT_TRUE(room.Full());
    const Vec3 grip = room.spoon.Object()->Position() - room.spoon.TestPoint->Position();
    const Vec3 lips = room.Mouth() + Vec3{0, 0.36f, 0};
    room.MoveHeld(lips + grip);
    EXPECT_GE(Distance2D(room.spoon.TestPoint->Position(), room.Mouth()), room.spoon.testDistance);
    ASSERT_TRUE(room.spoon.BowlTouches(room.spoon.TargetPoint[1].Get()));
    EXPECT_EQ(room.spoon.feedCount, 1);
    EXPECT_FALSE(room.Full());
    room.input().Release();
}
