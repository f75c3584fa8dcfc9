/*
 * Builds the content of one archive report from a device's channel-archive records, and turns
 * event records into text for the writers. buildArchiveReport fills the period texts, chooses the
 * pipeline table or the single value column, and then adds the "On" dates and the empty event
 * sections of extended reports. readReportEvents must run afterwards, because it reads each of
 * those sections over the report's stored window and marks the sections whose read was cut. The
 * record count is clamped once in buildArchiveReport, so the table builders can index records up
 * to it without further checks.
 */
#include "reports/archivereport.h"

#include "files/localcodec.h"
#include "save/regularfile.h"
#include "model/vorna3device.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <memory>

namespace
{

// The report's words are the main window's texts.
class Words
{
    // This gives Words::tr the "MainWindow" context, so these lookups match the QT_TRANSLATE_NOOP
    // entries of the gas labels.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

constexpr int FormulaNode = 4;
constexpr int NaturalGas = 3;
constexpr float HeatScale = 1000000.0f; // the archive keeps heat in kJ, the report shows GJ

QString timeText(quint32 time)
{
    // Uses local time. A record at 0 seconds prints as the local date and time of the epoch.
    return QDateTime::fromSecsSinceEpoch(qint64(time)).toString(QStringLiteral("dd-MM-yy hh:mm"));
}

// The 'g' and 'f' column formats. A cell's value is widened only after its scaling in
// float; totals are summed in double.
QString general(double value, int digits)
{
    // Here digits means significant digits, so large values may switch to exponent form:
    // 1234567.891 with 6 digits gives "1.23457e+06".
    return QString::number(value, 'g', digits);
}

QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

// The accumulation kind of a formula node: the Vorna 4 family keeps it in the archive-rule
// word, the Vorna 3 family in its own field.
bool isAveraging(const Vorna3Device &device, const SiteCh &site)
{
    // Any nonzero accumulation kind counts as averaging. The device family decides which field is
    // read.
    return (device.isVorna4() ? site.arh.ArhType() : site.type_Acc) != 0;
}

const PipeCh *pipeOf(const Vorna3Device &device, int number)
{
    // Gives null for 0, for a negative number or for one past the channels in use. Callers then
    // fall back to no medium or to a non-formula site.
    return number >= 1 && number <= device.inUse(KindPipe) ? &device.pipeCh[number - 1] : nullptr;
}

const SiteCh *siteOf(const Vorna3Device &device, int number)
{
    return number >= 1 && number <= device.inUse(KindSite) ? &device.siteCh[number - 1] : nullptr;
}

void addOnDates(ArchiveReport &report, const ArchiveReportInput &input, int contractHour)
{
    // Hourly rows keep an empty "On" text.
    if (input.period != DailyReport && input.period != MonthlyReport)
        return;
    for (int i = 0; i < input.count; ++i)
        report.rows[i].on = onDateText(input.period, input.records[i].time, contractHour);
}

void buildPipelineTable(ArchiveReport &report, const Vorna3Device &device,
                        const ArchiveReportInput &input)
{
    const PipeCh *pipe = pipeOf(device, input.number);
    // A missing pipe gives medium -1, which takes the 0.001 factor and the "tone" unit.
    const int medium = pipe ? pipe->tmedium : -1;
    const float factor = consumptionFactor(medium);

    report.table = ReportTable::Pipeline;
    report.pipeline = true;
    report.mediumLabel = Words::tr("Medium: ");
    report.medium = device.mediumText(input.number);
    // NaturalGas lies inside consumptionFactor's 3..8 range, so gas consumption always shows in
    // nm3.
    report.gasValues = medium == NaturalGas;
    if (report.gasValues) {
        static const char *const labels[5] = {QT_TRANSLATE_NOOP("MainWindow", "Humidity"),
                                              QT_TRANSLATE_NOOP("MainWindow", "Heat content"),
                                              QT_TRANSLATE_NOOP("MainWindow", "Density nc"),
                                              QT_TRANSLATE_NOOP("MainWindow", "Concentration CO2"),
                                              QT_TRANSLATE_NOOP("MainWindow", "Concentration N2")};
        // Without values their read failed: a zero there would pass for the device's own.
        for (int i = 0; i < 5; ++i) {
            report.gasLabel[i] = Words::tr(labels[i]);
            report.gasValue[i] =
                input.pipelineValues ? general(input.pipelineValues[i], 6) : Words::tr("not read");
        }
    }
    report.headings = QStringList{Words::tr("Date"), Words::tr("Consumption,"), Words::tr("Heat,"),
                                  Words::tr("Temp.,"), Words::tr("Pres.,")};
    report.units = QStringList{QString(), consumptionUnit(medium), Words::tr("GJ"),
                               QStringLiteral("\u00B0C"), Words::tr("KPa")};

    double sums[4] = {};
    report.rows.resize(input.count);
    for (int i = 0; i < input.count; ++i) {
        const ChannelArchiveRecord &r = input.records[i];
        // The record keeps pressure at index 2 and temperature at 3, and the columns swap them.
        // Example at factor 0.001: value[0]=1500 shows 1.5, and value[1]=2500000 shows 2.5 GJ.
        const float shown[4] = {r.value[0] * factor, r.value[1] / HeatScale, r.value[3],
                                r.value[2]};
        for (int c = 0; c < 4; ++c)
            sums[c] += double(shown[c]);
        report.rows[i].cells =
            QStringList{timeText(r.time), general(shown[0], 12), general(shown[1], 12),
                        fixed2(double(shown[2])), fixed2(double(shown[3]))};
    }
    // With no records the sums stay zero, so dividing by 1 gives means of 0.00 instead of dividing
    // by zero.
    const int n = input.count > 0 ? input.count : 1;
    // Consumption and heat total as sums, while temperature and pressure total as means.
    report.totals = QStringList{general(sums[0], 12), general(sums[1], 12), fixed2(sums[2] / n),
                                fixed2(sums[3] / n)};
}

// Primary channels and sites: one value column, its total a sum or a mean.
void buildValueTable(ArchiveReport &report, const Vorna3Device &device,
                     const ArchiveReportInput &input)
{
    bool heat = false;
    bool mean = true;
    // Primary channels keep the defaults: a data column whose total is a mean.
    if (input.kind == SiteReport) {
        const SiteCh *site = siteOf(device, input.number);
        const bool formula = site && site->type_site == FormulaNode;
        // A site that is not a formula node, or whose number has no site, gets the heat column,
        // which totals as a sum. A formula node sums unless it accumulates by averaging.
        heat = !formula;
        mean = formula && isAveraging(device, *site);
    }
    report.table = heat ? ReportTable::Heat : ReportTable::Data;
    report.headings = QStringList{Words::tr("Date"), heat ? Words::tr("Heat,") : Words::tr("Data")};
    report.units = QStringList{QString(), heat ? Words::tr("GJ") : QString()};

    double sum = 0;
    report.rows.resize(input.count);
    for (int i = 0; i < input.count; ++i) {
        const ChannelArchiveRecord &r = input.records[i];
        const float shown = heat ? r.value[0] / HeatScale : r.value[0];
        sum += double(shown);
        report.rows[i].cells = QStringList{timeText(r.time), general(shown, 11)};
    }
    const int n = input.count > 0 ? input.count : 1;
    report.totals = QStringList{general(mean ? sum / n : sum, 11)};
}

// The line that keeps the report of an interrupted read from passing for the whole period:
// what it holds, up to the time of its last record.
QString interruptionText(const ArchiveReportInput &input)
{
    // With no records there is no last record to take a time from.
    if (input.count == 0)
        return Words::tr("The archive read was interrupted. The report holds no records");
    return Words::tr("The archive read was interrupted. Records in the report: %1, up to %2")
        .arg(QString::number(input.count), timeText(input.records[input.count - 1].time));
}

void addEventSections(ArchiveReport &report, bool gas)
{
    // Sections are appended in call order, which is the order they are read and printed in.
    const auto section = [&report](int archive, const QString &heading, const char *underline) {
        ArchiveReportEvents s;
        s.archive = archive;
        s.heading = heading;
        s.underline = QLatin1String(underline);
        report.sections.append(s);
    };
    section(3, Words::tr("Errors for a given period"), "=======================");
    section(0, Words::tr("Power outages for a given period"),
            "===================================");
    // Only natural-gas pipeline reports get the third section.
    if (gas)
        section(1, Words::tr("Constant changes for a given period"),
                "================================");
}

} // namespace

QString consumptionUnit(int medium)
{
    // The unit follows from the factor, so the two can't disagree. The exact comparison holds
    // because the factor is one of two literals.
    return consumptionFactor(medium) == 1.0f ? Words::tr("nm3") : Words::tr("tone");
}

float consumptionFactor(int medium)
{
    // Example: medium 3 gives nm3 at factor 1, while medium 9 is scaled by 0.001.
    const bool normalCubicMetres = (medium >= 3 && medium <= 8) || medium == 10 || medium == 11;
    return normalCubicMetres ? 1.0f : 0.001f;
}

// The shift is taken on the unsigned record time, so a negative contract hour moves the
// date forward.
QString onDateText(int period, quint32 time, int contractHour)
{
    // Example: contract hour 10 and a record at 10:00:01 gives a shift of 36002 s. That lands on
    // 23:59:59 of the previous day, so the row shows the previous date.
    const quint32 shift = quint32(contractHour * 3600 + 2);
    const QDateTime day = QDateTime::fromSecsSinceEpoch(qint64(quint32(time - shift)));
    const QString format =
        period == MonthlyReport ? QStringLiteral("MM-yy") : QStringLiteral("dd-MM-yy");
    return Words::tr("On") + QLatin1Char(' ') + day.toString(format);
}

QString readReportHeader(const QString &appDir)
{
    QByteArray bytes;
    readRegularFile(appDir + QLatin1String("/hreport.txt"), MaxReportHeaderBytes, bytes);
    return localCodec()->toUnicode(bytes);
}

ArchiveReport buildArchiveReport(const Vorna3Device &device, const ArchiveReportInput &input)
{
    ArchiveReport report;
    report.kind = input.kind;
    report.title = Words::tr("Report");
    report.header = input.header;
    report.periodLabel = Words::tr("During the period: at ");
    const QString format = QStringLiteral("dd-MM-yy hh:mm");
    report.periodSpan =
        input.start.toString(format) + Words::tr(" to ") + input.stop.toString(format);
    report.totalLabel = Words::tr("Total:");
    report.startTime = quint32(input.start.toSecsSinceEpoch());
    report.stopTime = quint32(input.stop.toSecsSinceEpoch());

    // A copy, so that clamping the count leaves the caller's input untouched. Null records or a
    // negative count both become 0.
    ArchiveReportInput in = input;
    in.count = input.records ? qMax(0, input.count) : 0;
    // This uses the clamped count, so a null record pointer reads as "no records".
    if (in.interrupted)
        report.interruption = interruptionText(in);
    if (in.kind == PipelineReport)
        buildPipelineTable(report, device, in);
    else
        buildValueTable(report, device, in);
    addOnDates(report, in, device.sysConf.contract);
    if (in.extended)
        addEventSections(report, report.gasValues);
    return report;
}

QStringList ArchiveReport::incompleteNotes() const
{
    QStringList notes;
    // The archive's note comes before the events' note.
    for (const QString &note : {interruption, eventsInterruption})
        if (!note.isEmpty())
            notes.append(note);
    return notes;
}

void readReportEvents(Vorna3Device &device, ArchiveReport &report)
{
    // The local offset from UTC, in minutes.
    const int zone = QDateTime::currentDateTime().offsetFromUtc() / 60;
    // One buffer serves every section. Each read's records are copied out before the next read
    // reuses it.
    const std::unique_ptr<EventRecord[]> records(new EventRecord[MaxArchiveRecords]);
    QStringList failed;
    for (ArchiveReportEvents &section : report.sections) {
        int count = 0;
        const QString status = device.readEventArchive(section.archive, zone, report.startTime,
                                                       report.stopTime, records.get(), &count);
        // The device's count is bounded to the buffer before copying.
        count = qBound(0, count, int(MaxArchiveRecords));
        section.records = QVector<EventRecord>(records.get(), records.get() + count);
        // Only a cut read marks its section. A section read whole keeps an empty failure.
        if (!device.archiveReadCut)
            continue;
        section.failure = Words::tr("The events could not be read: %1").arg(status);
        // Only the first cut section's status is kept. Later sections are just named.
        if (failed.isEmpty())
            report.eventsStatus = status;
        failed.append(section.heading);
    }
    if (!failed.isEmpty())
        report.eventsInterruption =
            Words::tr("The event read was interrupted. Sections not read in full: %1")
                .arg(failed.join(QLatin1String("; ")));
}

void reportObjectOf(const QString &base, int *kind, int *number)
{
    int n = 0;
    // Reads at most two trailing digits. "repT12" gives pipeline 12, "U5" gives site 5, and "abc"
    // gives primary channel 0 by its last letter.
    int letter = base.size() - 1;
    if (letter >= 0 && base.at(letter).isDigit()) {
        n = base.at(letter).digitValue();
        --letter;
        if (letter >= 0 && base.at(letter).isDigit()) {
            n += base.at(letter).digitValue() * 10;
            --letter;
        }
    }
    // An empty name, or one that is all digits, has no kind letter and so counts as a primary
    // channel.
    const QChar k = letter >= 0 ? base.at(letter) : QChar();
    *kind = k == QLatin1Char('T')   ? PipelineReport
            : k == QLatin1Char('U') ? SiteReport
                                    : PrimaryChannelReport;
    *number = n;
}

void eventsToText(QString &out, int count, const EventRecord *records, bool rich)
{
    for (int i = 0; i < count; ++i) {
        const EventRecord &e = records[i];
        Vorna3Device::formatDeviceMessage(out, e.time, e.word[0], e.word[1], e.word[2], e.word[3],
                                          e.word[4], e.value[0], e.value[1], true, rich);
    }
}

void sectionToText(QString &out, const ArchiveReportEvents &section, bool rich)
{
    eventsToText(out, section.records.size(), section.records.constData(), rich);
    if (section.failure.isEmpty())
        return;
    // Rich text bolds the failure and ends it with a break. Plain text ends it with a newline.
    out += rich ? QLatin1String("<b>") + section.failure + QLatin1String("</b><br>")
                : section.failure + QLatin1Char('\n');
}
