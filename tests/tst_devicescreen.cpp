/*
 * Checks how Vorna3Device lays out, draws and answers the mouse for configurations built straight
 * into its record tables primCh, pipeCh, siteCh and controlCh, using the helpers below and
 * ConfigBuilder. Drawing is observed two ways: recordPaint returns the PaintOp list of one paint,
 * and paintImage renders into an image prefilled with magenta, so any pixel left magenta was not
 * painted. A paint is also the layout step. It sets each record's x, y, screenIndex and shown,
 * which later assertions and hit tests read, so the tests here paint before reading positions or
 * sending mouse events. Interaction is driven by synchronous mouse, leave and context-menu events,
 * with QSignalSpy on editch and pressconfig and checks of the hover and selection fields.
 */
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/contextmenu.h"
#include "support/recordingdevice.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTimer>
#include <QtMath>
#include <QtTest>

#include <cstring>

namespace
{

// ---- Configurations ----------------------------------------------------------------

// What a record of each kind looks like on screen.
QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Returns the number addPrimCh gives the new channel. Callers treat it as 1-based and take number
// - 1 as the primCh index.
int addChannel(Vorna3Device &dev, int type)
{
    QString name;
    return dev.addPrimCh(type, name, 100);
}

// Like addChannel but for a constant; its number is also 1-based, as constant - 1 below shows.
int addConstant(Vorna3Device &dev, int type)
{
    QString name;
    return dev.addConstant(type, name, 1);
}

// A pipeline record on its own, with the references a test gives it: the add operation
// would bring channels of its own, which these layouts do not want.
PipeCh &addBarePipe(Vorna3Device &dev, int medium, int chP, int chT)
{
    // Takes the next free slot and counts it, so the name is the pipeline's 1-based number: the
    // first pipeline added is named "1".
    PipeCh &p = dev.pipeCh[dev.CntPipeCh++];
    p.name = QString::number(dev.CntPipeCh);
    // Value-initialises the PipeChImage base of the slot, so references and flags not set below
    // start at zero.
    static_cast<PipeChImage &>(p) = PipeChImage{};
    // chP and chT are 1-based channel numbers where 0 names no channel; a pipeline with chP 0 is
    // placed by its temperature channel instead.
    p.tmedium = medium;
    p.chP = quint8(chP);
    p.chT = quint8(chT);
    // In service. pipelineOutOfServiceIsCrossed sets this to 0 to get the red cross.
    p.calced = 1;
    return p;
}

SiteCh &addFormula(Vorna3Device &dev, const char *formula)
{
    // formulaNode returns the node's 1-based site number, hence the - 1 for the siteCh index.
    return dev.siteCh[ConfigBuilder::formulaNode(dev, QString::fromLatin1(formula)) - 1];
}

ControlCh &addControl(Vorna3Device &dev, int type, int sourceKind, int sourceNumber)
{
    // control also returns a 1-based number, so the controlCh index is number - 1.
    return dev.controlCh[ConfigBuilder::control(dev, type, sourceKind, sourceNumber) - 1];
}

// A heat site of type 0 with one supply and one return pipeline, as the model builds it:
// channels 1 and 2 are its cold-source pressure and temperature, 3 to 5 and 6 to 8 the
// pressure, flow and temperature of the two pipelines.
void heatSite(Vorna3Device &dev)
{
    ConfigBuilder::heatSite(dev, ConfigBuilder::HeatSiteClosed, 1, 1, 0, QStringLiteral("Boiler"));
}

constexpr QSize screenSize(1000, 600);
// The grid of screenSize with 8 columns: rows of 112 pixels, cells of 112, pad 37.
int column8(int i)
{
    // Left edge of column i: column8(0) = 47 and column8(2) = 271. The 38-pixel icon there spans
    // 271 to 309, with its centre line at x = 290.
    return 47 + 112 * i;
}
// Tops of each row's icons, 112 apart. A row-0 icon ends at 56 + 38 = 94, where its link lines
// start.
constexpr int rowY8[4] = {56, 168, 280, 392}; // sites, pipelines, channels, control

QVector<PaintOp> paint(Vorna3Device &dev, QSize size = screenSize)
{
    // Painting also lays out the records, so positions and shown flags read after this call come
    // from this paint.
    return recordPaint(dev, size);
}

QImage paintImage(Vorna3Device &dev, QSize size = screenSize)
{
    // The widget is resized so that the layout and the image agree in size. The magenta fill marks
    // every pixel the widget leaves unpainted.
    dev.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    // With no render flags Qt draws no window background, so any window colour in the image comes
    // from the widget's own painting.
    dev.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

const PaintOp *findText(const QVector<PaintOp> &ops, const QString &text, int from = 0)
{
    // Starting at from lets a caller find a second occurrence of the same text by passing the
    // index just past the first hit.
    for (int i = from; i < ops.size(); ++i)
        if (ops[i].kind == PaintOp::Text && ops[i].text == text)
            return &ops[i];
    return nullptr;
}

// The icon body drawn at a record's position: the rounded rectangle.
const PaintOp *iconAt(const QVector<PaintOp> &ops, int x, int y)
{
    // An icon is matched by a path op whose bounding rect rounds to the 38 by 38 square at x, y.
    // The image and number drawn with it are separate ops.
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Path && op.rect.toRect() == QRect(x, y, 38, 38))
            return &op;
    return nullptr;
}

bool hasLine(const QVector<PaintOp> &ops, QPoint from, QPoint to)
{
    // Endpoints are rounded with toPoint and compared in order, so a line drawn from to back to
    // from does not match.
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Line && op.p1.toPoint() == from && op.p2.toPoint() == to)
            return true;
    return false;
}

int lineCount(const QVector<PaintOp> &ops, QPoint from)
{
    int n = 0;
    // Only black lines count. The red cross of a pipeline out of service, starting at the same
    // corner, is left out.
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Line && op.p1.toPoint() == from && op.pen == Qt::black)
            ++n;
    return n;
}

// The 52 terminals of the strip, in the order of their numbers: fill and label colour.
struct Terminal {
    // Brush of the terminal's circle.
    QColor fill;
    // Pen of the number text drawn after the circle.
    QColor label;
    QString number;
};

QVector<Terminal> terminals(const QVector<PaintOp> &ops)
{
    QVector<Terminal> out;
    // Each ellipse op opens a terminal. The first text op after it, before the next ellipse,
    // supplies the label colour and number; without one they stay an invalid colour and an empty
    // string.
    for (int i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != PaintOp::Ellipse)
            continue;
        Terminal t{ops[i].brush, QColor(), QString()};
        for (int j = i + 1; j < ops.size() && ops[j].kind != PaintOp::Ellipse; ++j)
            if (ops[j].kind == PaintOp::Text) {
                t.label = ops[j].pen;
                t.number = ops[j].text;
                break;
            }
        out.append(t);
    }
    return out;
}

// Terminal fills: an input no record uses, an input some record uses, and an input of the record
// under the pointer.
const QColor unused(192, 192, 192);
const QColor used(192, 192, 0);
const QColor underPointer(0, 192, 0);

// ---- Mouse ---------------------------------------------------------------------------

void moveMouse(Vorna3Device &dev, QPoint pos)
{
    // sendEvent delivers synchronously, so hoverKind and hoverIndex are already updated when this
    // returns. No button is held.
    QMouseEvent e(QEvent::MouseMove, pos, dev.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&dev, &e);
}

void doubleClick(Vorna3Device &dev, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Both the changed button and the held buttons are set to button, so a right-button double
    // click carries no left button.
    QMouseEvent e(QEvent::MouseButtonDblClick, pos, dev.mapToGlobal(pos), button, button,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&dev, &e);
}

RecordHeader &recordOf(Vorna3Device &dev, int kind, int index)
{
    // KindPrimCh, KindPipe and KindSite pick their tables; any other value, KindControl included,
    // reads controlCh. index is 0-based and not range checked.
    switch (kind) {
    case KindPrimCh:
        return dev.primCh[index];
    case KindPipe:
        return dev.pipeCh[index];
    case KindSite:
        return dev.siteCh[index];
    default:
        return dev.controlCh[index];
    }
}

