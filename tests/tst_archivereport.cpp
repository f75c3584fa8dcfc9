/*
 * Tests the archive report: the helpers that pick units, "On" dates and objects, the report built
 * from records, and its text, HTML and PDF writers, checked against fixture files, a parsed HTML
 * document and what pdftotext extracts. A shared simulated device (the rig) is started once in
 * initTestCase and seeded per test through its JSON commands, and the records are read back
 * through the device object before they are built into reports. The main window's report road runs
 * against simulators of its own, broken at chosen points, to check interrupted and refused reads
 * and the status line. onDates and compositionWithoutDevice put back the contract and faults they
 * change on the shared device.
 */
#include "mainwindow/mainwindow.h"
#include "model/archiverecords.h"
#include "model/vorna3device.h"
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"
#include "reports/reportfile.h"
#include "save/systemreason.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/pdftext.h"
#include "support/textfit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace
{

// The typical configuration's objects (tests/support/configbuilder.h).
constexpr int SteamPipe = 1;
constexpr int GasPipe = 2;
constexpr int HeatSite = 1;
constexpr int RatioNode = 3;

// Seconds since the epoch, read as UTC and cut to 32 bits, the form a record's time takes; for
// example at(2020, 3, 1, 0) is 1577836800 + 60 days × 86400 = 1583020800.
quint32 at(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return quint32(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
                       .toSecsSinceEpoch());
}

// Back to a QDateTime in local time, the default of fromSecsSinceEpoch; the expected dates and the
// report's dates both go through it.
QDateTime dateTime(quint32 time)
{
    return QDateTime::fromSecsSinceEpoch(qint64(time));
}

// In a pipeline report the cells show value[0] as consumption, value[1] as heat, value[3] as
// temperature and value[2] as pressure, in that order, as cellsInSinglePrecision shows.
ChannelArchiveRecord record(quint32 time, float v0, float v1 = 0, float v2 = 0, float v3 = 0)
{
    ChannelArchiveRecord r;
    r.time = time;
    r.value[0] = v0;
    r.value[1] = v1;
    r.value[2] = v2;
    r.value[3] = v3;
    return r;
}

// The five words and the old and new values in the order seedEvents sends them to the simulator's
// event_set command.
EventRecord eventRecord(quint32 time, quint16 kind, quint16 code, quint16 section, quint16 row,
                        quint16 param, float oldValue = 0, float newValue = 0)
{
    EventRecord e;
    e.time = time;
    e.word[0] = kind;
    e.word[1] = code;
    e.word[2] = section;
    e.word[3] = row;
    e.word[4] = param;
    e.value[0] = oldValue;
    e.value[1] = newValue;
    return e;
}

// A missing fixture gives one line naming it, so the comparison fails with that name instead of an
// empty list matching an empty report.
QStringList fixtureLines(const QString &name)
{
    QFile file(QStringLiteral(VX_FIXTURES_DIR "/archivereport/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing fixture ") + name};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// Split at '\n' alone: a trailing newline leaves an empty last line and a '\r' stays inside its
// line, the same as for the fixtures, so both sides compare alike.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing file ") + path};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// An unreadable file gives empty bytes, which no expected content matches.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program of poppler-utils on a file; its standard output.
QByteArray poppler(const QString &program, const QStringList &arguments)
{
    // Waits at most 30 seconds; a program that does not finish in time, does not start or exits
    // with a non-zero code gives an empty array, which the callers' checks then fail on.
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

// The words of a PDF file in pdftotext's reading order, each with its page (from 1) and its
// box, and the width of the pages, all in points.
struct PdfWord {
    int page;
    // In points, with y growing down the page: a word below another has a larger yMin than the
    // other's yMax, which pdfWordsStayOnThePage uses to see a new line.
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct PdfWords {
    // The width given by the last page tag read.
    double width = 0;
    QVector<PdfWord> words;
    QString joined;      // the words' texts one after the other
    // One entry per character of joined: for the words "Total:" and "12" joined is "Total:12" and
    // wordAt is six 0s then two 1s.
    QVector<int> wordAt; // the word of each character of joined

    // Where a text stands among the words, whatever lines and pages it was broken into
    // (its blanks and the gaps between the words are not compared, so a word broken in
    // pieces is found whole): the indexes of its first and last word, or -1.
    int find(const QString &text, int *last) const
    {
        // Blanks are dropped because pdftotext's words hold none; an empty text, or one of blanks
        // only, finds nothing. indexOf takes the first place the text occurs.
        const QString bare = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
        const int at = bare.isEmpty() ? -1 : joined.indexOf(bare);
        if (at < 0)
            return -1;
        *last = wordAt[at + bare.size() - 1];
        return wordAt[at];
    }
};

PdfWords pdfWords(const QString &path)
{
    // The bounding-box output of pdftotext; the pattern matches either a page's opening tag,
    // giving its width, or a word with its box and text, in the order they appear.
    const QString boxes = QString::fromUtf8(pdfToText(path, {QStringLiteral("-bbox")}));
    const QRegularExpression item(
        QStringLiteral("<page width=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    PdfWords result;
    int page = 0;
    for (auto it = item.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the page alternative fills group 1, so a non-empty group 1 starts a new page; page
        // starts at 0 so the first page's words get page 1.
        if (!m.captured(1).isEmpty()) {
            ++page;
            result.width = m.captured(1).toDouble();
            continue;
        }
        const QString text = m.captured(6);
        // Appends text.size() copies of the new word's index, which keeps wordAt as long as
        // joined.
        result.wordAt.insert(result.wordAt.size(), text.size(), result.words.size());
        result.joined += text;
        result.words.append({page, m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5).toDouble(), text});
    }
    return result;
}

// The one archive series of a report as the simulator holds it.
struct Seed {
    int period;
    int kind;
    int number;
    QVector<ChannelArchiveRecord> records;
};

// Each record goes as [time, v0, v1, v2, v3], all as JSON numbers; the answer's "ok" decides the
// result, so a refused or failed command gives false.
bool seedArchive(Simulator &sim, const Seed &seed)
{
    QJsonArray records;
    for (const ChannelArchiveRecord &r : seed.records)
        records.append(QJsonArray{double(r.time), double(r.value[0]), double(r.value[1]),
                                  double(r.value[2]), double(r.value[3])});
    return sim
        .command({{QStringLiteral("cmd"), QStringLiteral("archive_set")},
                  {QStringLiteral("archive"), seed.period},
                  {QStringLiteral("kind"), seed.kind},
                  {QStringLiteral("channel"), seed.number},
                  {QStringLiteral("records"), records}})
        .value(QStringLiteral("ok"))
        .toBool();
}

// How the report road's archive read is broken once it has stored a number of records.
enum ReadBreak { NoBreak, SimulatorStopped, DeviceFallsSilent, RequestsRefused };

// The read's own status texts as the status line carries them; the rows of interruptedReadSaysSo
// pick one each.
const QString AccessError = QStringLiteral("Error when accessing the device archive");
const QString NoConnection = QStringLiteral("No connection to the device");

// The report road's window: 1 to 3 March 2020; its series: one record an hour from the
// window's start, primary channel 1.
const quint32 RoadStart = at(2020, 3, 1, 0);
const quint32 RoadStop = at(2020, 3, 3, 0);

// Record i stands i hours after RoadStart with value i % 24 + 0.25: hourlySeries(3) holds 0.25,
// 1.25 and 2.25 at 00:00, 01:00 and 02:00 on 1 March, and the values repeat every 24 records.
QVector<ChannelArchiveRecord> hourlySeries(int count)
{
    QVector<ChannelArchiveRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(record(RoadStart + quint32(i) * 3600, float(i % 24) + 0.25f));
    return records;
}

// The count and the last record's time in dd-MM-yy hh:mm; for hourlySeries(3) the last time is
// 02:00 on 1 March, the time interruptionLineInRussian expects in its Russian line.
QString interruptionLine(const QVector<ChannelArchiveRecord> &read)
{
    if (read.isEmpty())
        return QStringLiteral("The archive read was interrupted. The report holds no records");
    return QStringLiteral("The archive read was interrupted. Records in the report: %1, up to %2")
        .arg(read.size())
        .arg(dateTime(read.last().time).toString(QStringLiteral("dd-MM-yy hh:mm")));
}

// A saved report line by line: the text file's lines, the HTML page cut at its line
// breaks ("<br>"), or the PDF file's lines as pdftotext gives them.
QStringList savedLines(const QString &format, const QString &path)
{
    if (format == QLatin1String("pdf"))
        return pdfTextLines(path);
    if (format == QLatin1String("html"))
        return QString::fromUtf8(fileBytes(path)).split(QStringLiteral("<br>"));
    return fileLines(path);
}

// The two lines of a gas pipeline's composition values as savedLines gives them; in the
// PDF report every value ends with its comma.
QStringList compositionLines(const QString &format, const QStringList &values)
{
    const QString last = format == QLatin1String("pdf") ? QStringLiteral(",") : QString();
    return {QStringLiteral("Humidity = %1, Heat content = %2, Density nc = %3,")
                .arg(values.value(0), values.value(1), values.value(2)),
            QStringLiteral("Concentration CO2 = %1, Concentration N2 = %2")
                    .arg(values.value(3), values.value(4)) +
                last};
}

// The daily report of the gas pipeline for March 2020 of the one record `r`, given no
// composition values.
ArchiveReportInput gasMarchReport(const ChannelArchiveRecord &r)
{
    // input.records points at the caller's r, so r must outlive the returned input while reports
    // are built from it; pipelineValues stays unset.
    ArchiveReportInput input;
    input.period = DailyReport;
    input.kind = PipelineReport;
    input.number = GasPipe;
    input.records = &r;
    input.count = 1;
    input.start = dateTime(at(2020, 3, 1, 0));
    input.stop = dateTime(at(2020, 4, 1, 0));
    return input;
}

} // namespace

// The rig, device and output folder live for the whole run; initTestCase sets them up and every
// test that reads the shared device meets the settings left by the one before.
class tst_ArchiveReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void consumptionUnits_data();
    void consumptionUnits();
    void onDates_data();
    void onDates();
    void objectFromBaseName_data();
    void objectFromBaseName();
    void totals_data();
    void totals();
    void cellsInSinglePrecision();
    void reportHeader();

    void textReportFromDevice_data();
    void textReportFromDevice();
    void textReportOfMainWindow();
    void textReportInRussian();
    void htmlOneRecordWhole();
    void htmlTableParsed();
    void pdfTextPlacement_data();
    void pdfTextPlacement();
    void pdfLinesAndPages();
    void pdfCompositionStaysOnThePage();
    void pdfWordsStayOnThePage_data();
    void pdfWordsStayOnThePage();

    void failedSaveKeepsNothing_data();
    void failedSaveKeepsNothing();
    void failedSaveInStatusLine();

    void interruptionLineInRussian();
    void interruptedReadSaysSo_data();
    void interruptedReadSaysSo();
    void wholeReadAsBefore_data();
    void wholeReadAsBefore();
    void compositionWithoutDevice_data();
    void compositionWithoutDevice();
    void compositionRefused_data();
    void compositionRefused();

private:
    // Seeds the series in the simulator and reads it back through the device object.
    QVector<ChannelArchiveRecord> readThroughDevice(const Seed &seed, quint32 start, quint32 stop);
    bool seedEvents(int archive, const QVector<EventRecord> &events);
    // An error, two power events and a constant change in March 2020.
    bool seedFixtureEvents();
    ArchiveReport deviceReport(const QString &name);
    // The main window's report road (makeReport) for an hourly report of primary channel 1
    // from a simulator of its own seeded with `seeded`, broken as `how` says once the read
    // has stored `after` records (0: before the read). The status line it leaves.
    QString reportThroughWindow(const QString &format, const QString &base,
                                const QVector<ChannelArchiveRecord> &seeded, quint32 stop, int how,
                                int after);
    // The report as the layouts write a whole read of these records.
    ArchiveReport wholeReport(const QVector<ChannelArchiveRecord> &records, quint32 stop);

    // Made in initTestCase; a failed start fails that function, and Qt Test then runs none of the
    // tests.
    std::unique_ptr<DeviceRig> rig;
    Vorna3Device device;
    // Every file the tests write goes here and is removed with the object; pdfLinesAndPages
    // expects exactly one page*.png in it, so no other test may write such a name.
    QTemporaryDir out;
};

void tst_ArchiveReport::initTestCase()
{
    ConfigBuilder::typicalConfig(device);
    // Contract 10 is the value the expected "On" dates assume and the one onDates sets back after
    // its rows.
    device.sysConf.contract = 10;
    rig = std::make_unique<DeviceRig>(3);
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    rig->attach(device);
    // Keeps a read that gets no answer short; each window's device below gets the same two
    // settings.
    device.timeout = 500;
    device.repeat = 1;
    QVERIFY(rig->set({{QStringLiteral("zone"), 0}, {QStringLiteral("time_form"), 0}}));
    QVERIFY(out.isValid());
}

// Returns an empty series when the seeding fails, which the callers' counts then catch. The buffer
// has room for MaxArchiveRecords records; count says how many the read stored, and only those are
// copied out.
QVector<ChannelArchiveRecord> tst_ArchiveReport::readThroughDevice(const Seed &seed, quint32 start,
                                                                   quint32 stop)
{
    if (!seedArchive(rig->simulator(), seed))
        return {};
    std::vector<ChannelArchiveRecord> read(MaxArchiveRecords);
    int count = 0;
    device.readChannelArchive(seed.period, seed.kind, seed.number, 0, start, stop, read.data(),
                              &count);
    return QVector<ChannelArchiveRecord>(read.data(), read.data() + count);
}

bool tst_ArchiveReport::seedEvents(int archive, const QVector<EventRecord> &events)
{
    // Each event goes as [time, [five words], [old value, new value]] into the event archive
    // `archive`.
    QJsonArray records;
    for (const EventRecord &e : events) {
        QJsonArray words;
        for (quint16 w : e.word)
            words.append(w);
        records.append(
            QJsonArray{double(e.time), words, QJsonArray{double(e.value[0]), double(e.value[1])}});
    }
    return rig->simulator()
        .command({{QStringLiteral("cmd"), QStringLiteral("event_set")},
                  {QStringLiteral("archive"), archive},
                  {QStringLiteral("records"), records}})
        .value(QStringLiteral("ok"))
        .toBool();
}

// The reports the fixtures hold: each seeded, read from the simulated device and built.
bool tst_ArchiveReport::seedFixtureEvents()
{
    // Archives 3, 0 and 1 get one, two and one events; pdfLinesAndPages seeds the same set less
    // the second event of archive 0.
    return seedEvents(3, {eventRecord(at(2020, 3, 6, 11), 0x8001, 5, 1, 2, 3)}) &&
           seedEvents(0, {eventRecord(at(2020, 3, 7, 1), 6, 0, 0, 0, 0),
                          eventRecord(at(2020, 3, 7, 2, 30), 0x8006, 0, 0, 0, 0)}) &&
           seedEvents(1, {eventRecord(at(2020, 3, 9, 8), 7, 0, 0, 4, 0, 1.5f, 2.25f)});
}

ArchiveReport tst_ArchiveReport::deviceReport(const QString &name)
{
    // The window, 1 March to 30 April 2020, is the same for every name; the series is loaded, read
    // back through the device and built, and the event sections are then read from the device.
    const quint32 start = at(2020, 3, 1, 0);
    const quint32 stop = at(2020, 4, 30, 0);
    ArchiveReportInput input;
    input.start = dateTime(start);
    input.stop = dateTime(stop);
    // In the order the report prints them: humidity 0.5, heat content 34.5, density 0.68, CO2 1.2
    // and N2 0.8, as the HTML expected in htmlOneRecordWhole shows.
    static const float gas[5] = {0.5f, 34.5f, 0.68f, 1.2f, 0.8f};
    Seed seed{};
    if (name == QLatin1String("pipeline_daily")) {
        // The row of the layout's own example, a value too long for its cell, and the
        // single-precision scaling of consumption and heat.
        seed = {DailyReport,
                PipelineReport,
                GasPipe,
                {record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70),
                 record(at(2020, 3, 7, 10), -1.23456789012e15f, 2500, 601.5f, 69.25f),
                 record(at(2020, 3, 8, 10), 123.4f, 1e9f, 99.99f, -40)}};
        input.header = QStringLiteral("Boiler house 3\nMeter point A");
        input.pipelineValues = gas;
        input.extended = true;
    } else if (name == QLatin1String("channel_hourly")) {
        seed = {HourlyReport,
                PrimaryChannelReport,
                1,
                {record(at(2020, 3, 6, 10), 1), record(at(2020, 3, 6, 11), 2)}};
    } else if (name == QLatin1String("node_monthly")) {
        seed = {MonthlyReport,
                SiteReport,
                RatioNode,
                {record(at(2020, 3, 1, 10), 2), record(at(2020, 4, 1, 10), 4)}};
        input.header = QStringLiteral("Header line");
    } else if (name == QLatin1String("heat_empty")) {
        // No records at all, so the report is built from zero records read.
        seed = {DailyReport, SiteReport, HeatSite, {}};
    }
    const QVector<ChannelArchiveRecord> records = readThroughDevice(seed, start, stop);
    input.period = seed.period;
    input.kind = seed.kind;
    input.number = seed.number;
    input.records = records.constData();
    input.count = records.size();
    ArchiveReport report = buildArchiveReport(device, input);
    readReportEvents(device, report);
    return report;
}

void tst_ArchiveReport::consumptionUnits_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<float>("factor");
    // Media priced by mass get "tone" with factor 0.001 and the others "nm3" with 1; the last row
    // shows a medium outside the list falling back to tonnes.
    QTest::newRow("saturated steam") << 0 << "tone" << 0.001f;
    QTest::newRow("water") << 2 << "tone" << 0.001f;
    QTest::newRow("natural gas") << 3 << "nm3" << 1.0f;
    QTest::newRow("medium 8") << 8 << "nm3" << 1.0f;
    QTest::newRow("ammonia") << 9 << "tone" << 0.001f;
    QTest::newRow("medium 10") << 10 << "nm3" << 1.0f;
    QTest::newRow("medium 11") << 11 << "nm3" << 1.0f;
    QTest::newRow("medium 12") << 12 << "tone" << 0.001f;
    QTest::newRow("gas mixtures") << 16 << "tone" << 0.001f;
    QTest::newRow("outside the list") << -1 << "tone" << 0.001f;
}

void tst_ArchiveReport::consumptionUnits()
{
    QFETCH(int, medium);
    QFETCH(QString, unit);
    QFETCH(float, factor);
    QCOMPARE(consumptionUnit(medium), unit);
    QCOMPARE(consumptionFactor(medium), factor);
}

void tst_ArchiveReport::onDates_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<quint32>("time");
    QTest::addColumn<int>("contract");
    QTest::addColumn<QString>("on");
    // A daily record at the contract hour closes the day before: 10:00 on 6 March is the day of 5
    // March, while two seconds later it already counts as 6 March.
    QTest::newRow("daily, contract 10") << 1 << at(2020, 3, 6, 10) << 10 << "On 05-03-20";
    QTest::newRow("daily, contract 10, after the hour")
        << 1 << at(2020, 3, 6, 10, 0, 2) << 10 << "On 06-03-20";
    // With contract 0 a record at midnight likewise belongs to the day before.
    QTest::newRow("daily, contract 0, midnight") << 1 << at(2020, 3, 6, 0) << 0 << "On 05-03-20";
    // A monthly record at 10:00 on 1 April closes March, so only month and year are printed.
    QTest::newRow("monthly, contract 10") << 2 << at(2020, 4, 1, 10) << 10 << "On 03-20";
    // A contract of -3 moves a record at 22:00 on 6 March into 7 March.
    QTest::newRow("negative contract moves forward")
        << 1 << at(2020, 3, 6, 22) << -3 << "On 07-03-20";
    // Time 1 with contract 0 gives the date of quint32(1 - 2) = 4294967295 seconds: the unsigned
    // arithmetic wraps to the top of the 32-bit range rather than to a date before 1970.
    QTest::newRow("near the epoch, shift wraps back")
        << 1 << quint32(1) << 0
        << QDateTime::fromSecsSinceEpoch(qint64(quint32(1 - 2)))
               .toString(QStringLiteral("'On 'dd-MM-yy"));
}

