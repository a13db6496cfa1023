#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts allocations while a test asks; everything else in the program allocates as usual.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (gCounting) {
        ++gAllocations;
    }
    if (void* p = std::malloc(n ? n : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
        label->AddComponent<Text>()->text = "a label longer than a short string buffer";
    }
    s.input().Press(UiTestScene::Screen({0, 0})); // one button squashed
    s.world.RunFor(0.2f);

    DrawList list;
    s.ui().BuildDrawList(list);
    s.ui().BuildDrawList(list);
    size_t drawn = list.count;
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 10; ++i) {
        s.ui().BuildDrawList(list);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(list.count, drawn);
    EXPECT_GT(drawn, 100u);
}