QPoint centreOf(const RecordHeader &r)
{
    // Icons are 38 pixels square, so + 19 gives their centre: a record at (271, 168) yields (290,
    // 187).
    return QPoint(r.x + 19, r.y + 19);
}

} // namespace

using BuildFn = void (*)(Vorna3Device &);
// Registers the function pointer type so a data-driven test can carry a build function in a
// column.
Q_DECLARE_METATYPE(BuildFn)

class TestDeviceScreen : public QObject
{
    Q_OBJECT

private slots:
    void emptyConfigurationFillsWindowColour();
    void statusTag_data();
    void statusTag();
    void heatSiteLayout();
    void heatSiteIconsAndNames();
    void heatSiteLinks();
    void imageShowsIconColours();
    void placement_data();
    void placement();
    void iconColour_data();
    void iconColour();
    void pipelineOutOfServiceIsCrossed();
    void secondPipelineNeedsTheFirst();
    void formulaLinks_data();
    void formulaLinks();
    void controlLinks();
    void gasComponentLinks();
    void siteGroupFrame();
    void terminalsOfHoveredPipeline();
    void terminalsOfExtensionAndOutputs();
    void noTerminalStripOnVorna4();
    void narrowScreenOverlaps();
    void damagedConfigurationDraws();
    void firstPaintIsFinal();

    void cornerDoubleClick_data();
    void cornerDoubleClick();
    void doubleClickEditsRecord_data();
    void doubleClickEditsRecord();
    void hoverMarksRecord();
    void leavingClearsHover();
    void overlappingBands();
    void onlyPlacedRecordsAreHit();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void menuEditChannel();
    void menuServiceToggle();
    void menuDeleteChannel();
    void menuInsertChannel();
    void staleSelectionAfterDelete();
};

void TestDeviceScreen::emptyConfigurationFillsWindowColour()
{
    Vorna3Device dev;
    const QImage image = paintImage(dev, QSize(200, 100));
    const QColor window = dev.palette().window().color();
    // The fill reaches (198, 98) but not (199, 99): the last column and row keep the magenta.
    QCOMPARE(image.pixelColor(0, 0), window);
    QCOMPARE(image.pixelColor(5, 5), window); // no status tag
    QCOMPARE(image.pixelColor(198, 98), window);
    QCOMPARE(image.pixelColor(199, 99), QColor(255, 0, 255));
    // No terminal strip either, although the model is a Vorna 3.
    QVERIFY(terminals(paint(dev, QSize(200, 100))).isEmpty());
}

void TestDeviceScreen::statusTag_data()
{
    QTest::addColumn<quint32>("signature");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    // The top bit selects CONF even with the next bit set, and the next bit alone selects RUN.
    // With neither, as in 0x3FFFFFFF, the tag reads STRT. at is the start of the word's baseline,
    // at x = 5 for RUN.
    QTest::newRow("configuration mode") << 0x80000000u << rgb(0, 255, 0) << "CONF" << QPoint(2, 10);
    QTest::newRow("configuration bit wins")
        << 0xC0000000u << rgb(0, 255, 0) << "CONF" << QPoint(2, 10);
    QTest::newRow("running") << 0x40000000u << rgb(255, 0, 0) << "RUN" << QPoint(5, 10);
    QTest::newRow("starting") << 0x3FFFFFFFu << rgb(255, 255, 0) << "STRT" << QPoint(2, 10);
}

void TestDeviceScreen::statusTag()
{
    QFETCH(quint32, signature);
    QFETCH(QColor, fill);
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    Vorna3Device dev;
    // One channel is added because an empty configuration draws no tag, as the test above shows.
    addChannel(dev, 0);
    dev.configSignature = signature;
    const QVector<PaintOp> ops = paint(dev);
    // The tag is the first thing painted: a 30 by 12 rectangle at the origin.
    QCOMPARE(ops.first().kind, PaintOp::Rect);
    QCOMPARE(ops.first().rect, QRectF(0, 0, 30, 12));
    QCOMPARE(ops.first().brush, fill);
    const PaintOp *word = findText(ops, text);
    QVERIFY(word);
    QCOMPARE(word->p1.toPoint(), at);
    QCOMPARE(word->pen, QColor(Qt::black));

    // Below the baseline of the word the fill shows, up to the tag's edge.
    const QImage image = paintImage(dev);
    // Row 11 lies below the baseline at y = 10, so the fill shows there from x = 0 to 29 and stops
    // at x = 30.
    QCOMPARE(image.pixelColor(0, 11), fill);
    QCOMPARE(image.pixelColor(29, 11), fill);
    QCOMPARE(image.pixelColor(30, 11), QColor(255, 0, 255));
    // The word stays inside the tag: around it nothing is drawn.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (x >= 30 || y >= 12)
                QVERIFY2(image.pixelColor(x, y) == QColor(255, 0, 255),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
}

void TestDeviceScreen::heatSiteLayout()
{
    Vorna3Device dev;
    heatSite(dev);
    // Eight channels confirm the numbering that the heatSite helper's comment gives.
    QCOMPARE(dev.CntPrimCh, 8);
    paint(dev);
    // The site and the supply pipeline wait for the supply's pressure channel 3, the
    // return pipeline for its pressure channel 6.
    QCOMPARE(dev.siteCh[0].screenIndex, 2);
    QCOMPARE(dev.pipeCh[0].screenIndex, 2);
    QCOMPARE(dev.pipeCh[1].screenIndex, 5);
    // Columns share x across rows: the site and the supply pipeline stand over channel 3 at
    // column8(2) = 271.
    QCOMPARE(QPoint(dev.siteCh[0].x, dev.siteCh[0].y), QPoint(column8(2), rowY8[0]));
    QCOMPARE(QPoint(dev.pipeCh[0].x, dev.pipeCh[0].y), QPoint(column8(2), rowY8[1]));
    QCOMPARE(QPoint(dev.pipeCh[1].x, dev.pipeCh[1].y), QPoint(column8(5), rowY8[1]));
    // Channels take columns in table order, index i in column i, all in row 2.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(dev.primCh[i].screenIndex, i);
        QCOMPARE(QPoint(dev.primCh[i].x, dev.primCh[i].y), QPoint(column8(i), rowY8[2]));
        QCOMPARE(dev.primCh[i].shown, quint8(1));
    }
}

