#ifndef CONTEXTMENU_H
#define CONTEXTMENU_H

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// Opens the widget's context menu at pos (widget coordinates) and chooses the entry
// `choose` (none when empty). Returns the entries the menu offered; empty when no menu
// was shown.
QStringList chooseFromContextMenu(QWidget &widget, QPoint pos, const QString &choose = QString());

#endif // CONTEXTMENU_H