void tst_ArchiveReport::onDates()
{
    QFETCH(int, period);
    QFETCH(quint32, time);
    QFETCH(int, contract);
    QFETCH(QString, on);
    QCOMPARE(onDateText(period, time, contract), on);

    // The report's own rows: the "On" text beside the unshifted record time.
    device.sysConf.contract = qint8(contract);
    const ChannelArchiveRecord r = record(time, 1);
    ArchiveReportInput input;
    input.period = period;
    input.kind = PrimaryChannelReport;
    input.number = 1;
    input.records = &r;
    input.count = 1;
    const ArchiveReport report = buildArchiveReport(device, input);
    device.sysConf.contract = 10;
    QCOMPARE(report.rows.size(), 1);
    QCOMPARE(report.rows[0].on, on);
    // The first cell keeps the record's own time, unshifted by the contract.
    QCOMPARE(report.rows[0].cells[0], dateTime(time).toString(QStringLiteral("dd-MM-yy hh:mm")));

    // Hourly reports carry no "On" text.
    input.period = HourlyReport;
    QVERIFY(buildArchiveReport(device, input).rows[0].on.isEmpty());
}

void tst_ArchiveReport::objectFromBaseName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    // "boiler_DT2" names kind 1, number 2 and "r_MU3" kind 2, number 3; the directory part is
    // ignored and a name with no digit, or an empty one, gives 0 and 0.
    QTest::newRow("pipeline") << "C:/r/boiler_DT2" << 1 << 2;
    QTest::newRow("two digits") << "report_HC12" << 0 << 12;
    QTest::newRow("site") << "r_MU3" << 2 << 3;
    QTest::newRow("no digit") << "report" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void tst_ArchiveReport::objectFromBaseName()
{
    QFETCH(QString, base);
    // Both start at -1, so the rows that expect 0 show that the function wrote 0 rather than
    // leaving the value as it was.
    int kind = -1;
    int number = -1;
    reportObjectOf(base, &kind, &number);
    QTEST(kind, "kind");
    QTEST(number, "number");
}

