/*
 * Computes the shape of the grid from the child count and the constraint, then derives both the
 * reported sizes and the cell positions from that shape. In Flexible mode the column count comes
 * from the group's current width, so the width has to be settled before heights are asked for or
 * rows are placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::GridShape(int32_t& columns, int32_t& rows) const {
    int32_t n = static_cast<int32_t>(rectChildren().size());
    int32_t count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + count - 1) / count);
    } else {
        RectTransform* self = rectTransform();
        float width = self ? self->rect().width - static_cast<float>(padding.horizontal()) : 0.0f;
        const float step = cellSize.x + spacing.x;
        if (step > 0.0f) {
            // N cells have only N - 1 gaps, so one spacing is added to the width before dividing.
            // With no padding, width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns;
            // the 0.001 keeps rounding error from turning an exact fit into 2. Clamping comes
            // before the integer cast, which could not hold a huge quotient, and keeps at least
            // one column for the divisions that follow.
            const float fit = std::floor((width + spacing.x + 0.001f) / step);
            columns = static_cast<int32_t>(std::clamp(fit, 1.0f, 1.0e6f));
        } else {
            columns = std::max(n, 1);  // cells that take no width all fit on one row
        }
    }
    rows = n == 0 ? 0 : (n + columns - 1) / columns;
    // A fixed row count is the grid's height even while some of its rows are empty.
    if (constraint == GridConstraint::FixedRowCount) rows = count;
}

float GridLayoutGroup::MinSize(int32_t axis) const {
    if (axis == 0 && constraint == GridConstraint::Flexible) {
        // A flexible grid can wrap down to a single column, so one cell is its least width; the
        // other cases cannot shrink below their preferred size.
        return static_cast<float>(padding.horizontal()) + cellSize.x;
    }
    return PreferredSize(axis);
}

float GridLayoutGroup::PreferredSize(int32_t axis) const {
    int32_t columns = 0, rows = 0;
    GridShape(columns, rows);
    if (axis == 0) {
        int32_t n = static_cast<int32_t>(rectChildren().size());
        // The preferred width of a flexible grid must not depend on its current width, so it aims
        // for a roughly square shape: 5 children give ceil(2.24) = 3 columns.
        int32_t c = constraint == GridConstraint::Flexible
                        ? std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(n))))
                        : columns;
        return static_cast<float>(padding.horizontal()) + cellSize.x * static_cast<float>(c) +
               spacing.x * static_cast<float>(std::max(0, c - 1));
    }
    return static_cast<float>(padding.vertical()) + cellSize.y * static_cast<float>(rows) +
           spacing.y * static_cast<float>(std::max(0, rows - 1));
}

void GridLayoutGroup::SetLayout(int32_t axis) {
    RectTransform* self = rectTransform();
    if (self == nullptr) return;
    int32_t columns = 0, rows = 0;
    GridShape(columns, rows);
    auto kids = rectChildren();
    // Counts only the columns that hold a child, so that a short single row is aligned by its real
    // width: 2 children in a grid of 4 columns are centred as a block of 2.
    float usedW =
        cellSize.x * static_cast<float>(std::min<int32_t>(columns, static_cast<int32_t>(kids.size()))) +
        spacing.x * static_cast<float>(
                        std::max(0, std::min<int32_t>(columns, static_cast<int32_t>(kids.size())) - 1));
    // The rows that hold cards (a fixed row count may leave some empty).
    const int32_t n = static_cast<int32_t>(kids.size());
    const int32_t usedRows = n == 0 ? 0 : (n + columns - 1) / columns;
    float usedH =
        cellSize.y * static_cast<float>(usedRows) + spacing.y * static_cast<float>(std::max(0, usedRows - 1));
    Rect r = self->rect();
    // The space left over is shared out by the alignment: 400 wide without padding, 320 used and
    // 0.5 for centre start the first column at 40.
    float startX = static_cast<float>(padding.left) +
                   (r.width - static_cast<float>(padding.horizontal()) - usedW) * AlignmentOnAxis(0);
    float startY = static_cast<float>(padding.top) +
                   (r.height - static_cast<float>(padding.vertical()) - usedH) * AlignmentOnAxis(1);
    for (size_t i = 0; i < kids.size(); ++i) {
        int32_t col = static_cast<int32_t>(i) % columns;
        int32_t row = static_cast<int32_t>(i) / columns;
        if (axis == 0) {
            SetChildAlongAxis(kids[i], 0, startX + (cellSize.x + spacing.x) * static_cast<float>(col),
                              cellSize.x);
        } else {
            SetChildAlongAxis(kids[i], 1, startY + (cellSize.y + spacing.y) * static_cast<float>(row),
                              cellSize.y);
        }
    }
}

}  // namespace engine
