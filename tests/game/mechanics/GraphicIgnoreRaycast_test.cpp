// A picture that lets taps through to what lies behind it, and catches them again once the
// behaviour is removed.

#include "game/mechanics/GraphicIgnoreRaycast.h"
#include "game/platform/input.h"
#include "game/platform/ui.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
// Counts the clicks its own object receives, which shows which of two overlapping pictures a tap
// reached.
class TapCounter : public Behaviour {
public:
    int taps = 0;
    void OnPointerClick(const PointerEvent&) override { ++taps; }
};
TEST_COMPONENT(TapCounter)
} // namespace

TEST(GraphicIgnoreRaycast, TapsPassThroughWhileItIsThere) {
    testing_support::TestWorld world;
    Runtime& rt = world.rt();
    rt.BeginBatch();
    rt.CreateObject("Main Camera")->AddComponent<Camera>()->Object()->SetLocalPosition({0, 0, -10});
    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Both pictures have the same size and are given no position, so they overlap and one tap at
    // the origin falls on both.
    auto picture = [&](const char* name) {
        SceneObject* o = rt.CreateObject(name, canvas);
        o->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        o->AddComponent<Image>();
        return o->AddComponent<TapCounter>();
    };
    TapCounter* behind = picture("Window");
    // Created after "Window" under the same canvas, so it lies in front; swapping these two calls
    // would swap the expected counts.
    TapCounter* front = picture("Curtains1");
    auto* ignore = front->Object()->AddComponent<GraphicIgnoreRaycast>();
    rt.EndBatch();
    world.RunFrames(1);
    world.TapWorld({0, 0, 0});
    EXPECT_EQ(behind->taps, 1);
    EXPECT_EQ(front->taps, 0);
    // Removes just this component; the picture and its counter stay.
    rt.Destroy(ignore);
    world.RunFrames(1);
    world.TapWorld({0, 0, 0});
    // Counts carry over from the first tap, so an unchanged 1 means the second tap stopped at the
    // front picture.
    EXPECT_EQ(behind->taps, 1);
    EXPECT_EQ(front->taps, 1);
}