void TestDeviceScreen::heatSiteIconsAndNames()
{
    Vorna3Device dev;
    heatSite(dev);
    const QVector<PaintOp> ops = paint(dev);

    // Site and supply pipeline are in column 2 above channel 3. Pressure channel 1 is blue like
    // the water pipeline, temperature channel 2 is red, and channel 4, the supply's flow, is
    // green.
    const PaintOp *site = iconAt(ops, column8(2), rowY8[0]);
    QVERIFY(site);
    QCOMPARE(site->brush, rgb(55, 0, 255));
    QCOMPARE(site->pen, QColor(Qt::black));
    const PaintOp *water = iconAt(ops, column8(2), rowY8[1]);
    QVERIFY(water);
    QCOMPARE(water->brush, rgb(55, 0, 255));
    const PaintOp *pressure = iconAt(ops, column8(0), rowY8[2]);
    QVERIFY(pressure);
    QCOMPARE(pressure->brush, rgb(55, 0, 255));
    const PaintOp *temperature = iconAt(ops, column8(1), rowY8[2]);
    QVERIFY(temperature);
    QCOMPARE(temperature->brush, rgb(216, 15, 111));
    const PaintOp *flow = iconAt(ops, column8(3), rowY8[2]);
    QVERIFY(flow);
    QCOMPARE(flow->brush, rgb(57, 188, 0));

    // The images of the resources, each centred in its icon.
    const QImage pipeImage(QStringLiteral(":/images/pipe_s.png"));
    // Every image op whose top lies in the pipeline row must be the pipe resource, centred at y =
    // 168 + 19 = 187.
    for (const PaintOp &op : ops) {
        if (op.kind != PaintOp::Image || op.rect.top() < rowY8[1] || op.rect.top() >= rowY8[2])
            continue;
        QCOMPARE(op.image, pipeImage);
        QCOMPARE(op.rect.center().y(), rowY8[1] + 19.0);
    }

    // Each icon carries its number above it in its colour, and its name reads upward
    // along its left side, centred on its height.
    // Column by column: channel 2 is drawn before the second pipeline.
    const PaintOp *number = findText(ops, QStringLiteral("2"));
    QVERIFY(number);
    QCOMPARE(number->pen, rgb(216, 15, 111));
    // The number's baseline sits 2 pixels above the icon, and its x falls within the icon's width.
    QCOMPARE(int(number->p1.y()), rowY8[2] - 2);
    QVERIFY(number->p1.x() > column8(1) && number->p1.x() < column8(1) + 38);
    // Searching again from just past the first hit finds the second "2": the return pipeline's
    // number, in the pipeline row and in the pipeline's blue.
    number = findText(ops, QStringLiteral("2"), int(number - ops.data()) + 1);
    QVERIFY(number);
    QCOMPARE(number->pen, rgb(55, 0, 255));
    QCOMPARE(int(number->p1.y()), rowY8[1] - 2);
    const PaintOp *name = findText(ops, QStringLiteral("Boiler"));
    QVERIFY(name);
    QCOMPARE(name->rotation, -90.0);
    QCOMPARE(name->pen, QColor(Qt::black));
    // Rotated by -90 degrees, the text runs upward from p1, which stands 4 pixels left of the
    // icon.
    QCOMPARE(int(name->p1.x()), column8(2) - 4);
    // Courier 10 at weight 75 is taken as the font the widget uses for names. The name's start y
    // minus half its advance gives its middle, which may differ from the icon centre 56 + 19 = 75
    // by one pixel of rounding.
    const QFontMetrics metrics(QFont(QStringLiteral("Courier"), 10, 75), &dev);
    const int centre = int(name->p1.y()) - metrics.horizontalAdvance(QStringLiteral("Boiler")) / 2;
    QVERIFY2(qAbs(centre - (rowY8[0] + 19)) <= 1, qPrintable(QString::number(centre)));
    // The second pipeline's name, whatever heatSite set it to, is drawn too.
    QVERIFY(findText(ops, dev.pipeCh[1].name));
}

void TestDeviceScreen::heatSiteLinks()
{
    Vorna3Device dev;
    heatSite(dev);
    const QVector<PaintOp> ops = paint(dev);
    // Link lines run from the bottom middle of the upper icon to the top middle of the lower one;
    // bottom(2, 0) is (290, 94).
    auto top = [](int column, int row) { return QPoint(column8(column) + 19, rowY8[row]); };
    auto bottom = [](int column, int row) { return QPoint(column8(column) + 19, rowY8[row] + 38); };

    // The site to its two pipelines and its two cold-source channels.
    QCOMPARE(lineCount(ops, bottom(2, 0)), 4);
    // The pipelines stand in columns 2 and 5, and cold-source channels 1 and 2 in columns 0 and 1.
    QVERIFY(hasLine(ops, bottom(2, 0), top(2, 1)));
    QVERIFY(hasLine(ops, bottom(2, 0), top(5, 1)));
    QVERIFY(hasLine(ops, bottom(2, 0), top(0, 2)));
    QVERIFY(hasLine(ops, bottom(2, 0), top(1, 2)));
    // Each pipeline to its pressure, flow and temperature channels.
    QCOMPARE(lineCount(ops, bottom(2, 1)), 3);
    // The supply's channels 3 to 5 are columns 2 to 4.
    QVERIFY(hasLine(ops, bottom(2, 1), top(2, 2)));
    QVERIFY(hasLine(ops, bottom(2, 1), top(3, 2)));
    QVERIFY(hasLine(ops, bottom(2, 1), top(4, 2)));
    // Of the return's channels 6 to 8, only temperature channel 8 in column 7 is checked by
    // position.
    QCOMPARE(lineCount(ops, bottom(5, 1)), 3);
    QVERIFY(hasLine(ops, bottom(5, 1), top(7, 2)));
}

void TestDeviceScreen::imageShowsIconColours()
{
    Vorna3Device dev;
    heatSite(dev);
    const QImage image = paintImage(dev);
    // Just inside the top edge of each icon, beside its image.
    QCOMPARE(image.pixelColor(column8(2) + 19, rowY8[0] + 2), rgb(55, 0, 255));
    QCOMPARE(image.pixelColor(column8(1) + 19, rowY8[2] + 2), rgb(216, 15, 111));
    QCOMPARE(image.pixelColor(column8(3) + 19, rowY8[2] + 2), rgb(57, 188, 0));
    // Between the icons nothing is painted.
    QCOMPARE(image.pixelColor(column8(1) + 60, rowY8[0] + 19), QColor(255, 0, 255));
}

// ---- Placement ----------------------------------------------------------------------

void TestDeviceScreen::placement_data()
{
    // Each row builds a configuration, then names one record by kind code (0 channel, 1 pipeline,
    // 2 site, 3 control) and 0-based index, and gives the column it must land in.
    QTest::addColumn<BuildFn>("build");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("column"); // -1: not placed

    // Three channels; pipelines on pressure channels 3 and 1 and one on channel 9.
    const BuildFn pipes = [](Vorna3Device &dev) {
        for (int i = 0; i < 3; ++i)
            addChannel(dev, 1);
        addBarePipe(dev, 2, 3, 0);
        addBarePipe(dev, 2, 1, 0);
        addBarePipe(dev, 2, 9, 0);
    };
    // Channel 3 is column 2. The second pipeline, on channel 1, takes column 0 although it comes
    // later in the table. Channel 9 lies past the three columns, so that pipeline is not shown.
    QTest::newRow("pipeline waits for its pressure channel") << pipes << 1 << 0 << 2;
    QTest::newRow("later pipeline takes an earlier column") << pipes << 1 << 1 << 0;
    QTest::newRow("pipeline beyond the columns is not drawn") << pipes << 1 << 2 << -1;

    // With chP 0 the pipeline is placed by chT 4, which is column 3.
    const BuildFn byTemperature = [](Vorna3Device &dev) {
        for (int i = 0; i < 4; ++i)
            addChannel(dev, 0);
        addBarePipe(dev, 2, 0, 4);
    };
    QTest::newRow("pipeline without pressure follows temperature") << byTemperature << 1 << 0 << 3;

    // "K3*2" waits for channel 3 in column 2. "C1+C2" counts as having no channel reference and
    // takes column 0. "2*k" has a K with no number and is expected in column 1 here.
    const BuildFn formulas = [](Vorna3Device &dev) {
        for (int i = 0; i < 4; ++i)
            addChannel(dev, 0);
        addFormula(dev, "K3*2");
        addFormula(dev, "C1+C2");
        addFormula(dev, "2*k");
    };
    QTest::newRow("formula waits for its first channel") << formulas << 2 << 0 << 2;
    QTest::newRow("formula without references stands first") << formulas << 2 << 1 << 0;
    QTest::newRow("formula K without number stands anywhere") << formulas << 2 << 2 << 1;

    // Pipeline 2 has no pressure channel, so it stands at its temperature channel 2, column 1, and
    // the lower-case "t2P" follows it there. "T1P" follows pipeline 1 to its pressure channel 4,
    // column 3.
    const BuildFn formulaPipe = [](Vorna3Device &dev) {
        for (int i = 0; i < 5; ++i)
            addChannel(dev, 1);
        addBarePipe(dev, 2, 4, 1);
        addBarePipe(dev, 2, 0, 2);
        addFormula(dev, "t2P*1.1");
        addFormula(dev, "T1P");
    };
    QTest::newRow("formula follows pipeline temperature") << formulaPipe << 2 << 0 << 1;
    QTest::newRow("formula follows pipeline pressure") << formulaPipe << 2 << 1 << 3;

    // A steam supply is placed by its temperature unless pressure leads.
    const BuildFn steam = [](Vorna3Device &dev) {
        for (int i = 0; i < 5; ++i)
            addChannel(dev, 1);
        // Site a supplies pipeline 1, placed by its temperature channel 4 (column 3). Site b
        // supplies pipeline 2, whose LeadSens lets its pressure channel 3 (column 2) lead.
        addBarePipe(dev, 0, 2, 4);
        PipeCh &led = addBarePipe(dev, 0, 3, 5);
        led.LeadSens = 1;
        SiteCh &a = dev.siteCh[dev.CntSiteCh++];
        a = SiteCh{};
        a.TrGive1 = 1;
        SiteCh &b = dev.siteCh[dev.CntSiteCh++];
        b = SiteCh{};
        b.TrGive1 = 2;
    };
    QTest::newRow("steam site follows temperature") << steam << 2 << 0 << 3;
    QTest::newRow("led by pressure") << steam << 2 << 1 << 2;

    // Control channels follow their source's column.
    const BuildFn controls = [](Vorna3Device &dev) {
        for (int i = 0; i < 4; ++i)
            addChannel(dev, 1);
        // The pipeline on channel 3 stands in column 2, and its control follows it there. The
        // control on channel 2 goes to column 1. Source number 0 names nothing, so that control
        // takes column 0.
        addBarePipe(dev, 2, 3, 0);
        addControl(dev, 1, KindPipe, 1);
        addControl(dev, 1, KindPrimCh, 2);
        addControl(dev, 1, KindPrimCh, 0);
    };
    QTest::newRow("control follows its pipeline") << controls << 3 << 0 << 2;
    QTest::newRow("control follows its channel") << controls << 3 << 1 << 1;
    QTest::newRow("control without source stands first") << controls << 3 << 2 << 0;
}

