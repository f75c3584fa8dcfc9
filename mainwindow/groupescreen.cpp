#include "mainwindow/groupescreen.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{

constexpr int Gap = 5;     // pixels between cells, and around the grid
constexpr int Grip = 5;    // how near an edge the pointer grips it
constexpr int Inside = 20; // how far inside every edge the pointer grips the whole card

// The letter of each pipeline parameter, in the order of the signal dialog's list;
// the density has none, and codes 9 to 15 name no parameter.
constexpr const char *parameterLetters[16] = {"Q",  "W", "P", "T", "dP", "h", "", "K",
                                              "Mu", "",  "",  "",  "",   "",  "", ""};

QPoint truncated(const QMouseEvent *event)
{
    return QPoint(int(event->localPos().x()), int(event->localPos().y()));
}

bool gripped(int v, int edge)
{
    return edge - Grip <= v && v <= edge + Grip;
}

} // namespace

GroupeScreen::GroupeScreen(QWidget *parent) : QWidget(parent)
{
    clearItemRects();
    setMouseTracking(true);
}

void GroupeScreen::clearItemRects()
{
    for (ItemRect &r : itemRects)
        r = {NoRect, NoRect, NoRect, NoRect};
}

QString GroupeScreen::cardLabel(quint16 packch)
{
    const QString number = QString::number(sourceNumber(packch));
    switch (sourceKind(packch)) {
    case KindPrimCh:
        return QStringLiteral("BC%1").arg(number);
    case KindPipe:
        return QStringLiteral("Pl%1.").arg(number) +
               QLatin1String(parameterLetters[sourceParam(packch)]);
    case KindSite:
        return QStringLiteral("SC%1").arg(number);
    default:
        return QString();
    }
}

// The mouse state belongs to the group shown: a gesture or hover over the previous
// group must never reach a slot of this one.
void GroupeScreen::changeScr(gui_data_content_t *scrcur)
{
    group = scrcur;
    clearItemRects();
    resetGesture();
    update();
}

void GroupeScreen::GetModel(int Model)
{
    const ScreenGrid grid = screenGrid(Model);
    columns = grid.columns;
    rows = grid.rows;
}

void GroupeScreen::resetGesture()
{
    gestureStarted = false;
    horizontalAllowed = true;
    verticalAllowed = true;
    selected = -1;
    handle = NoHandle;
}

// The last signal whose rectangle, grown by the grip distance, holds the point: the card
// drawn on top wins.
int GroupeScreen::hitTest(const QPoint &pos) const
{
    int found = -1;
    for (int i = 0; i < signalCount(*group); ++i) {
        const ItemRect &r = itemRects[i];
        if (r.left == NoRect)
            continue;
        if (r.left - Grip <= pos.x() && pos.x() <= r.right + Grip && r.top - Grip <= pos.y() &&
            pos.y() <= r.bottom + Grip)
            found = i;
    }
    return found;
}

void GroupeScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!group || group->isChart || group->count <= 0)
        return;
    const int hit = hitTest(truncated(event));
    if (hit >= 0)
        emit beginEdit(hit);
}

// No press handler: a drag gesture starts with the first move that carries the left
// button and ends with the next move without it.
void GroupeScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (!group || group->isChart)
        return;
    if (event->buttons() & Qt::LeftButton)
        drag(truncated(event));
    else
        hover(truncated(event));
}

void GroupeScreen::hover(const QPoint &pos)
{
    resetGesture();
    const int hit = group->count > 0 ? hitTest(pos) : -1;
    if (hit < 0) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    selected = hit;
    const ItemRect &r = itemRects[hit];
    const int x = pos.x(), y = pos.y();
    const bool left = gripped(x, r.left), right = gripped(x, r.right);
    const bool top = gripped(y, r.top), bottom = gripped(y, r.bottom);

    Qt::CursorShape shape = Qt::ArrowCursor;
    if (r.left + Inside < x && x < r.right - Inside && r.top + Inside < y &&
        y < r.bottom - Inside) {
        handle = Move;
        shape = Qt::SizeAllCursor;
    } else if (left && top) {
        handle = TopLeft;
        shape = Qt::SizeFDiagCursor;
    } else if (left && bottom) {
        handle = BottomLeft;
        shape = Qt::SizeBDiagCursor;
    } else if (left) {
        handle = Left;
        shape = Qt::SizeHorCursor;
    } else if (right && top) {
        handle = TopRight;
        shape = Qt::SizeBDiagCursor;
    } else if (right && bottom) {
        handle = BottomRight;
        shape = Qt::SizeFDiagCursor;
    } else if (right) {
        handle = Right;
        shape = Qt::SizeHorCursor;
    } else if (top) {
        handle = Top;
        shape = Qt::SizeVerCursor;
    } else if (bottom) {
        handle = Bottom;
        shape = Qt::SizeVerCursor;
    }
    setCursor(shape);
}

