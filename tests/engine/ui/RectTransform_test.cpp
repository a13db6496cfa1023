/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle in the parent's
 * space. The tests set these through setters, reflected field reads or animated properties, then
 * compare the result, mostly through one helper that returns the corners. They also change the
 * screen size and the insets and run a frame, to see which objects follow the canvas edges and
 * which stay put in the world. The canvas is centred on its origin and 1080 units high on screens
 * of 4:3 or wider.
 */
#include "engine/core/TypeInfo.h"
#include "tests/engine/ui/UiTestScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// The rectangle's corners in its parent's space.
void ParentSpaceRect(SceneObject* o, Vec2& min, Vec2& max) {
    // Rect() is relative to the pivot and the local position is the pivot in the parent's space,
    // so their sum gives the corners. With the pivot at (10, 20) and a rectangle from (-50, -25),
    // 100 x 50 in size, that is (-40, -5) to (60, 45).
    UiRect r = o->GetComponent<RectTransform>()->Rect();
    Vec3 p = o->LocalPosition();
    min = {p.x + r.x, p.y + r.y};
    max = {p.x + r.x + r.w, p.y + r.y + r.h};
}

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

class Nothing : public Behaviour {};

// The fields read through this context are plain number pairs, so no object has to be found by
// name.
struct Ctx : FieldContext {
    SceneObject* Resolve(const std::string&) override { return nullptr; }
};

} // namespace

TEST(RectTransform, AnchorsPivotAndStretchPlaceTheRectInItsParent) {
    // The size is sizeDelta plus the anchor span times the parent size, and the pivot lies at the
    // anchor point plus the anchored position. Full stretch gives 400 - 20 by 200 - 40, so 380 x
    // 160. For the top right case the anchor is (200, 100), the pivot lands on (190, 90) and the
    // 50 x 30 rectangle extends left and down from there to (140, 60).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 min, max; // expected, in the parent's space (parent 400 x 200, centred pivot)
    };
    const Case cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-40, -5},
         {60, 45}},
        {"top right corner, pivot at the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 30},
         {140, 60},
         {190, 90}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80},
         {190, 80}},
        {"bottom strip, stretched sideways",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 40},
         {-200, -95},
         {200, -55}},
        {"left edge, pivot left",
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {0, 0},
         {80, 80},
         {-200, -40},
         {-120, 40}},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        SceneObject* parent = s.Box("Parent", nullptr, {300, 100}, {400, 200});
        SceneObject* child = s.Box("Child", parent, {0, 0}, {0, 0});
        auto* r = child->GetComponent<RectTransform>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        Vec2 min, max;
        ParentSpaceRect(child, min, max);
        ExpectNear(min, c.min, c.name);
        ExpectNear(max, c.max, c.name);
        ExpectNear(r->AnchoredPosition(), c.anchored, c.name);
        // The world sees the same rectangle through the canvas scale (108 units per world unit).
        Vec3 corners[4];
        r->GetWorldCorners(corners);
        // Corner 2 is the top right. In the first case it is at (300 + 60, 100 + 45) / 108, about
        // (3.33, 1.34) in world units.
        ExpectNear(corners[2].XY(), (Vec2{300, 100} + c.max) / 108.0f, c.name);
    }
}

