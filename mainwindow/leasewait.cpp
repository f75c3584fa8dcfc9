// The status line while a save waits for another program to let go of its file.
#include "mainwindow/mainwindow.h"

#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QDir>

// The program blocks until the save is over, so the text is drawn at once; afterwards the
// status from before comes back, for the caller of the save to replace with its result.
void MainWindow::showLeaseWait(LeaseWait wait, const QString &path)
{
    if (wait == LeaseWait::Over) {
        ui->statusBar->showMessage(statusBeforeLeaseWait);
        return;
    }
    statusBeforeLeaseWait = ui->statusBar->currentMessage();
    ui->statusBar->showMessage(
        tr("The file %1 is held by another program; the save waits for it to let go")
            .arg(QDir::toNativeSeparators(path)));
    drawWindowsAgain();
}
