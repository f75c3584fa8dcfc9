/*
 * Paints the device screen. paintEvent builds a grid from the record counts and draws the status
 * tag. placeRecords then clears every record's shown flag and writes x and y for each record it
 * places, and the icons are drawn in that placement order. The link lines, the dotted site group
 * frame and, on the Vorna 3 family, the terminal strip come afterwards and read the positions just
 * written, so placement must run first in every paint. Icon image and colour come from a table
 * keyed by kind and type code. Terminal colours come from the records in use and from the hover
 * that the pointer handlers leave in hoverKind and hoverIndex.
 */
#include "mainwindow/devicescreen.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <climits>

using namespace DeviceScreen;

namespace
{

// Nineteen pixels: the distance from an icon's left edge to its centre line, where the link lines
// meet it.
constexpr int Half = IconSize / 2;

// ---- Icons --------------------------------------------------------------------------

enum IconImage {
    ImageFormula,
    ImageSite,
    ImagePipe,
    ImageTemperature,
    ImagePressure,
    ImageFlow,
    ImageConstant,
    ImageControl,
    // Keep this last: it sizes both iconPaths and the image cache, which are indexed by the
    // enumerators above, so a new image's path goes at the same position.
    IconImageCount
};

constexpr const char *iconPaths[IconImageCount] = {
    ":/images/formul_s.png",      ":/images/site_s.png",         ":/images/pipe_s.png",
    ":/images/sensor_temps.png",  ":/images/sensor_press_s.png", ":/images/sensor_qs.png",
    ":/images/sensor_consts.png", ":/images/Control_s.png",
};

// Loaded once: the images are compiled into the program and never change.
const QImage &iconImage(IconImage which)
{
    // Built on the first call only. A path that cannot be loaded leaves a null image in its slot.
    static const std::array<QImage, IconImageCount> images = [] {
        std::array<QImage, IconImageCount> loaded;
        for (int i = 0; i < IconImageCount; ++i)
            loaded[i] = QImage(QString::fromLatin1(iconPaths[i]));
        return loaded;
    }();
    return images[which];
}

constexpr int AnyOther = INT_MIN;

// Image and colour of a record by its kind and its type code (site type, medium,
// quantity, output type); the kind's AnyOther row covers the codes not listed.
struct IconRow {
    int kind;
    int code;
    IconImage image;
    int red, green, blue;
};

// A row that lists a code wins over its kind's AnyOther row wherever the two stand. For example,
// pipeline medium 7 is not listed, so it gets grey 102, 102, 102.
constexpr IconRow iconTable[] = {
    {KindSite, 4, ImageFormula, 102, 102, 102},
    {KindSite, 3, ImageSite, 0, 167, 175},
    {KindSite, AnyOther, ImageSite, 55, 0, 255},
    {KindPipe, 0, ImagePipe, 0, 167, 175},
    {KindPipe, 1, ImagePipe, 0, 167, 175},
    {KindPipe, 2, ImagePipe, 55, 0, 255},
    {KindPipe, 3, ImagePipe, 255, 172, 0},
    {KindPipe, 4, ImagePipe, 216, 15, 111},
    {KindPipe, 14, ImagePipe, 121, 69, 88},
    {KindPipe, AnyOther, ImagePipe, 102, 102, 102},
    {KindPrimCh, 0, ImageTemperature, 216, 15, 111},
    {KindPrimCh, 1, ImagePressure, 55, 0, 255},
    {KindPrimCh, 2, ImagePressure, 55, 0, 255},
    {KindPrimCh, 3, ImageFlow, 57, 188, 0},
    {KindPrimCh, 4, ImageFlow, 57, 188, 0},
    {KindPrimCh, 5, ImageFlow, 57, 188, 0},
    {KindPrimCh, 6, ImageConstant, 12, 39, 124},
    {KindPrimCh, 12, ImageFlow, 255, 172, 0},
    {KindPrimCh, AnyOther, ImageConstant, 102, 102, 102},
    {KindControl, 0, ImageControl, 216, 15, 111},
    {KindControl, 1, ImageControl, 55, 0, 255},
    {KindControl, 2, ImageControl, 55, 0, 255},
    {KindControl, AnyOther, ImageControl, 102, 102, 102},
};

// Makes one pass over the table, returning the first exact match and otherwise the kind's last
// AnyOther row. Each of the four kinds has such a row. For example, a primary channel of type 9
// gets the constant image in grey.
const IconRow &iconRow(int kind, int code)
{
    const IconRow *other = nullptr;
    for (const IconRow &row : iconTable) {
        if (row.kind != kind)
            continue;
        if (row.code == code)
            return row;
        if (row.code == AnyOther)
            other = &row;
    }
    return *other;
}

// The code that iconRow looks up: a primary channel's type, a pipeline's medium, the site type,
// and the control type for any other kind.
int typeCode(const Vorna3Device &dev, const Placement &p)
{
    switch (p.kind) {
    case KindPrimCh:
        return dev.primCh[p.index].type;
    case KindPipe:
        return dev.pipeCh[p.index].tmedium;
    case KindSite:
        return dev.siteCh[p.index].type_site;
    default:
        return dev.controlCh[p.index].typecontrol;
    }
}

void drawPlaced(QPainter &painter, const Vorna3Device &dev, const Placement &p)
{
    const IconRow &row = iconRow(p.kind, typeCode(dev, p));
    // Only a pipeline can be out of service.
    const bool crossed = p.kind == KindPipe && dev.pipeCh[p.index].calced == 0;
    dev.drawRecordIcon(painter, QColor(row.red, row.green, row.blue), p.index,
                       *recordAt(dev, p.kind, p.index), iconImage(row.image), crossed);
}

// ---- Status tag ---------------------------------------------------------------------

// The words of the tag and where their baselines start.
struct TagWord {
    const char *text;
    QPoint at;
};
constexpr TagWord tagWords[] = {{"CONF", {2, 10}}, {"RUN", {5, 10}}, {"STRT", {2, 10}}};
const QRect tagBox(QPoint(0, 0), QPoint(29, 11));

// The widget's font at the largest pixel size, up to its own, at which every word of the
// tag lies inside the tag: the box was sized for a smaller font than most desktops use.
QFont tagFont(const QFont &widgetFont)
{
    QFont font = widgetFont;
    // Tries the widget's pixel size, then one pixel less each time down to 7. If no size fits, the
    // font ends at 7 pixels; a widget font of 6 pixels or less is kept as it is.
    for (int px = QFontInfo(widgetFont).pixelSize(); px > 6; --px) {
        font.setPixelSize(px);
        const QFontMetrics metrics(font);
        bool fits = true;
        // tightBoundingRect is measured from the baseline origin, so shifting it by the word's
        // start tests the ink exactly where drawText will put it.
        for (const TagWord &word : tagWords)
            fits = fits &&
                   tagBox.contains(
                       metrics.tightBoundingRect(QLatin1String(word.text)).translated(word.at));
        if (fits)
            break;
    }
    return font;
}

void drawStatusTag(QPainter &painter, quint32 signature, const QFont &widgetFont)
{
    QColor fill(255, 255, 0);
    const TagWord *word = &tagWords[2];
    // The top bit wins over the next: with both set the tag is green CONF, and with neither it is
    // yellow STRT.
    if (signature & 0x80000000u) {
        fill = QColor(0, 255, 0);
        word = &tagWords[0];
    } else if (signature & 0x40000000u) {
        fill = QColor(255, 0, 0);
        word = &tagWords[1];
    }
    painter.fillRect(tagBox, fill);
    // The tag's font is its own: what follows draws with the widget's.
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(tagFont(widgetFont));
    painter.drawText(word->at, QString::fromLatin1(word->text));
    painter.restore();
}

// ---- Link lines ---------------------------------------------------------------------

QPoint topCentre(const RecordHeader &r)
{
    return QPoint(r.x + Half, r.y);
}

QPoint bottomCentre(const RecordHeader &r)
{
    return QPoint(r.x + Half, r.y + IconSize);
}

// A line from `from` to the top of a referenced record; a reference that names no
// record in use has nothing to point at and draws nothing.
void linkTo(QPainter &painter, const Vorna3Device &dev, QPoint from, int kind, int number)
{
    // References are 1-based. A 0 becomes index -1 and, like a number past the count in use, finds
    // no record, so unset fields need no test.
    if (const RecordHeader *target = recordAt(dev, kind, number - 1))
        painter.drawLine(from, topCentre(*target));
}

void drawSiteLinks(QPainter &painter, const Vorna3Device &dev, const SiteCh &site)
{
    const QPoint from = bottomCentre(site);
    // A formula node links to every K, T or U reference with a non-zero number, not only to the
    // first reference, which is the one that decides its column.
    if (site.type_site == FormulaNode) {
        scanFormulaRefs(site.formul, [&](const FormulaRef &ref) {
            linkTo(painter, dev, from, ref.kind, ref.number);
        });
        return;
    }
    // The second pipeline of a pair is drawn only when the first one is set.
    const quint8 pairs[3][2] = {{site.TrGive1, site.TrGive2},
                                {site.TrReturn1, site.TrReturn2},
                                {site.TrFeed1, site.TrFeed2}};
    for (const auto &pair : pairs) {
        linkTo(painter, dev, from, KindPipe, pair[0]);
        if (pair[0] != 0)
            linkTo(painter, dev, from, KindPipe, pair[1]);
    }
    for (int ch : {site.chPCh_xb, site.chTCh_xb, site.chLost})
        linkTo(painter, dev, from, KindPrimCh, ch);
}

void drawPipeLinks(QPainter &painter, const Vorna3Device &dev, const PipeCh &pipe)
{
    const QPoint from = bottomCentre(pipe);
    for (int ch : {pipe.chFi, pipe.chP, pipe.chT, pipe.chPatm, pipe.chQ1})
        linkTo(painter, dev, from, KindPrimCh, ch);
    // The flow channels chain: chQ2 is drawn only when chQ1 is set, and chQ3 only when chQ2 is set
    // as well.
    if (pipe.chQ1 != 0) {
        linkTo(painter, dev, from, KindPrimCh, pipe.chQ2);
        if (pipe.chQ2 != 0)
            linkTo(painter, dev, from, KindPrimCh, pipe.chQ3);
    }
    for (int ch : {pipe.chPnom, pipe.ch_h, pipe.chN2, pipe.chCO2})
        linkTo(painter, dev, from, KindPrimCh, ch);

    // The gas mixtures keep their component shares in the channels after chN2.
    const int components = pipe.tmedium == 16 ? 17 : pipe.tmedium == 18 ? 14 : 0;
    // With medium 16 and chN2 = 20, this draws lines to channels 21 to 37. Numbers past the
    // channels in use find no record and draw nothing.
    if (pipe.chN2 != 0)
        for (int k = 1; k <= components; ++k)
            linkTo(painter, dev, from, KindPrimCh, pipe.chN2 + k);
}

void drawControlLink(QPainter &painter, const Vorna3Device &dev, const ControlCh &control)
{
    const int n = sourceNumber(control.packch);
    if (control.typecontrol <= 0 || n == 0)
        return;
    const int kind = sourceKind(control.packch);
    // Primary channels and pipelines keep their kind; any other source kind is looked up among the
    // sites.
    const int target = kind == KindPrimCh || kind == KindPipe ? kind : KindSite;
    // The line starts at the control channel's top and ends at the source's bottom, because the
    // control row lies below every other row.
    if (const RecordHeader *source = recordAt(dev, target, n - 1))
        painter.drawLine(topCentre(control), bottomCentre(*source));
}

void drawLinks(QPainter &painter, const Vorna3Device &dev)
{
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < dev.inUse(KindSite); ++i)
        drawSiteLinks(painter, dev, dev.siteCh[i]);
    for (int i = 0; i < dev.inUse(KindPipe); ++i)
        drawPipeLinks(painter, dev, dev.pipeCh[i]);
    for (int i = 0; i < dev.inUse(KindControl); ++i)
        drawControlLink(painter, dev, dev.controlCh[i]);
}

