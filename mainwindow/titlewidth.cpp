#include "mainwindow/titlewidth.h"

#include "mainwindow/screenfit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>

#include <algorithm>

namespace
{

// Beside the title, the window manager's title bar holds the window's icon and its
// minimize, maximize and close buttons; the toolkit's own title bars make each of them a
// square as high as the bar.
constexpr int TitleBarButtons = 4;

// Widens `dialog` to `width`. A layout of fixed size sets the window's size from its own
// hint every time it is laid out, so there the room goes into the window's margins, half
// on either side, where every later layout keeps it. Elsewhere the window's minimum
// width holds it, and the layout spreads its contents over the room.
void widen(QDialog &dialog, int width)
{
    QLayout *layout = dialog.layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        const int extra = width - dialog.width();
        const QMargins margins = dialog.contentsMargins();
        dialog.setContentsMargins(margins.left() + extra / 2, margins.top(),
                                  margins.right() + extra - extra / 2, margins.bottom());
        layout->activate();
        return;
    }
    // The layout's own minimum stays where it is the wider one.
    if (dialog.minimumWidth() < width)
        dialog.setMinimumWidth(width);
    dialog.resize(width, dialog.height());
}

} // namespace

// The platform theme gives the font of the window manager's title bars where the desktop
// tells it; elsewhere the toolkit answers with the application font. Window managers draw
// the title bold more often than not, and a title is never narrower in bold, so it is
// measured in bold.
int titleBarWidth(const QWidget &window)
{
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    const QFontMetrics font(title);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return font.horizontalAdvance(window.windowTitle()) + TitleBarButtons * button;
}

void fitToTitle(QDialog &dialog)
{
    const int width = std::min(titleBarWidth(dialog), windowRoom(availableFor(dialog)).width());
    if (dialog.width() < width)
        widen(dialog, width);
}
