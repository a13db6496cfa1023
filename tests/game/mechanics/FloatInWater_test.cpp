// A bath toy bobbing on the water and sinking away when the bath drains.

#include "game/mechanics/FloatInWater.h"
#include "game/platform/ui.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace game;

namespace {
struct Bath {
    testing_support::TestWorld world;
    SceneObject* toys[2];
    explicit Bath(bool drainingBeforeStart = false) {
        FloatInWater::bEmptyWater = drainingBeforeStart;
        world.rt().BeginBatch();
        for (int i = 0; i < 2; ++i) {
            toys[i] = world.rt().CreateObject("Duck" + std::to_string(i));
            toys[i]->SetLocalPosition({100.0f * static_cast<float>(i), 50, 0});
            toys[i]->AddComponent<FloatInWater>();
        }
        world.rt().EndBatch();
    }
};
} // namespace

// With the default settings a toy sways 2 units either way over about 12.6 s and bobs 3 units
// up and down every 3.1 s; a drain flag left from before is cleared when the scene starts.
TEST(FloatInWater, SwaysAndBobsAroundWhereItLies) {
    Bath bath(true);
    SceneObject* toy = bath.toys[0];
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 60 * 13; ++i) {
        bath.world.RunFrames(1);
        Vec3 p = toy->LocalPosition();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FALSE(FloatInWater::bEmptyWater);
    EXPECT_NEAR(minX, -2, 0.01f);
    EXPECT_NEAR(maxX, 2, 0.01f);
    EXPECT_NEAR(minY, 47, 0.01f);
    EXPECT_NEAR(maxY, 53, 0.01f);
    // One bob later the toy is as high as before.
    float y0 = toy->LocalPosition().y;
    bath.world.RunFor(3.1416f);
    EXPECT_NEAR(toy->LocalPosition().y, y0, 0.1f);
}

// Draining takes every toy down to -1000 in 2 s; the first to arrive clears the shared flag.
TEST(FloatInWater, SinksWithTheWaterInTwoSeconds) {
    Bath bath;
    bath.world.RunFor(0.5f);
    FloatInWater::bEmptyWater = true;
    bath.world.RunFor(1.0f);
    EXPECT_NEAR(bath.toys[0]->LocalPosition().y, 50 + (-1000 - 50) * 0.5f, 15);
    bath.world.RunFor(1.1f);
    EXPECT_FALSE(FloatInWater::bEmptyWater);
    for (SceneObject* toy : bath.toys) {
        EXPECT_NEAR(toy->LocalPosition().y, -1000, 3.01f);
        EXPECT_NEAR(toy->LocalPosition().x, 0, 2.01f);
    }
}

// A toy floating in a pool of water with a rectangle sinks only to the pool's bottom, never
// through the tub below it.
TEST(FloatInWater, InAPoolItSinksToTheBottomOfTheWater) {
    testing_support::TestWorld world;
    world.rt().BeginBatch();
    SceneObject* water = world.rt().CreateObject("Water");
    water->AddComponent<RectTransform>()->SetSizeDelta({1000, 220});
    SceneObject* toy = world.rt().CreateObject("Boat", water);
    toy->SetLocalPosition({-330, 90, 0});
    toy->AddComponent<FloatInWater>();
    world.rt().EndBatch();
    world.RunFor(0.2f);
    FloatInWater::bEmptyWater = true;
    float lowest = 1e9f;
    for (int i = 0; i < 60 * 3; ++i) {
        world.RunFrames(1);
        lowest = std::min(lowest, toy->LocalPosition().y);
    }
    EXPECT_FALSE(FloatInWater::bEmptyWater);
    EXPECT_GE(lowest, -110 - 3.01f);
    EXPECT_NEAR(toy->LocalPosition().y, -110, 3.01f);
}