void TestDeviceScreen::placement()
{
    QFETCH(BuildFn, build);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, column);
    Vorna3Device dev;
    build(dev);
    // A control channel follows the column its source had in the paint before; on
    // screen every change is followed by paints.
    paint(dev);
    paint(dev);
    const RecordHeader *rec = &recordOf(dev, kind, index);
    // A column of -1 only checks that the record is not shown.
    if (column < 0) {
        QCOMPARE(rec->shown, quint8(0));
        return;
    }
    QCOMPARE(rec->shown, quint8(1));
    QCOMPARE(rec->screenIndex, column);
    // Columns line up across rows, so the record's x equals the x of the channel in that column.
    QCOMPARE(rec->x, dev.primCh[column].x);
}

void TestDeviceScreen::iconColour_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QColor>("colour");
    const QString site = ":/images/site_s.png", pipe = ":/images/pipe_s.png";
    const QString temp = ":/images/sensor_temps.png", press = ":/images/sensor_press_s.png";
    const QString flow = ":/images/sensor_qs.png", cons = ":/images/sensor_consts.png";
    const QString control = ":/images/Control_s.png";
    // The second column is the type code: type_site, tmedium, channel type or control type. A
    // formula node is site code 4. The damaged channel type -7 gets the constant image and grey.
    QTest::newRow("formula node") << 2 << 4 << ":/images/formul_s.png" << rgb(102, 102, 102);
    QTest::newRow("steam site") << 2 << 3 << site << rgb(0, 167, 175);
    QTest::newRow("water site") << 2 << 0 << site << rgb(55, 0, 255);
    QTest::newRow("group site") << 2 << 6 << site << rgb(55, 0, 255);
    QTest::newRow("saturated steam") << 1 << 0 << pipe << rgb(0, 167, 175);
    QTest::newRow("superheated steam") << 1 << 1 << pipe << rgb(0, 167, 175);
    QTest::newRow("water") << 1 << 2 << pipe << rgb(55, 0, 255);
    QTest::newRow("natural gas") << 1 << 3 << pipe << rgb(255, 172, 0);
    QTest::newRow("air") << 1 << 4 << pipe << rgb(216, 15, 111);
    QTest::newRow("wastewater") << 1 << 14 << pipe << rgb(121, 69, 88);
    QTest::newRow("nitrogen") << 1 << 5 << pipe << rgb(102, 102, 102);
    QTest::newRow("temperature") << 0 << 0 << temp << rgb(216, 15, 111);
    QTest::newRow("absolute pressure") << 0 << 1 << press << rgb(55, 0, 255);
    QTest::newRow("overpressure") << 0 << 2 << press << rgb(55, 0, 255);
    QTest::newRow("pressure drop") << 0 << 3 << flow << rgb(57, 188, 0);
    QTest::newRow("mass flow") << 0 << 5 << flow << rgb(57, 188, 0);
    QTest::newRow("humidity") << 0 << 6 << cons << rgb(12, 39, 124);
    QTest::newRow("level") << 0 << 12 << flow << rgb(255, 172, 0);
    QTest::newRow("density") << 0 << 8 << cons << rgb(102, 102, 102);
    QTest::newRow("damaged type") << 0 << -7 << cons << rgb(102, 102, 102);
    QTest::newRow("remote signal") << 3 << 0 << control << rgb(216, 15, 111);
    QTest::newRow("4-20 mA") << 3 << 2 << control << rgb(55, 0, 255);
    QTest::newRow("control output") << 3 << 3 << control << rgb(102, 102, 102);
}

void TestDeviceScreen::iconColour()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(QString, image);
    QFETCH(QColor, colour);
    Vorna3Device dev;
    // One constant channel is always made: of the row's type for a channel row, otherwise of type
    // 8. That channel gives a control row its source channel 1.
    const int channel = addConstant(dev, kind == KindPrimCh ? code : 8) - 1;
    RecordHeader *rec = &dev.primCh[channel];
    if (kind == KindPipe) {
        rec = &addBarePipe(dev, code, 0, 0);
    } else if (kind == KindSite) {
        // A formula node comes from addFormula with an empty formula. Other site codes take the
        // next table slot as it stands, with only type_site set.
        SiteCh &s = code == 4 ? addFormula(dev, "") : dev.siteCh[dev.CntSiteCh++];
        s.type_site = code;
        rec = &s;
    } else if (kind == KindControl) {
        rec = &addControl(dev, code, KindPrimCh, 1);
    }
    const QVector<PaintOp> ops = paint(dev);
    const PaintOp *icon = iconAt(ops, rec->x, rec->y);
    QVERIFY(icon);
    QCOMPARE(icon->brush, colour);
    const QImage expected(image);
    // Any image op that starts within the icon's 38-pixel height must be the expected resource.
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Image && op.rect.top() >= rec->y && op.rect.top() < rec->y + 38)
            QCOMPARE(op.image, expected);
}

void TestDeviceScreen::pipelineOutOfServiceIsCrossed()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    PipeCh &pipe = addBarePipe(dev, 2, 1, 0);
    pipe.calced = 0;
    QVector<PaintOp> ops = paint(dev);
    const QPoint at(pipe.x, pipe.y);
    // Two diagonals cross the icon square, top-left to bottom-right and bottom-left to top-right;
    // the loop below requires them red.
    QVERIFY(hasLine(ops, at, at + QPoint(38, 38)));
    QVERIFY(hasLine(ops, at + QPoint(0, 38), at + QPoint(38, 0)));
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Line && op.p1.toPoint() == at)
            QCOMPARE(op.pen, rgb(255, 0, 0));
    // The channel is never crossed, nor the pipeline once back in service.
    QCOMPARE(lineCount(ops, QPoint(dev.primCh[0].x, dev.primCh[0].y)), 0);
    pipe.calced = 1;
    ops = paint(dev);
    QVERIFY(!hasLine(ops, at, at + QPoint(38, 38)));
}

