/*
 * Tests GroupeScreen, a widget that paints a group's signals as light grey cards on a grid chosen
 * by a model code, and lets the mouse resize, move and double-click those cards. Each group is
 * built from a fresh Vorna3Device's first group, and placed items are written into its slots.
 * Preview sets the size, model and group, then grabs once so that itemRects is filled. Mouse moves
 * are then sent straight to the widget, and the tests read back cell sizes, rectangles, pixel
 * colours, cursor shapes, the bytes written into the group and the beginEdit emissions. Rectangles
 * change only when the widget paints, so a test grabs again after a placement change before it
 * starts another gesture.
 */
#include "mainwindow/groupescreen.h"
#include "model/vorna3device.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace
{

// A group of a new configuration, holding the given signals.
gui_data_content_t groupOf(std::initializer_list<gui_data_item_t> items)
{
    // The device's first group is the template. Slots past the given items keep the device's
    // defaults, and count limits the screen to the items listed.
    Vorna3Device device;
    gui_data_content_t group = device.groups[0];
    int k = 0;
    for (const gui_data_item_t &item : items)
        group.items[k++] = item;
    group.count = qint16(k);
    return group;
}

// Starts from the device's first item so every other field keeps its default, then overwrites the
// placement bytes and packch. The quint8 casts wrap any value above 255. The tests treat rows and
// columns as starting at 1, and use a row or span of 0 for an unplaced signal.
gui_data_item_t placed(int row, int column, int rowSpan = 1, int columnSpan = 1,
                       quint16 packch = 0x0100)
{
    Vorna3Device device;
    gui_data_item_t item = device.groups[0].items[0];
    item.row = quint8(row);
    item.column = quint8(column);
    item.row_span = quint8(rowSpan);
    item.column_span = quint8(columnSpan);
    item.packch = packch;
    return item;
}

// Copies the four placement bytes into ints so QCOMPARE can compare them and print them on
// failure; equality needs all four fields to match.
struct Placement {
    int row, column, rowSpan, columnSpan;
    bool operator==(const Placement &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan &&
               columnSpan == o.columnSpan;
    }
};

Placement placementOf(const gui_data_item_t &item)
{
    return {item.row, item.column, item.row_span, item.column_span};
}

// QCOMPARE finds this overload by argument lookup and prints a failing Placement as, for example,
// "row 1 column 1 spans 1x2". QTest::toString hands back a heap buffer that the test library
// frees.
char *toString(const Placement &p)
{
    return QTest::toString(QStringLiteral("row %1 column %2 spans %3x%4")
                               .arg(p.row)
                               .arg(p.column)
                               .arg(p.rowSpan)
                               .arg(p.columnSpan));
}

// A preview of the given size on a group, painted once so that its rectangles are set.
struct Preview {
    // Size and model are set before the group, and the grab comes last, so the single paint uses
    // the final geometry. The drag tests start from the rectangles this paint leaves.
    Preview(gui_data_content_t *group, int model, QSize size = QSize(500, 300))
    {
        screen.resize(size);
        screen.GetModel(model);
        screen.changeScr(group);
        image = screen.grab().toImage();
    }

    // A gesture is only a series of move events: the button field of a move is NoButton, and a
    // held left button is passed in the buttons mask. No press or release event is sent.
    void move(QPoint pos, Qt::MouseButtons buttons)
    {
        QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&screen, &event);
    }
    void hover(QPoint pos) { move(pos, Qt::NoButton); }
    void dragTo(QPoint pos) { move(pos, Qt::LeftButton); }
    void doubleClick(QPoint pos)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&screen, &event);
    }
    // Builds the QRect from two corners so that right() and bottom() equal the stored edges. The
    // 4.3-inch first card therefore reads 6..124 even though the QRect is 119 pixels wide.
    QRect rectOf(int i) const
    {
        const GroupeScreen::ItemRect &r = screen.itemRects[i];
        return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    }

    GroupeScreen screen;
    QImage image;
};

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

// Needed so QTest::addColumn and QFETCH can carry Placement values.
Q_DECLARE_METATYPE(Placement)

