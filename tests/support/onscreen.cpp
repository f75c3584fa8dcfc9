/*
 * Compares global rectangles: `shownWhole` walks from the widget through each enclosing widget up
 * to its window, then checks the screen's available area. `scrollTo` walks the same chain and has
 * each scroll area bring the widget into view.
 */
#include "support/onscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace
{

QRect globalRect(const QWidget &widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The widget that holds `widget` within its window; none for the window itself.
QWidget *aroundOf(const QWidget &widget)
{
    return widget.isWindow() ? nullptr : widget.parentWidget();
}

} // namespace

bool shownWhole(const QWidget &widget)
{
    if (!widget.isVisible())
        return false;
    const QRect rect = globalRect(widget);
    for (const QWidget *around = aroundOf(widget); around; around = aroundOf(*around))
        if (!globalRect(*around).contains(rect))
            return false;
    const QScreen *screen = widget.window()->screen();
    // A window that has no screen is measured against the primary screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry().contains(rect);
}

void scrollTo(QWidget &widget)
{
    for (QWidget *around = aroundOf(widget); around; around = aroundOf(*around))
        if (auto *area = qobject_cast<QScrollArea *>(around))
            area->ensureWidgetVisible(&widget, 0, 0);
}