void tst_ArchiveReport::totals_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("accumulation");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QStringList>("totals");
    const QVector<float> twoFour{2, 4};
    // The accumulation column is passed to setFormulaSite: with 0 the node's total is the sum of
    // its records, with 1 their mean, as the two RatioNode rows show (2 + 4 = 6, or 3).
    QTest::newRow("primary channel: the mean")
        << 3 << 0 << 1 << 0 << QVector<float>{1, 2} << QStringList{"1.5"};
    QTest::newRow("averaging node: the mean")
        << 3 << 2 << RatioNode << 1 << twoFour << QStringList{"3"};
    QTest::newRow("accumulating node: the sum")
        << 3 << 2 << RatioNode << 0 << twoFour << QStringList{"6"};
    QTest::newRow("Vorna 4 averaging node")
        << 64 << 2 << RatioNode << 1 << twoFour << QStringList{"3"};
    // The heat site's 1,500,000 + 500,000 = 2,000,000 prints as "2" in GJ.
    QTest::newRow("heat site: the sum in GJ")
        << 3 << 2 << HeatSite << 1 << QVector<float>{1500000, 500000} << QStringList{"2"};
    // Four totals for a pipeline even with no records; temperature and pressure take the
    // two-decimal form.
    QTest::newRow("no records: zeros")
        << 3 << 1 << GasPipe << 0 << QVector<float>{} << QStringList{"0", "0", "0.00", "0.00"};
    // Consumption 2 + 4 = 6 nm3; heat 6 scaled to GJ in single precision prints as
    // 5.99999998485e-06; temperature and pressure are means, 3.00.
    QTest::newRow("pipeline: sums and means")
        << 3 << 1 << GasPipe << 0 << twoFour
        << QStringList{"6", "5.99999998485e-06", "3.00", "3.00"};
}

void tst_ArchiveReport::totals()
{
    QFETCH(int, model);
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(int, accumulation);
    QFETCH(QVector<float>, values);
    QFETCH(QStringList, totals);

    // A device of its own, so the model and formula changes never reach the shared one.
    Vorna3Device d;
    ConfigBuilder::typicalConfig(d);
    d.model = quint16(model);
    // Keeps the node's name and changes only its formula and accumulation.
    d.setFormulaSite(RatioNode - 1, d.siteCh[RatioNode - 1].name, QStringLiteral("U2/t4q"),
                     accumulation, 7);
    QVector<ChannelArchiveRecord> records;
    for (float v : values)
        records.append(record(at(2020, 3, 6, records.size()), v, v, v, v));
    ArchiveReportInput input;
    input.kind = kind;
    input.number = number;
    input.records = records.constData();
    input.count = records.size();
    const ArchiveReport report = buildArchiveReport(d, input);
    QCOMPARE(report.totals, totals);
    QCOMPARE(report.rows.size(), values.size());
}

// Scaling is done in single precision, and 12 significant digits show its error.
void tst_ArchiveReport::cellsInSinglePrecision()
{
    // 123.4 × 0.001 in float prints as 0.123400010169 and 2500 scaled to GJ as 0.00249999994412;
    // temperature (value[3], 70) comes before pressure (value[2], 600).
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 123.4f, 2500, 600, 70);
    ArchiveReportInput input;
    input.kind = PipelineReport;
    input.number = SteamPipe; // superheated steam: tonnes
    input.records = &r;
    input.count = 1;
    const ArchiveReport report = buildArchiveReport(device, input);
    QCOMPARE(report.units[1], QStringLiteral("tone"));
    QCOMPARE(report.rows[0].cells, (QStringList{"06-03-20 10:00", "0.123400010169",
                                                "0.00249999994412", "70.00", "600.00"}));
}