// ---- Site group frame ---------------------------------------------------------------

// Sites of types 5 and 6 form a group with a make-up main line; a dotted frame spans
// from the first to the last of them.
void drawSiteGroupFrame(QPainter &painter, const Vorna3Device &dev)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < dev.inUse(KindSite); ++i) {
        if (dev.siteCh[i].type_site == 5 || dev.siteCh[i].type_site == 6) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With fewer than two sites of type 5 or 6, first is not below last and no frame is drawn.
    if (first < 0 || first >= last)
        return;
    const SiteCh &a = dev.siteCh[first];
    const SiteCh &b = dev.siteCh[last];
    painter.setPen(QPen(QColor(55, 0, 255), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // The frame reaches 5 pixels above and left of the first icon, and 4 pixels past the last
    // icon's 38-pixel side.
    painter.drawRect(QRectF(QPointF(a.x - 5, a.y - 5), QPointF(b.x + 42, b.y + 42)));
}

// ---- Terminal strip -----------------------------------------------------------------

constexpr int ControlOutputMark = 16;
constexpr int ExtensionMark = 17;
constexpr int NoMark = -1;

// The mark that colours each terminal pair (top, bottom) of the strip, pairs 1 to 26.
constexpr int TerminalPairs = 26;
// Entries index the marks array: 0 to 15 are base inputs 1 to 16, 16 is the control output and 17
// the extension. NoMark draws the terminal unlit.
constexpr int pairMarks[TerminalPairs][2] = {
    {0, 0}, // pairs 1 to 8: measuring inputs 1 to 8
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
    {6, 6},
    {7, 7},
    {8, 8}, // pairs 9 to 16: inputs 9 to 12, two pairs each
    {8, 8},
    {9, 9},
    {9, 9},
    {10, 10},
    {10, 10},
    {11, 11},
    {11, 11},
    {12, 12}, // pairs 17 to 20: inputs 13 to 16
    {13, 13},
    {14, 14},
    {15, 15},
    {ControlOutputMark, ControlOutputMark},
    {NoMark, ExtensionMark},
    {ExtensionMark, ExtensionMark},
    {NoMark, NoMark}, // pairs 24 to 26 are not wired
    {NoMark, NoMark},
    {NoMark, NoMark},
};

// The mark of an input: inputs 1..16 of the base unit, any other on the extension.
int inputMark(int channel)
{
    // Channel 5 gives mark 4 and channel 20 gives 17. Callers pass only non-zero channels.
    return channel <= 16 ? channel - 1 : ExtensionMark;
}

void fillTerminalMarks(const Vorna3Device &dev, Vorna3Device::TerminalMarks &marks)
{
    // Mark 0 leaves a terminal grey, 1 shows it in use, and 2 ties it to the hovered record.
    for (int &m : marks)
        m = 0;
    for (int i = 0; i < dev.inUse(KindPrimCh); ++i) {
        const int c = dev.primCh[i].Channel;
        if (c != 0)
            marks[inputMark(c)] = dev.hoverKind == KindPrimCh && dev.hoverIndex == i ? 2 : 1;
    }
    for (int j = 0; j < dev.inUse(KindControl); ++j) {
        const int c = dev.controlCh[j].Channel;
        // Only channel 1 (the control output) and channels above 100 (the extension) light a
        // terminal.
        if (c != 1 && c <= 100)
            continue;
        marks[c == 1 ? ControlOutputMark : ExtensionMark] =
            dev.hoverKind == KindControl && dev.hoverIndex == j ? 2 : 1;
    }
    if (dev.hoverKind == KindPipe) {
        // markPipeInputs takes a 1-based number and range-checks it, so an index that no longer
        // names a pipeline marks nothing.
        dev.markPipeInputs(dev.hoverIndex + 1, marks);
    } else if (dev.hoverKind == KindSite && recordAt(dev, KindSite, dev.hoverIndex)) {
        const SiteCh &site = dev.siteCh[dev.hoverIndex];
        // A heat site marks the inputs of its pipelines and its own channels, then returns. Only a
        // formula node has its references scanned.
        if (site.type_site != FormulaNode) {
            dev.markSiteInputs(dev.hoverIndex, marks);
            return;
        }
        scanFormulaRefs(site.formul, [&](const FormulaRef &ref) {
            // Channel and pipeline references are passed as the 1-based numbers the mark methods
            // take. A site reference is first turned into markSiteInputs' 0-based index.
            if (ref.kind == KindPrimCh)
                dev.markChannelInput(ref.number, marks);
            else if (ref.kind == KindPipe)
                dev.markPipeInputs(ref.number, marks);
            else
                dev.markSiteInputs(ref.number - 1, marks);
        });
    }
}

void drawTerminal(QPainter &painter, qreal x, qreal y, qreal d, int number, int mark)
{
    QColor fill(192, 192, 192);
    QColor label(Qt::black);
    // Grey for unused, olive for in use, and green with a red number for the hovered record's
    // inputs.
    if (mark == 1) {
        fill = QColor(192, 192, 0);
    } else if (mark == 2) {
        fill = QColor(0, 192, 0);
        label = QColor(255, 0, 0);
    }
    const int ix = int(x);
    const int iy = int(y);
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(QRect(ix, iy, int(d), int(d)));
    // The diagonal of the circle from lower left to upper right.
    constexpr qreal near = 0.1464465;
    constexpr qreal far = 0.8535535;
    // These are the circle's 45-degree points, (1 ∓ 1/√2)/2 of the side in from each edge. With d
    // = 20 the line runs from (ix+2, iy+17) to (ix+17, iy+2).
    painter.drawLine(QPoint(int(ix + near * d), int(iy + far * d)),
                     QPoint(int(ix + far * d), int(iy + near * d)));
    painter.setPen(QPen(label, 2.0));
    painter.drawText(QPoint(int(ix - 5 + d * 0.5), int(iy + d + 10)), QString::number(number));
}

void drawTerminalStrip(QPainter &painter, const Vorna3Device &dev, const Geometry &geo,
                       const Vorna3Device::TerminalMarks &marks)
{
    // The width less two 10-pixel margins is cut into 26.5 steps, so the bottom row, half a step
    // to the right, still fits. A 550-pixel widget gives step 20 and circles of 16, and the last
    // bottom circle ends at 536, inside 540.
    const qreal step = (dev.width() - 20) / 26.5;
    const qreal d = step * 4 / 5;
    const qreal yTop = 4 * geo.rowHeight;
    const qreal yBottom = yTop + 2 * step;
    for (int p = 0; p < TerminalPairs; ++p) {
        const qreal x = 10 + p * step;
        const int top = pairMarks[p][0];
        const int bottom = pairMarks[p][1];
        // Pair p carries terminal 2p+1 on top and 2p+2 below.
        drawTerminal(painter, x, yTop, d, 2 * p + 1, top == NoMark ? 0 : marks[top]);
        drawTerminal(painter, x + step / 2, yBottom, d, 2 * p + 2,
                     bottom == NoMark ? 0 : marks[bottom]);
    }
}

} // namespace

// ---- Device object ------------------------------------------------------------------

void Vorna3Device::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const Geometry geo = screenGeometry(*this, width(), height());
    // With no records nothing else is drawn, not even the status tag.
    if (geo.maxCount == 0) {
        painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)),
                         palette().window());
        return;
    }

    drawStatusTag(painter, configSignature, font());

    Placements placed;
    // Must come before the links and the frame, which read the x and y it writes; the hit test and
    // the hover read them too.
    placeRecords(*this, geo, placed);
    for (const Placement &p : placed)
        drawPlaced(painter, *this, p);

    drawLinks(painter, *this);
    drawSiteGroupFrame(painter, *this);

    // Only the Vorna 3 family has the terminal strip.
    if (isVorna3()) {
        TerminalMarks marks;
        fillTerminalMarks(*this, marks);
        drawTerminalStrip(painter, *this, geo, marks);
    }
}

