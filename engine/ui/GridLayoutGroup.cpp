/*
 * Lays children out in equal cells. CellCounts picks the grid's shape from the constraint or the
 * room available; PreferredSize turns a shape into a size for fitting, and Place recomputes it for
 * the real rectangle, aligns the block of used cells and walks the children in order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::Describe(TypeInfo<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// With a fixed column or row count, width and height are not read. Zero children count as one and
// constraintCount is held to at least 1, so no division below is by zero.
void GridLayoutGroup::CellCounts(int n, float width, float height, int& columns, int& rows) const {
    n = std::max(n, 1);
    int count = std::max(constraintCount, 1);
    auto fit = [](float avail, float cell, float gap) {
        // n cells need only n - 1 gaps, so one gap is added to the room: 350 wide with cells of
        // 100 and gaps of 10 gives 360 / 110, so 3 columns. The 0.001 keeps an exact fit from
        // rounding down to one fewer.
        return std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == FixedColumnCount) {
        columns = count;
        // Integer division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Horizontal) {
        columns = std::min(n, fit(width - paddingLeft - paddingRight, cellSize.x, spacing.x));
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::min(n, fit(height - paddingTop - paddingBottom, cellSize.y, spacing.y));
        columns = (n + rows - 1) / rows;
    }
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const {
    int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    if (constraint == Flexible) {
        // Nothing fixes the shape: one line along the start axis.
        columns = startAxis == Horizontal ? std::max(n, 1) : 1;
        rows = startAxis == Horizontal ? 1 : std::max(n, 1);
    } else {
        // Zero sizes are fine here because a fixed count ignores them.
        CellCounts(n, 0, 0, columns, rows);
    }
    return {paddingLeft + paddingRight + columns * cellSize.x + (columns - 1) * spacing.x,
            paddingTop + paddingBottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Place(const std::vector<RectTransform*>& children, const UiRect& self) {
    int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int columns = 1, rows = 1;
    CellCounts(n, self.w, self.h, columns, rows);
    int perLine = startAxis == Horizontal ? columns : rows;
    // The block may use fewer lines than the grid has: 5 children filled vertically with 4 fixed
    // columns make 2 rows, and (5 + 1) / 2 = 3 columns hold them. Alignment and mirroring go by
    // these used counts.
    int usedColumns = startAxis == Horizontal ? std::min(columns, n) : (n + rows - 1) / rows;
    int usedRows = startAxis == Horizontal ? (n + columns - 1) / columns : std::min(rows, n);
    float needW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float needH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    // The room left over is shared out by the alignment factor; it turns negative when the cells
    // overflow, which shifts the block the other way.
    float x0 = paddingLeft + (self.w - paddingLeft - paddingRight - needW) * AlignX();
    float y0 = paddingTop + (self.h - paddingTop - paddingBottom - needH) * AlignY();
    bool fromRight = startCorner == UpperRight || startCorner == LowerRight;
    bool fromBottom = startCorner == LowerLeft || startCorner == LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Horizontal ? i % perLine : i / perLine;
        int row = startAxis == Horizontal ? i / perLine : i % perLine;
        // Starting from the right or bottom mirrors the index within the used cells: with 3
        // columns, the first child goes to column 2.
        if (fromRight) {
            col = usedColumns - 1 - col;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        PlaceChild(*children[i], x0 + col * (cellSize.x + spacing.x),
                   y0 + row * (cellSize.y + spacing.y), cellSize);
    }
}

} // namespace engine