void TestDeviceScreen::secondPipelineNeedsTheFirst()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    addChannel(dev, 1);
    addBarePipe(dev, 2, 1, 0);
    addBarePipe(dev, 2, 2, 0);
    SiteCh &site = dev.siteCh[dev.CntSiteCh++];
    site = SiteCh{};
    // The site names pipeline 2 as its second supply with no first supply, and pipeline 1 as its
    // return. Only the return gets a line.
    site.TrGive2 = 2;
    site.TrReturn1 = 1;
    const QVector<PaintOp> ops = paint(dev);
    const QPoint from(site.x + 19, site.y + 38);
    QCOMPARE(lineCount(ops, from), 1);
    QVERIFY(hasLine(ops, from, QPoint(dev.pipeCh[0].x + 19, dev.pipeCh[0].y)));
}

void TestDeviceScreen::formulaLinks_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<int>>("targets"); // kind * 100 + number

    // 1 is channel 1 and 102 is pipeline 2. 201 is site 1, the formula node itself, so its line
    // ends at its own top. In "T1T" the trailing letter drops the pipeline reference.
    QTest::newRow("channel and pipeline") << "K1+T2P" << QList<int>{1, 102};
    QTest::newRow("lower case and blanks") << "k 2 * u1" << QList<int>{2, 201};
    QTest::newRow("parameter letter drops the reference") << "T1T" << QList<int>{};
    QTest::newRow("no number no line") << "K+C1" << QList<int>{};
    QTest::newRow("two digits") << "K12/K3" << QList<int>{12, 3};
    // With 12 channels, two pipelines and one site, T9, K40 and U3 name no record, and
    // K99999999999 is a digit run far past any count.
    QTest::newRow("references beyond the tables") << "T9+K40+K99999999999+U3" << QList<int>{};
}

void TestDeviceScreen::formulaLinks()
{
    QFETCH(QString, formula);
    QFETCH(QList<int>, targets);
    Vorna3Device dev;
    // Twelve constants and two pipelines make channels 1 to 12 and pipelines 1 and 2 exist. The
    // node becomes site 1.
    for (int i = 0; i < 12; ++i)
        addConstant(dev, 6);
    addBarePipe(dev, 2, 0, 0);
    addBarePipe(dev, 2, 0, 0);
    const SiteCh &node = addFormula(dev, qPrintable(formula));
    const QVector<PaintOp> ops = paint(dev);
    const QPoint from(node.x + 19, node.y + 38);
    // The number of black lines from the node's bottom middle must equal the number of targets, so
    // no extra line may be drawn.
    QCOMPARE(lineCount(ops, from), targets.size());
    for (int t : targets) {
        // Decoding: 102 gives kind 1 and number 2, which is checked against pipeline index 1.
        const int kind = t / 100, number = t % 100;
        const RecordHeader &r = recordOf(dev, kind, number - 1);
        QVERIFY2(hasLine(ops, from, QPoint(r.x + 19, r.y)), qPrintable(QString::number(t)));
    }
}

void TestDeviceScreen::controlLinks()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    addChannel(dev, 1);
    addBarePipe(dev, 2, 2, 0);
    addFormula(dev, "K1");
    // Control lines run from the control's top middle up to the bottom middle of its source:
    // pipeline 1 here, and the formula node site 1 next.
    ControlCh &toPipe = addControl(dev, 2, KindPipe, 1);
    ControlCh &toSite = addControl(dev, 1, KindSite, 1);
    ControlCh &signal = addControl(dev, 0, KindPrimCh, 1); // a remote signal draws no line
    // Pipeline 5 does not exist.
    ControlCh &toNothing = addControl(dev, 1, KindPipe, 5);
    const QVector<PaintOp> ops = paint(dev);
    const PipeCh &pipe = dev.pipeCh[0];
    const SiteCh &site = dev.siteCh[0];
    QVERIFY(hasLine(ops, QPoint(toPipe.x + 19, toPipe.y), QPoint(pipe.x + 19, pipe.y + 38)));
    QVERIFY(hasLine(ops, QPoint(toSite.x + 19, toSite.y), QPoint(site.x + 19, site.y + 38)));
    QCOMPARE(lineCount(ops, QPoint(signal.x + 19, signal.y)), 0);
    QCOMPARE(toNothing.shown, quint8(1)); // a source that is no record holds nothing back
    QCOMPARE(lineCount(ops, QPoint(toNothing.x + 19, toNothing.y)), 0);
}

void TestDeviceScreen::gasComponentLinks()
{
    Vorna3Device dev;
    // A constant fills every slot up to MaxPrimCh, so every component number within the table
    // names a channel.
    for (int i = 0; i < MaxPrimCh; ++i)
        addConstant(dev, 7);
    PipeCh &mixture = addBarePipe(dev, 16, 0, 0);
    mixture.chN2 = 2;
    PipeCh &wet = addBarePipe(dev, 18, 0, 0);
    wet.chN2 = 10;
    PipeCh &high = addBarePipe(dev, 16, 0, 0);
    high.chN2 = 25; // its components would run past channel 32
    const QVector<PaintOp> ops = paint(dev);
    // Each count is the chN2 channel plus further component channels after it: 1 + 17 for medium
    // 16 and 1 + 14 for medium 18. From channel 25, only channels 25 to 32 remain, giving 1 + 7.
    QCOMPARE(lineCount(ops, QPoint(mixture.x + 19, mixture.y + 38)), 1 + 17);
    QCOMPARE(lineCount(ops, QPoint(wet.x + 19, wet.y + 38)), 1 + 14);
    QCOMPARE(lineCount(ops, QPoint(high.x + 19, high.y + 38)), 1 + 7);
}

void TestDeviceScreen::siteGroupFrame()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    // Sites of types 0, 5, 1, 6 and 2 go in table order. The frame is expected around the second
    // site (type 5) and the fourth (type 6).
    for (int type : {0, 5, 1, 6, 2}) {
        SiteCh &s = dev.siteCh[dev.CntSiteCh++];
        s = SiteCh{};
        s.type_site = type;
    }
    addChannel(dev, 1);
    addChannel(dev, 1);
    addChannel(dev, 1);
    addChannel(dev, 1);
    QVector<PaintOp> ops = paint(dev);
    const PaintOp *frame = nullptr;
    // The last dotted rectangle found is taken as the frame.
    for (const PaintOp &op : ops)
        if (op.kind == PaintOp::Rect && op.penStyle == Qt::DotLine)
            frame = &op;
    QVERIFY(frame);
    QCOMPARE(frame->pen, rgb(55, 0, 255));
    QCOMPARE(frame->brushStyle, Qt::NoBrush);
    const SiteCh &a = dev.siteCh[1], &b = dev.siteCh[3];
    // The frame reaches 5 pixels out from the type-5 site's corner and 4 pixels past the far edge
    // of the type-6 site's icon (38 + 4 = 42).
    QCOMPARE(frame->rect, QRectF(QPointF(a.x - 5, a.y - 5), QPointF(b.x + 42, b.y + 42)));

    // One site of the group alone gets no frame.
    dev.siteCh[3].type_site = 0;
    ops = paint(dev);
    for (const PaintOp &op : ops)
        QVERIFY(!(op.kind == PaintOp::Rect && op.penStyle == Qt::DotLine));
}

// ---- Terminal strip -----------------------------------------------------------------

