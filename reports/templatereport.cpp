#include "reports/templatereport.h"

#include "files/localcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

void writeTemplateReport(const QString &templatePath, const QString &reportPath,
                         const std::function<QString(TemplateLine &)> &expand)
{
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly))
        return;
    // Not opened in text mode: every line ends with a single line feed.
    QFile reportFile(reportPath);
    if (!reportFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream in(&templateFile);
    QTextStream out(&reportFile);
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
