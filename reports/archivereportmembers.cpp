// The main window's archive report writers: each builds the report of the records read
// and hands it to one layout.
#include "mainwindow/mainwindow.h"

#include "reports/archivereport.h"
#include "reports/archivereportnames.h"
#include "reports/archivereportwriters.h"
#include "reports/reportfile.h"
#include "ui_mainwindow.h"

namespace
{

// Passed to setErr with every failure message of the three report writers below; they pass no
// other value.
constexpr int ReportFailureMs = 20000;

// Gathers the arguments into one ArchiveReportInput, builds the report and then adds the events to
// it. The reported object's kind and number are not arguments: reportObjectOf derives them from
// the base name.
ArchiveReport reportOf(Vorna3Device &device, int period, const QString &base, const QString &header,
                       const ChannelArchiveRecord *records, const float *pipelineValues, int count,
                       const QDateTime &start, const QDateTime &stop, bool extended)
{
    ArchiveReportInput input;
    input.period = period;
    reportObjectOf(base, &input.kind, &input.number);
    input.header = header;
    input.records = records;
    input.count = count;
    input.pipelineValues = pipelineValues;
    input.start = start;
    input.stop = stop;
    input.extended = extended;
    // The records are those of the device's last archive read: makeReport writes its
    // report right after it. The event reads below start reads of their own.
    input.interrupted = device.archiveReadCut;
    ArchiveReport report = buildArchiveReport(device, input);
    readReportEvents(device, report);
    return report;
}

} // namespace

// The :: is needed: unqualified, the name would find this member first and the call would recurse
// into itself.
void MainWindow::eventsToText(QString &out, int count, const EventRecord *records, bool rich)
{
    ::eventsToText(out, count, records, rich);
}

// Writes the report as text. On failure the message goes to the status line through setErr, and on
// success nothing is emitted. The text, HTML and PDF writers differ only in the format they pass.
void MainWindow::writeTxtReport(int period, const QString &base, const QString &header,
                                const ChannelArchiveRecord *records, const float *pipelineValues,
                                int count, const QDateTime &start, const QDateTime &stop,
                                bool extended)
{
    const QString failure = writeArchiveReport(ReportFormat::Text, period, base, header, records,
                                               pipelineValues, count, start, stop, extended);
    if (!failure.isEmpty())
        emit setErr(failure, ReportFailureMs);
}

void MainWindow::writeHtmlReport(int period, const QString &base, const QString &header,
                                 const ChannelArchiveRecord *records, const float *pipelineValues,
                                 int count, const QDateTime &start, const QDateTime &stop,
                                 bool extended)
{
    const QString failure = writeArchiveReport(ReportFormat::Html, period, base, header, records,
                                               pipelineValues, count, start, stop, extended);
    if (!failure.isEmpty())
        emit setErr(failure, ReportFailureMs);
}

void MainWindow::writePdfReport(int period, const QString &base, const QString &header,
                                const ChannelArchiveRecord *records, const float *pipelineValues,
                                int count, const QDateTime &start, const QDateTime &stop,
                                bool extended)
{
    const QString failure = writeArchiveReport(ReportFormat::Pdf, period, base, header, records,
                                               pipelineValues, count, start, stop, extended);
    if (!failure.isEmpty())
        emit setErr(failure, ReportFailureMs);
}

// Returns an empty string when the file was written, else the message to show. When eventsStatus
// is not null, it receives the events status of the report built, whether or not writing then
// succeeds.
QString MainWindow::writeArchiveReport(ReportFormat format, int period, const QString &base,
                                       const QString &header, const ChannelArchiveRecord *records,
                                       const float *pipelineValues, int count,
                                       const QDateTime &start, const QDateTime &stop, bool extended,
                                       QString *eventsStatus)
{
    const ArchiveReport report = reportOf(*ui->wgtVorna3Device, period, base, header, records,
                                          pipelineValues, count, start, stop, extended);
    if (eventsStatus)
        *eventsStatus = report.eventsStatus;
    const QString file = reportFileName(format, base);
    QString copyError, reason;
    bool written = false;
    if (format == ReportFormat::Pdf) {
        // The position holds references to the window's five pdf members, so printing moves pdfY
        // and the other values of the window itself.
        PdfLinePosition position{pdfPageWidth, pdfBottom, pdfTextEndX, pdfY, pdfLineGap};
        written = writePdfArchiveReport(report, file, position, &copyError, &reason);
    } else {
        // Text and HTML take the same path: only the layout differs, and saveReportText fills
        // reason on failure.
        written = saveReportText(file,
                                 format == ReportFormat::Html ? archiveReportHtml(report)
                                                              : archiveReportText(report),
                                 &reason);
    }
    if (written)
        return QString();
    // Where the printer failed, the report's own folder may well be sound.
    if (!copyError.isEmpty())
        return inTempFolder(tr("No working copy of the report could be made (%2): %1"), copyError);
    // arg fills %1 with the file and %2 with the reason, so the text reads the reason first and
    // the name last, e.g. "... (disk full): /r/rep_DT1.txt".
    return tr("The report could not be written (%2): %1").arg(file, reason);
}

int MainWindow::drawPdfText(int x, const QString &text, QPainter *painter, bool newLine)
{
    // Builds the same references as writeArchiveReport, so text drawn here and a printed report
    // continue from the same line state kept in the window.
    PdfLinePosition position{pdfPageWidth, pdfBottom, pdfTextEndX, pdfY, pdfLineGap};
    return ::drawPdfText(position, x, text, painter, newLine);
}
