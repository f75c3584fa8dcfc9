// The status line while a read or a save waits for another program to let go of its file.
#include "mainwindow/mainwindow.h"

#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QDir>

// The program blocks until the read or the save is over, so the text is drawn at once.
// Once it is over the line is left empty for the action's own outcome: what stood there
// before the wait may be an earlier action's, and put back without the time it had left
// it would stand for good over a success that has no text.
void MainWindow::showLeaseWait(LeaseWait wait, const QString &path)
{
    if (wait == LeaseWait::Over) {
        ui->statusBar->clearMessage();
        return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    ui->statusBar->showMessage(
        wait == LeaseWait::SaveBegins
            ? tr("The save waits for another program to let go of the file %1").arg(shown)
            : tr("The read waits for another program to let go of the file %1").arg(shown));
    drawWindowsAgain();
}
