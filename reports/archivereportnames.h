#ifndef ARCHIVEREPORTNAMES_H
#define ARCHIVEREPORTNAMES_H

#include <QString>
#include <QStringList>
#include <QVector>

// How the archive reports are named after the file the user chose: one file per period
// and object, the chosen name's base followed by the period's "_H", "_D" or "_M", the
// kind letter "C", "T" or "U" and the object's number, in the format of the chosen name's
// complete suffix.

enum class ReportFormat { Text, Html, Pdf };

// The format of a complete suffix, compared exactly: "pdf", "html", else text.
ReportFormat reportFormatOf(const QString &suffix);
// The report file of a base name: the base with the format's extension.
QString reportFileName(ReportFormat format, const QString &base);

// The period's part of a report's name, and the kind's letter after it.
QString reportPeriodPart(int period);
QString reportKindLetter(int kind);

// The name parts of the reports of one action, in the order it writes them: every object
// from `first` on, `count` of them, for each period in turn ("_DT1", "_DT2").
QStringList reportNameParts(const QVector<int> &periods, int kind, int first, int count);

// What a chosen name gives the reports: the base (the name without its complete suffix,
// everything from the first dot of its file name on) and that suffix. A base that already
// ends in the name part of one of the action's reports, a report file of an earlier run
// picked to be written again, loses that part: the report is written to the file picked,
// not to one with the part twice.
struct ReportName {
    QString base;
    QString suffix;
};
ReportName reportNameOf(const QString &chosen, const QStringList &parts);

// The files the reports of the parts write under a chosen name.
QStringList reportFiles(const QString &chosen, const QStringList &parts);

#endif // ARCHIVEREPORTNAMES_H