void TestDeviceScreen::terminalsOfHoveredPipeline()
{
    Vorna3Device dev;
    heatSite(dev);
    // A constant and a heat-of-combustion reference mark nothing.
    const int constant = addConstant(dev, 9);
    // Channel holds the input number, here 16. Referenced by the supply pipeline through ch_h and
    // chPatm, the constant still does not count among that pipeline's inputs.
    dev.primCh[constant - 1].Channel = 16;
    dev.pipeCh[0].ch_h = quint8(constant);
    dev.pipeCh[0].chPatm = quint8(constant);
    // This paint places the icons so that moveMouse can hit the pipeline.
    paint(dev);
    moveMouse(dev, centreOf(dev.pipeCh[0]));
    QCOMPARE(dev.hoverKind, int(KindPipe));
    QCOMPARE(dev.hoverIndex, 0);
    const QVector<Terminal> t = terminals(paint(dev));
    // The strip has 52 terminals, numbered 1 to 52 in drawing order.
    QCOMPARE(t.size(), 52);
    for (int i = 0; i < 52; ++i)
        QCOMPARE(t[i].number, QString::number(i + 1));

    // Inputs of the supply pipeline: pressure 2, flow 13, temperature 10.
    for (int terminal : {3, 4, 33, 34, 21, 22, 23, 24}) {
        // Under the pointer: green fill and red number.
        QCOMPARE(t[terminal - 1].fill, underPointer);
        QCOMPARE(t[terminal - 1].label, rgb(255, 0, 0));
    }
    // Inputs in use by others: 1, 3, 9, 11, 14, and the constant's 16.
    for (int terminal : {1, 2, 5, 6, 17, 18, 19, 20, 25, 26, 27, 28, 35, 36, 39, 40}) {
        QCOMPARE(t[terminal - 1].fill, used);
        QCOMPARE(t[terminal - 1].label, QColor(Qt::black));
    }
    // Free inputs: grey fill and black number.
    for (int terminal : {7, 8, 29, 37, 41, 43, 44, 45, 52}) {
        QCOMPARE(t[terminal - 1].fill, unused);
        QCOMPARE(t[terminal - 1].label, QColor(Qt::black));
    }
}

void TestDeviceScreen::terminalsOfExtensionAndOutputs()
{
    Vorna3Device dev;
    // Channel number 101 lies on the extension, whose terminals in this test are 44 to 46.
    const int ext = addChannel(dev, 1);
    dev.primCh[ext - 1].Channel = 101;
    addControl(dev, 0, KindPrimCh, 1).Channel = 1;
    addControl(dev, 0, KindPrimCh, 1).Channel = 1;
    addControl(dev, 0, KindPrimCh, 1).Channel = 50; // outputs 2 to 100 mark nothing
    paint(dev);
    // The first control channel on output 1 is under the pointer; the second one's
    // plain mark is written after it and wins.
    moveMouse(dev, centreOf(dev.controlCh[0]));
    QCOMPARE(dev.hoverKind, int(KindControl));
    const QVector<Terminal> t = terminals(paint(dev));
    // t[40] and t[41] are terminals 41 and 42, expected as output 1's terminals and plainly marked
    // as used.
    QCOMPARE(t[40].fill, used);
    QCOMPARE(t[41].fill, used);
    for (int terminal : {44, 45, 46})
        QCOMPARE(t[terminal - 1].fill, used);
    for (int terminal : {43, 47, 48, 49, 50, 51, 52}) {
        QCOMPARE(t[terminal - 1].fill, unused);
        QCOMPARE(t[terminal - 1].label, QColor(Qt::black));
    }

    // The channel on the extension under the pointer colours the extension terminals.
    moveMouse(dev, centreOf(dev.primCh[0]));
    const QVector<Terminal> u = terminals(paint(dev));
    for (int terminal : {44, 45, 46}) {
        QCOMPARE(u[terminal - 1].fill, underPointer);
        QCOMPARE(u[terminal - 1].label, rgb(255, 0, 0));
    }
}

void TestDeviceScreen::noTerminalStripOnVorna4()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    // Model 63 still draws the 52 terminals; model 64 draws none.
    dev.model = 63;
    QCOMPARE(terminals(paint(dev)).size(), 52);
    dev.model = 64;
    QVERIFY(terminals(paint(dev)).isEmpty());
}

void TestDeviceScreen::narrowScreenOverlaps()
{
    Vorna3Device dev;
    for (int i = 0; i < 10; ++i)
        addChannel(dev, 1);
    paint(dev, QSize(220, 400));
    // Cells of 20 pixels: pad (20 - 38) / 2 = -9, icons overlap.
    QCOMPARE(dev.primCh[0].x, 1);
    // Columns are 20 apart, so channel 10 stands at 1 + 9 * 20 = 181.
    QCOMPARE(dev.primCh[1].x, 21);
    QCOMPARE(dev.primCh[9].x, 181);
    // Row 2 of 72-pixel rows: -9 + 19 + 144 = 154.
    QCOMPARE(dev.primCh[0].y, -9 + 19 + 2 * 72);
}

void TestDeviceScreen::damagedConfigurationDraws()
{
    // References beyond every table, formulas filling their whole field with no NUL
    // and long digit runs, hover and selection beyond the counts, counts beyond the
    // capacities: it must draw, with nothing drawn for what names no record.
    Vorna3Device dev;
    for (int i = 0; i < 3; ++i)
        addChannel(dev, 1);
    // Medium 16 with chN2 31 runs components past the three channels. chT 200 and the 255
    // references name nothing.
    PipeCh &pipe = addBarePipe(dev, 16, 1, 200);
    pipe.chN2 = 31;
    pipe.chQ1 = pipe.chQ2 = pipe.chQ3 = pipe.chFi = pipe.chPatm = 255;
    SiteCh &site = dev.siteCh[dev.CntSiteCh++];
    site = SiteCh{};
    // Supply 200 and return 9 exceed the one pipeline, and chLost 40 exceeds the channels.
    site.TrGive1 = 200;
    site.TrReturn1 = 9;
    site.chLost = 40;
    SiteCh &node = addFormula(dev, "");
    // The field is all '9' with no NUL, and the letters at 0, 10 and 20 open digit runs far too
    // long for any count. The second formula is all 'k' with no number.
    std::memset(node.formul, '9', sizeof node.formul);
    node.formul[0] = 'U';
    node.formul[10] = 'T';
    node.formul[20] = 'K';
    SiteCh &letters = addFormula(dev, "");
    std::memset(letters.formul, 'k', sizeof letters.formul);
    addControl(dev, 1, KindSite, 200);
    addControl(dev, 1, KindPipe, 9);
    QVector<PaintOp> ops = paint(dev);
    // Only the pipeline's pressure channel 1 is a record to draw a line to.
    const std::pair<const RecordHeader *, int> lines[] = {
        {&pipe, 1}, {&site, 0}, {&node, 0}, {&letters, 0}};
    // Each of these records is still placed; the lines counted start at its bottom middle.
    for (const auto &[r, count] : lines) {
        QCOMPARE(r->shown, quint8(1));
        QCOMPARE(lineCount(ops, QPoint(r->x + 19, r->y + 38)), count);
    }
    // Both controls name missing sources: they are shown but draw no line.
    for (int j = 0; j < 2; ++j) {
        QCOMPARE(dev.controlCh[j].shown, quint8(1));
        QCOMPARE(lineCount(ops, QPoint(dev.controlCh[j].x + 19, dev.controlCh[j].y)), 0);
    }

    // Hover of every kind, at indices within, beyond and below the counts, still draws the full
    // strip.
    for (dev.hoverKind = KindPrimCh; dev.hoverKind <= KindControl; ++dev.hoverKind) {
        for (int index : {1, 2, 40, -5}) {
            dev.hoverIndex = index;
            QCOMPARE(terminals(paint(dev)).size(), 52);
        }
    }

    // Counts past the capacities or negative: the paint still places the last slot, MaxPrimCh - 1,
    // in its own column, and a double click there edits it as kind 0.
    dev.CntPrimCh = 1000;
    dev.CntPipeCh = -3;
    dev.CntSiteCh = 17;
    ops = paint(dev);
    QCOMPARE(dev.primCh[MaxPrimCh - 1].screenIndex, MaxPrimCh - 1);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    doubleClick(dev, centreOf(dev.primCh[MaxPrimCh - 1]));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0), (QList<QVariant>{0, MaxPrimCh - 1}));
    // Hovering the last site slot and painting again must not fail.
    moveMouse(dev, centreOf(dev.siteCh[MaxSiteCh - 1]));
    paint(dev);
}

// ---- Interaction --------------------------------------------------------------------

