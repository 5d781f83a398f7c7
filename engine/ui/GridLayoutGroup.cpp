/*
 * Arranges the active children of an object in equal cells. CellCounts decides how many columns
 * and rows are in use; PreferredSize turns that into the size a fitter asks for, and SetLayout
 * turns it into child positions. CellCounts reads the object's current size, so a fitter has to
 * resize the object before SetLayout runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Rounds up: 7 children in rows of 3 need 3 rows. A divisor of zero or less gives back the count
// itself.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` with `gap` between them fit in `space`; at least one.
int Fit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    // The last cell needs no gap after it, so one gap is added to the space: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from being rounded
    // down to one cell fewer.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

std::vector<RectTransform*> GridLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        // Inactive children take no cell, so the ones after them move up.
        if (child.activeSelf()) children.push_back(&RectTransform::Of(child));
    }
    return children;
}

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return fixed;
        case Constraint::FixedRowCount:
            // With the rows fixed, columns follow from the count: 7 children in 3 rows need 3
            // columns.
            return std::max(1, CeilDiv(count, fixed));
        case Constraint::Flexible:
            break;
    }
    return Fit(width - padding.horizontal(), cellSize.x, spacing.x);
}

Vec2 GridLayoutGroup::CellCounts(int count) const {
    Vec2 size = RectTransform::Of(gameObject()).size();
    const int fixed = std::max(1, constraintCount);
    int columns = ColumnsFor(count, size.x);
    int rows = constraint == Constraint::FixedRowCount ? fixed
               : constraint == Constraint::FixedColumnCount
                   ? CeilDiv(count, fixed)
                   : Fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    // The cells actually used: a short list fills fewer columns or rows than allowed.
    int actualColumns, actualRows;
    // The start axis fills first and the other takes what is left. With room for 4 columns and 3
    // rows, 7 children filling horizontally use 4 columns and 2 rows. Both counts are at least 1,
    // which the divisions and remainders by them rely on.
    if (startAxis == Axis::Horizontal) {
        actualColumns = std::clamp(columns, 1, std::max(1, count));
        actualRows = std::clamp(rows, 1, std::max(1, CeilDiv(count, columns)));
    } else {
        actualRows = std::clamp(rows, 1, std::max(1, count));
        actualColumns = std::clamp(columns, 1, std::max(1, CeilDiv(count, rows)));
    }
    return {static_cast<float>(actualColumns), static_cast<float>(actualRows)};
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int count = static_cast<int>(LaidOutChildren().size());
    Vec2 cells{0.0f, 0.0f};
    if (count > 0) {
        // Every child gets a cell: the other axis grows as needed.
        cells = CellCounts(count);
        // The current extent on the other axis is ignored: 10 children in 3 columns ask for 4 rows
        // even when the height holds only 2. This is how a scroll view's content can outgrow its
        // present size.
        if (startAxis == Axis::Horizontal) {
            cells.y = static_cast<float>(CeilDiv(count, static_cast<int>(cells.x)));
        } else {
            cells.x = static_cast<float>(CeilDiv(count, static_cast<int>(cells.y)));
        }
    }
    // Gaps lie only between cells: 3 cells of 100 with gaps of 10 take 320. No cells take nothing,
    // so an empty grid asks for its padding alone.
    auto extent = [](float n, float cell, float gap) { return n > 0.0f ? n * cell + (n - 1.0f) * gap : 0.0f; };
    return {padding.horizontal() + extent(cells.x, cellSize.x, spacing.x),
            padding.vertical() + extent(cells.y, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vec2 size = RectTransform::Of(gameObject()).size();
    const Vec2 cells = CellCounts(count);
    const int columns = static_cast<int>(cells.x), rows = static_cast<int>(cells.y);
    const int perMainAxis = startAxis == Axis::Horizontal ? columns : rows;
    const Vec2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // Offsets from the top-left corner, y down.
    const float startX = padding.left + (size.x - padding.horizontal() - required.x) * HorizontalFraction(childAlignment);
    // The free space left after padding and cells is shared out by the alignment. The vertical
    // fraction is subtracted from 1 because y runs downwards here.
    const float startY = padding.top + (size.y - padding.vertical() - required.y) * (1.0f - VerticalFraction(childAlignment));
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Filling horizontally with 3 columns, child 5 lands in column 2, row 1; filling
        // vertically with 3 rows, it lands in column 1, row 2.
        int column = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Starting from the right or the bottom mirrors the index: of 3 columns, 0 becomes 2.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const float x = startX + (cellSize.x + spacing.x) * static_cast<float>(column);
        const float y = startY + (cellSize.y + spacing.y) * static_cast<float>(row);
        RectTransform& child = *children[static_cast<size_t>(i)];
        // Both anchors sit on the parent's top-left corner, so sizeDelta is the cell's full size
        // and positions count from that corner.
        child.anchorMin = child.anchorMax = {0.0f, 1.0f};
        child.sizeDelta = cellSize;
        // The position is that of the child's pivot, with y turned to point up. A 100 × 50 cell at
        // x = 110, y = 60 with a centred pivot goes to (160, -85).
        child.SetAnchoredPosition({x + cellSize.x * child.pivot.x, -(y + cellSize.y * (1.0f - child.pivot.y))});
    }
}

}  // namespace Engine
