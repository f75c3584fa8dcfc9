#ifndef SCREENGRID_H
#define SCREENGRID_H

#include "model/records.h"

// The cell grid of a Vorna 4 screen, on which a screen group places its signal cards.
// Rows and columns count from 1.
struct ScreenGrid {
    int columns;
    int rows;
};

// 65 is the 7-inch screen, 69 the 10-inch one; every other code (64, the 4.3-inch
// screen) gets the smallest grid.
constexpr ScreenGrid screenGrid(int model)
{
    switch (model) {
    case 65:
        return {6, 6};
    case 69:
        return {8, 7};
    default:
        return {4, 4};
    }
}

struct GridCell {
    int row = 0; // 0: no free cell
    int column = 0;
};

// The first cell of the grid that no signal in use covers, scanning the columns from left
// to right and each column from top to bottom. Parts of cards beyond the grid are ignored.
GridCell firstFreeCell(const gui_data_content_t &group, ScreenGrid grid);

// The signals in use of a group, never beyond its slots, so that a damaged count can be
// walked safely.
inline int signalCount(const gui_data_content_t &group)
{
    return group.count < 0 ? 0 : group.count > MaxGroupItems ? int(MaxGroupItems) : group.count;
}

#endif // SCREENGRID_H
