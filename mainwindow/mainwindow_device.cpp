// The tool-bar actions that move the configuration between memory and the device, and
// the connection settings that say how the device is reached and what an exchange covers.
#include "mainwindow/mainwindow.h"

#include "mainwindow/dlgconnectionsettings.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/listmessagebox.h"
#include "mainwindow/messagebox.h"
#include "mainwindow/tempconfigfile.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QMessageBox>
#include <QThread>

namespace
{

constexpr int ReadStatusMs = 10000;
constexpr int WriteStatusMs = 1000;
constexpr int WriteFailureMs = 10000;
constexpr int VerificationMs = 10000;
constexpr int FileErrorMs = 10000;
// The device needs this long after a write before it gives the new configuration back.
constexpr unsigned long SettleMs = 2000;

// "V", the model family, "_", production year and month, serial number, "v", firmware
// version: a Vorna 3 made in May 2023 with serial number 1234 and firmware 1.07 is
// V3_23051234v107.
QString generatedConfigName(const Vorna3Device &d)
{
    const int family = d.model < 16 ? 3 : d.model / 16;
    const int yearMonth = (d.madeDate >> 9) * 100 + ((d.madeDate >> 5) & 0x0F);
    return QStringLiteral("V%1_%2%3v%4%5")
        .arg(family)
        .arg(yearMonth)
        .arg(d.serialNumber)
        .arg(d.firmwareVersion >> 8)
        .arg(d.firmwareVersion & 0xFF, 2, 10, QLatin1Char('0'));
}

QString verifiedText()
{
    return MainWindow::tr("Verification of the correctness of the configuration record was "
                          "successfully completed");
}

// Whatever the user answers, the write goes on: the notice only reminds.
void showWriteNotice(bool enterMainMenu)
{
    const QString text =
        MainWindow::tr("<b>Important!</b> Before recording, go to configuration mode") +
        (enterMainMenu ? MainWindow::tr(" and enter the main menu.") : QStringLiteral("."));
    QMessageBox notice(QMessageBox::Information, QStringLiteral("Message"), text, QMessageBox::Yes);
    execMessageBox(notice);
}

// The keys stand under a heading that says what they are; the box and its title say
// that the verification failed. Hundreds of keys scroll inside the box.
void showDifferences(const QStringList &keys)
{
    QString text = MainWindow::tr("The configuration read back from the device differs from "
                                  "the one written in these keys:") +
                   QStringLiteral("\n\n");
    for (const QString &key : keys)
        text += key + QLatin1Char('\n');
    // The list may name a file path; it is shown as it is, never as markup.
    ListMessageBox box(QMessageBox::Warning, MainWindow::tr("Verification failed"), text,
                       Qt::PlainText);
    execMessageBox(box);
}

// What went wrong in a write, or nothing when the device took all of it. A Vorna 3 says
// so in its summary; a Vorna 4 gives no summary, so there its failed requests tell.
QString writeFailure(const Vorna3Device &d, const QString &summary)
{
    if (d.errorCount == 0 &&
        (summary.isEmpty() || summary == Vorna3Device::tr("The operation completed successfully")))
        return QString();
    return summary.isEmpty() ? d.transferSummary() : summary;
}

// What went wrong after the configuration went into the device: the user must act, so
// it is said in a box.
void showWriteWarning(const QString &title, const QString &text, const QString &informative)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informative);
    execMessageBox(box);
}

// A write that cannot be called verified leaves the device in configuration mode,
// whichever step failed. The title says which: the device did not take the write, or it
// took it and nothing could verify it.
void showWriteFailure(const QString &title, const QString &failure)
{
    showWriteWarning(title, failure,
                     MainWindow::tr("The commands that put the new configuration into "
                                    "operation are not sent."));
}

} // namespace

void MainWindow::on_actionTbtDeviceRead_triggered(bool ir)
{
    Q_UNUSED(ir)
    if (confirmDiscard())
        return;
    keepStatusForAction();
    readConfiguration();
}

