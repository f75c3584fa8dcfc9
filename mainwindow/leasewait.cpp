// The status line while a read or a save waits for another program to let go of its file.
#include "mainwindow/mainwindow.h"

#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QDir>

// The program blocks until the read or the save is over, so the text is drawn at once;
// afterwards the status from before comes back, for the caller to replace with its result.
void MainWindow::showLeaseWait(LeaseWait wait, const QString &path)
{
    if (wait == LeaseWait::Over) {
        ui->statusBar->showMessage(statusBeforeLeaseWait);
        return;
    }
    statusBeforeLeaseWait = ui->statusBar->currentMessage();
    const QString shown = QDir::toNativeSeparators(path);
    ui->statusBar->showMessage(
        wait == LeaseWait::SaveBegins
            ? tr("The save waits for another program to let go of the file %1").arg(shown)
            : tr("The read waits for another program to let go of the file %1").arg(shown));
    drawWindowsAgain();
}
