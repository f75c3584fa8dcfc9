// The template report of the main window: its action, the driver and the line expansion,
// over the template code of this folder.
#include "mainwindow/mainwindow.h"

#include "reports/dlgarhivprt.h"
#include "reports/reportverdict.h"
#include "reports/templateexpander.h"
#include "reports/templatereads.h"
#include "reports/templatereport.h"
#include "ui_mainwindow.h"

namespace
{
// The reads' statuses and the report's own result stand this long.
constexpr int StatusMs = 20000;
}

void MainWindow::on_actionArhivPrt_triggered()
{
    dlgArhivPrt dialog(appDir, fileName);
    dialog.askOpenFileName = askOpenFileName;
    dialog.askSaveFileName = askSaveFileName;
    if (dialog.exec() != QDialog::Accepted)
        return;
    clearStatusForAction();
    const QString report = dialog.reportFile;
    printByTemplate(dialog.typearhiv, dialog.startDateTime(), dialog.stopDateTime(),
                    dialog.templateFile, templateReportPath(appDir, report), isCsvReport(report));
}

void MainWindow::printByTemplate(int period, QDateTime start, QDateTime stop,
                                 QString templatePath, QString reportPath, bool csv)
{
    std::optional<TemplateReadCut> cut;
    QString failure;
    QString reason;
    const TemplateReportResult result = writeTemplateReport(
        templatePath, reportPath,
        [&](TemplateLine &state) {
            const QString text = expandTemplateLine(state, period, start, stop, csv);
            cut = state.cut;
            failure = state.failure;
            return text;
        },
        &reason);
    // A report written with a table that was not read whole ends on its verdict, in place
    // of the last read's status, which could pass for the report's.
    if (result == TemplateReportResult::Written && cut)
        emit setErr(incompleteReportText(reportPath, cut->read, cut->status), StatusMs);
    // A later read's success does not hide one that failed.
    else if (result == TemplateReportResult::Written && !failure.isEmpty() &&
             failure != actionStatus)
        emit setErr(failure, StatusMs);
    else if (result == TemplateReportResult::TemplateUnreadable)
        emit setErr(reason.isEmpty()
                        ? tr("The template could not be read: %1").arg(templatePath)
                        : tr("The template could not be read (%2): %1").arg(templatePath, reason),
                    StatusMs);
    else if (result == TemplateReportResult::ReportIsTemplate)
        emit setErr(tr("The report would replace its template: choose another file for the "
                       "report (report %1, template %2)")
                        .arg(reportPath, templatePath),
                    StatusMs);
    else if (result == TemplateReportResult::ReportUnwritable)
        emit setErr(tr("The report could not be written (%2): %1").arg(reportPath, reason),
                    StatusMs);
}

QString MainWindow::expandTemplateLine(TemplateLine &state, int period, QDateTime start,
                                       QDateTime stop, bool csv)
{
    // The pending row and the record count of the last table outlive the report.
    static TemplateCarry carry;
    DeviceTemplateReads reads(*ui->wgtVorna3Device);
    TemplateRun run;
    run.period = period;
    run.start = start;
    run.stop = stop;
    run.csv = csv;
    run.config = ui->wgtVorna3Device;
    run.device = &reads;
    run.now = [] { return QDateTime::currentDateTime(); };
    run.showStatus = [this](const QString &text) { emit setErr(text, StatusMs); };
    return expandTemplate(state, carry, run);
}