TEST(RectTransform, ScreenResizeKeepsStretchedChildrenFillingAndCornersAnchored) {
    UiTestScene s;
    SceneObject* background = s.Box("Background", nullptr, {0, 0}, {0, 0});
    background->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* corner = s.Box("HomeButton", nullptr, {0, 0}, {120, 120});
    auto* cr = corner->GetComponent<RectTransform>();
    cr->SetAnchors({1, 1}, {1, 1});
    cr->SetPivot({1, 1});
    cr->SetAnchoredPosition({-20, -20});
    // A dragged thing placed by world position, and one re-parented keeping its world position.
    SceneObject* dragged = s.Box("Toy", nullptr, {0, 0}, {100, 100});
    // Set in world units, so the anchored position has to be derived from it; later layout passes
    // must not pull the object back.
    dragged->SetPosition({3, -2, 0});
    SceneObject* holder = s.Box("ActiveItemHolder", nullptr, {0, 0}, {0, 0});
    SceneObject* moved = s.Box("Sock", background, {100, 0}, {50, 50});
    Vec3 movedWorld = moved->Position();
    moved->SetParent(holder, true);
    // Lets the layout run before the resize, to show that it keeps both world positions by itself.
    s.world.RunFrames(2);
    EXPECT_NEAR(dragged->Position().x, 3, 1e-4);
    EXPECT_NEAR(moved->Position().x, movedWorld.x, 1e-4);

    s.rt().SetScreenSize(1440, 1080); // 4:3: the canvas is now 1440 units wide
    s.world.RunFrames(1);
    Vec2 min, max;
    ParentSpaceRect(background, min, max);
    ExpectNear(min, {-720, -540}, "background fills the canvas");
    ExpectNear(max, {720, 540}, "background fills the canvas");
    ParentSpaceRect(corner, min, max);
    // The corner of the new canvas is (720, 540), and the 20-unit margins bring the button's
    // corner to (700, 520).
    ExpectNear(max, {700, 520}, "home button keeps its margin from the corner");
    // The height of 1080 units still fills the view, so the canvas scale is unchanged, and an
    // object anchored at the centre does not move when only the width shrinks.
    EXPECT_NEAR(dragged->Position().x, 3, 1e-4);
    EXPECT_NEAR(moved->Position().x, movedWorld.x, 1e-4);
}

// The interface anchored to the edges keeps clear of a wide phone's notch (either side, the
// phone may be turned) and of what the device reports; the background still fills the screen.
TEST(RectTransform, SafeAreaChildrenKeepClearOfTheScreensHiddenEdges) {
    struct Case {
        int w, h;
        Runtime::Insets device; // pixels
        // With the pivot at the top left, the bottom left is the anchor corner plus the 40-unit
        // margins and minus the 150 height. At 2340 x 1080 the left edge also moves in by 132
        // although the device reports nothing: -1170 + 132 + 40 = -998. At 3840 x 2160 the
        // reported 100 and 60 pixels become 50 units from the left and 30 from the top.
        Vec2 homeMin;           // the home button's bottom left, canvas units from the centre
        float backgroundWidth;
    };
    const Case cases[] = {
        {1920, 1080, {}, {-960 + 40, 540 - 40 - 150}, 1920},
        {1440, 1080, {}, {-720 + 40, 540 - 40 - 150}, 1440},
        {2340, 1080, {}, {-1170 + 132 + 40, 540 - 40 - 150}, 2340},
        {2520, 1080, {}, {-1260 + 132 + 40, 540 - 40 - 150}, 2520},
        // Reported in pixels: 2 pixels per unit at 3840 x 2160.
        {3840, 2160, {100, 60, 0, 0}, {-960 + 50 + 40, 540 - 30 - 40 - 150}, 1920},
        // Narrower than 4:3 the width is kept: 1440 x 1920 units.
        {1080, 1440, {}, {-720 + 40, 960 - 40 - 150}, 1440},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        SceneObject* background = s.Box("Background", nullptr, {0, 0}, {0, 0});
        auto* br = background->GetComponent<RectTransform>();
        br->StretchToParent();
        // Opts out of the safe area, so its width must equal the whole canvas even where the
        // button is pushed inwards.
        br->SetUsesSafeArea(false);
        SceneObject* home = s.Box("ButtonHome", nullptr, {0, 0}, {150, 150});
        auto* hr = home->GetComponent<RectTransform>();
        hr->SetUsesSafeArea(true);
        hr->SetAnchors({0, 1}, {0, 1});
        hr->SetPivot({0, 1});
        hr->SetAnchoredPosition({40, -40});
        s.rt().SetScreenSize(c.w, c.h);
        s.rt().SetScreenInsets(c.device);
        s.world.RunFrames(1);
        Vec2 min, max;
        ParentSpaceRect(home, min, max);
        ExpectNear(min, c.homeMin, (std::to_string(c.w) + "x" + std::to_string(c.h)).c_str());
        ParentSpaceRect(background, min, max);
        EXPECT_NEAR(max.x - min.x, c.backgroundWidth, 1e-2) << c.w << "x" << c.h;
    }
}