// The header file is taken whole and unchanged; without one the header is empty.
void tst_ArchiveReport::reportHeader()
{
    QTemporaryDir dir;
    // An empty folder, so no header file: the header is an empty string.
    QCOMPARE(readReportHeader(dir.path()), QString());
    // A Cyrillic line, a CRLF ending and HTML tags, all of which must come back byte for byte.
    const QByteArray text = QStringLiteral("Котельная №3\r\n<b>Line 2</b>\n").toUtf8();
    QFile file(dir.filePath(QStringLiteral("hreport.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QCOMPARE(readReportHeader(dir.path()), QString::fromUtf8(text));
}

void tst_ArchiveReport::textReportFromDevice_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("extended daily gas pipeline") << "pipeline_daily";
    QTest::newRow("hourly primary channel") << "channel_hourly";
    QTest::newRow("monthly formula node") << "node_monthly";
    QTest::newRow("heat site without records") << "heat_empty";
}

void tst_ArchiveReport::textReportFromDevice()
{
    QFETCH(QString, name);
    QVERIFY(seedFixtureEvents());

    const QString path = out.filePath(name + QStringLiteral(".txt"));
    QVERIFY(saveReportText(path, archiveReportText(deviceReport(name))));
    const QStringList actual = fileLines(path);
    const QStringList expected = fixtureLines(name + QStringLiteral(".txt"));
    // Each line is prefixed with its number so a failure names the first line that differs; the
    // sizes are compared after, so that line shows before a mere size mismatch.
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(QString::number(i + 1) + QLatin1String(": ") + actual[i],
                 QString::number(i + 1) + QLatin1String(": ") + expected[i]);
    QCOMPARE(actual.size(), expected.size());
    // Lines end with '\n' alone.
    QVERIFY(!fileBytes(path).contains('\r'));
}

// The main window's writer takes the object from the base name and reads the event
// sections from its own device object.
void tst_ArchiveReport::textReportOfMainWindow()
{
    MainWindow window;
    // The window's own device, configured like the shared one and attached to the shared rig, so
    // the pipeline_daily fixture applies to what it writes.
    Vorna3Device *d = window.findChild<Vorna3Device *>();
    QVERIFY(d);
    ConfigBuilder::typicalConfig(*d);
    d->sysConf.contract = 10;
    rig->attach(*d);
    d->timeout = 500;
    d->repeat = 1;

    QVERIFY(seedFixtureEvents());
    const quint32 start = at(2020, 3, 1, 0);
    const quint32 stop = at(2020, 4, 30, 0);
    const std::vector<ChannelArchiveRecord> records{
        record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70),
        record(at(2020, 3, 7, 10), -1.23456789012e15f, 2500, 601.5f, 69.25f),
        record(at(2020, 3, 8, 10), 123.4f, 1e9f, 99.99f, -40)};
    const float gas[5] = {0.5f, 34.5f, 0.68f, 1.2f, 0.8f};
    // The base ends in "_DT2", from which the writer takes the gas pipeline; it appends ".txt" to
    // the base.
    const QString base = out.filePath(QStringLiteral("boiler_DT%1").arg(GasPipe));
    window.writeTxtReport(DailyReport, base, QStringLiteral("Boiler house 3\nMeter point A"),
                          records.data(), gas, int(records.size()), dateTime(start), dateTime(stop),
                          true);
    QCOMPARE(fileLines(base + QStringLiteral(".txt")),
             fixtureLines(QStringLiteral("pipeline_daily.txt")));
}

// Every word of the report is translated; the layout stays the same.
void tst_ArchiveReport::textReportInRussian()
{
    const RussianTranslation russian;
    QVERIFY(russian.isLoaded());
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70);
    const ArchiveReportInput input = gasMarchReport(r);
    const QStringList lines =
        archiveReportText(buildArchiveReport(device, input)).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QString(20, QLatin1Char(' ')) + QStringLiteral("Отчет"));
    QCOMPARE(lines.value(4), QStringLiteral("За период: с 01-03-20 00:00 по 01-04-20 00:00"));
    // Given no composition values, the report says they were not read.
    QCOMPARE(lines.value(6), QStringLiteral("Влажность = не прочитано, Теплота сгорания = не "
                                            "прочитано, Плотность н.у. = не прочитано,"));
    QCOMPARE(lines.value(7), QStringLiteral("Концентрация CO2 = не прочитано, Концентрация N2 = "
                                            "не прочитано"));
    QCOMPARE(
        lines.value(9),
        QStringLiteral("|  Дата          |     Расход,   |     Тепло,    |  Темп.,  |  Давл.,  |"));
    QCOMPARE(lines.value(10),
             QStringLiteral(
                 "|                |       нм3     |      ГДж      |    \u00B0C    |    КПа   |"));
    QCOMPARE(
        lines.value(12),
        QStringLiteral("| За 05-03-20    |               |               |          |          |"));
    QCOMPARE(
        lines.value(15),
        QStringLiteral("|  Итого:        | 12.5          | 0.25          | 70.00    | 600.00   |"));
}

// The layout's one-record example as a daily report of the gas pipeline.
void tst_ArchiveReport::htmlOneRecordWhole()
{
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70);
    const float gas[5] = {0.5f, 34.5f, 0.68f, 1.2f, 0.8f};
    ArchiveReportInput input;
    input.period = DailyReport;
    input.kind = PipelineReport;
    input.number = GasPipe;
    // A tag and a bare '&': the header goes into the page as given.
    input.header = QStringLiteral("<b>Boiler & house</b>");
    input.records = &r;
    input.count = 1;
    input.pipelineValues = gas;
    input.start = dateTime(at(2020, 3, 1, 0));
    input.stop = dateTime(at(2020, 4, 1, 0));
    const QString path = out.filePath(QStringLiteral("one.html"));
    QVERIFY(saveReportText(path, archiveReportHtml(buildArchiveReport(device, input))));

    // The page as a whole: the header, two breaks, the period line, then the body with the medium,
    // composition and table; the "On" date and the record time share the first cell.
    const QString expected = QString::fromUtf8(
        "<html><head><title>Report</title></head><b>Boiler & house</b><br><br>"
        "During the period: at 01-03-20 00:00 to 01-04-20 00:00<br>"
        "<body>Medium: Natural gas<br>"
        "Humidity = 0.5, Heat content = 34.5, Density nc = 0.68,<br>"
        "Concentration CO2 = 1.2, Concentration N2 = 0.8<br><br>"
        "<table border=1><tr><th>Date</th><th>Consumption,<br>nm3</th><th>Heat,<br>GJ</th>"
        "<th>Temp.,<br>\u00B0C</th><th>Pres.,<br>KPa</th></tr>\n"
        "<tr><td>On 05-03-20<br>06-03-20 10:00</td><td>12.5</td><td>0.25</td><td>70.00</td>"
        "<td>600.00</td></tr>\n"
        "<tr><th>Total:</th><td>12.5</td><td>0.25</td><td>70.00</td><td>600.00</td>"
        "</tr></table>\n"
        "<br><br>\n");
    QCOMPARE(QString::fromUtf8(fileBytes(path)), expected);
}

// Two days of hourly records of a primary channel, read as a browser would.
void tst_ArchiveReport::htmlTableParsed()
{
    QVector<ChannelArchiveRecord> seeded;
    for (int i = 0; i < 48; ++i)
        seeded.append(record(at(2020, 3, 6, 0) + quint32(i) * 3600, float(i) / 4));
    const quint32 start = at(2020, 3, 6, 0);
    const quint32 stop = at(2020, 3, 8, 0);
    const QVector<ChannelArchiveRecord> records =
        readThroughDevice({HourlyReport, PrimaryChannelReport, 5, seeded}, start, stop);
    QCOMPARE(records.size(), 48);
    ArchiveReportInput input;
    input.kind = PrimaryChannelReport;
    input.number = 5;
    input.header = QStringLiteral("<b>Heat works</b> <i>line 2</i>");
    input.records = records.constData();
    input.count = records.size();
    input.start = dateTime(start);
    input.stop = dateTime(stop);
    const QString path = out.filePath(QStringLiteral("hours.html"));
    QVERIFY(saveReportText(path, archiveReportHtml(buildArchiveReport(device, input))));

    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(fileBytes(path)));
    // The header's own mark-up takes effect.
    QVERIFY(doc.toPlainText().startsWith(QStringLiteral("Heat works line 2")));
    QTextCursor cursor = doc.find(QStringLiteral("Heat works"));
    QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);

    QTextTable *table = nullptr;
    // Walks the blocks until one lies inside a table, the report's only one.
    for (QTextBlock b = doc.begin(); b.isValid() && !table; b = b.next())
        table = QTextCursor(b).currentTable();
    QVERIFY(table);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->rows(), 1 + 48 + 1);
    // A cell's text from its first to its last cursor position.
    const auto text = [table](int row, int column) {
        QTextTableCell c = table->cellAt(row, column);
        QTextCursor from = c.firstCursorPosition();
        from.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return from.selectedText();
    };
    QCOMPARE(text(0, 0), QStringLiteral("Date"));
    QCOMPARE(text(0, 1), QStringLiteral("Data"));
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(text(i + 1, 0),
                 dateTime(start + quint32(i) * 3600).toString(QStringLiteral("dd-MM-yy hh:mm")));
        // Values in 'g' form with 11 significant digits, e.g. 0.25 or 11.75.
        QCOMPARE(text(i + 1, 1), QString::number(double(i) / 4, 'g', 11));
    }
    QCOMPARE(text(49, 0), QStringLiteral("Total:"));
    // 0 + 1 + … + 47 = 1128; 1128 / 4 = 282 and 282 / 48 = 5.875.
    QCOMPARE(text(49, 1), QStringLiteral("5.875")); // (0 + ... + 47) / 4 / 48
}

