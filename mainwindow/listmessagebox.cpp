#include "mainwindow/listmessagebox.h"

#include "mainwindow/messagebox.h"
#include "mainwindow/screenfit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

namespace
{

constexpr int ListRightMargin = 6;
// A list wider than this is harder to read than one that wraps.
constexpr int MaxBoxWidth = 800;
// The list's size while the room around it is measured: larger than the icon and the
// buttons, so that the list alone decides the row and the column it stands in.
constexpr int Probe = 1000;

// The widest box for an area, within what any message box may take there.
int maxBoxWidth(const QRect &available)
{
    return std::min({available.width() * 5 / 6, maxMessageBoxWidth(available), MaxBoxWidth});
}

} // namespace

ListMessageBox::ListMessageBox(Icon icon, const QString &title, const QString &text,
                               Qt::TextFormat format, StandardButtons buttons, QWidget *parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
    setTextFormat(format);
    // The box's own label keeps the text (what text() gives) but stands hidden; a copy
    // takes its place in a scroll area. The toolkit's sizing then goes by the area's
    // minimum size, which fitInto sets.
    auto *own = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int index = own && grid ? grid->indexOf(own) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);

    auto *list = new QLabel;
    list->setTextFormat(format);
    list->setText(text);
    list->setWordWrap(true);
    list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The longest line keeps a little room from the scroll bar.
    list->setContentsMargins(0, 0, ListRightMargin, 0);
    list->setOpenExternalLinks(own->openExternalLinks());
    list->setTextInteractionFlags(own->textInteractionFlags());
    area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(list);
    own->hide();
    grid->addWidget(area, row, column, rows, columns);
}

void ListMessageBox::fitInto(const QRect &available)
{
    if (!area)
        return;
    auto *list = static_cast<QLabel *>(area->widget());
    QLayout *grid = layout();

    // What the box needs around the list: margins, icon, spacing and buttons.
    area->setMinimumSize(Probe, Probe);
    grid->invalidate();
    const QSize around = grid->totalMinimumSize() - QSize(Probe, Probe);

    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    list->setWordWrap(false);
    const int natural = list->sizeHint().width();
    list->setWordWrap(true);
    const int width =
        std::max(1, std::min(natural, maxBoxWidth(available) - around.width() - scrollBar));
    const int needed = list->heightForWidth(width);
    const int room =
        std::max(1, available.height() - WindowFrameTop - WindowFrameBorder - around.height());
    const bool scrolls = needed > room;
    area->setMinimumSize(width + (scrolls ? scrollBar : 0), scrolls ? room : needed);
    grid->invalidate();

    if (!isVisible())
        return;
    // The toolkit sizes the box when its layout asks for it; ask now, so that the box
    // can be placed with its new size.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
    const QSize framed = size() + QSize(2 * WindowFrameBorder, WindowFrameTop + WindowFrameBorder);
    move(available.x() + std::max(0, (available.width() - framed.width()) / 2),
         available.y() + std::max(0, (available.height() - framed.height()) / 2));
}

void ListMessageBox::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
        fitInto((screen ? screen : this->screen())->availableGeometry());
    }
    QMessageBox::showEvent(event);
}