class TestGroupeScreen : public QObject
{
    Q_OBJECT

private slots:
    void cellGeometry_data();
    void cellGeometry();
    void cardRectangleOfAWideSignal();
    void paintBeforeTheModelUsesTheSmallGrid();
    void emptyAndUnplacedSignalsDrawNoCard();
    void chartPageDrawsNoCardsAndIgnoresTheMouse();
    void cardLabel_data();
    void cardLabel();
    void hoverCursor_data();
    void hoverCursor();
    void drag_data();
    void drag();
    void aGestureMakesOneStepEachWay();
    void switchingGroupsForgetsTheCardUnderTheMouse();
    void overlappingCardsTheLaterWins();
    void doubleClickAsksToEditTheSignal();
};

// Each row gives a model code, the cell size at the default 500 by 300 preview, the first cell's
// top-left corner and the grid's column and row counts. The unknown code 3 gets the same grid as
// 64.
void TestGroupeScreen::cellGeometry_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("7-inch") << 65 << QSize(77, 44) << QPoint(6, 5) << 6 << 6;
    QTest::newRow("10-inch") << 69 << QSize(56, 37) << QPoint(8, 5) << 8 << 7;
    QTest::newRow("4.3-inch") << 64 << QSize(118, 68) << QPoint(6, 6) << 4 << 4;
    QTest::newRow("other code") << 3 << QSize(118, 68) << QPoint(6, 6) << 4 << 4;
}

// A card in the first and one in the last cell: their rectangles, the light grey fill
// inside them and the window colour in the gaps between the cells.
void TestGroupeScreen::cellGeometry()
{
    QFETCH(int, model);
    QFETCH(QSize, cell);
    QFETCH(QPoint, origin);
    QFETCH(int, columns);
    QFETCH(int, rows);

    gui_data_content_t group = groupOf({placed(1, 1), placed(rows, columns)});
    Preview preview(&group, model);
    QCOMPARE(preview.screen.cellWidth, cell.width());
    QCOMPARE(preview.screen.cellHeight, cell.height());
    QCOMPARE(preview.rectOf(0),
             QRect(origin, QPoint(origin.x() + cell.width(), origin.y() + cell.height())));
    // Cells are 5 pixels apart. For the 7-inch row the last card starts at x 6 + 5 × 82 = 416 and
    // y 5 + 5 × 49 = 250, and ends at 493 and 294.
    const QPoint last(origin.x() + (columns - 1) * (cell.width() + 5),
                      origin.y() + (rows - 1) * (cell.height() + 5));
    QCOMPARE(preview.rectOf(1),
             QRect(last, QPoint(last.x() + cell.width(), last.y() + cell.height())));

    const QColor window = preview.screen.palette().window().color();
    const QImage &image = preview.image;
    for (int i = 0; i < 2; ++i) {
        const QRect r = preview.rectOf(i);
        // The fill ends one pixel before the right and bottom values.
        QCOMPARE(pixel(image, r.left(), r.top()), QColor(Qt::lightGray));
        QCOMPARE(pixel(image, r.right() - 1, r.bottom() - 1), QColor(Qt::lightGray));
        QCOMPARE(pixel(image, r.right() - 1, r.top() + 1), QColor(Qt::lightGray));
        // The pixels on the right and bottom edge values, and the pixel just left of the card,
        // show the window colour. So the 5-pixel gaps between cells are left unpainted.
        QCOMPARE(pixel(image, r.right(), r.top() + 1), window);
        QCOMPARE(pixel(image, r.left() + 1, r.bottom()), window);
        QCOMPARE(pixel(image, r.left() - 1, r.top() + 1), window);
    }
    // The second cell of the first row is empty.
    QCOMPARE(pixel(image, origin.x() + cell.width() + 5 + 2, origin.y() + 2), window);
}

