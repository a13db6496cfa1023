#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// A horizontal strip: a 1000-unit viewport and 1900 units of content anchored at its left edge.
struct Strip {
    UiTestScene s;
    SceneObject* view;
    SceneObject* content;
    ScrollRect* scroll;

    explicit Strip(int movement = ScrollRect::Elastic) {
        view = s.Box("Viewport", nullptr, {0, 0}, {1000, 200});
        content = s.Box("Content", view, {0, 0}, {0, 0});
        auto* r = content->GetComponent<RectTransform>();
        r->SetAnchors({0, 0}, {0, 1});
        r->SetPivot({0, 0.5f});
        r->SetAnchoredPosition({0, 0});
        r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 1900);
        scroll = view->AddComponent<ScrollRect>();
        scroll->content.Reset(r);
        scroll->vertical = false;
        scroll->movementType = movement;
    }
    float Left() const { return content->LocalPosition().x; } // content's left edge
};

// What the game's held arrow button does: move the strip a little every frame.
class HeldArrow : public Behaviour {
public:
    Ref<ScrollRect> scroll;
    float speed = 0.5f;
    void OnFrame() override {
        float p = scroll->HorizontalNormalizedPosition();
        if (p < 1) {
            scroll->SetHorizontalNormalizedPosition(
                std::min(1.0f, p + World().DeltaTime() * speed));
        }
    }
};

} // namespace

TEST(ScrollRect, NormalizedPositionsMapToTheContentEndsAndStopTheMotion) {
    Strip st;
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), 0, 1e-4);
    struct Case {
        float normalized, left;
    };
    // The view spans -500..500; the content's left edge moves from -500 to -1400.
    for (Case c : {Case{0, -500}, Case{1, -1400}, Case{0.5f, -950}, Case{1.2f, -1580}}) {
        st.scroll->velocity = {300, 0};
        st.scroll->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(st.Left(), c.left, 1e-3) << c.normalized;
        EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), c.normalized, 1e-4);
        EXPECT_EQ(st.scroll->velocity.x, 0);
    }
}

TEST(ScrollRect, InertiaDeceleratesByTheRatePerSecondAndElasticityPullsBackFromTheEnd) {
    Strip st;
    st.scroll->SetHorizontalNormalizedPosition(0.5f);
    st.scroll->velocity = {-200, 0};
    st.s.world.RunFor(1.0f);
    EXPECT_NEAR(st.scroll->velocity.x, -200 * 0.135f, 1.5f);
    // Moved by the integral of 200 * 0.135^t over one second: about 200 * 0.865 / 2.0.
    EXPECT_NEAR(st.Left(), -950 - 200 * (1 - 0.135f) / -std::log(0.135f), 6);
    st.s.world.RunFor(3.0f);
    EXPECT_EQ(st.scroll->velocity.x, 0); // comes to rest rather than creeping for ever

    // Flung past the right end: it overshoots, then settles back exactly on the end.
    st.scroll->SetHorizontalNormalizedPosition(0.9f);
    st.scroll->velocity = {-3000, 0};
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        st.s.world.RunFrames(1);
        furthest = std::max(furthest, st.scroll->HorizontalNormalizedPosition());
    }
    EXPECT_GT(furthest, 1.05f);
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), 1, 1e-3);
}

TEST(ScrollRect, ClampedMovementStopsAtTheEnd) {
    Strip st(ScrollRect::Clamped);
    st.scroll->SetHorizontalNormalizedPosition(0.9f);
    st.scroll->velocity = {-3000, 0};
    for (int i = 0; i < 60; ++i) {
        st.s.world.RunFrames(1);
        ASSERT_LE(st.scroll->HorizontalNormalizedPosition(), 1 + 1e-4);
    }
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), 1, 1e-4);
}

TEST(ScrollRect, DraggingMovesTheContentWithTheFingerThenItGlides) {
    Strip st;
    st.scroll->SetHorizontalNormalizedPosition(0.5f);
    Vec2 from = UiTestScene::Screen({0, 0});
    st.s.input().Press(from);
    for (int i = 1; i <= 30; ++i) {
        st.s.input().MoveTo(from - Vec2{10.0f * static_cast<float>(i), 0});
    }
    // The drag began at the first 10-pixel step; from there the content follows one to one.
    EXPECT_NEAR(st.Left(), -950 - 290, 1e-2);
    EXPECT_TRUE(st.scroll->IsDragging());
    st.s.input().Release();
    EXPECT_FALSE(st.scroll->IsDragging());
    EXPECT_LT(st.scroll->velocity.x, -100);
    float released = st.Left();
    st.s.world.RunFor(0.5f);
    EXPECT_LT(st.Left(), released - 50);
}

TEST(ScrollRect, SettingThePositionEveryFrameMovesSteadilyAndLeavesNoGlide) {
    Strip st;
    auto* arrow = st.s.rt().CreateObject("Arrow")->AddComponent<HeldArrow>();
    arrow->scroll.Reset(st.scroll);
    st.s.world.RunFor(1.0f);
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), 0.5f, 0.02f);
    arrow->SetEnabled(false); // the arrow is let go
    float at = st.scroll->HorizontalNormalizedPosition();
    st.s.world.RunFor(0.5f);
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), at, 1e-5);
    // Held at the end it stays there.
    arrow->SetEnabled(true);
    st.s.world.RunFor(2.0f);
    EXPECT_NEAR(st.scroll->HorizontalNormalizedPosition(), 1, 1e-5);
}
