#ifndef TEMPLATEREPORT_H
#define TEMPLATEREPORT_H

#include "reports/templateline.h"

#include <QString>

#include <functional>

// Writes one template report: every line of the template at `templatePath`, expanded by
// `expand` from the line state held in its `line`, into the file at `reportPath`. Both
// files are in the local 8-bit encoding and every report line ends with one line feed.
// Nothing is written, and no file is created, when either file cannot be opened.
void writeTemplateReport(const QString &templatePath, const QString &reportPath,
                         const std::function<QString(TemplateLine &)> &expand);

// Where the report of the dialog's path goes: a bare name lands in the program directory.
QString templateReportPath(const QString &appDir, const QString &reportPath);
// CSV output for the suffix "csv" exactly.
bool isCsvReport(const QString &reportPath);

#endif // TEMPLATEREPORT_H