TEST(RectTransform, SceneFileAnchoredPositionAppliesOnceAndCopiesKeepWhereTheOriginalIs) {
    UiTestScene s;
    SceneObject* parent = s.Box("Panel", nullptr, {0, 0}, {400, 400});
    SceneObject* o = s.rt().CreateObject("Icon", parent);
    s.rt().BeginBatch();
    auto* r = o->AddComponent<RectTransform>();
    Ctx ctx;
    std::string err;
    const TypeInfoBase& t = *r->Type();
    // The fields are set by name through the type information, as JSON arrays, while the batch is
    // open. The position is checked only after the batch ends, when both anchors and the offset
    // have been read.
    ASSERT_TRUE(t.FindField("anchorMin")->read(*r, nlohmann::json::array({0, 1}), ctx, err));
    ASSERT_TRUE(t.FindField("anchorMax")->read(*r, nlohmann::json::array({0, 1}), ctx, err));
    ASSERT_TRUE(
        t.FindField("anchoredPosition")->read(*r, nlohmann::json::array({50, -60}), ctx, err));
    s.rt().EndBatch();
    // The anchor is the panel's top left, (-200, 200), so the offset (50, -60) gives (-150, 140).
    EXPECT_NEAR(o->LocalPosition().x, -150, 1e-4);
    EXPECT_NEAR(o->LocalPosition().y, 140, 1e-4);

    o->SetLocalPosition({10, 10, 0}); // moved at run time, then copied
    SceneObject* copy = s.rt().Instantiate(o, parent);
    // The copy keeps the moved position; applying the anchored position from the file again would
    // put it back at -150. Measured from the anchor at -200, a local x of 10 reads as 210.
    EXPECT_NEAR(copy->LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(copy->GetComponent<RectTransform>()->AnchoredPosition().x, 210, 1e-4);
}

TEST(RectTransform, SizeHelpersAndAnimatedProperties) {
    UiTestScene s;
    SceneObject* parent = s.Box("Strip", nullptr, {0, 0}, {1000, 200});
    SceneObject* content = s.Box("Content", parent, {0, 0}, {0, 0});
    auto* r = content->GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {0, 1});
    r->SetPivot({0, 0.5f});
    r->SetAnchoredPosition({0, 0});
    // The anchors meet horizontally, so the width is set outright. Vertically they span the
    // parent, and the height stays 200.
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 1900);
    EXPECT_NEAR(r->Size().x, 1900, 1e-3);
    EXPECT_NEAR(r->Size().y, 200, 1e-3);

    int px = r->AnimatedPropertyId("anchoredPosition.x");
    int sy = r->AnimatedPropertyId("sizeDelta.y");
    ASSERT_GE(px, 0);
    ASSERT_GE(sy, 0);
    r->SetAnimatedFloat(px, -300);
    // On the stretched axis sizeDelta is added to the parent's height, so -50 gives 200 - 50 =
    // 150.
    r->SetAnimatedFloat(sy, -50);
    EXPECT_NEAR(content->LocalPosition().x, -800, 1e-3); // left edge of the strip - 300
    EXPECT_NEAR(r->GetAnimatedFloat(px), -300, 1e-3);
    EXPECT_NEAR(r->Size().y, 150, 1e-3);
    // An anchored position has only x and y, and an unknown property name gives -1 instead of a
    // valid id.
    EXPECT_EQ(r->AnimatedPropertyId("anchoredPosition.z"), -1);
}