// A control channel follows its source pipeline, which stands in a later column; the
// column the pipeline had in an earlier configuration must not place it on the first paint.
void TestDeviceScreen::firstPaintIsFinal()
{
    Vorna3Device dev;
    for (int i = 0; i < 3; ++i)
        addChannel(dev, 1);
    addBarePipe(dev, 2, 3, 0);
    addControl(dev, 2, KindPipe, 1);
    dev.pipeCh[0].screenIndex = 0; // left by the configuration shown before
    const QVector<PaintOp> first = paint(dev);
    const QPoint firstAt(dev.controlCh[0].x, dev.controlCh[0].y);
    // Despite the stale index, the first paint puts the control under the pipeline's column 2.
    QCOMPARE(dev.controlCh[0].screenIndex, 2);
    const QVector<PaintOp> second = paint(dev);
    QCOMPARE(QPoint(dev.controlCh[0].x, dev.controlCh[0].y), firstAt);
    // The second paint must repeat the first op for op in kind, rectangle and first point.
    QCOMPARE(second.size(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(second[i].kind, first[i].kind);
        QCOMPARE(second[i].rect, first[i].rect);
        QCOMPARE(second[i].p1, first[i].p1);
    }
}

void TestDeviceScreen::cornerDoubleClick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("pressconfig");
    // The hit area spans x and y from 1 to 9. (1, 1) and (9, 9) ask for the pressure
    // configuration; x = 0, x = 10 and y = 10 do not.
    QTest::newRow("inside") << QPoint(5, 5) << 1;
    QTest::newRow("corner 1,1") << QPoint(1, 1) << 1;
    QTest::newRow("corner 9,9") << QPoint(9, 9) << 1;
    QTest::newRow("left of it") << QPoint(0, 5) << 0;
    QTest::newRow("right of it") << QPoint(10, 5) << 0;
    QTest::newRow("below it") << QPoint(5, 10) << 0;
}

void TestDeviceScreen::cornerDoubleClick()
{
    QFETCH(QPoint, at);
    QFETCH(int, pressconfig);
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    QSignalSpy press(&dev, &Vorna3Device::pressconfig);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    // A hit in the corner does not edit a record.
    doubleClick(dev, at);
    QCOMPARE(press.count(), pressconfig);
    QCOMPARE(edit.count(), 0);
    // Only the left button asks for the pressure configuration.
    doubleClick(dev, at, Qt::RightButton);
    QCOMPARE(press.count(), pressconfig);
}

void TestDeviceScreen::doubleClickEditsRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("offset"); // from the icon's top-left corner
    QTest::newRow("site") << 2 << 0 << QPoint(19, 19);
    // Offsets (0, 0) and (38, 38) are both hits, so both icon edges count.
    QTest::newRow("pipeline") << 1 << 1 << QPoint(0, 0);
    QTest::newRow("channel at far edge") << 0 << 4 << QPoint(38, 38);
    // Control index 1 is the second one added, on source channel 5.
    QTest::newRow("control channel") << 3 << 1 << QPoint(10, 30);
}

void TestDeviceScreen::doubleClickEditsRecord()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QPoint, offset);
    Vorna3Device dev;
    heatSite(dev);
    // Two controls: a remote signal on channel 1 and one on channel 5.
    addControl(dev, 0, KindPrimCh, 1);
    addControl(dev, 1, KindPrimCh, 5);
    paint(dev);
    const RecordHeader &r = recordOf(dev, kind, index);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    doubleClick(dev, QPoint(r.x, r.y) + offset);
    QCOMPARE(edit.count(), 1);
    // editch carries the kind first and the index second, and the hit also becomes the selection.
    QCOMPARE(edit.at(0).at(0).toInt(), kind);
    QCOMPARE(edit.at(0).at(1).toInt(), index);
    QCOMPARE(dev.selKind, kind);
    QCOMPARE(dev.selIndex, index);

    // Without the left button there is no hit test: the last selection is used again.
    doubleClick(dev, QPoint(2, 500), Qt::RightButton);
    QCOMPARE(edit.count(), 2);
    QCOMPARE(edit.at(1).at(0).toInt(), kind);
    // Just beyond the icon nothing is hit and nothing is edited.
    doubleClick(dev, QPoint(r.x + 39, r.y + 19));
    // A miss clears the selection to -1.
    QCOMPARE(dev.selKind, -1);
    QCOMPARE(edit.count(), 2);
}

void TestDeviceScreen::hoverMarksRecord()
{
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    // Channel index 3 stands in column 3 of the channel row.
    moveMouse(dev, centreOf(dev.primCh[3]));
    QCOMPARE(dev.hoverKind, int(KindPrimCh));
    QCOMPARE(dev.hoverIndex, 3);
    QCOMPARE(dev.hovered, quint8(1));
    // Straight onto the next icon: the hover follows.
    moveMouse(dev, centreOf(dev.pipeCh[1]));
    QCOMPARE(dev.hoverKind, int(KindPipe));
    QCOMPARE(dev.hoverIndex, 1);
    QCOMPARE(dev.hovered, quint8(1));
    // 60 pixels right of the return pipeline's left edge lies between icons.
    moveMouse(dev, QPoint(dev.pipeCh[1].x + 60, dev.pipeCh[1].y + 19));
    QCOMPARE(dev.hoverKind, -1);
    QCOMPARE(dev.hoverIndex, -1);
    QCOMPARE(dev.hovered, quint8(0));
    // The hover never selects.
    QCOMPARE(dev.selKind, -1);
}

// The pointer leaves the window over an icon: its terminals lose the highlight.
void TestDeviceScreen::leavingClearsHover()
{
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    moveMouse(dev, centreOf(dev.pipeCh[0]));
    QCOMPARE(dev.hoverKind, int(KindPipe));
    QVERIFY(terminals(paint(dev)).at(2).fill == underPointer); // terminal 3: its pressure input

    QEvent leave(QEvent::Leave);
    // The leave event arrives while the pointer is still over the pipeline's icon, with no move
    // away before it.
    QCoreApplication::sendEvent(&dev, &leave);
    QCOMPARE(dev.hoverKind, -1);
    QCOMPARE(dev.hoverIndex, -1);
    QCOMPARE(dev.hovered, quint8(0));
    for (const Terminal &t : terminals(paint(dev)))
        QVERIFY2(t.fill != underPointer, qPrintable(t.number));
}

void TestDeviceScreen::overlappingBands()
{
    // Rows of 30 pixels overlap the 38-pixel icons: the pipeline band and the channel
    // band share 8 pixels. A point there on channel 1 but beside the only pipeline.
    Vorna3Device dev;
    for (int i = 0; i < 3; ++i)
        addChannel(dev, 1);
    addBarePipe(dev, 2, 3, 0);
    // At 188 pixels high the rows stand 30 apart, as checked next.
    paint(dev, QSize(400, 188));
    QCOMPARE(dev.primCh[0].y - dev.pipeCh[0].y, 30);
    // 34 below the pipeline's top is 4 pixels into the channel row, and left of the pipeline icon.
    const QPoint at(dev.primCh[0].x + 4, dev.pipeCh[0].y + 34);
    QVERIFY(at.x() < dev.pipeCh[0].x);

    moveMouse(dev, at);
    // Hover finds no record at this point, yet the context menu's hit test selects channel index
    // 0.
    QCOMPARE(dev.hoverKind, -1);
    chooseFromContextMenu(dev, at);
    QCOMPARE(dev.selKind, int(KindPrimCh));
    QCOMPARE(dev.selIndex, 0);

    // On the pipeline itself, inside both bands, the channel row below still wins the
    // hit test where a channel lies under the point too, while the hover takes the pipeline.
    const QPoint both(dev.pipeCh[0].x + 2, dev.pipeCh[0].y + 34);
    moveMouse(dev, both);
    QCOMPARE(dev.hoverKind, int(KindPipe));
    chooseFromContextMenu(dev, both);
    QCOMPARE(dev.selKind, int(KindPrimCh));
    QCOMPARE(dev.selIndex, 1);
}

