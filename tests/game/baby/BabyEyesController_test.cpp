#include "tests/game/baby/BabyFixture.h"

#include "game/platform/input.h"

using namespace game;
using baby_test::BabyFixture;

namespace {

const char* kLeft = "EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall";
const char* kRight = "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall";

// Where the eyeball looks, in world space, from its eye's centre.
Vec3 Gaze(SceneObject& ball) {
    return ball.Position() - ball.Parent()->Position();
}

} // namespace

TEST(BabyEyesController, EyesFollowTheTouchWithinReachAndComeBack) {
    BabyFixture f;
    EXPECT_FALSE(Input::MultiTouchEnabled());
    SceneObject& left = f.Part(kLeft);
    SceneObject& right = f.Part(kRight);

    // Hold far to the upper right of the baby: both settle 10 units out, up and to the right.
    f.world.backend().Press({1900, 1070});
    f.world.RunFor(3);
    for (SceneObject* ball : {&left, &right}) {
        EXPECT_NEAR(ball->LocalPosition().Length(), 10, 0.01);
        EXPECT_GT(Gaze(*ball).x, 0);
        EXPECT_GT(Gaze(*ball).y, 0);
    }
    // The mirrored left eye gets there with an unmirrored horizontal component.
    EXPECT_LT(left.LocalPosition().x, 0);
    EXPECT_GT(right.LocalPosition().x, 0);

    // Touch to the lower left: the gaze turns there and never leaves the reach.
    f.world.backend().MoveTo({20, 20});
    for (int i = 0; i < 120; ++i) {
        f.world.RunFrames(1);
        ASSERT_LE(left.LocalPosition().Length(), 10.001f);
        ASSERT_LE(right.LocalPosition().Length(), 10.001f);
    }
    EXPECT_LT(Gaze(left).x, 0);
    EXPECT_LT(Gaze(right).y, 0);

    // Release: back towards the centre, and after two seconds nothing moves any more.
    f.world.backend().Release();
    f.world.RunFor(0.5f);
    EXPECT_LT(left.LocalPosition().Length(), 2);
    f.world.RunFor(1.6f);
    Vec3 restLeft = left.LocalPosition(), restRight = right.LocalPosition();
    EXPECT_LT(restLeft.Length(), 0.01);
    f.world.RunFor(1);
    EXPECT_EQ(left.LocalPosition(), restLeft);
    EXPECT_EQ(right.LocalPosition(), restRight);
}

TEST(BabyEyesController, TouchOnAnEyeCentreCentresThatEye) {
    BabyFixture f;
    // Hold the rig still: breathing moves the eyes off whole pixels.
    f.Anim().SetEnabled(false);
    SceneObject& left = f.Part(kLeft);
    SceneObject& right = f.Part(kRight);
    f.world.backend().Press({1900, 540});
    f.world.RunFor(2);
    ASSERT_GT(right.LocalPosition().Length(), 9);
    Vec3 centre = engine::Camera::Main()->WorldToScreenPoint(right.Parent()->Position());
    f.world.backend().MoveTo({centre.x, centre.y});
    f.world.RunFor(3);
    EXPECT_LT(right.LocalPosition().Length(), 0.01);
    // The other eye looks across at it.
    EXPECT_NEAR(left.LocalPosition().Length(), 10, 0.01);
    EXPECT_GT(Gaze(left).x, 0);
}