void GroupeScreen::drag(const QPoint &pos)
{
    QPoint delta;
    if (gestureStarted)
        delta = pos - gestureStart;
    else
        gestureStart = pos;
    gestureStarted = true;
    if (selected < 0 || selected >= signalCount(*group))
        return;

    gui_data_item_t &item = group->items[selected];
    const int hw = cellWidth / 2, hh = cellHeight / 2;
    const int dirX = delta.x() < -hw ? -1 : delta.x() > hw ? 1 : 0;
    const int dirY = delta.y() < -hh ? -1 : delta.y() > hh ? 1 : 0;
    if (horizontalAllowed && dirX && stepHorizontally(item, dirX))
        horizontalAllowed = false;
    if (verticalAllowed && dirY && stepVertically(item, dirY))
        verticalAllowed = false;
    if (!horizontalAllowed || !verticalAllowed)
        update();
}

namespace
{

// One step of a card along one axis. The near edge is the left or top one. A span grows
// only while it fits the grid, so a damaged span can never wrap its byte.
bool step(quint8 &position, quint8 &span, int limit, bool nearEdge, bool farEdge, bool move,
          bool topLeft, int direction)
{
    const int p = position, s = span;
    int newP = p, newS = s;
    if (move) {
        if (direction < 0 && p > 1)
            newP = p - 1;
        else if (direction > 0 && p + s <= limit)
            newP = p + 1;
        else
            return false;
    } else if (nearEdge) {
        if (direction < 0 && p > 1) {
            newP = p - 1;
            newS = s + 1;
        } else if (direction > 0 && s >= 2 && (!topLeft || p < limit)) {
            newP = p + 1;
            newS = s - 1;
        } else {
            return false;
        }
    } else if (farEdge) {
        if (direction < 0 && s >= 2)
            newS = s - 1;
        else if (direction > 0 && p + s <= limit)
            newS = s + 1;
        else
            return false;
    } else {
        return false;
    }
    if ((newS > s && newS > limit) || newP > 255)
        return false;
    position = quint8(newP);
    span = quint8(newS);
    return true;
}

} // namespace

bool GroupeScreen::stepHorizontally(gui_data_item_t &item, int direction) const
{
    return step(item.column, item.column_span, columns,
                handle == TopLeft || handle == BottomLeft || handle == Left,
                handle == TopRight || handle == Right || handle == BottomRight, handle == Move,
                handle == TopLeft, direction);
}

bool GroupeScreen::stepVertically(gui_data_item_t &item, int direction) const
{
    return step(item.row, item.row_span, rows,
                handle == TopLeft || handle == Top || handle == TopRight,
                handle == BottomRight || handle == Bottom || handle == BottomLeft, handle == Move,
                handle == TopLeft, direction);
}

void GroupeScreen::paintEvent(QPaintEvent *)
{
    if (!group)
        return;
    const int w = width(), h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("Courier"), 10, QFont::Bold, false));
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), palette().window());
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));

    if (group->isChart) {
        struct Line {
            int y1, dy2;
            Qt::GlobalColor color;
        };
        // A symbol of a graph page: lines from the left edge to the right one.
        constexpr Line lines[] = {{10, 10, Qt::red},
                                  {15, 15, Qt::blue},
                                  {25, 10, Qt::yellow},
                                  {40, 30, Qt::white},
                                  {50, 50, Qt::black}};
        for (const Line &line : lines) {
            painter.setPen(QPen(QColor(line.color), 1));
            painter.drawLine(2, line.y1, w, h - line.dy2);
        }
        return;
    }
    paintCards(painter);
}

void GroupeScreen::paintCards(QPainter &painter)
{
    const int w = width(), h = height();
    cellWidth = (w - Gap - Gap * columns) / columns;
    cellHeight = (h - Gap - Gap * rows) / rows;
    const int x0 = (w - Gap - columns * (cellWidth + Gap)) / 2 + Gap;
    const int y0 = (h - Gap - rows * (cellHeight + Gap)) / 2 + Gap;
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(Qt::black);

    // In index order, so that a later card covers an earlier one; nothing is clipped to
    // the grid, a card beyond it is drawn beyond it.
    for (int i = 0; i < signalCount(*group); ++i) {
        const gui_data_item_t &item = group->items[i];
        if (!item.row || !item.column || !item.row_span || !item.column_span)
            continue;
        ItemRect &r = itemRects[i];
        r.left = x0 + (item.column - 1) * (cellWidth + Gap);
        r.right = r.left + item.column_span * (cellWidth + Gap) - Gap;
        r.top = y0 + (item.row - 1) * (cellHeight + Gap);
        r.bottom = r.top + item.row_span * (cellHeight + Gap) - Gap;
        painter.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                         Qt::lightGray);
        const QString label = cardLabel(item.packch);
        const int textWidth = metrics.horizontalAdvance(label);
        painter.drawText(r.left + (r.right - r.left - textWidth) / 2,
                         r.top + (r.bottom - r.top + metrics.ascent()) / 2, label);
    }
}
