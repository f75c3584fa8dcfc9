#include "mainwindow/devicescreen.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

using namespace DeviceScreen;

namespace
{

// Whether y lies in the band of a row: from the top of the icons that the last paint
// placed in it to their bottom, both ends included. A row the last paint left empty
// has no band, whatever positions its records kept from earlier paints.
bool inRowBand(const Vorna3Device &dev, int kind, int y)
{
    for (int i = 0; i < dev.inUse(kind); ++i) {
        const RecordHeader &r = *recordAt(dev, kind, i);
        if (r.shown)
            return y >= r.y && y <= r.y + IconSize;
    }
    return false;
}

// The lowest index of a placed record of the row whose icon spans x, or -1.
int recordInRow(const Vorna3Device &dev, int kind, int x)
{
    for (int i = 0; i < dev.inUse(kind); ++i) {
        const RecordHeader &r = *recordAt(dev, kind, i);
        if (r.shown && x >= r.x && x <= r.x + IconSize)
            return i;
    }
    return -1;
}

constexpr int RefusedInsertStatusMs = 10000; // as long as a refused add shows its text

bool inCorner(const QPoint &p)
{
    return p.x() >= 1 && p.x() <= 9 && p.y() >= 1 && p.y() <= 9;
}

} // namespace

void Vorna3Device::hitTest(int x, int y)
{
    selKind = KindNone;
    selIndex = -1;
    // Every row is looked at: where bands overlap, a hit in a lower row wins.
    for (int kind : rowKinds) {
        if (!inRowBand(*this, kind, y))
            continue;
        const int index = recordInRow(*this, kind, x);
        if (index >= 0) {
            selKind = kind;
            selIndex = index;
        }
    }
}

void Vorna3Device::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    hoverKind = KindNone;
    hoverIndex = -1;
    // Unlike the hit test, the hover looks at the first row whose band holds the pointer.
    for (int kind : rowKinds) {
        if (!inRowBand(*this, kind, pos.y()))
            continue;
        const int index = recordInRow(*this, kind, pos.x());
        if (index >= 0) {
            hoverKind = kind;
            hoverIndex = index;
        }
        break;
    }
    const quint8 state = hoverKind != KindNone ? 1 : 0;
    if (state != hovered) {
        hovered = state;
        update();
    }
}

void Vorna3Device::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        if (inCorner(pos))
            emit pressconfig();
        hitTest(pos.x(), pos.y());
    }
    // Without the left button the selection of the last hit test is used again, which
    // a delete or a new configuration may have left naming no record.
    if (recordAt(*this, selKind, selIndex))
        emit editch(selKind, selIndex);
}

void Vorna3Device::contextMenuEvent(QContextMenuEvent *event)
{
    hitTest(event->x(), event->y());
    if (!recordAt(*this, selKind, selIndex))
        return;

    QMenu menu(this);
    menu.addAction(tr("Edit channel"));
    menu.addAction(tr("Delete channel"));
    menu.addAction(tr("Insert channel"));
    if (selKind == KindPipe)
        menu.addAction(pipeCh[selIndex].calced != 0 ? tr("Withdraw from service")
                                                    : tr("To put on service"));
    connect(&menu, SIGNAL(triggered(QAction *)), this, SLOT(contextmnu(QAction *)));
    menu.exec(event->globalPos());
}

void Vorna3Device::contextmnu(QAction *pAction)
{
    if (!pAction || !recordAt(*this, selKind, selIndex))
        return;
    const QString text = pAction->text();
    if (text == tr("Edit channel")) {
        emit editch(selKind, selIndex);
    } else if (text == tr("Delete channel")) {
        deleteSelected();
    } else if (text == tr("Insert channel")) {
        insertSelected();
    } else if (selKind == KindPipe && text == tr("Withdraw from service")) {
        pipeCh[selIndex].calced = 0;
        update();
        emit configChanged();
    } else if (selKind == KindPipe && text == tr("To put on service")) {
        pipeCh[selIndex].calced = 1;
        update();
        emit configChanged();
    }
}

void Vorna3Device::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    clearHover();
}

void Vorna3Device::clearHover()
{
    hoverKind = KindNone;
    hoverIndex = -1;
    hovered = 0;
    update();
}

void Vorna3Device::deleteSelected()
{
    if (!recordAt(*this, selKind, selIndex))
        return;
    const int number = selIndex + 1;
    switch (selKind) {
    case KindPrimCh:
        deletePrimCh(number);
        break;
    case KindPipe:
        deletePipe(number);
        break;
    case KindSite:
        deleteSite(number);
        break;
    default:
        deleteControl(number);
    }
    // The selected record is gone: nothing stays selected that a later double click
    // could open in its place.
    selKind = KindNone;
    selIndex = -1;
    update();
    emit configChanged();
}

// A refused insert changed nothing, so the configuration stays as saved; the status
// line tells why nothing happened, in the words of the add actions.
void Vorna3Device::insertSelected()
{
    if (!recordAt(*this, selKind, selIndex))
        return;
    const int number = selIndex + 1;
    InsertResult result;
    switch (selKind) {
    case KindPrimCh:
        result = insertPrimCh(number);
        break;
    case KindPipe:
        result = insertPipe(number);
        break;
    case KindSite:
        result = insertSite(number);
        break;
    default:
        result = insertControl(number);
    }
    if (result == InsertRefused) {
        emit setErr(
            QCoreApplication::translate(
                "MainWindow", "No room in the tables for the new record and the channels it needs"),
            RefusedInsertStatusMs);
        return;
    }
    update();
    emit configChanged();
}