void TestGroupeScreen::cardRectangleOfAWideSignal()
{
    gui_data_content_t group = groupOf({placed(2, 3, 1, 2)});
    Preview preview(&group, 69);
    const GroupeScreen::ItemRect &r = preview.screen.itemRects[0];
    // On the 10-inch grid, column 3 starts at 8 + 2 × 61 = 130. Two columns end at 130 + 2 × 56 +
    // 5 = 247, row 2 starts at 5 + 42 = 47, and it ends at 47 + 37 = 84. x 188 lies in the gap
    // after the first of the two cells.
    QCOMPARE(r.left, 130);
    QCOMPARE(r.right, 247);
    QCOMPARE(r.top, 47);
    QCOMPARE(r.bottom, 84);
    QCOMPARE(pixel(preview.image, 246, 48), QColor(Qt::lightGray));
    QCOMPARE(pixel(preview.image, 130 + 56 + 2, 48), QColor(Qt::lightGray)); // the gap is covered
}

// A preview painted before the owner names the model must not divide by a zero column
// count; it shows the smallest grid.
void TestGroupeScreen::paintBeforeTheModelUsesTheSmallGrid()
{
    gui_data_content_t group = groupOf({placed(1, 1)});
    GroupeScreen screen;
    screen.resize(500, 300);
    screen.changeScr(&group);
    const QImage image = screen.grab().toImage();
    // With no GetModel call the cells match the 4.3-inch grid of the same size.
    QCOMPARE(screen.cellWidth, 118);
    QCOMPARE(screen.cellHeight, 68);
    QCOMPARE(pixel(image, 10, 10), QColor(Qt::lightGray));

    // The second widget never gets a group; the check passes if painting and a move with the left
    // button held return normally.
    GroupeScreen nothing;
    nothing.resize(100, 100);
    nothing.grab(); // no group: nothing drawn, nothing read
    QMouseEvent event(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&nothing, &event);
}

void TestGroupeScreen::emptyAndUnplacedSignalsDrawNoCard()
{
    // The three items are one placed card, one with row 0 and one with a row span of 0.
    gui_data_content_t group = groupOf({placed(1, 1), placed(0, 2), placed(1, 3, 0, 1)});
    group.count = 0;
    Preview empty(&group, 64);
    const QColor window = empty.screen.palette().window().color();
    QCOMPARE(pixel(empty.image, 10, 10), window);
    // NoRect in left marks a slot with no card; with count 0 even slot 0 gets it, and hovering
    // there keeps the arrow.
    QCOMPARE(empty.screen.itemRects[0].left, GroupeScreen::NoRect);
    empty.hover(QPoint(10, 10));
    QCOMPARE(empty.screen.cursor().shape(), Qt::ArrowCursor);

    group.count = 3;
    Preview unplaced(&group, 64);
    QCOMPARE(unplaced.screen.itemRects[0].left, 6);
    for (int i = 1; i < 3; ++i)
        QCOMPARE(unplaced.screen.itemRects[i].left, GroupeScreen::NoRect);
    // 123 is the 4.3-inch pitch, 118 plus the 5-pixel gap, so these pixels lie 10 pixels into the
    // second and third cells.
    QCOMPARE(pixel(unplaced.image, 6 + 123 + 10, 10), window);
    QCOMPARE(pixel(unplaced.image, 6 + 2 * 123 + 10, 10), window);

    // A damaged count above the slots draws the fifteen slots only.
    group.count = 300;
    // Slot 0 still gets its card at 6, so the oversized count neither stops the paint nor hides
    // the valid slots.
    Preview damaged(&group, 64);
    QCOMPARE(damaged.screen.itemRects[0].left, 6);
}

