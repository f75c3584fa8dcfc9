#ifndef TEMPLATEREPORT_H
#define TEMPLATEREPORT_H

#include "reports/templateline.h"

#include <QString>

#include <functional>

// What became of one template report.
enum class TemplateReportResult { Written, TemplateUnreadable, ReportIsTemplate, ReportUnwritable };

// Templates larger than this are refused: no report comes near it.
constexpr qint64 MaxTemplateBytes = 16 * 1024 * 1024;

// Writes one template report: every line of the template at `templatePath`, expanded by
// `expand` from the line state held in its `line`, into the file at `reportPath`. Both
// files are in the local 8-bit encoding and every report line ends with one line feed.
// The template is read whole first and the report is built in memory, then saved whole
// (saveWholeFile), so a report that cannot be written leaves an old one as it was. A
// template that is no regular file or too large, a report that would be the template
// file itself (by whatever path), and a report path that holds something other than a
// regular file the user may write are refused before anything is expanded. A template
// that could not be read, and a report that could not be written, give `reason`, when
// given, the system's words for why; it stays empty for a template refused for its size.
TemplateReportResult writeTemplateReport(const QString &templatePath, const QString &reportPath,
                                         const std::function<QString(TemplateLine &)> &expand,
                                         QString *reason = nullptr);

// Where the report of the dialog's path goes: a bare name lands in the program directory.
QString templateReportPath(const QString &appDir, const QString &reportPath);
// CSV output for the suffix "csv" exactly.
bool isCsvReport(const QString &reportPath);

#endif // TEMPLATEREPORT_H
