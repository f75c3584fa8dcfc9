/*
 * Derives the report file names from the name the user chose: reportNameOf splits off the complete
 * suffix and any report part already on the base, and reportFiles joins that base with each part
 * of reportNameParts in the chosen format.
 */
#include "reports/archivereportnames.h"

#include "reports/archivereport.h"

#include <QFileInfo>

ReportFormat reportFormatOf(const QString &suffix)
{
    // Case matters and the whole complete suffix counts: "PDF", or "b.pdf" from "a.b.pdf", gives
    // Text.
    return suffix == QLatin1String("pdf")    ? ReportFormat::Pdf
           : suffix == QLatin1String("html") ? ReportFormat::Html
                                             : ReportFormat::Text;
}

QString reportFileName(ReportFormat format, const QString &base)
{
    return base + QLatin1String(format == ReportFormat::Pdf    ? ".pdf"
                                : format == ReportFormat::Html ? ".html"
                                                               : ".txt");
}

QString reportPeriodPart(int period)
{
    // Any period other than daily or monthly, an unknown one as well, gives "_H".
    return QLatin1String(period == DailyReport ? "_D" : period == MonthlyReport ? "_M" : "_H");
}

QString reportKindLetter(int kind)
{
    return QLatin1String(kind == PipelineReport ? "T" : kind == SiteReport ? "U" : "C");
}

QStringList reportNameParts(const QVector<int> &periods, int kind, int first, int count)
{
    QStringList parts;
    // Periods outer, objects inner: daily and monthly periods for pipelines, first 1, count 2,
    // give "_DT1", "_DT2", "_MT1", "_MT2".
    for (int period : periods)
        for (int index = first; index < first + count; ++index)
            parts << reportPeriodPart(period) + reportKindLetter(kind) + QString::number(index);
    return parts;
}

ReportName reportNameOf(const QString &chosen, const QStringList &parts)
{
    // The file name decides: a dot in a folder's name starts no suffix.
    const QString name = QFileInfo(chosen).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    ReportName report;
    report.suffix = dot < 0 ? QString() : name.mid(dot + 1);
    // For "/r.x/rep_DT1.txt": name "rep_DT1.txt", dot 7, suffix "txt", and 11 - 7 = 4 characters
    // come off, giving "/r.x/rep_DT1"; the loop then chops "_DT1".
    report.base = dot < 0 ? chosen : chosen.left(chosen.size() - (name.size() - dot));
    for (const QString &part : parts) {
        if (report.base.endsWith(part)) {
            report.base.chop(part.size());
            break;
        }
    }
    return report;
}

QStringList reportFiles(const QString &chosen, const QStringList &parts)
{
    const ReportName name = reportNameOf(chosen, parts);
    const ReportFormat format = reportFormatOf(name.suffix);
    QStringList files;
    for (const QString &part : parts)
        files << reportFileName(format, name.base + part);
    return files;
}
