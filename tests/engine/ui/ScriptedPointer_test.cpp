// The scripted pointer is a finger: it presses only on the screen, and a drag stays on it.

#include "engine/backends/headless/ScriptedPointer.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::EventTrace;
using ui_test::UiTestScene;

TEST(ScriptedPointer, PressesOnlyInsideTheScreen) {
    UiTestScene s;
    s.rt().SetScreenSize(800, 600);
    const std::pair<Vec2, bool> cases[] = {
        {{0, 0}, true},        {{799, 599}, true},  {{400, 300}, true},  {{-1, 300}, false},
        {{400, -0.5f}, false}, {{800, 300}, false}, {{400, 600}, false}, {{5000, 5000}, false},
    };
    for (auto& [at, onScreen] : cases) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        s.world.ClearLog();
        const double before = s.rt().Time();
        EXPECT_EQ(s.input().Tap(at, "Canvas/Target"), onScreen);
        EXPECT_FALSE(s.input().PointerDown());
        if (!onScreen) {
            // Nothing happened: no frame ran, and one line says where and at what.
            EXPECT_EQ(s.rt().Time(), before);
            ASSERT_EQ(s.world.LogLines().size(), 1u);
            EXPECT_NE(s.world.LogLines()[0].find("outside the 800x600 screen, aimed at "
                                                 "Canvas/Target"),
                      std::string::npos)
                << s.world.LogLines()[0];
        }
    }
}

TEST(ScriptedPointer, RefusesAnObjectOffTheScreenByNameAndKeepsADragOnTheGlass) {
    UiTestScene s;
    std::vector<std::string> trace;
    // Half a screen past the right edge: seen by the camera's maths, reached by no finger.
    SceneObject* far = s.Box("Far", nullptr, {1500, 0}, {100, 100});
    far->AddComponent<EventTrace>()->out = &trace;
    ScriptedPointer pointer(s.rt(), s.input());
    EXPECT_FALSE(pointer.TapObject("Canvas/Far"));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(s.world.LogContains("aimed at Canvas/Far"));
    EXPECT_NE(s.input().LastRefusal().find("Canvas/Far"), std::string::npos);
    EXPECT_FALSE(pointer.DragObject("Canvas/Far", {0, 0, 0}, 0.2f));

    // A drag from the screen's middle towards the far object stops at the edge.
    SceneObject* toy = s.Box("Toy", nullptr, {0, 0}, {100, 100});
    auto* t = toy->AddComponent<EventTrace>();
    ASSERT_TRUE(pointer.DragObject("Canvas/Toy", far->Position(), 0.2f));
    ASSERT_FALSE(t->events.empty());
    for (const PointerEvent& e : t->events) {
        EXPECT_LE(e.position.x, 1919);
    }
    EXPECT_EQ(t->events.back().position.x, 1919);
}
