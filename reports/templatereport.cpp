#include "reports/templatereport.h"

#include "files/localcodec.h"
#include "save/filesave.h"
#include "save/regularfile.h"
#include "save/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sys/stat.h>

namespace
{

// The report would take the template's place. The files are compared, not their names:
// a link, a hard link, a bind mount or a case-insensitive filesystem reaches the same
// file by another path.
bool isTheTemplate(const QString &templatePath, const QString &reportPath)
{
    struct stat report;
    struct stat source;
    return ::stat(QFile::encodeName(reportPath).constData(), &report) == 0 &&
           ::stat(QFile::encodeName(templatePath).constData(), &source) == 0 &&
           report.st_dev == source.st_dev && report.st_ino == source.st_ino;
}

// Not written in text mode: every line ends with a single line feed.
QByteArray expandLines(const QByteArray &templateBytes,
                       const std::function<QString(TemplateLine &)> &expand)
{
    QTextStream in(templateBytes, QIODevice::ReadOnly);
    QByteArray report;
    QTextStream out(&report, QIODevice::WriteOnly);
    in.setCodec(localCodec());
    out.setCodec(localCodec());

    TemplateLine state;
    while (!in.atEnd()) {
        state.line = in.readLine();
        if (state.line.isEmpty()) {
            out << '\n';
            continue;
        }
        const QString text = expand(state);
        if (!text.isEmpty())
            out << text << '\n';
    }
    out.flush();
    return report;
}

TemplateReportResult failed(TemplateReportResult result, int error, QString *reason)
{
    if (reason)
        *reason = systemReason(error);
    return result;
}

} // namespace

TemplateReportResult writeTemplateReport(const QString &templatePath, const QString &reportPath,
                                         const std::function<QString(TemplateLine &)> &expand,
                                         QString *reason)
{
    QByteArray templateBytes;
    int error = 0;
    if (!readWholeRegularFile(templatePath, MaxTemplateBytes, templateBytes, &error))
        return failed(TemplateReportResult::TemplateUnreadable, error, reason);
    if (isTheTemplate(templatePath, reportPath))
        return TemplateReportResult::ReportIsTemplate;
    if (!mayReplaceFile(reportPath, &error) ||
        !saveWholeFile(reportPath, expandLines(templateBytes, expand), &error))
        return failed(TemplateReportResult::ReportUnwritable, error, reason);
    return TemplateReportResult::Written;
}

// The directory is joined with the platform's own separator, so that the name is a file
// in that directory on every system.
QString templateReportPath(const QString &appDir, const QString &reportPath)
{
    if (QFileInfo(reportPath).path() == QLatin1String("."))
        return QDir(appDir).filePath(reportPath);
    return reportPath;
}

bool isCsvReport(const QString &reportPath)
{
    return QFileInfo(reportPath).suffix() == QLatin1String("csv");
}