void Vorna3Device::drawRecordIcon(QPainter &painter, const QColor &colour, int index,
                                  const RecordHeader &header, const QImage &image,
                                  bool crossed) const
{
    const int x = header.x;
    const int y = header.y;
    // Courier 10 point at weight 75. This font stays on the painter after the call, so later text
    // such as the terminal numbers uses it.
    painter.setFont(QFont(QStringLiteral("Courier"), 10, 75, false));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString number = QString::number(index + 1);
    const int w = metrics.horizontalAdvance(number);

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    // With Qt::RelativeSize the radii are percentages of half the sides: 38 percent of 19 rounds
    // each corner by about 7 pixels.
    painter.drawRoundedRect(QRect(x, y, IconSize, IconSize), IconSize, IconSize, Qt::RelativeSize);

    // The image's height centres it on both axes; a 30-pixel image sits 4 pixels in.
    const int g = (IconSize - image.height()) / 2;
    painter.drawImage(QPoint(x + g, y + g), image);

    painter.setPen(colour);
    // With w = 8, (38 - 8) / 2 = 15 scaled by 1.5 puts the number at x + 22, with its baseline 2
    // pixels above the icon.
    painter.drawText(QPoint(int(x + ((IconSize - w) / 2) * 1.5), y - 2), number);

    if (crossed) {
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(x, y, x + IconSize, y + IconSize);
        painter.drawLine(x, y + IconSize, x + IconSize, y);
    }

    // The name reads upward along the left side of the icon, centred on its height.
    const int wn = metrics.horizontalAdvance(header.name);
    painter.save();
    painter.setPen(Qt::black);
    // Lowered by (wn + 38) / 2 so the upward text centres on the icon: with wn = 60 it runs from y
    // + 49 up to y - 11, centred at y + 19.
    painter.translate(x - 4, y + (wn + IconSize) / 2);
    painter.rotate(-90);
    painter.drawText(QPoint(0, 0), header.name);
    painter.restore();
}