bool MainWindow::readConfiguration()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    startProgress();
    const QString status =
        device->readConfigFromDevice(channelEn, comPortsEn, ethEn, sysEn, userAreaEn, screenEn);
    // Every failed request of the read was counted.
    const bool complete = device->errorCount == 0;
    emit setErr(status, ReadStatusMs);
    endProgress();
    // The record under the pointer belonged to the configuration the read replaced.
    device->clearHover();

    for (QAction *action : {ui->actiontbtOperativData, ui->actionArhivWorks, ui->actionArhivPrt,
                            ui->actionWriteConstant, ui->actionArhivError})
        action->setEnabled(true);
    // Memory holds what the read brought from the device, whole or not: under the name
    // of the configuration it replaced, a save would write that over its file. A read
    // with failed requests kept records of that configuration, so it is not saved work.
    if (device->configReadIdentified) {
        device->modified = complete ? 0 : 1;
        fileName = generatedConfigName(*device);
        showFileNameInTitle();
    }
    showModel();
    return complete;
}

void MainWindow::on_actionTbtDeveceWrite_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    showWriteNotice(device->model > 3 && screenEn);
    keepStatusForAction();

    startProgress();
    const QString summary =
        device->writeConfigToDevice(channelEn, comPortsEn, ethEn, sysEn, userAreaEn, screenEn);
    const QString failure = writeFailure(*device, summary);
    emit setErr(failure.isEmpty() ? summary : failure,
                failure.isEmpty() ? WriteStatusMs : WriteFailureMs);
    endProgress();
    // The read-back still shows what the device holds now, but nothing will call the
    // write verified.
    if (!failure.isEmpty())
        showWriteFailure(tr("Write failed"), failure);
    // The link settings could not be read, or the device is not one the configuration
    // is for: nothing was written, and there is nothing to wait for or to read back.
    if (!device->linkRefusal.isEmpty() || !device->writeRefusal.isEmpty())
        return;
    QThread::msleep(SettleMs);

    // The configuration meant for the device: what the read-back is compared with, and
    // what memory returns to when the device does not hold it. Without it nothing could
    // bring that configuration back, so the write is not verified at all.
    const TempConfigFile written;
    QString copyError = written.errorString();
    if (!written.isValid() || !device->saveConfigIni(written.path(), &copyError)) {
        showConfigFileFailure(tr("Failed to save the configuration file"), copyError);
        if (failure.isEmpty())
            showWriteFailure(tr("Write not verified"),
                             tr("The configuration was written into the device but not "
                                "verified: the copy to compare it with could not be saved."));
        return;
    }
    const quint8 wasModified = device->modified;
    const QString wasNamed = fileName;
    const QString wasTitle = windowTitle();
    QStringList differences;
    const Verification verification = verifyWrite(written.path(), differences);
    if (verification == Verification::Held && failure.isEmpty()) {
        putIntoOperation();
        return;
    }
    // The device gave every value back but refused the write: its word is the last one.
    if (verification == Verification::Held)
        emit setErr(failure, WriteFailureMs);
    // Whatever the boxes say is read with the configuration the user wrote in sight.
    restoreWritten(written.path(), wasModified);
    // A read-back that stopped part way renamed memory, which holds the configuration
    // written again: it takes back its own name.
    if (verification == Verification::NotReadBack) {
        fileName = wasNamed;
        setWindowTitle(wasTitle);
    }
    // A refused write was shown in its box already.
    if (verification == Verification::NotReadBack && failure.isEmpty())
        showWriteFailure(tr("Write not verified"),
                         tr("The configuration was written into the device but not verified: "
                            "it could not be read back from the device."));
    if (verification == Verification::Differs)
        showDifferences(differences);
}