void tst_ArchiveReport::pdfTextPlacement_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("newLine");
    QTest::addColumn<int>("pageX"); // -1: centred on the page
    // x 100 lands at 400, so the left margin of 300 is added; x 0 on a new line lands at 300; a
    // negative x is taken as an absolute position, -2345 landing at 2345.
    QTest::newRow("left margin added") << 100 << false << 400;
    QTest::newRow("at the margin, next line") << 0 << true << 300;
    QTest::newRow("centred") << -1 << false << -1;
    QTest::newRow("absolute, continuing a line") << -2345 << true << 2345;
}

void tst_ArchiveReport::pdfTextPlacement()
{
    QFETCH(int, x);
    QFETCH(bool, newLine);
    QFETCH(int, pageX);
    QImage image(1000, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    const QString text = QStringLiteral("Report\nwide");
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // The writer works on these variables; pageWidth 9000 gives the centred row its area.
    int pageWidth = 9000, bottom = 0, textEndX = 0, y = 500, lineGap = 20;
    PdfLinePosition position{pageWidth, bottom, textEndX, y, lineGap};
    if (pageX == -1)
        pageX = (9000 - width - 300) / 2 + 300;
    // The result is the x where the text ends, its start plus its width.
    QCOMPARE(drawPdfText(position, x, text, &painter, newLine), pageX + width);
    // A new line moves y down by the font's height and the line gap of 20; otherwise y stays at
    // 500.
    QCOMPARE(y, newLine ? 500 + painter.fontMetrics().height() + 20 : 500);
}

// The composition values that were not read, in Russian, are longer than a page's width
// on one line: they go on as many lines as they need, and every word stays on the page.
void tst_ArchiveReport::pdfCompositionStaysOnThePage()
{
    if (!hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const RussianTranslation russian;
    QVERIFY(russian.isLoaded());
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70);
    const ArchiveReportInput input = gasMarchReport(r);
    // The writer leaves its layout in these; they start at zero.
    int pageWidth = 0, bottom = 0, textEndX = 0, y = 0, lineGap = 0;
    PdfLinePosition position{pageWidth, bottom, textEndX, y, lineGap};
    const QString path = out.filePath(QStringLiteral("russian.pdf"));
    QVERIFY(writePdfArchiveReport(buildArchiveReport(device, input), path, position));

    const PdfWords boxes = pdfWords(path);
    // More than 500 points, as an A4 page (about 595 points) gives.
    QVERIFY(boxes.width > 500);
    int notRead = 0;
    for (const PdfWord &w : boxes.words) {
        QVERIFY2(w.xMax <= boxes.width, qPrintable(w.text + QStringLiteral(" runs off the page")));
        // Each of the five values ends in that word, possibly with a comma after it, so five words
        // start with it.
        notRead += w.text.startsWith(QStringLiteral("прочитано")) ? 1 : 0;
    }
    QCOMPARE(notRead, 5);
}

void tst_ArchiveReport::pdfWordsStayOnThePage_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("copies"); // of each event message
    QTest::addColumn<QString>("header");
    // A long Russian header line followed by a line of 150 '=' characters.
    const QString header = QStringLiteral("Котельная №3 на улице Заводской, узел коммерческого "
                                          "учёта природного газа на вводе в котельную, "
                                          "ответственный за учёт главный инженер\n") +
                           QString(150, QLatin1Char('=')) + QLatin1Char('\n');
    QTest::newRow("Russian") << true << 1 << header;
    QTest::newRow("English") << false << 1 << header;
    // Twelve copies of each message are more than one page holds, which the check after the box
    // loop relies on.
    QTest::newRow("Russian, the messages reach the page's bottom") << true << 12 << header;
    // Wider than the toolkit measures a text in one piece.
    QTest::newRow("a header line of 300000 letters") << true << 1 << QString(300000, QChar(0x0416));
}

// The longest messages of the event sections, a header line and a table cell that would
// each pass the page's right edge go on in lines that start where they started, and a line
// that would pass the bottom margin goes on on the next page; the text report keeps every
// line whole.
void tst_ArchiveReport::pdfWordsStayOnThePage()
{
    if (!hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(bool, russian);
    QFETCH(int, copies);
    QFETCH(QString, header);
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    // A pressure of 39 digits, as a device gone wrong can store it.
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 12.5f, 250000, 3e38f, 70);
    ArchiveReportInput input = gasMarchReport(r);
    input.header = header;
    input.extended = true;
    // Built without reading events: the three sections are filled by hand below.
    ArchiveReport report = buildArchiveReport(device, input);
    QCOMPARE(report.sections.size(), 3);
    // The catalogue's longest texts: the finding of a pipeline parameter with the hole area
    // ratio (101) and two more of the method's ranges (18 and 1), the power off, and a
    // changed value of the user area with the longest numbers.
    const quint32 t = at(2020, 3, 6, 11);
    for (int i = 0; i < copies; ++i) {
        // Each copy adds three records to the first section and one each to the second and third.
        report.sections[0].records +=
            {eventRecord(t, 0x8001, 101, 1, 7, 12), eventRecord(t, 0, 18, 1, 7, 0),
             eventRecord(t, 0x8000, 1, 1, 7, 0)};
        report.sections[1].records += eventRecord(t, 6, 0, 0, 0, 0);
        // A change of the user area with the float range's extreme values as old and new value.
        report.sections[2].records += eventRecord(t, 7, 0, 126, 99, 0, -3.40282e38f, -1.17549e-38f);
    }

    int pageWidth = 0, bottom = 0, textEndX = 0, y = 0, lineGap = 0;
    PdfLinePosition position{pageWidth, bottom, textEndX, y, lineGap};
    const QString path = out.filePath(QStringLiteral("wrapped.pdf"));
    QVERIFY(writePdfArchiveReport(report, path, position));
    const PdfWords boxes = pdfWords(path);
    QVERIFY(!boxes.words.isEmpty());

    // The page's rectangle, as the report's printer lays it on the sheet: its bottom margin.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The paint rectangle in printer pixels; its top is the sheet's top margin.
    const QRect rect = printer.pageLayout().paintRectPixels(printer.resolution());
    // Points per printer pixel, 72 / resolution: 0.06 at 1200 dpi.
    const double dot = 72.0 / printer.resolution();
    // The writer's bottom is counted from the paint rectangle's top in pixels, so adding the top
    // margin and scaling gives the bottom margin in points from the sheet's top, the unit of
    // pdftotext's boxes.
    const double bottomMargin = (rect.top() + bottom) * dot;
    for (const PdfWord &w : boxes.words) {
        // Each word must lie right of the left edge, left of the page's width and above the bottom
        // margin.
        if (w.xMin < 0 || w.xMax > boxes.width || w.yMax > bottomMargin)
            QFAIL(qPrintable(QStringLiteral("%1 at x %2 to %3, y to %4 on page %5")
                                 .arg(w.text.left(40))
                                 .arg(w.xMin)
                                 .arg(w.xMax)
                                 .arg(w.yMax)
                                 .arg(w.page)));
    }
    if (copies > 1)
        QVERIFY(boxes.words.last().page > 1);

    // Every text whole and in order; each of its lines starts where its first one did.
    QStringList lines = input.header.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const ArchiveReportEvents &s : report.sections) {
        QString messages;
        eventsToText(messages, s.records.size(), s.records.constData(), false);
        lines += messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The text report has each of them on a line of its own, as it always had.
    const QStringList plain = archiveReportText(report).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        QVERIFY2(plain.contains(line), qPrintable(line.left(80)));
    const QString pressure = report.rows[0].cells.last();
    // The 39 digits of 3e38 with its decimals.
    QVERIFY(pressure.size() > 40);
    for (const QString &text : lines + QStringList{pressure, report.totals.last()}) {
        int last = -1;
        const int first = boxes.find(text, &last);
        QVERIFY2(first >= 0, qPrintable(text.left(80)));
        for (int i = first + 1; i <= last; ++i) {
            const PdfWord &w = boxes.words[i];
            const PdfWord &before = boxes.words[i - 1];
            // A word starts a line when the page changes or its top lies below the previous word's
            // bottom; 0.5 point allows for rounding in the boxes.
            const bool startsLine = w.page != before.page || w.yMin > before.yMax;
            if (startsLine && qAbs(w.xMin - boxes.words[first].xMin) > 0.5)
                QFAIL(qPrintable(w.text + QStringLiteral(" starts a line elsewhere")));
        }
    }
}

