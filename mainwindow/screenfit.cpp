#include "mainwindow/screenfit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

QSize withFrame(const QSize &size)
{
    return size + QSize(2 * WindowFrameBorder, WindowFrameTop + WindowFrameBorder);
}

bool fits(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// The smallest the window's layout lets it be: a layout of fixed size makes its window's
// minimum its whole size, other layouts give their least.
QSize smallest(const QWidget &window)
{
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// The size the dialog had with its form whole, once the form scrolls in the room: a
// scroll bar takes its own room beside the side it scrolls along.
QSize scrolledSize(QSize whole, const QSize &room, int scrollBar)
{
    if (whole.width() > room.width())
        whole.rheight() += scrollBar;
    if (whole.height() > room.height())
        whole.rwidth() += scrollBar;
    return whole.boundedTo(room);
}

// Puts the dialog's form, as its layout holds it, into a scroll area that fills the
// dialog. A button box of the form goes below the area instead, so that OK and Cancel are
// always in view. The widgets keep their parent window, and so their tab order.
void scrollForm(QDialog &dialog, const QSize &room)
{
    QLayout *form = dialog.layout();
    if (!form)
        return;
    const QSize whole = dialog.size();
    QList<QDialogButtonBox *> buttons;
    for (QDialogButtonBox *box :
         dialog.findChildren<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (form->indexOf(box) < 0)
            continue;
        form->removeWidget(box);
        buttons << box;
    }

    // Setting the layout on another widget takes it, and the widgets it lays out, from
    // the dialog. The dialog's margins stand around the area now.
    auto *content = new QWidget(&dialog);
    content->setLayout(form);
    form->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(&dialog);
    outer->addWidget(area);
    for (QDialogButtonBox *box : buttons)
        outer->addWidget(box);
    // The size the form's layout fixed on the dialog goes with it.
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    area->show();

    const int scrollBar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    dialog.resize(scrolledSize(whole, room, scrollBar));
}

} // namespace

QRect availableFor(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize windowRoom(const QRect &available)
{
    return (available.size() - withFrame(QSize(0, 0))).expandedTo(QSize(1, 1));
}

void fitIntoScreen(QWidget &window)
{
    const QRect available = availableFor(window);
    if (available.isEmpty())
        return;
    const QSize room = windowRoom(available);
    auto *dialog = qobject_cast<QDialog *>(&window);
    if (dialog && !fits(smallest(*dialog), room))
        scrollForm(*dialog, room);
    if (!fits(window.size(), room))
        window.resize(window.size().boundedTo(room));
}

void placeInsideScreen(QWidget &window)
{
    if (!window.testAttribute(Qt::WA_Moved))
        return;
    const QRect available = availableFor(window);
    if (available.isEmpty())
        return;
    // A window moves by its frame's corner.
    const QSize framed = withFrame(window.size());
    const QPoint at = window.pos();
    const int x = std::max(available.left(),
                           std::min(at.x(), available.x() + available.width() - framed.width()));
    const int y = std::max(available.top(),
                           std::min(at.y(), available.y() + available.height() - framed.height()));
    if (QPoint(x, y) != at)
        window.move(x, y);
}
