// The tool-bar actions that replace, open or save the configuration as a whole.
#include "mainwindow/mainwindow.h"

#include "mainwindow/messagebox.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace
{

constexpr int FileErrorMs = 10000;

} // namespace

QString MainWindow::inTempFolder(const QString &text, const QString &reason)
{
    return text.arg(QDir::toNativeSeparators(QDir::tempPath()), reason);
}

// The file may well be sound when only its working copy could not be made, so the user
// is sent to the temporary folder rather than to the file.
void MainWindow::showConfigFileFailure(const QString &fileText, const QString &copyError)
{
    emit setErr(copyError.isEmpty()
                    ? fileText
                    : inTempFolder(tr("No working copy of the configuration could be made "
                                      "(%2): %1"),
                                   copyError),
                FileErrorMs);
}

QString MainWindow::readingErrorText(const QString &reason)
{
    return reason.isEmpty() ? tr("Configuration file reading error")
                            : tr("Configuration file reading error (%1)").arg(reason);
}

bool MainWindow::confirmDiscard()
{
    if (!ui->wgtVorna3Device->modified)
        return false;
    QMessageBox question;
    question.setText(tr("The current configuration has not been saved."));
    question.setInformativeText(tr("Continue?"));
    question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Cancel);
    return execMessageBox(question) == QMessageBox::Cancel;
}

// Clears the records and the user area; the setting blocks, the screen groups, the model
// and the name stay as they are.
void MainWindow::on_actionTbtNew_triggered()
{
    if (confirmDiscard())
        return;
    clearStatusForAction();
    Vorna3Device *device = ui->wgtVorna3Device;
    device->CntPrimCh = 0;
    device->CntPipeCh = 0;
    device->CntSiteCh = 0;
    device->CntControlCh = 0;
    device->userArea.cnt = 0;
    device->modified = 0;
    device->clearHover();
    ui->actiontbtOperativData->setEnabled(false);
    ui->actionArhivWorks->setEnabled(false);
    ui->actionWriteConstant->setEnabled(false);
    ui->actionArhivError->setEnabled(false);
}

void MainWindow::on_actionTbtOpenFile_triggered()
{
    if (confirmDiscard())
        return;
    // The name is kept even when the file cannot be read: the next save starts there.
    fileName = askOpenFileName(this, tr("Open configuration"), QString(),
                               tr("Configuration Files (*.vn3)"))
                   .name;
    if (fileName.isEmpty())
        return;
    clearStatusForAction();
    if (!loadConfigFile())
        return;
    ui->actionArhivWorks->setEnabled(true);
    ui->actionWriteConstant->setEnabled(true);
    ui->actionArhivError->setEnabled(true);
}

// Loads `fileName`; on success the title and the model follow the file. The screen shows
// what memory holds now, also what a failed read left there. Both Opens come here, the
// tool bar's and the command line's at start-up; a failure is told on the status line.
bool MainWindow::loadConfigFile()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    QString copyError, reason;
    const bool loaded = device->loadConfigIni(fileName, &copyError, &reason);
    device->clearHover();
    if (!loaded) {
        showConfigFileFailure(readingErrorText(reason), copyError);
        return false;
    }
    device->modified = 0;
    showFileNameInTitle();
    showModel();
    return true;
}

void MainWindow::on_actionTbtSaveFile_triggered()
{
    fileName = withFilterSuffix(askSaveFileName(
        this, tr("Save configuration"), fileName,
        tr("Configuration Files (*.vn3);;Configuration text files (*.txt)"), SavedFiles()));
    if (fileName.isEmpty())
        return;
    clearStatusForAction();
    Vorna3Device *device = ui->wgtVorna3Device;
    QString copyError, reason;
    if (!device->saveConfig(fileName, &copyError, &reason)) {
        showConfigFileFailure(reason.isEmpty()
                                  ? tr("Failed to save the configuration file")
                                  : tr("Failed to save the configuration file (%1)").arg(reason),
                              copyError);
        return;
    }
    // A text description is never read back, so only a configuration file keeps the work.
    if (QFileInfo(fileName).suffix() != QLatin1String("txt"))
        device->modified = 0;
    showFileNameInTitle();
}

void MainWindow::on_actionTbtInfo_triggered()
{
    clearStatusForAction();
    // The toolkit's about box, shown as every other box of the program: the program's icon
    // in the place of the box's own, and an OK button.
    QMessageBox about(QMessageBox::Information, tr("About the program"),
                      tr("The version of the program: ") + QLatin1String("2.0.04") + tr(" from ") +
                          QLatin1String("12.10.2026"),
                      QMessageBox::Ok, this);
    const QIcon icon = about.windowIcon();
    about.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    execMessageBox(about);
}

void MainWindow::on_actionTbtQuit_triggered()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (confirmDiscard())
        event->ignore();
    else
        event->accept();
}