// An extended daily report over several pages, as a PDF reader extracts it.
void tst_ArchiveReport::pdfLinesAndPages()
{
    if (!hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVector<ChannelArchiveRecord> seeded;
    for (int i = 0; i < 80; ++i)
        seeded.append(record(at(2020, 3, 1, 10) + quint32(i) * 86400, 100 + i, 2e6f, 600, 20));
    QVERIFY(seedEvents(3, {eventRecord(at(2020, 3, 6, 11), 0x8001, 5, 1, 2, 3)}));
    QVERIFY(seedEvents(0, {eventRecord(at(2020, 3, 7, 1), 6, 0, 0, 0, 0)}));
    QVERIFY(seedEvents(1, {eventRecord(at(2020, 3, 9, 8), 7, 0, 0, 4, 0, 1.5f, 2.25f)}));
    const quint32 start = at(2020, 3, 1, 0);
    const quint32 stop = at(2020, 6, 1, 0);
    const QVector<ChannelArchiveRecord> records =
        readThroughDevice({DailyReport, PipelineReport, GasPipe, seeded}, start, stop);
    // All 80 lie inside the window, which ends on 1 June.
    QCOMPARE(records.size(), 80);
    const float gas[5] = {0.5f, 34.5f, 0.68f, 1.2f, 0.8f};
    ArchiveReportInput input;
    input.period = DailyReport;
    input.kind = PipelineReport;
    input.number = GasPipe;
    input.header = QStringLiteral("Boiler house 3\nMeter point A\n");
    input.records = records.constData();
    input.count = records.size();
    input.pipelineValues = gas;
    input.start = dateTime(start);
    input.stop = dateTime(stop);
    input.extended = true;
    ArchiveReport report = buildArchiveReport(device, input);
    readReportEvents(device, report);

    int pageWidth = 0, bottom = 0, textEndX = 0, y = 0, lineGap = 0;
    PdfLinePosition position{pageWidth, bottom, textEndX, y, lineGap};
    const QString path = out.filePath(QStringLiteral("report.pdf"));
    QVERIFY(writePdfArchiveReport(report, path, position));
    // The writer reports its line gap and page width through the position variables.
    QCOMPARE(lineGap, 20);
    QVERIFY(pageWidth > 9000 && pageWidth < 9921);

    const QStringList lines = pdfTextLines(path);
    const auto has = [&lines](const QString &line) { return lines.contains(line); };
    QVERIFY2(has(QStringLiteral("Report")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(has(QStringLiteral("Boiler house 3")));
    QVERIFY(has(QStringLiteral("Meter point A")));
    QVERIFY(has(QStringLiteral("During the period: at 01-03-20 00:00 to 01-06-20 00:00")));
    QVERIFY(has(QStringLiteral("Medium: Natural gas")));
    QVERIFY(has(QStringLiteral("Humidity = 0.5, Heat content = 34.5, Density nc = 0.68,")));
    QVERIFY(has(QStringLiteral("Concentration CO2 = 1.2, Concentration N2 = 0.8,")));
    QVERIFY(has(QStringLiteral("Date Consumption, Heat, Temp., Pres.,")));
    QVERIFY(has(QStringLiteral("nm3 GJ \u00B0C KPa")));
    // The first record, 10:00 on 1 March, belongs with contract 10 to the day before, 29 February
    // 2020.
    QVERIFY(has(QStringLiteral("On 29-02-20")));
    QVERIFY(has(QStringLiteral("01-03-20 10:00 100 2 20.00 600.00")));
    QVERIFY(has(QStringLiteral("19-05-20 10:00 179 2 20.00 600.00")));
    // Consumption 100 + … + 179 = 80 × 279 / 2 = 11160; heat 80 × 2 = 160; temperature and
    // pressure are means.
    QVERIFY(has(QStringLiteral("Total: 11160 160 20.00 600.00")));
    // Every heading and underline of the event sections stands on a line of its own.
    for (const ArchiveReportEvents &s : report.sections) {
        QVERIFY2(has(s.heading), qPrintable(s.heading));
        QVERIFY2(has(s.underline), qPrintable(s.underline));
        QString messages;
        eventsToText(messages, s.records.size(), s.records.constData(), false);
        QCOMPARE(s.records.size(), 1);
        // A message longer than the page goes on below; its first line starts with it.
        const QString start = messages.simplified().left(40);
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&start](const QString &line) { return line.startsWith(start); }),
                 qPrintable(messages));
    }

    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    // Eighty rows, the header and the event sections need at least three pages.
    QVERIFY2(pages.captured(1).toInt() >= 3, qPrintable(info));

    // The first page as an image, kept for a look when VX_REPORT_IMAGE names a file.
    const QString prefix = out.filePath(QStringLiteral("page"));
    // Renders page 1 alone at 60 dpi under the prefix; its result is not checked, the file count
    // below is.
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             path, prefix});
    const QStringList images =
        QDir(out.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
    QCOMPARE(images.size(), 1);
    const QImage page(out.filePath(images.first()));
    QVERIFY(!page.isNull());
    QVERIFY(page.height() > page.width()); // A4 upright
    const QString keep = qEnvironmentVariable("VX_REPORT_IMAGE");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(out.filePath(images.first()), keep);
    }
}

void tst_ArchiveReport::failedSaveKeepsNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << "txt";
    QTest::newRow("html") << "html";
    QTest::newRow("pdf") << "pdf";
}

// A report whose file cannot be replaced (here a folder stands at its name) is a failed
// save that leaves no other file behind; a missing folder fails the same way.
void tst_ArchiveReport::failedSaveKeepsNothing()
{
    QFETCH(QString, format);
    // A folder of its own, so the listing below holds only this function's entries.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("r_HC1.") + format);
    // A folder at the report's name, so the writer cannot put its file there.
    QVERIFY(QDir().mkdir(target));
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 1);
    ArchiveReportInput input;
    input.number = 1;
    input.records = &r;
    input.count = 1;
    const ArchiveReport report = buildArchiveReport(device, input);
    // The format's own writer; the PDF writer needs position variables, which start at zero.
    const auto write = [&](const QString &path) {
        if (format == QLatin1String("pdf")) {
            int a = 0, b = 0, c = 0, d = 0, e = 0;
            PdfLinePosition position{a, b, c, d, e};
            return writePdfArchiveReport(report, path, position);
        }
        return saveReportText(path, format == QLatin1String("txt") ? archiveReportText(report)
                                                                   : archiveReportHtml(report));
    };
    QVERIFY(!write(target));
    // Only the folder is left: the failed write kept no other file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("r_HC1.") + format});
    QVERIFY(QFileInfo(target).isDir());
    QVERIFY(!write(dir.filePath(QStringLiteral("missing/r_HC1.")) + format));
    // A free name in the same folder is written, so the failures above come from the target alone.
    QVERIFY(write(dir.filePath(QStringLiteral("r_HC2.")) + format));
}

void tst_ArchiveReport::failedSaveInStatusLine()
{
    MainWindow window;
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 1);
    const QString base = out.filePath(QStringLiteral("missing/report_HC1"));
    const QDateTime start = dateTime(at(2020, 3, 1, 0));
    // The base lies in a folder that does not exist, so each writer fails with ENOENT; composition
    // values are null.
    window.writeTxtReport(HourlyReport, base, QString(), &r, nullptr, 1, start, start, false);
    // arg(base, reason) fills %1 with the base and %2 with the reason, giving "(reason):
    // base.txt".
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The report could not be written (%2): %1.txt")
                 .arg(base, systemReason(ENOENT)));
    // Cleared so that the next check cannot pass on the message before it.
    window.statusBar()->clearMessage();
    window.writePdfReport(HourlyReport, base, QString(), &r, nullptr, 1, start, start, false);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The report could not be written (%2): %1.pdf")
                 .arg(base, systemReason(ENOENT)));
    window.statusBar()->clearMessage();
    window.writeHtmlReport(HourlyReport, base, QString(), &r, nullptr, 1, start, start, false);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The report could not be written (%2): %1.html")
                 .arg(base, systemReason(ENOENT)));
}

