#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/core/EnumNames.h"

namespace Engine {

class RectTransform;

// Places the active children of its object in a grid of equal cells, in
// sibling order: each child is anchored to the top-left corner and sized to
// the cell. Numbers as templates store them.
class GridLayoutGroup final : public Component {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    RectOffset padding;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // which way consecutive children go first
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of cells sits when smaller than the rectangle
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows when constrained, at least 1

    // Columns and rows for `count` children with this rectangle's width and height.
    Vec2 CellCounts(int count) const;
    // The size the cells need, padding included.
    Vec2 PreferredSize() const;
    // Places the children now (the canvas does it before every draw and tap).
    void SetLayout();

    std::unique_ptr<Component> Clone() const override { return CloneAs<GridLayoutGroup>(); }

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    int ColumnsFor(int count, float width) const;
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::GridLayoutGroup::Corner> {
    static constexpr EnumName<Engine::GridLayoutGroup::Corner> values[] = {
        {Engine::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
        {Engine::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
        {Engine::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
        {Engine::GridLayoutGroup::Corner::LowerRight, "LowerRight"},
    };
};

template <>
struct Engine::EnumNames<Engine::GridLayoutGroup::Axis> {
    static constexpr EnumName<Engine::GridLayoutGroup::Axis> values[] = {
        {Engine::GridLayoutGroup::Axis::Horizontal, "Horizontal"},
        {Engine::GridLayoutGroup::Axis::Vertical, "Vertical"},
    };
};

template <>
struct Engine::EnumNames<Engine::GridLayoutGroup::Constraint> {
    static constexpr EnumName<Engine::GridLayoutGroup::Constraint> values[] = {
        {Engine::GridLayoutGroup::Constraint::Flexible, "Flexible"},
        {Engine::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
        {Engine::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"},
    };
};
