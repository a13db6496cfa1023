// A record spins clockwise at 260 degrees a second while it is told to.

#include "game/mechanics/PlayRecord.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

TEST(PlayRecord, SpinsClockwiseOnlyWhileRotating) {
    testing_support::TestWorld world;
    SceneObject* disc = world.rt().CreateObject("Record");
    auto* record = disc->AddComponent<PlayRecord>();
    world.RunFor(0.5f);
    EXPECT_EQ(disc->LocalRotation(), 0);
    record->bRotate = true;
    world.RunFrames(60);
    float turned = disc->LocalRotation();
    EXPECT_NEAR(std::fmod(turned + 3600.0f, 360.0f), 100, 1); // -260 is 100 modulo 360
    record->bRotate = false;
    world.RunFor(0.5f);
    EXPECT_EQ(disc->LocalRotation(), turned);
}