void TestGroupeScreen::chartPageDrawsNoCardsAndIgnoresTheMouse()
{
    gui_data_content_t group = groupOf({placed(2, 2)});
    group.isChart = 1;
    Preview preview(&group, 64);
    QCOMPARE(preview.screen.itemRects[0].left, GroupeScreen::NoRect);
    // Counts light grey pixels, which would show a card, and strongly red ones, which show the
    // chart's line.
    int lightGray = 0, reddish = 0;
    for (int y = 0; y < preview.image.height(); ++y)
        for (int x = 0; x < preview.image.width(); ++x) {
            const QColor c = pixel(preview.image, x, y);
            lightGray += c == QColor(Qt::lightGray);
            reddish += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    QCOMPARE(lightGray, 0);
    QVERIFY(reddish > 100); // the red line crosses the whole width

    // Even with rectangles from a cards page, a graph page takes no gesture.
    group.isChart = 0;
    // Painting as a cards page fills itemRects[0] with the card at row 2 column 2. isChart is then
    // restored without a repaint, so the stale rectangle is still there when the gestures arrive.
    preview.screen.grab();
    group.isChart = 1;
    QSignalSpy edits(&preview.screen, &GroupeScreen::beginEdit);
    const QPoint middle = preview.rectOf(0).center();
    preview.hover(middle);
    preview.dragTo(middle);
    preview.dragTo(middle + QPoint(300, 200));
    preview.doubleClick(middle);
    // Hover, a drag of 300 by 200 pixels and a double-click at the card's centre leave the
    // placement unchanged and emit no beginEdit.
    QCOMPARE(placementOf(group.items[0]), (Placement{2, 2, 1, 1}));
    QCOMPARE(edits.count(), 0);
}

void TestGroupeScreen::cardLabel_data()
{
    QTest::addColumn<int>("packch");
    QTest::addColumn<QString>("label");
    // By the rows: a first argument of 0 gives "BC" and the third argument, ignoring the second. 1
    // gives "Pl", the third argument, a dot and a suffix picked by the second, which is empty for
    // 6 and 15. 2 gives "SC" and the third argument up to 255. 3 gives an empty label.
    QTest::newRow("primary channel 12") << int(packSource(0, 0, 12)) << "BC12";
    QTest::newRow("primary channel, parameter ignored") << int(packSource(0, 4, 3)) << "BC3";
    QTest::newRow("pipeline 2 consumption") << int(packSource(1, 0, 2)) << "Pl2.Q";
    QTest::newRow("pipeline 2 pressure drop") << int(packSource(1, 4, 2)) << "Pl2.dP";
    QTest::newRow("pipeline 3 density") << int(packSource(1, 6, 3)) << "Pl3.";
    QTest::newRow("pipeline 1 adiabate") << int(packSource(1, 7, 1)) << "Pl1.K";
    QTest::newRow("pipeline 8 viscosity") << int(packSource(1, 8, 8)) << "Pl8.Mu";
    QTest::newRow("pipeline, parameter 15") << int(packSource(1, 15, 4)) << "Pl4.";
    QTest::newRow("site 16") << int(packSource(2, 0, 16)) << "SC16";
    QTest::newRow("record number 255") << int(packSource(2, 0, 255)) << "SC255";
    QTest::newRow("kind 3") << int(packSource(3, 0, 1)) << "";
}

void TestGroupeScreen::cardLabel()
{
    QFETCH(int, packch);
    QFETCH(QString, label);
    // cardLabel is static, so no widget or paint is needed.
    QCOMPARE(GroupeScreen::cardLabel(quint16(packch)), label);
}

void TestGroupeScreen::hoverCursor_data()
{
    // The card of the 4.3-inch grid's first cell: left 6, right 124, top 6, bottom 74.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("cursor");
    // The rows show a grab band reaching at least 5 pixels on both sides of each edge. A point in
    // the bands of two edges gets a diagonal cursor: FDiag for top-left and bottom-right, BDiag
    // for the other corners. 14 pixels inside gets the arrow.
    QTest::newRow("middle") << QPoint(65, 40) << int(Qt::SizeAllCursor);
    QTest::newRow("top-left corner") << QPoint(2, 2) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left corner") << QPoint(11, 79) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left edge") << QPoint(6, 40) << int(Qt::SizeHorCursor);
    QTest::newRow("top-right corner") << QPoint(124, 6) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right corner") << QPoint(129, 74) << int(Qt::SizeFDiagCursor);
    QTest::newRow("right edge") << QPoint(119, 40) << int(Qt::SizeHorCursor);
    QTest::newRow("top edge") << QPoint(65, 1) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom edge") << QPoint(65, 74) << int(Qt::SizeVerCursor);
    QTest::newRow("inside, near no edge") << QPoint(20, 40) << int(Qt::ArrowCursor);
    QTest::newRow("beside the card") << QPoint(200, 40) << int(Qt::ArrowCursor);
}