QString tst_ArchiveReport::reportThroughWindow(const QString &format, const QString &base,
                                               const QVector<ChannelArchiveRecord> &seeded,
                                               quint32 stop, int how, int after)
{
    // A simulator of its own, so stopping or breaking it leaves the shared rig as it is.
    DeviceRig road(3);
    if (!road.start())
        return QStringLiteral("no simulator: ") + road.errorString();
    MainWindow window;
    // appDir points at the output folder, so the window finds no header file.
    window.appDir = out.path(); // no header file there
    Vorna3Device *d = window.findChild<Vorna3Device *>();
    if (!d)
        return QStringLiteral("no device object");
    ConfigBuilder::typicalConfig(*d);
    d->sysConf.contract = 10;
    road.attach(*d);
    // Shorter than the shared device's timeout, to keep the broken reads short.
    d->timeout = 200;
    d->repeat = 1;
    if (!road.set({{QStringLiteral("zone"), 0}, {QStringLiteral("time_form"), 0}}) ||
        !seedArchive(road.simulator(), {HourlyReport, PrimaryChannelReport, 1, seeded}))
        return QStringLiteral("not seeded");

    // NoBreak does nothing here, so the read runs to its end.
    const auto breakRead = [&road, how] {
        if (how == SimulatorStopped)
            road.simulator().stop();
        else if (how == DeviceFallsSilent)
            road.faults({}, SimFault().silent());
        else if (how == RequestsRefused)
            road.faults({}, SimFault().exception(4));
    };
    // after = 0 breaks the link before makeReport starts the read.
    if (after == 0)
        breakRead();
    // The positioned record comes without progress; every later one with it.
    int stored = 1;
    // stored is raised before it is compared, so it first equals 2 and after = 1 would never break
    // anything; with after = 21 the 20th progress signal breaks the read with 21 records stored.
    connect(d, &Vorna3Device::setProgress, &window, [&](int) {
        if (++stored == after)
            breakRead();
    });
    // makeReport writes base + number + "." + format, e.g. "cut_txt_1_21_HC1.txt" for the first
    // row of interruptedReadSaysSo.
    window.makeReport(HourlyReport, PrimaryChannelReport, 1, dateTime(RoadStart), dateTime(stop),
                      base, format, false);
    // The status line as makeReport left it.
    return window.statusBar()->currentMessage();
}

ArchiveReport tst_ArchiveReport::wholeReport(const QVector<ChannelArchiveRecord> &records,
                                             quint32 stop)
{
    // A report of these records built on the shared device with the same period, object and
    // window, and no interrupted flag.
    ArchiveReportInput input;
    input.period = HourlyReport;
    input.kind = PrimaryChannelReport;
    input.number = 1;
    input.records = records.constData();
    input.count = records.size();
    input.start = dateTime(RoadStart);
    input.stop = dateTime(stop);
    return buildArchiveReport(device, input);
}

// The lines under the period in Russian: the archive's, with records and without, and
// the event sections'.
void tst_ArchiveReport::interruptionLineInRussian()
{
    const RussianTranslation russian;
    QVERIFY(russian.isLoaded());
    // Three records, the last at 02:00 on 1 March, which the line below names.
    const QVector<ChannelArchiveRecord> records = hourlySeries(3);
    ArchiveReportInput input;
    input.kind = PrimaryChannelReport;
    input.number = 1;
    input.records = records.constData();
    input.count = records.size();
    input.start = dateTime(RoadStart);
    input.stop = dateTime(RoadStop);
    // The flag that puts the interruption line under the period.
    input.interrupted = true;
    QStringList lines =
        archiveReportText(buildArchiveReport(device, input)).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(4), QStringLiteral("За период: с 01-03-20 00:00 по 03-03-20 00:00"));
    QCOMPARE(lines.value(5), QStringLiteral("Чтение архива прервано. Записей в отчете: 3, "
                                            "по 01-03-20 02:00"));
    // The same input with no records gives the other form of the line.
    input.count = 0;
    lines = archiveReportText(buildArchiveReport(device, input)).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(5), QStringLiteral("Чтение архива прервано. В отчете нет записей"));

    // An extended report whose event sections could not be read names them by their
    // headings.
    Vorna3Device unlinked;
    ConfigBuilder::typicalConfig(unlinked);
    unlinked.typeConnection = 0;
    unlinked.portName = QStringLiteral("/dev/vx-no-such-port");
    const ChannelArchiveRecord r = record(at(2020, 3, 6, 10), 12.5f, 250000, 600, 70);
    ArchiveReportInput gas = gasMarchReport(r);
    gas.extended = true;
    ArchiveReport report = buildArchiveReport(unlinked, gas);
    readReportEvents(unlinked, report);
    lines = archiveReportText(report).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(5), QStringLiteral("Чтение событий прервано. Не полностью прочитаны "
                                            "разделы: Ошибки за заданный период; Отключения "
                                            "питания за заданный период; Изменения констант за "
                                            "заданный период"));
}

void tst_ArchiveReport::interruptedReadSaysSo_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("seeded");
    QTest::addColumn<quint32>("stop");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("status"); // the read's own
    // The simulator stops after 21 records, the device falls silent after 30, or its requests are
    // refused after 2; read equals after, since those are the records stored.
    QTest::newRow("text, simulator stopped")
        << "txt" << 48 << RoadStop << int(SimulatorStopped) << 21 << 21 << AccessError;
    QTest::newRow("HTML, simulator stopped")
        << "html" << 48 << RoadStop << int(SimulatorStopped) << 21 << 21 << AccessError;
    QTest::newRow("PDF, simulator stopped")
        << "pdf" << 48 << RoadStop << int(SimulatorStopped) << 21 << 21 << AccessError;
    QTest::newRow("text, device falls silent")
        << "txt" << 48 << RoadStop << int(DeviceFallsSilent) << 30 << 30 << AccessError;
    QTest::newRow("HTML, device refuses the requests")
        << "html" << 48 << RoadStop << int(RequestsRefused) << 2 << 2 << AccessError;
    // after = 0 breaks the link before the read: no record is stored and the status is the missing
    // connection.
    QTest::newRow("text, no record: simulator gone before the read")
        << "txt" << 48 << RoadStop << int(SimulatorStopped) << 0 << 0 << NoConnection;
    QTest::newRow("HTML, no record: device silent from the start")
        << "html" << 48 << RoadStop << int(DeviceFallsSilent) << 0 << 0 << NoConnection;
    QTest::newRow("PDF, no record: simulator gone before the read")
        << "pdf" << 48 << RoadStop << int(SimulatorStopped) << 0 << 0 << NoConnection;
    // 1100 hourly records and a window of 1200 hours: the read stops when its buffer of
    // MaxArchiveRecords is full, with no break at all.
    QTest::newRow("text, the room full before the window's end")
        << "txt" << 1100 << RoadStart + 1200 * 3600 << int(NoBreak) << 0 << int(MaxArchiveRecords)
        << QStringLiteral("Too many entries requested");
}

