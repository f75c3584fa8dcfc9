/*
 * Opens a context menu from a test and works it from inside: a zero-delay single-shot timer looks
 * at the active popup, records every entry's text, then triggers the matching entry with Return or
 * closes the menu.
 */
#include "support/contextmenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

QStringList chooseFromContextMenu(QWidget &widget, QPoint pos, const QString &choose)
{
    QStringList offered;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no popup open when the timer fires, offered stays empty.
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            offered << a->text();
            if (a->text() == choose)
                chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    timer.start(0);
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, widget.mapToGlobal(pos));
    QCoreApplication::sendEvent(&widget, &e);
    return offered;
}
