#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled along startAxis from startCorner.
class GridLayoutGroup : public LayoutGroup {
public:
    using Super = LayoutGroup;

    enum Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum Axis { Horizontal = 0, Vertical = 1 };
    enum Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int startCorner = UpperLeft;
    int startAxis = Horizontal;
    int constraint = Flexible;
    int constraintCount = 2;

    static void Describe(TypeInfo<GridLayoutGroup>& t);

    // Columns and rows used for n children inside a rectangle of the given width and height.
    void CellCounts(int n, float width, float height, int& columns, int& rows) const;

protected:
    Vec2 PreferredSize(const std::vector<RectTransform*>& children) const override;
    void Place(const std::vector<RectTransform*>& children, const UiRect& self) override;
};

} // namespace engine