// A report of a read cut short holds what was read, says so under its period and is named
// in the status line with the read's own status; take the line away and the file is the
// report of a whole read of those records.
void tst_ArchiveReport::interruptedReadSaysSo()
{
    QFETCH(QString, format);
    QFETCH(int, seeded);
    QFETCH(quint32, stop);
    QFETCH(int, how);
    QFETCH(int, after);
    QFETCH(int, read);
    QFETCH(QString, status);
    const bool pdf = format == QLatin1String("pdf");
    if (pdf && !hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");

    const QString base =
        out.filePath(QStringLiteral("cut_%1_%2_%3_HC").arg(format).arg(how).arg(after));
    const QString file = base + QStringLiteral("1.") + format;
    const QVector<ChannelArchiveRecord> series = hourlySeries(seeded);
    QCOMPARE(reportThroughWindow(format, base, series, stop, how, after),
             QStringLiteral("The report is incomplete: the archive read was interrupted (%2): %1")
                 .arg(file, status));

    // The records the read stored: the first `read` of the series.
    const QVector<ChannelArchiveRecord> records = series.mid(0, read);
    const ArchiveReport whole = wholeReport(records, stop);
    const QString line = interruptionLine(records);
    if (format == QLatin1String("txt")) {
        QStringList lines = fileLines(file);
        QCOMPARE(lines.value(4), whole.periodLabel + whole.periodSpan);
        QCOMPARE(lines.value(5), line);
        lines.removeAt(5);
        QCOMPARE(lines, archiveReportText(whole).split(QLatin1Char('\n')));
    } else if (format == QLatin1String("html")) {
        QString html = QString::fromUtf8(fileBytes(file));
        // In the page the line follows the period span in bold with its own break; removing it
        // must leave the whole report's HTML.
        const QString marked =
            whole.periodSpan + QStringLiteral("<br><b>") + line + QStringLiteral("</b><br>");
        QVERIFY2(html.contains(marked), qPrintable(html.left(400)));
        html.remove(QStringLiteral("<b>") + line + QStringLiteral("</b><br>"));
        QCOMPARE(html, archiveReportHtml(whole));
    } else {
        const QStringList lines = pdfTextLines(file);
        // pdftotext collapses the label's spaces, so the label is simplified before the span is
        // joined to it.
        const int period =
            lines.indexOf(whole.periodLabel.simplified() + QLatin1Char(' ') + whole.periodSpan);
        QVERIFY2(period >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.value(period + 1), line);
        // The records read, each once, and none after them.
        const QRegularExpression row(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d "));
        QCOMPARE(lines.filter(row).size(), read);
        for (const ArchiveReportRow &r : whole.rows)
            QVERIFY2(lines.contains(r.cells.join(QLatin1Char(' '))), qPrintable(r.cells[0]));
        QVERIFY(lines.contains(whole.totalLabel + QLatin1Char(' ') + whole.totals.value(0)));
    }
}

void tst_ArchiveReport::wholeReadAsBefore_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("seeded");
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("status");
    const QString success = QStringLiteral("The operation completed successfully");
    const QString end = QStringLiteral("Reached the end of the archive");
    const QString empty = QStringLiteral("Archive is empty");
    for (const char *format : {"txt", "html", "pdf"}) {
        // 60 records and a 48-hour window: 49 are read, 00:00 on 1 March through 00:00 on 3 March,
        // both ends included.
        QTest::addRow("%s, the window ends", format) << format << 60 << 49 << success;
        // 30 records end before the window does: all are read and the archive's end is the status.
        QTest::addRow("%s, the archive ends", format) << format << 30 << 30 << end;
        QTest::addRow("%s, the archive is empty", format) << format << 0 << 0 << empty;
    }
}

// A read that ends where its window or the archive ends gives the report it always gave,
// and the status line shows the read's status alone.
void tst_ArchiveReport::wholeReadAsBefore()
{
    QFETCH(QString, format);
    QFETCH(int, seeded);
    QFETCH(int, read);
    QFETCH(QString, status);
    const bool pdf = format == QLatin1String("pdf");
    if (pdf && !hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");

    const QString base = out.filePath(QStringLiteral("whole_%1_%2_HC").arg(format).arg(seeded));
    const QString file = base + QStringLiteral("1.") + format;
    const QVector<ChannelArchiveRecord> series = hourlySeries(seeded);
    QCOMPARE(reportThroughWindow(format, base, series, RoadStop, NoBreak, 0), status);

    // The expected file is written by the writers themselves from the records that should have
    // been read.
    const ArchiveReport whole = wholeReport(series.mid(0, read), RoadStop);
    const QString expected = out.filePath(QStringLiteral("expected_") + QFileInfo(file).fileName());
    // PDF files are compared by their extracted lines, not their bytes; more than five lines keeps
    // two empty extractions from passing.
    if (pdf) {
        int a = 0, b = 0, c = 0, d = 0, e = 0;
        PdfLinePosition position{a, b, c, d, e};
        QVERIFY(writePdfArchiveReport(whole, expected, position));
        const QStringList lines = pdfTextLines(file);
        QCOMPARE(lines, pdfTextLines(expected));
        QVERIFY(lines.size() > 5);
    } else {
        QVERIFY(saveReportText(expected, format == QLatin1String("txt")
                                             ? archiveReportText(whole)
                                             : archiveReportHtml(whole)));
        // Text and HTML are compared byte for byte.
        QCOMPARE(fileBytes(file), fileBytes(expected));
    }
}

void tst_ArchiveReport::compositionWithoutDevice_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("no link") << false;
    QTest::newRow("silent device") << true;
}

// A gas pipeline's report made while the device does not answer: the composition values
// read "not read", and the status line says why.
void tst_ArchiveReport::compositionWithoutDevice()
{
    QFETCH(bool, silent);
    MainWindow window;
    Vorna3Device *d = window.findChild<Vorna3Device *>();
    QVERIFY(d);
    ConfigBuilder::typicalConfig(*d);
    QTemporaryDir dir;
    window.appDir = dir.path(); // no report header
    // The shared rig made silent, with a timeout of 100 to keep the wait short.
    if (silent) {
        rig->attach(*d);
        d->timeout = 100;
        d->repeat = 1;
        QVERIFY(rig->faults({}, SimFault().silent()));
    } else {
        // No link: connection type 0 with a port that does not exist.
        d->typeConnection = 0;
        d->portName = QStringLiteral("/dev/vx-no-such-port");
    }
    const QString base = dir.filePath(QStringLiteral("boiler_DT"));
    window.makeReport(DailyReport, PipelineReport, GasPipe, dateTime(at(2020, 3, 1, 0)),
                      dateTime(at(2020, 4, 30, 0)), base, QStringLiteral("txt"), false);
    // Clears the faults so later tests find the shared simulator answering; reached only when the
    // report was made.
    if (silent)
        QVERIFY(rig->faults({}));
    // The object's number is appended to the base: boiler_DT2.txt.
    const QString file = base + QString::number(GasPipe) + QStringLiteral(".txt");
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The report is incomplete: the archive read was interrupted (No "
                            "connection to the device): %1")
                 .arg(file));
    QCOMPARE(fileLines(file), fixtureLines(QStringLiteral("pipeline_nodevice.txt")));
}

void tst_ArchiveReport::compositionRefused_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << "txt";
    QTest::newRow("html") << "html";
    QTest::newRow("pdf") << "pdf";
}

// The link opens and the archive is read, but the device refuses the composition values:
// the report says "not read" where each value stands and is otherwise the report of a
// clean read, and the status line says that they were not read.
void tst_ArchiveReport::compositionRefused()
{
    QFETCH(QString, format);
    if (format == QLatin1String("pdf") &&
        !hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    MainWindow window;
    Vorna3Device *d = window.findChild<Vorna3Device *>();
    QVERIFY(d);
    ConfigBuilder::typicalConfig(*d);
    // Five primary channels of distinct values hold the composition.
    PipeCh &gas = d->pipeCh[GasPipe - 1];
    // chFi to chN2 point at primary channels 1 to 5.
    gas.chFi = 1;
    gas.ch_h = 2;
    gas.chPnom = 3;
    gas.chCO2 = 4;
    gas.chN2 = 5;
    QTemporaryDir dir;
    window.appDir = dir.path(); // no report header
    DeviceRig road(3);
    QVERIFY2(road.start(), qPrintable(road.errorString()));
    road.attach(*d);
    d->timeout = 300;
    d->repeat = 1;
    QJsonArray prim;
    // Channel n reads n + 0.5, so channels 1 to 5 give 1.5, 2.5, 3.5, 4.5 and 5.5.
    for (int n = 1; n <= 32; ++n)
        prim.append(n + 0.5);
    QVERIFY(road.set({{QStringLiteral("prim"), prim}}));
    auto report = [&](const QString &name) {
        const QString base = dir.filePath(name);
        window.makeReport(DailyReport, PipelineReport, GasPipe, dateTime(at(2020, 3, 1, 0)),
                          dateTime(at(2020, 4, 30, 0)), base, format, false);
        // The saved file of the pipeline: base + 2 + "." + format.
        return savedLines(format, base + QString::number(GasPipe) + QLatin1Char('.') + format);
    };

    // The values as the device gives them; their read is the last request.
    const QStringList read = report(QStringLiteral("read_DT"));
    const QList<DeviceRequest> requests = road.requests();
    QVERIFY(!requests.isEmpty() && requests.last().function == 0x03);
    const QStringList numbers = compositionLines(
        format, {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5"),
                 QStringLiteral("4.5"), QStringLiteral("5.5")});
    const int composition = read.indexOf(numbers[0]);
    QVERIFY2(composition >= 0, qPrintable(read.join(QLatin1Char('\n'))));
    QCOMPARE(read.value(composition + 1), numbers[1]);

    // One empty fault for each request before the last and exception 4 on the last, so the second
    // report's requests go as the first's did until the composition read, which alone is refused.
    QVERIFY(road.faults(QVector<SimFault>(requests.size() - 1).toList() +
                        QList<SimFault>{SimFault().exception(4)}));
    const QStringList refused = report(QStringLiteral("refused_DT"));
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The composition values of pipeline %1 could not be read from the "
                            "device")
                 .arg(GasPipe));
    const QString notRead = QStringLiteral("not read");
    const QStringList notReadLines =
        compositionLines(format, {notRead, notRead, notRead, notRead, notRead});
    // The first report with its two composition lines replaced; every other line must stay as it
    // was.
    QStringList expected = read;
    expected[composition] = notReadLines[0];
    expected[composition + 1] = notReadLines[1];
    QCOMPARE(refused, expected);
}

QTEST_MAIN(tst_ArchiveReport)
#include "tst_archivereport.moc"
