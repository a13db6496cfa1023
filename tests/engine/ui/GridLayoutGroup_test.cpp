/*
 * Checks where the grid and horizontal layout groups put their children and how large the grid
 * makes itself. The tests build a group, run a frame or call the layout update directly, then read
 * child centres through one helper that measures from the group's top left. Refilling and hiding
 * children between frames shows that the layout is worked out again from the active children
 * present.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// A child's rectangle centre, measured from its group's top left corner (y down), as a layout
// reads.
Vec2 FromTopLeft(SceneObject* child) {
    // Both rectangles are relative to their own pivots, so the child's local position is added
    // first to reach the parent's space. In a 400 x 400 parent with a centred pivot, a child
    // centre at (-150, 175) becomes (-150 + 200, 200 - 175) = (50, 25).
    auto* parent = child->Parent()->GetComponent<RectTransform>();
    UiRect p = parent->Rect();
    UiRect r = child->GetComponent<RectTransform>()->Rect();
    Vec3 lp = child->LocalPosition();
    Vec2 c{lp.x + r.Center().x, lp.y + r.Center().y};
    return {c.x - p.x, (p.y + p.h) - c.y};
}

} // namespace

TEST(GridLayoutGroup, OneRowStripFollowsTheButtonCountAndParksNothingItDoesNotSee) {
    UiTestScene s;
    SceneObject* view = s.Box("Viewport", nullptr, {0, 0}, {1000, 200}, false);
    SceneObject* content = s.Box("Content", view, {0, 0}, {0, 0}, false);
    auto* r = content->GetComponent<RectTransform>();
    // Pinned to the left edge and stretched vertically: the height comes from the 200-unit
    // viewport, while the width starts at zero and is left to fitWidth.
    r->SetAnchors({0, 0}, {0, 1});
    r->SetPivot({0, 0.5f});
    r->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {10, 0};
    grid->constraint = GridLayoutGroup::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = 3; // middle left
    grid->fitWidth = true;
    SceneObject* parking = s.Box("HiddenButtons", nullptr, {0, 0}, {0, 0}, false);
    std::vector<SceneObject*> buttons;
    for (int i = 0; i < 12; ++i) {
        buttons.push_back(s.Box("M01_" + std::to_string(i + 1), content, {0, 0}, {50, 50}));
    }
    s.world.RunFrames(1);
    // Gaps lie only between cells, so twelve cells have eleven: 2160 + 110 = 2270.
    EXPECT_NEAR(r->Size().x, 12 * 180 + 11 * 10, 1e-3);
    for (int i : {0, 5, 11}) {
        Vec2 c = FromTopLeft(buttons[i]);
        // Cells repeat every 180 + 10 units and the first centre is half a cell in, so button 5
        // sits at 90 + 950 = 1040. The 180-high row is centred in 200, which puts y at 10 + 90 =
        // 100.
        EXPECT_NEAR(c.x, 90 + 190 * i, 1e-3) << i;
        EXPECT_NEAR(c.y, 100, 1e-3) << i;
        EXPECT_NEAR(buttons[i]->GetComponent<RectTransform>()->Size().x, 180, 1e-3);
    }

    // Refilled with ten: two buttons go to the parking parent; the strip shrinks.
    buttons[10]->SetParent(parking, true);
    buttons[11]->SetParent(parking, true);
    s.world.RunFrames(1);
    EXPECT_NEAR(r->Size().x, 10 * 180 + 9 * 10, 1e-3);
    // An inactive child takes no cell either.
    buttons[0]->SetActive(false);
    s.world.RunFrames(1);
    // Button 1 moves up into the first cell, and nine cells with eight gaps leave a width of 1700.
    EXPECT_NEAR(FromTopLeft(buttons[1]).x, 90, 1e-3);
    EXPECT_NEAR(r->Size().x, 9 * 180 + 8 * 10, 1e-3);
}

TEST(GridLayoutGroup, ColumnsCornersAndAxesPlaceCellsInOrder) {
    // Cells repeat every 110 units across and 60 down. The 5th cell is column 1, row 1: (110 + 50,
    // 60 + 25) = (160, 85). From the lower right, child 0 takes column 2, row 2 of the 3 x 3
    // block, giving (270, 145), while the block itself stays at the group's top left. Flexible
    // fits three columns because they need 320 of the 400 units and a fourth would need 430.
    struct Case {
        const char* name;
        int constraint, count, corner, axis;
        int child;
        Vec2 centre; // from the group's top left
    };
    // Seven 100 x 50 cells, 10 apart, in a 400 x 400 group, no padding.
    const Case cases[] = {
        {"3 columns, 5th cell", GridLayoutGroup::FixedColumnCount, 3, 0, 0, 4, {160, 85}},
        {"3 columns, 7th cell", GridLayoutGroup::FixedColumnCount, 3, 0, 0, 6, {50, 145}},
        {"3 columns from the lower right",
         GridLayoutGroup::FixedColumnCount,
         3,
         3,
         0,
         0,
         {270, 145}},
        {"2 rows, filled down first", GridLayoutGroup::FixedRowCount, 2, 0, 1, 3, {160, 85}},
        {"flexible fits 3 across", GridLayoutGroup::Flexible, 0, 0, 0, 3, {50, 85}},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        SceneObject* g = s.Box("Grid", nullptr, {0, 0}, {400, 400}, false);
        auto* grid = g->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        std::vector<SceneObject*> kids;
        for (int i = 0; i < 7; ++i) {
            kids.push_back(s.Box("Cell" + std::to_string(i), g, {0, 0}, {1, 1}));
        }
        s.ui().UpdateLayout();
        Vec2 got = FromTopLeft(kids[c.child]);
        EXPECT_NEAR(got.x, c.centre.x, 1e-3) << c.name;
        EXPECT_NEAR(got.y, c.centre.y, 1e-3) << c.name;
    }
}

TEST(HorizontalLayoutGroup, ChildrenKeepTheirWidthsSideBySide) {
    UiTestScene s;
    SceneObject* row = s.Box("Row", nullptr, {0, 0}, {1000, 300}, false);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    h->paddingLeft = 30;
    h->childAlignment = 4; // middle centre
    SceneObject* a = s.Box("A", row, {0, 0}, {100, 100});
    SceneObject* b = s.Box("B", row, {0, 0}, {200, 50});
    s.ui().UpdateLayout();
    // 320 wide in 970 available: starts at 30 + 325.
    EXPECT_NEAR(FromTopLeft(a).x, 355 + 50, 1e-3);
    // B follows A's 100 units and the 20 of spacing, so its centre is at 575.
    EXPECT_NEAR(FromTopLeft(b).x, 355 + 120 + 100, 1e-3);
    // Vertical centring uses the row's height, 300 / 2, whatever the child's own height.
    EXPECT_NEAR(FromTopLeft(b).y, 150, 1e-3);
    EXPECT_NEAR(b->GetComponent<RectTransform>()->Size().x, 200, 1e-3);
}