void Vorna3Device::markChannelInput(int number, TerminalMarks &marks) const
{
    if (!names(*this, KindPrimCh, number))
        return;
    const PrimCh &ch = primCh[number - 1];
    // Constants have no input to show.
    if (ch.Channel == 0 || ch.featsens == 0 || ch.featsens == 8)
        return;
    // Always mark 2: fillTerminalMarks reaches these methods only for the hovered record and its
    // references.
    marks[inputMark(ch.Channel)] = 2;
}

void Vorna3Device::markPipeInputs(int number, TerminalMarks &marks) const
{
    if (!names(*this, KindPipe, number))
        return;
    const PipeCh &p = pipeCh[number - 1];
    for (int ch : {p.chT, p.chP, p.chPatm, p.chFi, p.chQ1, p.chQ2, p.chQ3})
        markChannelInput(ch, marks);
}

void Vorna3Device::markSiteInputs(int index, TerminalMarks &marks) const
{
    if (!recordAt(*this, KindSite, index))
        return;
    const SiteCh &s = siteCh[index];
    // The site's fields hold 1-based pipeline numbers, which markPipeInputs takes as they are,
    // while the site itself is addressed by its 0-based index.
    for (int pipe : {s.TrFeed1, s.TrFeed2, s.TrGive1, s.TrGive2, s.TrReturn1, s.TrReturn2})
        markPipeInputs(pipe, marks);
    markChannelInput(s.chPCh_xb, marks);
    markChannelInput(s.chTCh_xb, marks);
}
