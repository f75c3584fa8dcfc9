#ifndef DEVICESCREEN_H
#define DEVICESCREEN_H

#include "model/vorna3device.h"

#include <QVarLengthArray>

#include <algorithm>

// What the paint, the hit test and the hover of the device screen share: the layout
// of the record rows and the checked access to the records they show.
namespace DeviceScreen
{

constexpr int IconSize = 38;
constexpr int FormulaNode = 4; // the site type of a formula node

// The header of a record in use, or null when index names none.
inline const RecordHeader *recordAt(const Vorna3Device &dev, int kind, int index)
{
    if (index < 0 || index >= dev.inUse(kind))
        return nullptr;
    switch (kind) {
    case KindPrimCh:
        return &dev.primCh[index];
    case KindPipe:
        return &dev.pipeCh[index];
    case KindSite:
        return &dev.siteCh[index];
    default:
        return &dev.controlCh[index];
    }
}

// Whether a 1-based reference names a record in use of its kind.
inline bool names(const Vorna3Device &dev, int kind, int number)
{
    return number >= 1 && number <= dev.inUse(kind);
}

// The screen rows from top to bottom, and the kinds they show.
constexpr int RowCount = 4;
constexpr int rowKinds[RowCount] = {KindSite, KindPipe, KindPrimCh, KindControl};
constexpr int rowOf(int kind)
{
    return kind == KindSite ? 0 : kind == KindPipe ? 1 : kind == KindPrimCh ? 2 : 3;
}

// The grid of one paint: columns of `cell` pixels, rows of `rowHeight` pixels.
struct Geometry {
    int maxCount = 0; // columns; 0 when there are no records
    int rowHeight = 0;
    int cell = 0;
    int pad = 0;

    int columnX(int column) const { return pad + 10 + column * cell; }
    int rowY(int row) const { return pad + 19 + row * rowHeight; }
};

Geometry screenGeometry(const Vorna3Device &dev, int width, int height);

struct Placement {
    int kind;
    int index;
};
using Placements = QVarLengthArray<Placement, MaxPrimCh + MaxPipeCh + MaxSiteCh + MaxControlCh>;

// Clears `shown` of every record in use, then gives each record that finds a column
// its column and icon position, in the order in which the icons are to be drawn.
void placeRecords(Vorna3Device &dev, const Geometry &geo, Placements &placed);

// A reference read from a formula: kind 0 primary channel, 1 pipeline, 2 site, and
// its number. Numbers stop growing past any table size, so they cannot overflow.
struct FormulaRef {
    int kind;
    int number;
};
constexpr int FormulaNumberLimit = 1000;

// Calls `found` for each reference of a formula that ends with a number other than 0:
// a letter K, T or U (either case) opens a reference and drops an open one, digits
// build its number, blanks are skipped, any other byte or the end closes it. The scan
// never leaves the formula field, terminated or not.
template <typename Found> void scanFormulaRefs(const char (&formul)[FormulaSize], Found found)
{
    int kind = KindNone;
    int number = 0;
    for (int i = 0; i <= FormulaSize; ++i) {
        const char c = i < FormulaSize ? formul[i] : '\0';
        const char lower = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == 'k' || lower == 't' || lower == 'u') {
            kind = lower == 'k' ? KindPrimCh : lower == 't' ? KindPipe : KindSite;
            number = 0;
        } else if (c >= '0' && c <= '9') {
            number = std::min(number * 10 + (c - '0'), FormulaNumberLimit);
        } else if (c != ' ') {
            if (kind != KindNone && number != 0)
                found(FormulaRef{kind, number});
            kind = KindNone;
        }
        if (c == '\0')
            break;
    }
}

} // namespace DeviceScreen

#endif // DEVICESCREEN_H