MainWindow::Verification MainWindow::verifyWrite(const QString &writtenFile,
                                                 QStringList &differences)
{
    Vorna3Device *device = ui->wgtVorna3Device;
    // The read-back skips the discard question: what memory holds is in the file.
    if (!readConfiguration()) {
        emit setErr(tr("Verification of the configuration record failed: the configuration "
                       "could not be read back from the device"),
                    VerificationMs);
        return Verification::NotReadBack;
    }
    device->compareWithIni(writtenFile, &differences, channelEn, comPortsEn, ethEn, sysEn,
                           userAreaEn, screenEn);
    if (!differences.isEmpty()) {
        // The read-back's own status said it completed; what counts is that it differs.
        emit setErr(tr("Verification of the configuration record failed: the device holds "
                       "other values"),
                    VerificationMs);
        return Verification::Differs;
    }
    return Verification::Held;
}

void MainWindow::restoreWritten(const QString &writtenFile, quint8 wasModified)
{
    Vorna3Device *device = ui->wgtVorna3Device;
    QString copyError, reason;
    if (!device->loadConfigIni(writtenFile, &copyError, &reason))
        showConfigFileFailure(readingErrorText(reason), copyError);
    device->modified = wasModified;
    // The read-back may have brought another model.
    showModel();
    device->update();
}

void MainWindow::putIntoOperation()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    emit setErr(verifiedText(), VerificationMs);
    // The closing commands' status joins the verification's, so that both stay seen.
    const QString status = device->sendDeviceCommands(channelEn, comPortsEn, ethEn, sysEn);
    emit setErr(status.isEmpty() ? verifiedText() : verifiedText() + QStringLiteral(". ") + status,
                VerificationMs);
    // The device holds the configuration but does not work by it: the user must act, and
    // a status line that fades is not enough for that. Every failed request, also a link
    // that did not open, was counted.
    if (device->errorCount > 0)
        showWriteWarning(tr("Configuration not put into operation"),
                         tr("The configuration was written into the device and verified, but "
                            "the device did not take the commands that put it into operation."),
                         status);
}

void MainWindow::on_actionTbtConnectSetting_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    readUnreadConnection();
    // Unread settings are not the user's: the dialog offers them, but the file they could
    // not be read from is not replaced with them, unless it is one the user may not read,
    // which holds nothing to keep: that is written whole, as any plain write writes it.
    const QString unread = connectionUnread;
    const bool writtenWhole = connectionForbidden;
    DlgConnectionSettings dialog(device->typeConnection, device->baudRate, device->model,
                                 device->ipAddr, device->netAddr, device->timeout, device->repeat,
                                 channelEn, comPortsEn, ethEn, sysEn, userAreaEn, screenEn);
    if (!unread.isEmpty())
        dialog.noteDefaults();
    else if (connectionWithoutValues)
        dialog.noteNoValues();
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    device->typeConnection = dialog.typeConnection;
    channelEn = dialog.channelEn;
    comPortsEn = dialog.comPortsEn;
    ethEn = dialog.ethEn;
    sysEn = dialog.sysEn;
    userAreaEn = dialog.userAreaEn;
    screenEn = dialog.screenEn;
    device->netAddr = dialog.netAdr;
    device->portName = dialog.portName();
    device->baudRate = dialog.baudRate;
    device->ipAddr = dialog.ipAdr;
    device->timeout = dialog.timeout;
    device->repeat = dialog.repeat;
    // What the user accepted stands from now on; the file is not read over it.
    connectionUnread.clear();
    connectionForbidden = false;
    connectionWithoutValues = false;
    if (!unread.isEmpty() && !writtenWhole) {
        emit setErr(unread, FileErrorMs);
        return;
    }
    QString copyError, reason;
    if (LastConnection::write(*device, appDir, &copyError, &reason))
        return;
    const QString path = QDir::toNativeSeparators(LastConnection::filePath(appDir));
    if (!copyError.isEmpty())
        emit setErr(noConnectionCopyText(copyError), FileErrorMs);
    else if (reason.isEmpty())
        emit setErr(tr("The connection settings could not be saved: %1").arg(path), FileErrorMs);
    else
        emit setErr(tr("The connection settings could not be saved (%2): %1").arg(path, reason),
                    FileErrorMs);
}
