/*
 * Checks how the main camera maps screen pixels to world points and back, and how it is chosen.
 * One table drives the mapping at several screen shapes, with a fresh scene per row. The other
 * test turns two cameras off in turn and watches the choice move on.
 */
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

// 4:3 and wider keep the height; narrower screens keep the width of the 4:3 region.
TEST(Camera, ScreenAndWorldPointsKeepThe4By3RegionInView) {
    struct Case {
        int w, h;
        // At 1920 x 1080 the view is 10 units high, so 108 pixels make a unit. At 960 x 540 it is
        // 54, so 54 pixels above the centre is one unit above the camera's y of 1.
        Vec3 camera;
        Vec3 screen; // pixels, y up; z = depth in front of the camera
        Vec3 world;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, -10}, {960, 540, 10}, {0, 0, 0}},
        {1920, 1080, {0, 0, -10}, {0, 0, 10}, {-16.0f / 9 * 5, -5, 0}},
        {1920, 1080, {0, 0, -10}, {1920, 1080, 0}, {16.0f / 9 * 5, 5, -10}},
        {1440, 1080, {0, 0, -10}, {0, 1080, 10}, {-4.0f / 3 * 5, 5, 0}},
        {960, 540, {2, 1, -10}, {480, 270 + 54, 10}, {2, 2, 0}},
        {2520, 1080, {0, 0, -10}, {2520, 1080, 10}, {7.0f / 3 * 5, 5, 0}},
        {1080, 1080, {0, 0, -10}, {0, 1080, 10}, {-4.0f / 3 * 5, 4.0f / 3 * 5, 0}},
        {1080, 1920, {0, 0, -10}, {1080, 0, 10}, {4.0f / 3 * 5, -4.0f / 3 * 5 * 16 / 9, 0}},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        s.rt().SetScreenSize(c.w, c.h);
        s.camera->SetLocalPosition(c.camera);
        Camera* cam = Camera::Main();
        ASSERT_NE(cam, nullptr);
        Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
        Vec3 back = cam->WorldToScreenPoint(w);
        // Looser than the world check because this is in pixels: 1e-4 units is about 0.01 pixels
        // at 108 per unit.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4);
    }
}

TEST(Camera, MainIsTheFirstActiveEnabledCamera) {
    UiTestScene s;
    SceneObject* second = s.rt().CreateObject("Other Camera");
    auto* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), s.camera->GetComponent<Camera>());
    s.camera->SetActive(false);
    EXPECT_EQ(Camera::Main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
