// The status line while a read or a save waits for another program to let go of its file.
#include "mainwindow/mainwindow.h"

#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QDir>

// The program blocks until the read or the save is over, so the text is drawn at once.
// Once it is over, what the running action itself told before the wait comes back for the
// time it had left: a template report's failed reads stand over its file's wait. Nothing
// of an earlier action's comes back, as every action clears the line when it sets to work.
void MainWindow::showLeaseWait(LeaseWait wait, const QString &path)
{
    if (wait == LeaseWait::Over) {
        const qint64 left = actionStatusEnds.remainingTime();
        if (actionStatus.isEmpty() || left == 0)
            ui->statusBar->clearMessage();
        else
            ui->statusBar->showMessage(actionStatus, left < 0 ? 0 : int(left));
        return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    ui->statusBar->showMessage(
        wait == LeaseWait::SaveBegins
            ? tr("The save waits for another program to let go of the file %1").arg(shown)
            : tr("The read waits for another program to let go of the file %1").arg(shown));
    drawWindowsAgain();
}
