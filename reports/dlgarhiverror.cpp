#include "reports/dlgarhiverror.h"

#include "dialogs/comboboxfit.h"
#include "mainwindow/filequestion.h"
#include "mainwindow/messagebox.h"
#include "model/vorna3device.h"
#include "reports/reportfile.h"
#include "ui_dlgarhiverror.h"

#include <QFileInfo>
#include <QMessageBox>

namespace
{

// The statuses of a read that did not reach the end of what it asked for. Any other
// status (the archive's end, an empty archive, no active errors) is a complete answer.
bool readFailed(const Vorna3Device &device, const QString &status)
{
    return status == device.noLinkText() ||
           status == Vorna3Device::tr("Error when accessing the device archive");
}

} // namespace

dlgArhivError::dlgArhivError(Vorna3Device *device, QWidget *parent)
    : QDialog(parent), askSaveFileName(askWithSaveDialog), device(device),
      records(MaxArchiveRecords), ui(new Ui::dlgArhivError)
{
    ui->setupUi(this);
    fitComboBoxToItems(ui->cbxTypeArhiv);
    const QDateTime now = QDateTime::currentDateTime();
    ui->dteStop->setDateTime(now);
    ui->dteStart->setDateTime(now.addSecs(-3600));
    // Shown once a read has found messages to save.
    ui->pbSaveAs->hide();
}

dlgArhivError::~dlgArhivError()
{
    delete ui;
}

void dlgArhivError::on_cbxTypeArhiv_currentIndexChanged(int index)
{
    typeArhiv = index;
    activeErrors = index == 4;
    // The active errors have no period.
    ui->lblStart->setEnabled(!activeErrors);
    ui->dteStart->setEnabled(!activeErrors);
    ui->lblStop->setEnabled(!activeErrors);
    ui->dteStop->setEnabled(!activeErrors);
}

void dlgArhivError::on_pbRead_clicked()
{
    ui->pbRead->setEnabled(false);
    emit exchangeStarts();
    start = ui->dteStart->dateTime();
    stop = ui->dteStop->dateTime();
    const int zone = QDateTime::currentDateTime().offsetFromUtc() / 60;
    count = 0;
    const QString status = activeErrors
                               ? device->readActiveErrors(zone, records.data(), &count)
                               : device->readEventArchive(typeArhiv, zone, start.toTime_t(),
                                                          stop.toTime_t(), records.data(), &count);
    ErrorsView(status);
    ui->pbRead->setEnabled(true);
    ui->pbSaveAs->setVisible(count > 0);
}

// Active errors are states, not events: they have no begin and end marks.
void dlgArhivError::ErrorsToString(QString &str, bool fileext)
{
    for (int i = 0; i < count; ++i) {
        const EventRecord &r = records[size_t(i)];
        Vorna3Device::formatDeviceMessage(str, r.time, r.word[0], r.word[1], r.word[2], r.word[3],
                                          r.word[4], r.value[0], r.value[1], !activeErrors,
                                          fileext);
    }
}

// "No found errors" only answers a read that completed; a failed read shows its status,
// after the messages it got before it failed.
void dlgArhivError::ErrorsView(QString sconnect)
{
    ui->teErrors->clear();
    const bool failed = readFailed(*device, sconnect);
    if (count > 0) {
        QString text = QStringLiteral("<html><body><p>");
        ErrorsToString(text, true);
        if (failed)
            text += QStringLiteral("<font color=red>%1</font>").arg(sconnect.toHtmlEscaped());
        text += QStringLiteral("</p></body>");
        ui->teErrors->setHtml(text);
    } else if (failed) {
        ui->teErrors->setPlainText(sconnect);
    } else {
        ui->teErrors->setPlainText(tr("No found errors"));
    }
}

void dlgArhivError::on_pbSaveAs_clicked()
{
    const QString fileName = withFilterSuffix(
        askSaveFileName(this, tr("Save error report"), QString(),
                        tr("Report text file (*.txt);;Report file (*.html)"), SavedFiles()));
    if (fileName.isEmpty())
        return;
    const bool html = QFileInfo(fileName).suffix() == QLatin1String("html");
    const QString br = html ? QStringLiteral("<br>") : QStringLiteral("\n");
    const QString heading = ui->cbxTypeArhiv->currentText();
    const QString format = QStringLiteral("dd-MM-yy hh:mm");

    QString text;
    if (html)
        text += QStringLiteral("<html><body><p>");
    text += heading + br;
    text += QString(heading.size(), QLatin1Char('=')) + br + br;
    text += tr("During the period: at ") + start.toString(format) + tr(" to ") +
            stop.toString(format) + br + br;
    ErrorsToString(text, html);
    text += br + br;
    if (html)
        text += QStringLiteral("</p></body>");
    // A file that cannot be written is left as it was, and the user is told why.
    QString reason;
    if (saveReportText(fileName, text, &reason))
        return;
    // The name is the user's, shown as it is, never as markup; it comes last, as on the
    // status line.
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    tr("The report could not be written (%2): %1").arg(fileName, reason),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    execMessageBox(box);
}
