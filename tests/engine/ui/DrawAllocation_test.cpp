/*
 * Counts heap allocations while the UI draw list is rebuilt. A panel with a half-transparent
 * group, a scroll view and fifty labelled buttons is built, one button is pressed, and the counter
 * runs only around the measured rebuilds.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

TEST(UiSystem, BuildingTheDrawListAllocatesNothingOnceWarm) {
    UiTestScene s;
    SceneObject* panel = s.Box("Panel", nullptr, {0, 0}, {800, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* content = s.Box("Content", panel, {0, 0}, {1600, 400});
    panel->AddComponent<ScrollRect>()->content.Reset(content->GetComponent<RectTransform>());
    for (int i = 0; i < 50; ++i) {
        SceneObject* item = s.Box("Item" + std::to_string(i), content, {i * 30.0f, 0}, {25, 25});
        item->AddComponent<Button>();
        SceneObject* label = s.Box("Label", item, {0, 0}, {25, 25}, false);
        // Too long for the inline buffer of common std::string implementations, so copying it
        // while drawing would show up as an allocation.
        label->AddComponent<Text>()->text = "a label longer than a short string buffer";
    }
    s.input().Press(UiTestScene::Screen({0, 0})); // one button squashed
    s.world.RunFor(0.2f);

    DrawList list;
    // Two uncounted builds into the same list come first, so first-use growth stays out of the
    // measurement.
    s.ui().BuildDrawList(list);
    s.ui().BuildDrawList(list);
    size_t drawn = list.count;
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    for (int i = 0; i < 10; ++i) {
        s.ui().BuildDrawList(list);
    }
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    EXPECT_EQ(list.count, drawn);
    // An empty list would also allocate nothing; this proves that real content was drawn.
    EXPECT_GT(drawn, 100u);
}
