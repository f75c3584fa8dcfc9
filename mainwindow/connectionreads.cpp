// Reading the link settings kept between runs, reading them again while the last read
// could not read them, and what every exchange does before its link opens.
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QDir>

namespace
{

constexpr int FileErrorMs = 10000;

} // namespace

void MainWindow::readLastConnection()
{
    QString reason;
    const LastConnection::Read read = LastConnection::read(*ui->wgtVorna3Device, appDir, &reason);
    connectionWithoutValues = read == LastConnection::Read::NoValues;
    connectionForbidden = read == LastConnection::Read::Forbidden;
    if (read == LastConnection::Read::Unread || connectionForbidden)
        connectionUnread =
            tr("The connection settings could not be read (%2): %1")
                .arg(QDir::toNativeSeparators(LastConnection::filePath(appDir)), reason);
    else if (read == LastConnection::Read::NoCopy)
        connectionUnread = noConnectionCopyText(reason);
    else
        connectionUnread.clear();
    if (!connectionUnread.isEmpty())
        emit setErr(connectionUnread, FileErrorMs);
}

// Until then the device object holds no settings of the user's: an exchange would go to
// the defaults, and the dialog would offer them as if they were saved. A file mended
// meanwhile is used at once.
void MainWindow::readUnreadConnection()
{
    if (!connectionUnread.isEmpty())
        readLastConnection();
}

void MainWindow::beforeExchange()
{
    readUnreadConnection();
    // The built-in defaults name a device the user never chose: nothing is sent to it, and
    // the operation says why in place of a lost connection.
    ui->wgtVorna3Device->linkRefusal = connectionUnread;
    // A dialog closed just before, a box or the progress bar taken away would otherwise
    // stand on the screen for as long as the device takes.
    drawWindowsAgain();
}

QString MainWindow::noConnectionCopyText(const QString &copyError)
{
    return inTempFolder(tr("No working copy of the connection settings could be made (%2): %1"),
                        copyError);
}
