#ifndef ARCHIVEREPORT_H
#define ARCHIVEREPORT_H

#include "model/archiverecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class Vorna3Device;

// Report periods and object kinds of the archive report, as the report dialog codes them.
enum ReportPeriod : int { HourlyReport = 0, DailyReport = 1, MonthlyReport = 2 };
enum ReportObject : int { PrimaryChannelReport = 0, PipelineReport = 1, SiteReport = 2 };

// The three table shapes: a pipeline's five columns, a value column ("Data": primary
// channels and formula nodes) and a heat column with its unit ("Heat," "GJ").
enum class ReportTable { Pipeline, Data, Heat };

// What the writers are given: one object's channel archive as read, with its window.
struct ArchiveReportInput {
    int period = HourlyReport;
    int kind = PrimaryChannelReport;
    int number = 0; // the object's number, from 1
    QString header; // the content of "hreport.txt", possibly empty
    const ChannelArchiveRecord *records = nullptr;
    int count = 0;
    const float *pipelineValues = nullptr; // five values, or none when their read failed
    QDateTime start;
    QDateTime stop;
    bool extended = false;
    bool interrupted = false; // the read stopped short of the window; the report says so
};

// One table row: the "On" text of daily and monthly reports (empty in hourly ones), then
// the cells, the record time first.
struct ArchiveReportRow {
    QString on;
    QStringList cells;
};

// One event section of an extended pipeline report and the records read for it.
struct ArchiveReportEvents {
    int archive = 0;
    QString heading;
    QString underline;
    QVector<EventRecord> records;
    QString failure; // under the records when their read stopped short, else empty
};

// The content of one archive report, computed once and laid out by the text, HTML and
// PDF writers alike. Every text is final: translated, formatted and scaled.
struct ArchiveReport {
    int kind = PrimaryChannelReport;
    ReportTable table = ReportTable::Data;
    QString title;
    QString header;
    QString periodLabel;  // "During the period: at "
    QString periodSpan;   // start, " to ", stop
    QString interruption; // under the period when the read was interrupted, else empty
    // Under the period when the read of an event section stopped short: the sections by
    // their headings; and that read's status, the first such section's. Else both empty.
    QString eventsInterruption;
    QString eventsStatus;

    bool pipeline = false;
    QString mediumLabel;
    QString medium;
    bool gasValues = false; // natural gas: the five composition values follow the medium
    QString gasLabel[5];
    QString gasValue[5]; // each value, or "not read" when the report was given none

    QStringList headings;
    QStringList units; // the second heading line; empty texts where a column has none
    QVector<ArchiveReportRow> rows;
    QString totalLabel;
    QStringList totals; // one per value column

    quint32 startTime = 0; // the window, for the event reads
    quint32 stopTime = 0;
    QVector<ArchiveReportEvents> sections; // only in extended reports

    bool hasUnits() const { return table != ReportTable::Data; }
    // The lines under the period that keep an incomplete report from passing for whole.
    QStringList incompleteNotes() const;
};

// The report header: the whole content of "hreport.txt" in the program directory, read
// in the local 8-bit encoding, or an empty text when there is no such regular file (a
// named pipe or a device there is not waited for). A file beyond MaxReportHeaderBytes is
// taken up to that size.
enum : qint64 { MaxReportHeaderBytes = 1 << 20 };
QString readReportHeader(const QString &appDir);

// The report of one object from its archive records and the configuration in memory. An
// object number outside its table gives the columns of its kind without a medium.
ArchiveReport buildArchiveReport(const Vorna3Device &device, const ArchiveReportInput &input);

// Reads the records of the report's event sections from the device. A read that stops
// short keeps what it read, and its section says that its events could not be read,
// with the read's status: an empty section would pass for a period without events. The
// top of the report then names the sections that were not read whole.
void readReportEvents(Vorna3Device &device, ArchiveReport &report);

// The object of a report from the end of its base name: the kind letter ("T" pipeline,
// "U" site, anything else a primary channel) and one or two digits.
void reportObjectOf(const QString &base, int *kind, int *number);

// Appends one message per event record, plain lines or rich text.
void eventsToText(QString &out, int count, const EventRecord *records, bool rich);
// Appends the body of an event section: its messages, then its failure on a line of its
// own when there is one.
void sectionToText(QString &out, const ArchiveReportEvents &section, bool rich);

// The consumption unit and scale of a pipeline medium.
QString consumptionUnit(int medium);
float consumptionFactor(int medium);

// The "On" text of a daily or monthly record: its date less the contract-hour shift.
QString onDateText(int period, quint32 time, int contractHour);

#endif // ARCHIVEREPORT_H
