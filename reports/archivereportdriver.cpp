// The archive report action: the report dialog, the file name, and for every period and
// object one channel-archive read and one report in the format of the file's suffix.
#include "mainwindow/mainwindow.h"

#include "model/archiverecords.h"
#include "model/vorna3device.h"
#include "reports/archivereport.h"
#include "reports/archivereportnames.h"
#include "reports/dlgarhivworks.h"
#include "reports/reportverdict.h"
#include "ui_mainwindow.h"

#include <vector>

namespace
{

constexpr int ArchiveStatusMs = 20000;
constexpr int PipeValuesStatusMs = 5000;
constexpr int NaturalGas = 3;
constexpr int AllArchives = 3;

// Only a natural-gas pipeline's report shows the values of its composition channels.
bool isNaturalGasPipe(const Vorna3Device &device, int number)
{
    return number >= 1 && number <= device.inUse(KindPipe) &&
           device.pipeCh[number - 1].tmedium == NaturalGas;
}

} // namespace

void MainWindow::on_actionArhivWorks_triggered()
{
    Vorna3Device *device = ui->wgtVorna3Device;
    dlgArhivWorks dialog(&device->CntPrimCh, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDateTime start = dialog.startDateTime();
    const QDateTime stop = dialog.stopDateTime();
    const QVector<int> periods = dialog.typearhiv == AllArchives
                                     ? QVector<int>{HourlyReport, DailyReport, MonthlyReport}
                                     : QVector<int>{dialog.typearhiv};
    const int first = dialog.startchannel;
    // The save dialog asks before it replaces any of the files the reports write, which
    // are named after the chosen file rather than written to it.
    const QStringList parts =
        reportNameParts(periods, dialog.typechannel, first, dialog.numberchannel);
    const QString chosen = withFilterSuffix(
        askSaveFileName(this, tr("Save reports"), QString(),
                        tr("Report text file (*.txt);;Report file (*.pdf);;Report file (*.html)"),
                        [&parts](const QString &name) { return reportFiles(name, parts); }));
    if (chosen.isEmpty())
        return;
    clearStatusForAction();

    const ReportName name = reportNameOf(chosen, parts);
    reportFailure.clear();
    for (int period : periods)
        for (int index = first; index < first + dialog.numberchannel; ++index)
            makeReports(period, dialog.typechannel, index, start, stop, name.base, name.suffix,
                        dialog.extended);
    // Several reports end on the first that failed or was cut, for its own time: a later
    // report's success, or another failure, would hide the file the user must look at first.
    if (!reportFailure.isEmpty() && reportFailure != actionStatus)
        emit setErr(reportFailure, reportFailureMs);
    reportFailure.clear();
}

void MainWindow::makeReports(int period, int kind, int index, QDateTime start, QDateTime stop,
                             QString base, QString suffix, bool extended)
{
    base += reportPeriodPart(period) + reportKindLetter(kind);
    // Only pipeline reports can carry the event sections.
    makeReport(period, kind, index, start, stop, base, suffix, kind == PipelineReport && extended);
}

void MainWindow::makeReport(int period, int kind, int index, QDateTime start, QDateTime stop,
                            QString base, QString suffix, bool extended)
{
    Vorna3Device *device = ui->wgtVorna3Device;
    startProgress();
    // The optional header under the title, read afresh for each report.
    const QString header = readReportHeader(appDir);
    base += QString::number(index);

    const int zone = QDateTime::currentDateTime().offsetFromUtc() / 60;
    std::vector<ChannelArchiveRecord> records(MaxArchiveRecords);
    int count = 0;
    const QString readStatus = device->readChannelArchive(
        period, kind, index, zone, start.toTime_t(), stop.toTime_t(), records.data(), &count);
    const bool interrupted = device->archiveReadCut;
    emit setErr(readStatus, ArchiveStatusMs);
    // What the status line says once the report is written: the event sections read
    // for it put their own failures there, and those are in the report.
    QString verdict = readStatus;
    int verdictMs = ArchiveStatusMs;
    bool failed = false;

    // A successful read of the composition values has no status of its own: it leaves
    // the archive's status in place. A failed one gives the writers no values, so the
    // report says they were not read rather than printing zeros as the device's.
    float values[5] = {};
    const float *pipelineValues = nullptr;
    if (kind == PipelineReport && isNaturalGasPipe(*device, index)) {
        const QString status = device->readPipeChannelValues(index, values);
        if (status.isEmpty()) {
            pipelineValues = values;
        } else {
            emit setErr(status, PipeValuesStatusMs);
            verdict = status;
            verdictMs = PipeValuesStatusMs;
            failed = true;
        }
    }
    endProgress();

    const ReportFormat format = reportFormatOf(suffix);

    QString eventsStatus;
    const QString failure =
        writeArchiveReport(format, period, base, header, records.data(), pipelineValues, count,
                           start, stop, extended, &eventsStatus);
    // An interrupted read still gives its report; the status line names it as incomplete,
    // followed by the read's own text, in place of the composition values' status. The
    // archive's interruption comes first: the event sections' is then in the report's
    // top. A report that cannot be written says that instead.
    if (interrupted || !eventsStatus.isEmpty()) {
        verdict = incompleteReportText(reportFileName(format, base),
                                       interrupted ? ReportCut::Archive : ReportCut::Events,
                                       interrupted ? readStatus : eventsStatus);
        verdictMs = ArchiveStatusMs;
        failed = true;
    }
    if (!failure.isEmpty()) {
        verdict = failure;
        verdictMs = ArchiveStatusMs;
        failed = true;
    }
    emit setErr(verdict, verdictMs);
    if (failed && reportFailure.isEmpty()) {
        reportFailure = verdict;
        reportFailureMs = verdictMs;
    }
}
