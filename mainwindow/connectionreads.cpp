// Reading the link settings kept between runs, reading them again while the last read
// could not make its working copy, and what every exchange does before its link opens.
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

namespace
{

constexpr int FileErrorMs = 10000;

} // namespace

void MainWindow::readLastConnection()
{
    QString copyError;
    if (LastConnection::read(*ui->wgtVorna3Device, appDir, &copyError)) {
        connectionCopyError.clear();
        return;
    }
    connectionCopyError = copyError;
    emit setErr(noConnectionCopyText(copyError), FileErrorMs);
}

// Until then the device object holds no settings of the user's: an exchange would go to
// the defaults, and the dialog would offer them as if they were saved.
void MainWindow::readUnreadConnection()
{
    if (!connectionCopyError.isEmpty())
        readLastConnection();
}

void MainWindow::beforeExchange()
{
    readUnreadConnection();
    // The built-in defaults name a device the user never chose: nothing is sent to it, and
    // the operation says why in place of a lost connection.
    ui->wgtVorna3Device->linkRefusal =
        connectionCopyError.isEmpty() ? QString() : noConnectionCopyText(connectionCopyError);
    // A dialog closed just before, a box or the progress bar taken away would otherwise
    // stand on the screen for as long as the device takes.
    drawWindowsAgain();
}

QString MainWindow::noConnectionCopyText(const QString &copyError)
{
    return inTempFolder(tr("No working copy of the connection settings could be made in %1 (%2)"),
                        copyError);
}
