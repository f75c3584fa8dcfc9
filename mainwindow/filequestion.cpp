#include "mainwindow/filequestion.h"

#include <QFileDialog>

QString askWithOpenDialog(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                          const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}