void TestGroupeScreen::hoverCursor()
{
    QFETCH(QPoint, pos);
    QFETCH(int, cursor);
    gui_data_content_t group = groupOf({placed(1, 1)});
    Preview preview(&group, 64);
    // Checks the layout first, so a wrong rectangle fails here and not as a wrong cursor.
    QCOMPARE(preview.rectOf(0), QRect(QPoint(6, 6), QPoint(124, 74)));
    preview.hover(pos);
    QCOMPARE(int(preview.screen.cursor().shape()), cursor);
}

void TestGroupeScreen::drag_data()
{
    // The 4.3-inch grid in a preview of 225 by 225 pixels has cells of 50 by 50 from
    // (5, 5), 55 pixels apart; the 10-inch grid at 500 by 300 has cells of 56 by 37.
    QTest::addColumn<int>("model");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Placement>("before");
    QTest::addColumn<QPoint>("grip");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Placement>("after");

    const QSize small(225, 225), large(500, 300);
    // A right edge dragged 26 pixels, more than half a 50-pixel cell, grows by one column. 25
    // pixels does nothing, and 200 pixels still grows by only one.
    QTest::newRow("right edge 26 px") << 64 << small << Placement{1, 1, 1, 1} << QPoint(55, 30)
                                      << QPoint(26, 0) << Placement{1, 1, 1, 2};
    QTest::newRow("right edge 25 px") << 64 << small << Placement{1, 1, 1, 1} << QPoint(55, 30)
                                      << QPoint(25, 0) << Placement{1, 1, 1, 1};
    QTest::newRow("right edge 200 px") << 64 << small << Placement{1, 1, 1, 1} << QPoint(55, 30)
                                       << QPoint(200, 0) << Placement{1, 1, 1, 2};
    // Column 3 with a span of 2 already reaches column 4, the last of the 4.3-inch grid, so it
    // cannot grow.
    QTest::newRow("right edge at the grid's end")
        << 64 << small << Placement{1, 3, 1, 2} << QPoint(215, 30) << QPoint(30, 0)
        << Placement{1, 3, 1, 2};
    QTest::newRow("right edge shrinks") << 64 << small << Placement{1, 1, 1, 3} << QPoint(165, 30)
                                        << QPoint(-30, 0) << Placement{1, 1, 1, 2};
    // A span never drops below 1; the left-edge rows move the column together with the span so the
    // right edge stays put.
    QTest::newRow("one cell does not shrink")
        << 64 << small << Placement{1, 1, 1, 1} << QPoint(55, 30) << QPoint(-30, 0)
        << Placement{1, 1, 1, 1};
    QTest::newRow("left edge grows") << 64 << small << Placement{1, 2, 1, 1} << QPoint(60, 30)
                                     << QPoint(-30, 0) << Placement{1, 1, 1, 2};
    QTest::newRow("left edge shrinks") << 64 << small << Placement{1, 1, 1, 2} << QPoint(5, 30)
                                       << QPoint(30, 0) << Placement{1, 2, 1, 1};
    QTest::newRow("top edge grows") << 64 << small << Placement{2, 1, 1, 1} << QPoint(30, 60)
                                    << QPoint(0, -30) << Placement{1, 1, 2, 1};
    QTest::newRow("bottom edge shrinks") << 64 << small << Placement{1, 1, 2, 1} << QPoint(30, 110)
                                         << QPoint(0, -30) << Placement{1, 1, 1, 1};
    QTest::newRow("top-left corner both ways")
        << 64 << small << Placement{2, 2, 1, 1} << QPoint(60, 60) << QPoint(-30, -30)
        << Placement{1, 1, 2, 2};
    // A grip in the card's middle moves it without changing spans: 30 right and 30 up takes row 2
    // column 2 to row 1 column 3.
    QTest::newRow("move") << 64 << small << Placement{2, 2, 1, 1} << QPoint(85, 85)
                          << QPoint(30, -30) << Placement{1, 3, 1, 1};
    QTest::newRow("move stops at the last column")
        << 64 << small << Placement{1, 4, 1, 1} << QPoint(195, 30) << QPoint(30, 0)
        << Placement{1, 4, 1, 1};
    QTest::newRow("move stops at the first row")
        << 64 << small << Placement{1, 2, 1, 1} << QPoint(85, 30) << QPoint(0, -30)
        << Placement{1, 2, 1, 1};
    // On the 10-inch grid row 6 ends at y 252, and 19 pixels is more than half a 37-pixel cell.
    // Row 7 is the grid's last, so a span of 2 from row 6 cannot grow further.
    QTest::newRow("10-inch bottom-right grows into row 7")
        << 69 << large << Placement{6, 1, 1, 1} << QPoint(64, 247) << QPoint(0, 19)
        << Placement{6, 1, 2, 1};
    QTest::newRow("10-inch last row 7 does not grow")
        << 69 << large << Placement{6, 1, 2, 1} << QPoint(64, 289) << QPoint(0, 19)
        << Placement{6, 1, 2, 1};
    // Beyond the grid the top-left corner keeps its left edge in the grid; the left edge
    // alone may leave it.
    QTest::newRow("top-left corner beyond the grid")
        << 64 << small << Placement{1, 4, 1, 2} << QPoint(170, 5) << QPoint(30, 0)
        << Placement{1, 4, 1, 2};
    // Column 4 with a span of 2 reaches past the grid. The left edge alone moves to column 5 with
    // a span of 1, while the corner row above keeps it unchanged.
    QTest::newRow("left edge beyond the grid")
        << 64 << small << Placement{1, 4, 1, 2} << QPoint(170, 30) << QPoint(30, 0)
        << Placement{1, 5, 1, 1};
    // A damaged span never wraps its byte to 0.
    QTest::newRow("left edge of a span of 255")
        << 64 << small << Placement{1, 2, 1, 255} << QPoint(60, 30) << QPoint(-30, 0)
        << Placement{1, 2, 1, 255};
    // Growing the top edge by one row would need a span of 256, so the placement stays as it was.
    QTest::newRow("top edge of a span of 255")
        << 64 << small << Placement{2, 1, 255, 1} << QPoint(30, 60) << QPoint(0, -30)
        << Placement{2, 1, 255, 1};
}

