/*
 * Builds small canvases in code, asks the UI system for its draw list and checks which items come
 * out, in what order, and with what alpha, corners, fill and clip. Each test sets up its own
 * UiTestScene, adds boxes, calls BuildDrawList and then finds items by the object that produced
 * them. Nothing is rendered: the list itself is the result under test.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Any component can draw through the same hook (particles do).
class Marker : public Component {
public:
    // Adds one item without any geometry. The source has to be set, because DrawnNames and ItemOf
    // both go through it to reach the object.
    void AppendDrawItems(DrawList& list, const DrawContext& ctx) const override {
        DrawItem& d = list.Add();
        d.kind = DrawItem::Kind::SolidRect;
        d.color.a = ctx.alpha;
        d.source = this;
    }
};

// Gives one name per item, not per object, so an object with two drawing components shows up
// twice.
std::vector<std::string> DrawnNames(const DrawList& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.count; ++i) {
        out.push_back(list.items[i].source->Object()->Name());
    }
    return out;
}

// Returns the first item drawn by the object, or null if it drew nothing, which the tests use to
// show that something was skipped. The pointer leads into the list, so use it only while the list
// is unchanged.
const DrawItem* ItemOf(const DrawList& list, const SceneObject* o) {
    for (size_t i = 0; i < list.count; ++i) {
        if (list.items[i].source->Object() == o) {
            return &list.items[i];
        }
    }
    return nullptr;
}

} // namespace

TEST(UiSystem, DrawsDepthFirstInHierarchyOrderSkippingInactiveAndDisabled) {
    UiTestScene s;
    SceneObject* a = s.Box("A", nullptr, {0, 0}, {10, 10});
    SceneObject* b = s.Box("B", a, {0, 0}, {10, 10});
    s.Box("C", b, {0, 0}, {10, 10});
    SceneObject* hidden = s.Box("Hidden", a, {0, 0}, {10, 10});
    s.Box("UnderHidden", hidden, {0, 0}, {10, 10});
    // Deactivating an object drops its whole subtree, so UnderHidden must be missing as well,
    // unlike OffChild below.
    hidden->SetActive(false);
    SceneObject* off = s.Box("Off", a, {0, 0}, {10, 10});
    off->GetComponent<Image>()->SetEnabled(false);
    s.Box("OffChild", off, {0, 0}, {10, 10}); // a disabled image does not hide its children
    SceneObject* d = s.Box("D", nullptr, {0, 0}, {10, 10});
    d->AddComponent<Marker>();
    // This root lies outside the canvas and has no RectTransform, yet its Marker must still be
    // drawn.
    SceneObject* root2 = s.rt().CreateObject("Later root");
    root2->AddComponent<Marker>();
    // B moves behind Hidden and Off and takes C with it, so A's children are visited as Hidden,
    // Off, B. That is why OffChild comes before B in the expected names.
    b->SetAsLastSibling(); // order is the children's order, not creation order

    DrawList list;
    s.ui().BuildDrawList(list);
    // D is listed twice because both its Image and its Marker add an item.
    EXPECT_EQ(DrawnNames(list),
              (std::vector<std::string>{"A", "OffChild", "B", "C", "D", "D", "Later root"}));
}

TEST(UiSystem, CanvasGroupsMultiplyAlphaIntoEverythingBelow) {
    UiTestScene s;
    // The group objects are made without an image, so they pass on alpha but add no items of their
    // own.
    SceneObject* outer = s.Box("Outer", nullptr, {0, 0}, {10, 10}, false);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = s.Box("Inner", outer, {0, 0}, {10, 10}, false);
    inner->AddComponent<CanvasGroup>()->alpha = 0.4f;
    SceneObject* pic = s.Box("Picture", inner, {0, 0}, {10, 10});
    pic->GetComponent<Image>()->color = {1, 0, 0, 0.5f};
    SceneObject* label = s.rt().CreateObject("Label", inner);
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "hi";
    SceneObject* side = s.Box("Side", outer, {0, 0}, {10, 10});
    SceneObject* ignored = s.Box("Ignored", side, {0, 0}, {10, 10}, false);
    auto* off = ignored->AddComponent<CanvasGroup>();
    off->alpha = 0.1f;
    off->SetEnabled(false);
    SceneObject* gone = s.Box("Gone", outer, {0, 0}, {10, 10});
    gone->GetComponent<Image>()->color.a = 0; // fully transparent: nothing to draw

    DrawList list;
    s.ui().BuildDrawList(list);
    ASSERT_NE(ItemOf(list, pic), nullptr);
    // The image's own alpha times both groups: 0.5 * 0.5 * 0.4 = 0.1. Red stays 1, so the colour
    // is not premultiplied by alpha.
    EXPECT_NEAR(ItemOf(list, pic)->color.a, 0.1f, 1e-6);
    EXPECT_EQ(ItemOf(list, pic)->color.r, 1);
    // The label sets no colour, so 0.5 * 0.4 = 0.2 also relies on text being opaque by default.
    EXPECT_NEAR(ItemOf(list, label)->color.a, 0.2f, 1e-6);
    EXPECT_EQ(ItemOf(list, label)->kind, DrawItem::Kind::Text);
    // Side hangs from Outer directly, so Inner's 0.4 must not reach it.
    EXPECT_NEAR(ItemOf(list, side)->color.a, 0.5f, 1e-6);
    EXPECT_EQ(ItemOf(list, gone), nullptr);
}

TEST(UiSystem, ImagesBecomeScreenQuadsWithTheirFill) {
    UiTestScene s;
    s.rt().SetScreenSize(3840, 2160); // two pixels per UI unit
    s.world.RunFrames(1);
    // A box is centred on its position: x is 100 +/- 100 and y is 50 +/- 50, which gives the
    // 0..200 by 0..100 used below.
    SceneObject* bar = s.Box("Bar", nullptr, {100, 50}, {200, 100});
    auto* img = bar->GetComponent<Image>();
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    img->fillOrigin = 1;
    SceneObject* mirrored = s.Box("Mirrored", nullptr, {0, 0}, {100, 100});
    // The negative scale swaps left and right about the centre: corner 0 goes to pixel 1920 + 100
    // and corner 1 to 1920 - 100.
    mirrored->SetLocalScale({-1, 1, 1});
    SceneObject* empty = s.Box("Empty", nullptr, {0, 0}, {100, 100});
    empty->GetComponent<Image>()->fillMethod = FillMethod::Radial360;
    // A fill of zero shows nothing, so the item must be left out of the list instead of being
    // added with an empty fill.
    empty->GetComponent<Image>()->fillAmount = 0;

    DrawList list;
    s.ui().BuildDrawList(list);
    const DrawItem* d = ItemOf(list, bar);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, DrawItem::Kind::SolidRect); // no sprite: a rectangle of its colour
    // UI (0..200, 0..100) from the centre -> pixels from (1920, 1080), y down, doubled.
    EXPECT_NEAR(d->corners[0].x, 1920, 1e-2); // top left
    EXPECT_NEAR(d->corners[0].y, 1080 - 200, 1e-2);
    EXPECT_NEAR(d->corners[2].x, 1920 + 400, 1e-2); // bottom right
    EXPECT_NEAR(d->corners[2].y, 1080, 1e-2);
    EXPECT_EQ(d->fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(d->fillAmount, 0.25f);
    EXPECT_EQ(d->fillOrigin, 1);
    EXPECT_FALSE(d->clipped);
    // A mirrored picture keeps its own top left corner, now on the screen's right.
    const DrawItem* m = ItemOf(list, mirrored);
    EXPECT_GT(m->corners[0].x, m->corners[1].x);
    EXPECT_EQ(ItemOf(list, empty), nullptr);
}

TEST(UiSystem, ScrollViewportsAndMasksClipTheirSubtree) {
    UiTestScene s;
    SceneObject* view = s.Box("Viewport", nullptr, {0, 0}, {400, 200});
    SceneObject* content = s.Box("Content", view, {0, 0}, {1000, 200});
    SceneObject* item = s.Box("Item", content, {300, 0}, {100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is wider than the view (1000 against 400). The clip checked below is the view's
    // rectangle, not the content's.
    scroll->content.Reset(content->GetComponent<RectTransform>());
    SceneObject* masked = s.Box("Masked", item, {0, 0}, {100, 100});
    masked->AddComponent<RectMask>();
    SceneObject* deep = s.Box("Deep", masked, {0, 0}, {50, 50});
    SceneObject* outside = s.Box("Outside", nullptr, {0, 0}, {10, 10});

    DrawList list;
    s.ui().BuildDrawList(list);
    const DrawItem* d = ItemOf(list, item);
    ASSERT_TRUE(d->clipped);
    // The clip is in pixels with y down and starts at its top left corner: a 400 x 200 view
    // centred on (960, 540) starts at (760, 440).
    EXPECT_NEAR(d->clip.x, 960 - 200, 1e-2);
    EXPECT_NEAR(d->clip.y, 540 - 100, 1e-2);
    EXPECT_NEAR(d->clip.w, 400, 1e-2);
    EXPECT_NEAR(d->clip.h, 200, 1e-2);
    // Nested clips intersect: the item sits at x 250..350, the viewport ends at 200.
    const DrawItem* inner = ItemOf(list, deep);
    // The item stays in the list even though nothing of it is visible; only its clip says so.
    ASSERT_TRUE(inner->clipped);
    EXPECT_NEAR(inner->clip.x, 960 + 250, 1e-2);
    // The left edge is the mask's 250 and the right edge the viewport's 200. The width stops at 0
    // instead of becoming -50.
    EXPECT_NEAR(inner->clip.w, 0, 1e-2);
    EXPECT_FALSE(ItemOf(list, outside)->clipped);
}

// A background that fills the screen covers it on every shape without being stretched: scaled
// alike both ways, centred, and cut to the screen.
TEST(UiSystem, AnEnvelopeBackgroundKeepsItsProportionsOnEveryShape) {
    struct Case {
        int w, h;
        float drawnW, drawnH; // pixels
    };
    // The scale is the larger of w / 1920 and h / 1080. At 2520 x 1080 that is 1.3125, so the
    // height becomes 1417.5. At 1440 x 1080 it is 1, so 240 pixels are cut from each side.
    const Case cases[] = {{1920, 1080, 1920, 1080},
                          {1440, 1080, 1920, 1080},
                          {2520, 1080, 2520, 1417.5f},
                          {3840, 2160, 3840, 2160}};
    for (const Case& c : cases) {
        UiTestScene s;
        s.rt().SetScreenSize(c.w, c.h);
        SceneObject* bg = s.Box("Background", nullptr, {0, 0}, {0, 0});
        bg->GetComponent<RectTransform>()->StretchToParent();
        auto art = std::make_shared<Sprite>();
        // The sprite is only a size here, which is what the envelope takes its proportions from.
        art->size = {1920, 1080};
        auto* img = bg->GetComponent<Image>();
        img->sprite = art;
        img->envelope = true;
        s.world.RunFrames(1);
        DrawList list;
        s.ui().BuildDrawList(list);
        const DrawItem* d = ItemOf(list, bg);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->corners[2].x - d->corners[0].x, c.drawnW, 0.5) << c.w << "x" << c.h;
        EXPECT_NEAR(d->corners[2].y - d->corners[0].y, c.drawnH, 0.5) << c.w << "x" << c.h;
        // The left and right edges add up to the screen width only when the picture is centred: at
        // 1440 wide they are -240 and 1680.
        EXPECT_NEAR(d->corners[0].x + d->corners[2].x, c.w, 0.5) << "centred";
        // The clip is expected in every case, even where the picture fits the screen exactly.
        ASSERT_TRUE(d->clipped);
        EXPECT_NEAR(d->clip.x, 0, 0.5);
        EXPECT_NEAR(d->clip.y, 0, 0.5);
        EXPECT_NEAR(d->clip.w, c.w, 0.5);
        EXPECT_NEAR(d->clip.h, c.h, 0.5);
    }
}
