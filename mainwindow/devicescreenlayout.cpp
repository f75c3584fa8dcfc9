#include "mainwindow/devicescreen.h"

namespace DeviceScreen
{

namespace
{

// A record stands in the column of the record it depends on, or later; a reference of
// 0 lets it stand anywhere.
bool fitsColumn(int ref, int column)
{
    return ref == 0 || ref - 1 <= column;
}

// The reference a pipeline is placed by: its pressure channel, else its temperature channel.
int pipeAnchor(const PipeCh &pipe)
{
    return pipe.chP != 0 ? pipe.chP : pipe.chT;
}

bool pipeFits(const PipeCh &pipe, int column)
{
    return fitsColumn(pipeAnchor(pipe), column);
}

// A heat site follows its first supply pipeline's leading channel. A pipeline slot
// that holds no record gives the site nothing to wait for.
bool heatSiteFits(const Vorna3Device &dev, const SiteCh &site, int column)
{
    const int p = site.TrGive1 != 0 ? site.TrGive1 - 1 : 0;
    if (p >= dev.inUse(KindPipe))
        return true;
    const PipeCh &pipe = dev.pipeCh[p];
    const int ref = pipe.tmedium == 0 && pipe.LeadSens == 0 ? pipe.chT : pipe.chP;
    return fitsColumn(ref, column);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A formula node follows the first record its formula names: the first K, T or U in
// the field, with the one or two digits after it.
bool formulaFits(const Vorna3Device &dev, const SiteCh &site, int column)
{
    const char *f = site.formul;
    int at = 0;
    char letter = 0;
    for (; at < FormulaSize && f[at] != '\0'; ++at) {
        const char c = f[at];
        const char upper = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (upper == 'K' || upper == 'T' || upper == 'U') {
            letter = upper;
            break;
        }
    }
    if (letter == 0)
        return true;

    int n = 0;
    if (at + 1 < FormulaSize && isDigit(f[at + 1])) {
        n = f[at + 1] - '0';
        if (at + 2 < FormulaSize && isDigit(f[at + 2]))
            n = n * 10 + (f[at + 2] - '0');
    }

    const int target = n != 0 ? n - 1 : 0;
    switch (letter) {
    case 'K':
        return fitsColumn(n, column);
    case 'T':
        return target >= dev.inUse(KindPipe) || pipeFits(dev.pipeCh[target], column);
    default: // 'U': compares the site's first supply pipeline number with the column
        return target >= dev.inUse(KindSite) || fitsColumn(dev.siteCh[target].TrGive1, column);
    }
}

bool siteFits(const Vorna3Device &dev, const SiteCh &site, int column)
{
    return site.type_site == FormulaNode ? formulaFits(dev, site, column)
                                         : heatSiteFits(dev, site, column);
}

// A control channel follows the column of its source record.
bool controlFits(const Vorna3Device &dev, const ControlCh &control, int column)
{
    const int n = sourceNumber(control.packch);
    int c = n != 0 ? n - 1 : 0;
    const int kind = sourceKind(control.packch);
    if (kind == KindSite || kind == KindPipe) {
        if (c >= dev.inUse(kind))
            return true;
        c = kind == KindSite ? dev.siteCh[c].screenIndex : dev.pipeCh[c].screenIndex;
    }
    return c <= column;
}

void place(RecordHeader &rec, int column, int y, const Geometry &geo)
{
    rec.shown = 1;
    rec.screenIndex = column;
    rec.x = geo.columnX(column);
    rec.y = y;
}

// Places in `column` the first record of a table not yet shown that fits there.
template <typename Record, typename Fits>
void placeFirstFitting(Record *table, int kind, int count, int column, const Geometry &geo,
                       Placements &placed, Fits fits)
{
    for (int i = 0; i < count; ++i) {
        if (table[i].shown == 0 && fits(table[i])) {
            place(table[i], column, geo.rowY(rowOf(kind)), geo);
            placed.append({kind, i});
            return;
        }
    }
}

void placeOnce(Vorna3Device &dev, const Geometry &geo, Placements &placed)
{
    const int sites = dev.inUse(KindSite);
    const int pipes = dev.inUse(KindPipe);
    const int prims = dev.inUse(KindPrimCh);
    const int controls = dev.inUse(KindControl);
    for (int i = 0; i < prims; ++i)
        dev.primCh[i].shown = 0;
    for (int i = 0; i < pipes; ++i)
        dev.pipeCh[i].shown = 0;
    for (int i = 0; i < sites; ++i)
        dev.siteCh[i].shown = 0;
    for (int i = 0; i < controls; ++i)
        dev.controlCh[i].shown = 0;

    for (int column = 0; column < geo.maxCount; ++column) {
        placeFirstFitting(dev.siteCh, KindSite, sites, column, geo, placed,
                          [&](const SiteCh &s) { return siteFits(dev, s, column); });
        placeFirstFitting(dev.pipeCh, KindPipe, pipes, column, geo, placed,
                          [&](const PipeCh &p) { return pipeFits(p, column); });
        // Primary channels are never delayed: channel i stands in column i.
        if (column < prims) {
            place(dev.primCh[column], column, geo.rowY(rowOf(KindPrimCh)), geo);
            placed.append({KindPrimCh, column});
        }
        placeFirstFitting(dev.controlCh, KindControl, controls, column, geo, placed,
                          [&](const ControlCh &c) { return controlFits(dev, c, column); });
    }
}

} // namespace

Geometry screenGeometry(const Vorna3Device &dev, int width, int height)
{
    Geometry geo;
    for (int kind = KindPrimCh; kind <= KindControl; ++kind)
        geo.maxCount = std::max(geo.maxCount, dev.inUse(kind));
    if (geo.maxCount == 0)
        return geo;
    geo.rowHeight = (height - IconSize) / 5;
    const int cellWidth = (width - 20) / geo.maxCount;
    geo.cell = std::min(cellWidth, geo.rowHeight);
    geo.pad = (geo.cell - IconSize) / 2;
    return geo;
}

void placeRecords(Vorna3Device &dev, const Geometry &geo, Placements &placed)
{
    // A control channel follows the column of its source, which a site or pipeline placed
    // in a later column gets only further on in the same pass. Sites and pipelines do not
    // depend on control channels, so a first pass settles their columns and the second
    // places every record by this configuration's own columns: the first paint after an
    // open or a read is already the layout that later paints keep.
    Placements settling;
    placeOnce(dev, geo, settling);
    placeOnce(dev, geo, placed);
}

} // namespace DeviceScreen