void TestGroupeScreen::drag()
{
    QFETCH(int, model);
    QFETCH(QSize, size);
    QFETCH(Placement, before);
    QFETCH(QPoint, grip);
    QFETCH(QPoint, delta);
    QFETCH(Placement, after);

    gui_data_content_t group =
        groupOf({placed(before.row, before.column, before.rowSpan, before.columnSpan)});
    Preview preview(&group, model, size);
    // The grip is chosen while no button is held. A cursor still showing the arrow means the grip
    // missed every edge, and the row fails here instead of at the placement.
    preview.hover(grip);
    QVERIFY(preview.screen.cursor().shape() != Qt::ArrowCursor);
    // The first move with the button held starts at the grip, and the halfway step passes the
    // gesture through a midpoint. The result is read from the group's own bytes, with no repaint
    // in between.
    preview.dragTo(grip);
    preview.dragTo(grip + delta / 2);
    preview.dragTo(grip + delta);
    QCOMPARE(placementOf(group.items[0]), after);
}

// However far a gesture goes it makes one step each way; the next gesture, after a move
// without the button, makes the next.
void TestGroupeScreen::aGestureMakesOneStepEachWay()
{
    gui_data_content_t group = groupOf({placed(1, 1)});
    Preview preview(&group, 64, QSize(225, 225));
    // (55, 55) is the bottom-right corner of the first 50 by 50 cell; 160 pixels diagonally still
    // gives one row and one column.
    preview.hover(QPoint(55, 55));
    for (int d = 0; d <= 160; d += 10)
        preview.dragTo(QPoint(55 + d, 55 + d));
    QCOMPARE(placementOf(group.items[0]), (Placement{1, 1, 2, 2}));

    preview.screen.grab(); // the new placement reaches the rectangles
    // After the repaint the card's bottom-right corner sits at 5 + 55 + 50 = 110. A hover ends the
    // last gesture, and dragging 30 pixels right starts a new one that adds a column.
    preview.hover(QPoint(110, 110));
    preview.dragTo(QPoint(110, 110));
    preview.dragTo(QPoint(140, 110));
    QCOMPARE(placementOf(group.items[0]), (Placement{1, 1, 2, 3}));
}