void TestDeviceScreen::onlyPlacedRecordsAreHit()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    addChannel(dev, 1);
    addBarePipe(dev, 2, 1, 0);
    addBarePipe(dev, 2, 2, 0);
    addControl(dev, 1, KindPrimCh, 1);
    paint(dev);
    // The headers are copied so their old positions can still be clicked after the layout changes.
    const RecordHeader second = dev.pipeCh[1];
    const RecordHeader control = dev.controlCh[0];
    QCOMPARE(second.shown, quint8(1));

    // The second pipeline now waits for a channel beyond the columns; it keeps its old
    // position but is no longer on screen, and the control row is gone.
    dev.pipeCh[1].chP = 9;
    dev.CntControlCh = 0;
    paint(dev);
    QCOMPARE(dev.pipeCh[1].shown, quint8(0));
    QCOMPARE(dev.pipeCh[1].x, second.x);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    // Neither old position is hit: the pipeline is no longer shown and no control remains.
    doubleClick(dev, centreOf(second));
    doubleClick(dev, centreOf(control));
    QCOMPARE(edit.count(), 0);
    moveMouse(dev, centreOf(second));
    QCOMPARE(dev.hoverKind, -1);
}

void TestDeviceScreen::contextMenuEntries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("calced");
    QTest::addColumn<QStringList>("entries");
    // Every record gets these three entries, and a pipeline adds the service entry matching its
    // calced state.
    const QStringList common{"Edit channel", "Delete channel", "Insert channel"};
    QTest::newRow("channel") << 0 << 1 << common;
    QTest::newRow("pipeline in service")
        << 1 << 1 << (common + QStringList{"Withdraw from service"});
    QTest::newRow("pipeline out of service")
        << 1 << 0 << (common + QStringList{"To put on service"});
    QTest::newRow("site") << 2 << 1 << common;
    // Empty space gives no entries and leaves the selection at -1.
    QTest::newRow("empty space") << -1 << 1 << QStringList{};
}

void TestDeviceScreen::contextMenuEntries()
{
    QFETCH(int, kind);
    QFETCH(int, calced);
    QFETCH(QStringList, entries);
    Vorna3Device dev;
    heatSite(dev);
    dev.pipeCh[0].calced = quint8(calced);
    paint(dev);
    // Empty space: the pipeline row in the first column.
    const QPoint at =
        kind >= 0 ? centreOf(recordOf(dev, kind, 0)) : QPoint(column8(0) + 19, rowY8[1] + 19);
    // chooseFromContextMenu is expected to return the entries the menu offered, and the right
    // click sets selKind to the record's kind.
    QCOMPARE(chooseFromContextMenu(dev, at), entries);
    QCOMPARE(dev.selKind, kind);
}

void TestDeviceScreen::menuEditChannel()
{
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    chooseFromContextMenu(dev, centreOf(dev.pipeCh[1]), QStringLiteral("Edit channel"));
    QCOMPARE(edit.count(), 1);
    // The return pipeline: kind 1, index 1.
    QCOMPARE(edit.at(0), (QList<QVariant>{1, 1}));
}

void TestDeviceScreen::menuServiceToggle()
{
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    // Withdrawing sets only this pipeline's calced to 0 and crosses its icon; putting it back on
    // service removes the cross.
    chooseFromContextMenu(dev, centreOf(dev.pipeCh[1]), QStringLiteral("Withdraw from service"));
    QCOMPARE(dev.pipeCh[1].calced, quint8(0));
    QCOMPARE(dev.pipeCh[0].calced, quint8(1));
    const QPoint at(dev.pipeCh[1].x, dev.pipeCh[1].y);
    QVERIFY(hasLine(paint(dev), at, at + QPoint(38, 38)));
    chooseFromContextMenu(dev, centreOf(dev.pipeCh[1]), QStringLiteral("To put on service"));
    QCOMPARE(dev.pipeCh[1].calced, quint8(1));
    QVERIFY(!hasLine(paint(dev), at, at + QPoint(38, 38)));
}

void TestDeviceScreen::menuDeleteChannel()
{
    Vorna3Device dev;
    heatSite(dev);
    paint(dev);
    // The return pipeline goes with the three channels that only it used.
    chooseFromContextMenu(dev, centreOf(dev.pipeCh[1]), QStringLiteral("Delete channel"));
    QCOMPARE(dev.CntPipeCh, 1);
    // Eight channels minus the return's channels 6 to 8 leaves 5. The site's return reference is
    // cleared and the selection dropped.
    QCOMPARE(dev.CntPrimCh, 5);
    QCOMPARE(int(dev.siteCh[0].TrReturn1), 0);
    QCOMPARE(dev.selKind, -1);
    paint(dev);
    // After repainting, channel index 4 (the old channel 5) is still in column 4.
    QCOMPARE(dev.primCh[4].screenIndex, 4);

    // A channel still used by the supply pipeline: the reference to it is cleared.
    chooseFromContextMenu(dev, centreOf(dev.primCh[2]), QStringLiteral("Delete channel"));
    // Later references are renumbered: the supply's flow 4 becomes 3 and its temperature 5 becomes
    // 4.
    QCOMPARE(dev.CntPrimCh, 4);
    QCOMPARE(int(dev.pipeCh[0].chP), 0);
    QCOMPARE(int(dev.pipeCh[0].chQ1), 3);
    QCOMPARE(int(dev.pipeCh[0].chT), 4);
}

void TestDeviceScreen::menuInsertChannel()
{
    Vorna3Device dev;
    heatSite(dev);
    // A control sourced on channel 4.
    addControl(dev, 0, KindPrimCh, 4);
    paint(dev);
    chooseFromContextMenu(dev, centreOf(dev.primCh[0]), QStringLiteral("Insert channel"));
    // Inserting before channel 1 shifts every later channel number by one. The site's chPCh_xb
    // reads 2, the supply's pressure 3 becomes 4, and the control's source 4 becomes 5.
    QCOMPARE(dev.CntPrimCh, 9);
    QCOMPARE(dev.primCh[0].type, 3); // a pressure-drop channel before the old first one
    QCOMPARE(int(dev.siteCh[0].chPCh_xb), 2);
    QCOMPARE(int(dev.pipeCh[0].chP), 4);
    QCOMPARE(sourceNumber(dev.controlCh[0].packch), 5);
    // The selection still names the record at that place: the new one.
    QCOMPARE(dev.selKind, int(KindPrimCh));
    QCOMPARE(dev.selIndex, 0);

    paint(dev);
    // Inserting at the control puts a new control of type 2 at index 0. The old one moves to index
    // 1 with its source 5 unchanged.
    chooseFromContextMenu(dev, centreOf(dev.controlCh[0]), QStringLiteral("Insert channel"));
    QCOMPARE(dev.CntControlCh, 2);
    QCOMPARE(dev.controlCh[0].typecontrol, 2);
    QCOMPARE(sourceNumber(dev.controlCh[1].packch), 5);
}

void TestDeviceScreen::staleSelectionAfterDelete()
{
    Vorna3Device dev;
    addChannel(dev, 1);
    addChannel(dev, 1);
    paint(dev);
    QSignalSpy edit(&dev, &Vorna3Device::editch);
    // Deleting the selected channel leaves no selection behind.
    chooseFromContextMenu(dev, centreOf(dev.primCh[1]), QStringLiteral("Delete channel"));
    QCOMPARE(dev.CntPrimCh, 1);
    // A double click without the left button reuses the selection: none is left.
    doubleClick(dev, QPoint(200, 200), Qt::RightButton);
    QCOMPARE(edit.count(), 0);

    // A selection that a new configuration left beyond the counts emits nothing either.
    doubleClick(dev, centreOf(dev.primCh[0]));
    QCOMPARE(edit.count(), 1);
    // Dropping the count to 0 leaves selIndex 0 beyond it. No edit is emitted, and deleteSelected
    // and insertSelected leave the count at 0.
    dev.CntPrimCh = 0;
    doubleClick(dev, QPoint(200, 200), Qt::RightButton);
    QCOMPARE(edit.count(), 1);
    dev.deleteSelected();
    dev.insertSelected();
    QCOMPARE(dev.CntPrimCh, 0);
}

// QTEST_MAIN creates the application object the widget needs and runs the private slots in
// declaration order, each _data slot before its test.
QTEST_MAIN(TestDeviceScreen)
#include "tst_devicescreen.moc"
