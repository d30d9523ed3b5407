#pragma once
// Lays children out in cells of one size, row by row from the top left. The number of columns is fixed
// (`FixedColumnCount`), follows from a fixed row count, or fits the group's width (`Flexible`).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;

    float MinSize(int32_t axis) const override;
    float PreferredSize(int32_t axis) const override;
    void SetLayout(int32_t axis) override;
    // Columns and rows for the current children and width.
    void GridShape(int32_t& columns, int32_t& rows) const;
};

}  // namespace engine