// After the group is switched, a gesture begun over the previous group's card changes
// neither that group nor the signal in the same slot of the new one.
void TestGroupeScreen::switchingGroupsForgetsTheCardUnderTheMouse()
{
    gui_data_content_t first = groupOf({placed(1, 1)});
    gui_data_content_t second = groupOf({placed(1, 1)});
    Preview preview(&first, 64, QSize(225, 225));
    // The hover grips the first group's right edge. The switch to the second group comes with no
    // paint before the drag of 45 pixels.
    preview.hover(QPoint(55, 30));
    preview.screen.changeScr(&second);
    preview.dragTo(QPoint(55, 30));
    preview.dragTo(QPoint(100, 30));
    QCOMPARE(placementOf(first.items[0]), (Placement{1, 1, 1, 1}));
    QCOMPARE(placementOf(second.items[0]), (Placement{1, 1, 1, 1}));

    // Nor does a card selected before a shrink of the count, once the group is shown again.
    gui_data_content_t third = groupOf({placed(1, 1), placed(2, 2)});
    preview.screen.changeScr(&third);
    preview.screen.grab();
    // Card 2 at row 2 column 2 spans x 60..110, so (110, 85) grips its right edge. Shrinking count
    // to 1 puts that slot beyond the count before the 40-pixel drag.
    preview.hover(QPoint(110, 85));
    third.count = 1;
    preview.screen.changeScr(&third);
    preview.dragTo(QPoint(110, 85));
    preview.dragTo(QPoint(150, 85));
    QCOMPARE(placementOf(third.items[1]), (Placement{2, 2, 1, 1}));
}

void TestGroupeScreen::overlappingCardsTheLaterWins()
{
    gui_data_content_t group = groupOf({placed(1, 1, 2, 2), placed(1, 1)});
    Preview preview(&group, 64, QSize(225, 225));
    QSignalSpy edits(&preview.screen, &GroupeScreen::beginEdit);
    // (30, 30) lies in both cards; beginEdit carries slot 1, the later one.
    preview.doubleClick(QPoint(30, 30));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.at(0).at(0).toInt(), 1);

    // (55, 30) is the small card's right edge and also inside the large card, so only slot 1
    // widens to two columns.
    preview.hover(QPoint(55, 30));
    preview.dragTo(QPoint(55, 30));
    preview.dragTo(QPoint(85, 30));
    QCOMPARE(placementOf(group.items[0]), (Placement{1, 1, 2, 2}));
    QCOMPARE(placementOf(group.items[1]), (Placement{1, 1, 1, 2}));
}

void TestGroupeScreen::doubleClickAsksToEditTheSignal()
{
    gui_data_content_t group = groupOf({placed(1, 1), placed(2, 3), placed(0, 0)});
    Preview preview(&group, 64, QSize(225, 225));
    QSignalSpy edits(&preview.screen, &GroupeScreen::beginEdit);
    // The second card, at row 2 column 3, spans x 115..165 and y 60..110, so (120, 60) falls in
    // its edge band. Slot 2 has row 0 and gets no card.
    preview.doubleClick(QPoint(120, 60));  // the grown border of the second card
    preview.doubleClick(QPoint(200, 200)); // no card
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.at(0).at(0).toInt(), 1);

    // With count 0 and no repaint, a double-click on the first card's cell emits nothing.
    group.count = 0;
    preview.doubleClick(QPoint(30, 30));
    QCOMPARE(edits.count(), 1);
}

// Builds the QApplication the widgets need. The moc include is required because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestGroupeScreen)
#include "tst_groupescreen.moc"
