#ifndef FILEQUESTION_H
#define FILEQUESTION_H

#include <QString>

#include <functional>

class QWidget;

// Where a window asks the user for a file name (parent, caption, start path, filters).
// The windows hold one of these, the toolkit's file dialogs by default, so that a test
// can put its own answer in their place.
using FileQuestion =
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

QString askWithOpenDialog(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter);
QString askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter);

#endif // FILEQUESTION_H
