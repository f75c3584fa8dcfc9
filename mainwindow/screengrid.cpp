/*
 * Finds where a new signal card can go: marks every cell that an in-use signal of the group
 * covers, then returns the first unmarked cell.
 */
#include "mainwindow/screengrid.h"

#include <algorithm>

GridCell firstFreeCell(const gui_data_content_t &group, ScreenGrid grid)
{
    // The largest grid is 8 by 7; a bit per cell, indexed [column][row] from 0.
    bool taken[8][7] = {};
    // Clamping keeps every index into taken inside the array, even for a grid larger than 8 by 7.
    grid.columns = std::clamp(grid.columns, 0, 8);
    grid.rows = std::clamp(grid.rows, 0, 7);
    for (int i = 0; i < signalCount(group); ++i) {
        const gui_data_item_t &item = group.items[i];
        // A card at column 3 with span 3 on a 4-column grid ends at min(5, 4) = 4.
        const int lastColumn = std::min(item.column + item.column_span - 1, grid.columns);
        const int lastRow = std::min(item.row + item.row_span - 1, grid.rows);
        for (int c = std::max(int(item.column), 1); c <= lastColumn; ++c)
            for (int r = std::max(int(item.row), 1); r <= lastRow; ++r)
                taken[c - 1][r - 1] = true;
    }
    for (int c = 1; c <= grid.columns; ++c)
        for (int r = 1; r <= grid.rows; ++r)
            if (!taken[c - 1][r - 1])
                return {r, c};
    return {};
}
