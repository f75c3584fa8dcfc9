/*
 * Tests expandTemplate directly, one template line at a time. All tests use one simulated device,
 * started and seeded once in initTestCase, and one configured Vorna3Device attached to it. The
 * Expansion helper keeps a TemplateLine and a TemplateCarry between lines and between its runs,
 * supplies a fixed clock and span, and collects every status shown. Rows cover placeholders,
 * layout commands, the T, U, I, O, W and R tables, the choice of a second archive, failed and cut
 * reads, state passed from report to report, and malformed commands. Faults set with
 * archiveFaults, and changed device settings, are undone before any check, because later tests
 * share the simulator and the device.
 */
#include "model/vorna3device.h"
#include "reports/templateexpander.h"
#include "reports/templatereads.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"

#include <QDebug>
#include <QJsonArray>
#include <QTest>

#include <memory>

namespace
{

// Returned by run.now, so DATE and TIME print 15.03.2024 and 10:30.
const QDateTime Now(QDate(2024, 3, 15), QTime(10, 30));
// The span of every run; BTIME and ETIME print these two times.
const QDateTime Start(QDate(2024, 3, 1), QTime(0, 0));
const QDateTime Stop(QDate(2024, 3, 15), QTime(0, 0));
// Time of the first seeded record; later records follow at steps of 60, 600 or 3600 seconds.
const qint64 T0 = QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch();
// Statuses the tests expect: the first for a device that cannot be reached, the second for
// unanswered archive requests.
const QString NoConnection = QStringLiteral("No connection to the device");
const QString AccessError = QStringLiteral("Error when accessing the device archive");
// Starts of the line that stands for a table read with no record, and of the line under a table
// cut after some records.
const QString Unread = QStringLiteral("The records of this table could not be read: ");
const QString NotAll = QStringLiteral("Not all the records of this table could be read: ");

// Archive and event requests from the n-th on (counted from 1) go unanswered.
QJsonArray silentFrom(int n)
{
    return {QJsonObject{{QStringLiteral("request"), n},
                        {QStringLiteral("silent"), true},
                        {QStringLiteral("times"), 1000}}};
}

QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QJsonArray eventRecord(qint64 time, std::initializer_list<double> words, double oldValue = 0,
                 double newValue = 0)
{
    // An event record in the form the simulator takes: time, the words, then the old and new
    // values, which default to 0.
    return QJsonArray{double(time), numbers(words), numbers({oldValue, newValue})};
}

// The report text of template lines expanded one after the other with one line state,
// as the driver writes it: every non-empty expansion followed by a line feed.
struct Expansion {
    // Kept across lines and runs; tests read its columns, totals and cut afterwards.
    TemplateLine state;
    // Passed from report to report: the pending row cell and the last table's record count, as
    // pendingRowOutlivesLines shows.
    TemplateCarry carry;
    // Every status shown during the runs, in order; secondArchive counts them to see how many
    // archives were read.
    QStringList statuses;

    QString run(Vorna3Device &device, const QStringList &lines, bool csv)
    {
        // A fresh DeviceTemplateReads for each run; only state and carry outlive the call.
        DeviceTemplateReads reads(device);
        TemplateRun run;
        run.period = 0;
        run.start = Start;
        run.stop = Stop;
        run.csv = csv;
        run.config = &device;
        // Points at the local reads object, which is valid only for this call.
        run.device = &reads;
        run.now = [] { return Now; };
        run.showStatus = [this](const QString &text) { statuses << text; };
        QString report;
        for (const QString &line : lines) {
            state.line = line;
            const QString text = expandTemplate(state, carry, run);
            // Lines that expand to nothing, such as commands, add no line feed; table text arrives
            // with its inner line feeds already in it.
            if (!text.isEmpty())
                report += text + QLatin1Char('\n');
        }
        return report;
    }
};

} // namespace

// initTestCase runs before every other slot; rig and device stay up for the whole run.
class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeholders_data();
    void placeholders();
    void layoutCommands_data();
    void layoutCommands();
    void tables_data();
    void tables();
    void secondArchive_data();
    void secondArchive();
    void failedReadsPrintNothing_data();
    void failedReadsPrintNothing();
    void tablesNotReadWhole_data();
    void tablesNotReadWhole();
    void pendingRowOutlivesLines();
    void badCommandsLeaveTheLayout();

private:
    bool seed();
    bool archiveFaults(const QJsonArray &faults);

    std::unique_ptr<DeviceRig> rig;
    std::unique_ptr<Vorna3Device> device;
};

bool TestTemplates::seed()
{
    // Seeds the shared simulator with device settings, channel records in archive 0 and four event
    // archives.
    Simulator &sim = rig->simulator();
    // Sends one command named in cmd and logs the reply when ok is false, so a seeding failure
    // shows which command failed.
    const auto ok = [&sim](QJsonObject cmd, const char *name) {
        cmd.insert(QStringLiteral("cmd"), QLatin1String(name));
        const QJsonObject reply = sim.command(cmd);
        if (!reply.value(QStringLiteral("ok")).toBool())
            qWarning() << name << reply;
        return reply.value(QStringLiteral("ok")).toBool();
    };
    // Records of one channel of one kind in archive 0; each record is a time and four values.
    const auto channel = [&ok](int kind, int number, const QJsonArray &records) {
        return ok({{QStringLiteral("archive"), 0},
                   {QStringLiteral("kind"), kind},
                   {QStringLiteral("channel"), number},
                   {QStringLiteral("records"), records}},
                  "archive_set");
    };
    const auto events = [&ok](int archive, const QJsonArray &records) {
        return ok({{QStringLiteral("archive"), archive}, {QStringLiteral("records"), records}},
                  "event_set");
    };
    QJsonArray pipeTotals;
    for (int p = 0; p < 8; ++p)
        pipeTotals.append(numbers({1000.5 + p, 2000.25 + p}));
    QJsonArray siteTotals;
    for (int s = 0; s < 16; ++s)
        siteTotals.append(300.75 + s);
    return rig->set({{QStringLiteral("zone"), 0},
                     {QStringLiteral("work_time"), 1234.5},
                     {QStringLiteral("pipe_totals"), pipeTotals},
                     {QStringLiteral("site_totals"), siteTotals}}) &&
           channel(1, 1,
                   {numbers({double(T0), 10.5, 100.25, 0.5, 20.25}),
                    numbers({double(T0 + 3600), 11.5, 110.75, 0.75, 21.5}),
                    numbers({double(T0 + 7200), 12, 120, 1, 22})}) &&
           channel(0, 2,
                   {numbers({double(T0), 7.5, 0, 0, 0}),
                    numbers({double(T0 + 3600), 8.25, 0, 0, 0})}) &&
           channel(2, 1, {QJsonValue(numbers({double(T0), 0.125, 0, 0, 0}))}) &&
           ok({{QStringLiteral("archive"), 0},
               {QStringLiteral("kind"), 127},
               {QStringLiteral("channel"), 1},
               {QStringLiteral("series"), QJsonObject{{QStringLiteral("start"), double(T0)},
                                                      {QStringLiteral("step"), 3600},
                                                      {QStringLiteral("count"), 3}}}},
              "archive_set") &&
           events(0, {eventRecord(T0, {0x8000}), eventRecord(T0 + 60, {0})}) &&
           events(1, {QJsonValue(eventRecord(T0, {0, 3, 1, 4}, 1.5, 2.25))}) &&
           events(2, {eventRecord(T0, {0, 1}), eventRecord(T0 + 600, {0x8000, 5, 3, 1, 0}),
                      eventRecord(T0 + 1200, {0, 5})}) &&
           events(3, {eventRecord(T0, {0x8001, 20, 1, 2}), eventRecord(T0 + 60, {1, 20, 1, 2}),
                      eventRecord(T0 + 120, {0x8001, 21, 2, 1})});
}

bool TestTemplates::archiveFaults(const QJsonArray &faults)
{
    return rig->simulator()
        .command({{QStringLiteral("cmd"), QStringLiteral("archive_faults")},
                  {QStringLiteral("faults"), faults}})
        .value(QStringLiteral("ok"))
        .toBool();
}

void TestTemplates::initTestCase()
{
    // Started and seeded once; every test reads these records.
    rig = std::make_unique<DeviceRig>(3);
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    QVERIFY(seed());
    // Created apart from any window and kept for all tests; settings changed by a test are
    // restored.
    device = std::make_unique<Vorna3Device>();
    ConfigBuilder::typicalConfig(*device);
    rig->attach(*device);
    // tablesNotReadWhole lowers this and restores it afterwards.
    device->timeout = 300;
    // VERS prints this as 1.7.
    device->firmwareVersion = 0x0107;
    // Packs 23, 5 and 17 at shifts 9, 5 and 0; with the serial number below, the NUMBER row
    // expects 4002305000.
    device->madeDate = (23 << 9) | (5 << 5) | 17;
    // Above the signed 32-bit range.
    device->serialNumber = 4000000000u;
    // Negative, so CONTRACT must print its sign.
    device->sysConf.contract = -3;
    // With this setting the CYCL rows expect 0.125.
    device->sysConf.cyclT = -1;
    PipeCh &pipe = device->pipeCh[0];
    // Values the T1DIAPL, T1DIASU, T1SH and T1CPRIT rows print.
    pipe.dia__D20 = 100.5f;
    pipe.dia_d20 = 50.25f;
    pipe.Ksh = 0.125f;
    pipe.Kkr = 1.5f;
    PrimCh &channel = device->primCh[0];
    // C01OTS, C01MIN and C01MAX print these, and C01DATA prints the maximum too.
    channel.cut = 0.5f;
    channel.min = -10;
    channel.max = 1600;
}

void TestTemplates::placeholders_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("expected");

    // csv defaults to false; only rows that pass true test decimal commas.
    const auto row = [](const char *name, const char *line, const QString &expected,
                        bool csv = false) {
        QTest::newRow(name) << QString::fromUtf8(line) << csv << expected;
    };
    // A placeholder at the end of the line is followed by a space.
    row("DATE at the end", "$#DATE", "15.03.2024 \n");
    row("DATE inside keeps the spacing", "on $#DATE at", "on 15.03.2024 at\n");
    // The comma does not end the key, so DATE, is unknown and only the trailing space is printed.
    row("a comma is part of the key", "$#DATE,", " \n");
    row("characters before # are dropped", "$$#DATE", "15.03.2024 \n");
    row("a letter before # is dropped", "$x#DATE", "15.03.2024 \n");
    row("TIME", "$#TIME", "10:30 \n");
    row("VERS", "$#VERS", "1.7 \n");
    row("NUMBER past 32 bits", "$#NUMBER", "4002305000 \n");
    row("CONTRACT signed", "$#CONTRACT", "-3 \n");
    row("CYCL", "$#CYCL", "0.125 \n");
    // CYCL and WTIME keep a point in CSV, unlike T1DIAPL and T8QW.
    row("CYCL keeps its point in CSV", "$#CYCL", "0.125 \n", true);
    row("WTIME", "$#WTIME", "1234.5 \n");
    row("WTIME keeps its point in CSV", "$#WTIME", "1234.5 \n", true);
    row("BTIME", "$#BTIME", "01.03.2024 00:00 \n");
    row("ETIME", "$#ETIME", "15.03.2024 00:00 \n");
    // LASTCONF prints with a leading space.
    row("LASTCONF", "$#LASTCONF", " 01-03-24 08:00 \n");
    row("T1MEDIUM", "$#T1MEDIUM", "Superheated steam \n");
    // Compared with the device's own lookup text rather than a fixed string.
    row("T1FLOWMETER", "$#T1FLOWMETER", device->flowMethodText(1) + QStringLiteral(" \n"));
    row("T1MATPL", "$#T1MATPL", device->pipeMaterialText(1) + QStringLiteral(" \n"));
    row("T1MATSU", "$#T1MATSU", device->taperMaterialText(1) + QStringLiteral(" \n"));
    row("T1DIAPL", "$#T1DIAPL", "100.5 \n");
    row("T1DIAPL in CSV", "$#T1DIAPL", "100,5 \n", true);
    row("T1DIASU", "$#T1DIASU", "50.25 \n");
    row("T1SH", "$#T1SH", "0.125 \n");
    row("T1CPRIT", "$#T1CPRIT", "1.5 \n");
    row("T1QQ is pipeline 1", "$#T1QQ", "1000.5 \n");
    row("T1QW", "$#T1QW", "2000.25 \n");
    row("T8QQ is pipeline 8", "$#T8QQ", "1007.5 \n");
    row("T8QW in CSV", "$#T8QW", "2007,25 \n", true);
    row("U01QQ is site 1", "$#U01QQ", "300.75 \n");
    row("U16QW is site 16", "$#U16QW", "315.75 \n");
    row("C01DATA is the maximum", "$#C01DATA", "1600 \n");
    row("C01MAX", "$#C01MAX", "1600 \n");
    row("C01MIN", "$#C01MIN", "-10 \n");
    row("C01OTS", "$#C01OTS", "0.5 \n");
    row("C01FEAT", "$#C01FEAT", device->sensorCurveText(1) + QStringLiteral(" \n"));
    // An unknown key prints nothing but keeps the text around it.
    row("unknown key", "a $#FOO b", "a  b\n");
    row("unknown pipeline name", "$#T1XYZ", " \n");
    row("empty key", "a $# b", "a  b\n");
    // A comment line produces no output and so no line feed.
    row("comment line", "$#* anything $#DATE", "");
    row("text before a comment", "kept $#* dropped", "kept \n");
    // An out-of-range pipeline, channel or site, a short key or non-digits drop everything after
    // it on the line.
    row("pipeline 9 drops the rest", "a $#T9MEDIUM b $#DATE", "a \n");
    row("channel 33 drops the rest", "a $#C33MAX b", "a \n");
    row("site 00 drops the rest", "a $#U00QQ b", "a \n");
    row("channel key too short", "a $#C1 b", "a \n");
    row("site key too short", "a $#U", "a \n");
    row("pipeline key too short", "a $#T", "a \n");
    row("non-digit channel number", "a $#C0A b", "a \n");
    row("non-digit site number", "a $#U1x b", "a \n");
    // Keys are case sensitive.
    row("lower-case key", "$#date", " \n");
    // A dangling $ or $@ is removed.
    row("$ at the end", "abc$", "abc\n");
    row("@ at the end", "abc$@", "abc\n");
    row("field without # or @", "abc$def", "abc\n");
}

void TestTemplates::placeholders()
{
    QFETCH(QString, line);
    QFETCH(bool, csv);
    QFETCH(QString, expected);
    Expansion expansion;
    QCOMPARE(expansion.run(*device, {line}, csv), expected);
}

void TestTemplates::layoutCommands_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("expected");

    // Two columns ending at 10 and 20, a pending row starting with |x, and both totals, which are
    // 0 because nothing was read.
    const QStringList totalsRow = {"$@B02 010 020", "$@S00|x", "$@D01", "$@D02", "$@E"};
    QTest::newRow("totals row at the end positions")
        << totalsRow << false << QStringLiteral("|x 0      | 0       |\n\n\n");
    // In CSV no padding is added and each value is followed by a semicolon.
    QTest::newRow("totals row in CSV") << totalsRow << true << QStringLiteral("|x 0; 0;\n\n\n");
    QTest::newRow("F sets the rule E writes")
        << QStringList{"$@F==", "$@S00a", "$@E"} << false << QStringLiteral("a\n==\n\n");
    QTest::newRow("F alone is an empty rule")
        << QStringList{"$@F", "$@E"} << false << QStringLiteral("\n\n");
    // A text key clears the pending row, so E writes an empty one.
    QTest::newRow("a key empties the row")
        << QStringList{"$@S00abc", "$#DATE", "$@E"} << false
        << QStringLiteral("15.03.2024 \n\n\n");
    // A numeric placeholder becomes the pending row, so E writes 1000.5 again.
    QTest::newRow("a number stays in the row")
        << QStringList{"$#T1QQ", "$@E"} << false << QStringLiteral("1000.5 \n1000.5\n\n\n");
    // With no records an average writes only the padding up to position 5.
    QTest::newRow("average over no records is empty")
        << QStringList{"$@B01 005", "$@S00|", "$@D01P", "$@E"} << false
        << QStringLiteral("|    |\n\n\n");
    QTest::newRow("column 00 addresses none")
        << QStringList{"$@B01 005", "$@S00|", "$@D00", "$@E"} << false
        << QStringLiteral("|\n\n\n");
    // Column 9 of two lands in column 2, which ends at 10.
    QTest::newRow("a column above the count is the last")
        << QStringList{"$@B02 005 010", "$@S00|", "$@D09", "$@E"} << false
        << QStringLiteral("| 0       |\n\n\n");
    QTest::newRow("D without columns does nothing")
        << QStringList{"$@S00|", "$@D01", "$@E"} << false << QStringLiteral("|\n\n\n");
    // When the text already passes position 2, the value and the bar follow directly.
    QTest::newRow("an end position the text passes")
        << QStringList{"$@B01 002", "$@S00|long", "$@D01", "$@E"} << false
        << QStringLiteral("|long 0|\n\n\n");
    // Column 2 has no end position and is written unpadded.
    QTest::newRow("too few end positions")
        << QStringList{"$@B02 006", "$@S00|", "$@D01", "$@D02", "$@E"} << false
        << QStringLiteral("| 0   | 0|\n\n\n");
    // A non-digit end position acts as none.
    QTest::newRow("non-digit end position")
        << QStringList{"$@B01 0x6", "$@S00|", "$@D01", "$@E"} << false
        << QStringLiteral("| 0|\n\n\n");
    QTest::newRow("unknown and lower-case letters do nothing")
        << QStringList{"$@S00a", "$@Q", "$@e", "$@t1", "$@E"} << false
        << QStringLiteral("a\n\n\n");
    // The command takes the rest of the line as its argument, unexpanded, and the text before it
    // is written alone.
    QTest::newRow("a command ends the line")
        << QStringList{"text $@S00a $#DATE", "$@E"} << false << QStringLiteral("text \na $#DATE\n\n\n");
}

void TestTemplates::layoutCommands()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, csv);
    QFETCH(QString, expected);
    Expansion expansion;
    QCOMPARE(expansion.run(*device, lines, csv), expected);
}

void TestTemplates::tables_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("expected");

    // Four columns ending at 17, 25, 32 and 39, with titles and sources; used by the first three
    // rows.
    const QStringList pipeColumns = {"$@B04 017 025 032 039", "$@F-", "$@Z01 Time",
                                     "$@Z02 Q",  "$@Z03 P",  "$@Z04 T",
                                     "$@A01DTIME", "$@A02Q", "$@A03P", "$@A04T"};
    // Rule, titled header, rule, the three records and a closing rule; P and T get two decimals, Q
    // prints as stored.
    QTest::newRow("T table")
        << pipeColumns + QStringList{"$@T1"} << false
        << QStringLiteral("-\n"
                          "| Time           | Q     | P    | T    |\n"
                          "-\n"
                          "| 01-03-24 08:00 | 10.5  | 0.50 | 20.25|\n"
                          "| 01-03-24 09:00 | 11.5  | 0.75 | 21.50|\n"
                          "| 01-03-24 10:00 | 12    | 1.00 | 22.00|\n"
                          "-\n");
    QTest::newRow("T table in CSV")
        << pipeColumns + QStringList{"$@T1"} << true
        << QStringLiteral("-\n"
                          " Time; Q; P; T;\n"
                          "-\n"
                          " 01-03-24 08:00; 10,5; 0,50; 20,25;\n"
                          " 01-03-24 09:00; 11,5; 0,75; 21,50;\n"
                          " 01-03-24 10:00; 12; 1,00; 22,00;\n"
                          "-\n");
    // D02 sums Q: 10.5+11.5+12 = 34. D03P averages P to 0.750, and D04T averages T to
    // (20.25+21.5+22)/3 = 21.250.
    QTest::newRow("totals and averages after a T table")
        << pipeColumns + QStringList{"$@T1", "$@F", "$@D02", "$@D03P", "$@D04T", "$@E"} << true
        << QStringLiteral("-\n Time; Q; P; T;\n-\n"
                          " 01-03-24 08:00; 10,5; 0,50; 20,25;\n"
                          " 01-03-24 09:00; 11,5; 0,75; 21,50;\n"
                          " 01-03-24 10:00; 12; 1,00; 22,00;\n-\n"
                          " 34; 0,750; 21,250;\n\n\n");
    // With factor 0,5 the W values 100.25, 110.75 and 120 print as 50.125, 55.375 and 60, and
    // their total as 165.5.
    QTest::newRow("factor divides and sums the divided values")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@A02W", "$@C02 0,5", "$@T1", "$@D02",
                       "$@E"}
        << true
        << QStringLiteral("\n;;\n\n 08:00; 50,125;\n 09:00; 55,375;\n 10:00; 60;\n\n"
                          " 165,5;\n\n\n");
    // The flow channel has only two records, so the third row's DP cell is empty.
    QTest::newRow("DP column pairs the flow channel's records by place")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@A02DP", "$@T1"} << true
        << QStringLiteral("\n;;\n\n 08:00; 7,50;\n 09:00; 8,25;\n 10:00;;\n\n");
    // Site 1's single record, 0.125, shows as 0,13 in the first row only.
    QTest::newRow("DP<nn> column reads the site")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@A02DP01", "$@T1"} << true
        << QStringLiteral("\n;;\n\n 08:00; 0,13;\n 09:00;;\n 10:00;;\n\n");
    QTest::newRow("DP digits that are no number read nothing")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@A02DPxx", "$@T1"} << true
        << QStringLiteral("\n;;\n\n 08:00;;\n 09:00;;\n 10:00;;\n\n");
    // OP and NOTES give empty cells in a T table.
    QTest::newRow("a source the T table lacks is an empty cell")
        << QStringList{"$@B03 000 000 000", "$@A01TIME", "$@A02OP", "$@A03NOTES", "$@T1"}
        << true << QStringLiteral("\n;;;\n\n 08:00;;;\n 09:00;;;\n 10:00;;;\n\n");
    QTest::newRow("a column without a source is empty")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@T1"} << true
        << QStringLiteral("\n;;\n\n 08:00;;\n 09:00;;\n 10:00;;\n\n");
    // UC02, UTQ1, UTP1 and UU01 take values from the series; UU30 and UTQx give empty cells.
    QTest::newRow("U table")
        << QStringList{"$@B07 000 000 000 000 000 000 000", "$@A01DATE", "$@A02UC02",
                       "$@A03UTQ1", "$@A04UTP1", "$@A05UU01", "$@A06UU30", "$@A07UTQx",
                       "$@U"}
        << true
        << QStringLiteral("\n;;;;;;;\n\n"
                          " 01-03-24; 0,02; 0,3125; 0,34; 0,5625;;;\n"
                          " 01-03-24; 1,02; 1,3125; 1,34; 1,5625;;;\n"
                          " 01-03-24; 2,02; 2,3125; 2,34; 2,5625;;;\n\n");
    // UTQ1 sums to 0.3125+1.3125+2.3125 = 3.9375 and averages 1.3125, printed as 1,313.
    QTest::newRow("U table sums")
        << QStringList{"$@B01 000", "$@A01UTQ1", "$@U", "$@D01", "$@D01P", "$@E"} << true
        << QStringLiteral("\n;\n\n 0,3125;\n 1,3125;\n 2,3125;\n\n 3,9375; 1,313;\n\n\n");
    const QStringList eventColumns = {"$@B03 000 000 000", "$@F-", "$@A01DTIME"};
    // The three records of event archive 2 with their texts and notes.
    QTest::newRow("I table")
        << eventColumns + QStringList{"$@A02OP", "$@A03NOTES", "$@I"} << true
        << QStringLiteral("-\n;;;\n-\n"
                          " 01-03-24 08:00; Began recording archives; (PrC=0/Pl=0/St=0);\n"
                          " 01-03-24 08:10; Enter 'configuration' mode; (PrC=3/Pl=1/St=0);\n"
                          " 01-03-24 08:20; Entered 'operation' mode; (PrC=0/Pl=0/St=0);\n");
    // A second B line widens the layout to four columns and keeps the sources already set; O
    // prints the one value change with four decimals.
    QTest::newRow("O table in CSV")
        << eventColumns + QStringList{"$@A02CH", "$@A03NEW", "$@B04 000 000 000 000",
                                      "$@A04OLD", "$@O"}
        << true << QStringLiteral("-\n;;;;\n-\n 01-03-24 08:00; 5; 2,2500; 1,5000;\n");
    // Without CSV and with zero end positions, each bar follows its value directly.
    QTest::newRow("W table")
        << eventColumns + QStringList{"$@A02OP", "$@A03Q", "$@W"} << false
        << QStringLiteral("-\n||||\n-\n| 01-03-24 08:00| Power On||\n| 01-03-24 08:01| Power Off||\n");
    // Expected R table: a rule, then each error record formatted by the device's own function, one
    // per line.
    QString messages = QStringLiteral("-\n");
    const quint16 errors[3][4] = {{0x8001, 20, 1, 2}, {1, 20, 1, 2}, {0x8001, 21, 2, 1}};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            messages += QLatin1Char('\n');
        Vorna3Device::formatDeviceMessage(messages, quint32(T0 + 60 * i), errors[i][0],
                                          errors[i][1], errors[i][2], errors[i][3], 0, 0, 0,
                                          true, false);
    }
    QTest::newRow("R table") << QStringList{"$@F-", "$@R"} << true << messages + QLatin1Char('\n');
    // Pipelines 9 and 0, a letter and a missing number all write nothing.
    QTest::newRow("T for pipeline 9 does nothing")
        << QStringList{"$@T9", "$@T0", "$@TX", "$@T"} << false << QString();
}

void TestTemplates::tables()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, csv);
    QFETCH(QString, expected);
    Expansion expansion;
    QCOMPARE(expansion.run(*device, lines, csv), expected);
}

void TestTemplates::secondArchive_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("flowChannel");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("rows");

    // Two archives are read, so two statuses are shown: the pipeline's and the flow channel's.
    QTest::newRow("DP reads the flow channel")
        << "DP" << 2 << 2 << QStringLiteral(" 7,50;\n 8,25;\n;\n");
    // Flow channel 0 reads no second archive, which gives one status and empty cells.
    QTest::newRow("DP without a flow channel reads nothing")
        << "DP" << 0 << 1 << QStringLiteral(";\n;\n;\n");
    QTest::newRow("DP with a flow channel above 100 reads the DP site")
        << "DP" << 101 << 1 << QStringLiteral(";\n;\n;\n");
    QTest::newRow("DP01 reads site 1") << "DP01" << 2 << 2 << QStringLiteral(" 0,13;\n;\n;\n");
    // Site 17 is out of range, so only the pipeline is read.
    QTest::newRow("DP17 names no site") << "DP17" << 2 << 1 << QStringLiteral(";\n;\n;\n");
}

// The second archive of a T table: which one the columns choose, its status after the
// pipeline's, and its records paired with the pipeline's by place.
void TestTemplates::secondArchive()
{
    QFETCH(QString, source);
    QFETCH(int, flowChannel);
    QFETCH(int, reads);
    QFETCH(QString, rows);
    // chQ1 of the shared device changes for this row only and is restored before the checks, which
    // may return early.
    const quint8 kept = device->pipeCh[0].chQ1;
    device->pipeCh[0].chQ1 = quint8(flowChannel);
    Expansion expansion;
    const QString report =
        expansion.run(*device, {"$@B01 000", "$@A01" + source, "$@T1"}, true);
    device->pipeCh[0].chQ1 = kept;
    // One column: an empty rule, an empty header, an empty rule, the three rows and the closing
    // rule.
    QCOMPARE(report, QStringLiteral("\n;\n\n") + rows + QLatin1Char('\n'));
    // One status per archive read.
    QCOMPARE(expansion.statuses.size(), reads);
}

void TestTemplates::failedReadsPrintNothing_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("status");

    // Each row needs a read that the unreachable device cannot answer.
    QTest::newRow("pipeline total") << "$#T1QQ" << " \n" << NoConnection;
    QTest::newRow("site total") << "$#U02QW" << " \n" << NoConnection;
    QTest::newRow("work time") << "$#WTIME" << " \n" << NoConnection;
    QTest::newRow("first configuration change") << "$#LASTCONF" << " \n" << NoConnection;
    QTest::newRow("table") << "$@U"
                           << "The records of this table could not be read: " + NoConnection +
                                  "\n"
                           << NoConnection;
}

// A read that failed prints nothing where its value would be, and no number of an earlier
// read stands in for it.
void TestTemplates::failedReadsPrintNothing()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(QString, status);
    Vorna3Device unreachable;
    ConfigBuilder::typicalConfig(unreachable);
    // Connection type 0 on a port path that does not exist, so reads cannot reach a device.
    unreachable.typeConnection = 0;
    unreachable.portName = QStringLiteral("/nonexistent/tty");
    Expansion expansion;
    // A stale cell that a failed number must not reuse.
    expansion.carry.cell = QStringLiteral("999");
    QCOMPARE(expansion.run(unreachable, {line}, false), expected);
    QVERIFY(!expansion.statuses.isEmpty());
    if (!status.isEmpty())
        QCOMPARE(expansion.statuses.last(), status);
}

void TestTemplates::tablesNotReadWhole_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("silent"); // the first archive request left unanswered; 0 none
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cut"); // the report's first cut: -1 none, else a ReportCut

    // -1 marks a report with no cut; other rows name the ReportCut read expected to stop first.
    const int none = -1;
    const int archive = int(ReportCut::Archive);
    const int events = int(ReportCut::Events);
    // A W table of the power archive.
    const QStringList powerTable = {"$@B03 000 000 000", "$@F-", "$@A01DTIME", "$@A02OP",
                                    "$@A03Q", "$@W"};
    // A T table of pipeline 1 with its three records.
    const QStringList pipeTable = {"$@B02 000 000", "$@A01TIME", "$@A02Q", "$@T1"};
    // The error archive's messages: the first alone, and all three as the R table has them.
    QString firstError;
    QString errors;
    const quint16 words[3][4] = {{0x8001, 20, 1, 2}, {1, 20, 1, 2}, {0x8001, 21, 2, 1}};
    // Builds all three R messages and keeps the first alone for the row cut after one record.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            errors += QLatin1Char('\n');
        Vorna3Device::formatDeviceMessage(errors, quint32(T0 + 60 * i), words[i][0], words[i][1],
                                          words[i][2], words[i][3], 0, 0, 0, true, false);
        if (i == 0)
            firstError = errors;
    }

    // The first request is silent: the table becomes the Unread line, and the text around it
    // stays.
    QTest::newRow("error table unread")
        << QStringList{"Errors:", "$@F-", "$@R", "end"} << 1
        << "Errors:\n" + Unread + AccessError + "\nend\n" << events;
    // The second request is silent: one message stands, then the NotAll line.
    QTest::newRow("error table cut after a record")
        << QStringList{"$@F-", "$@R"} << 2
        << "-\n" + firstError + "\n" + NotAll + AccessError + "\n" << events;
    QTest::newRow("power table unread") << powerTable << 1 << Unread + AccessError + "\n"
                                        << events;
    // One power record stands, then the NotAll line.
    QTest::newRow("power table cut after a record")
        << powerTable << 2
        << "-\n;;;\n-\n 01-03-24 08:00; Power On;;\n" + NotAll + AccessError + "\n" << events;
    QTest::newRow("pipeline table unread")
        << pipeTable << 1 << Unread + AccessError + "\n" << archive;
    QTest::newRow("pipeline table cut after two records")
        << pipeTable << 3
        << "\n;;\n\n 08:00; 10,5;\n 09:00; 11,5;\n\n" + NotAll + AccessError + "\n"
        << archive;
    // The pipeline's three records take a positioning and three next-record requests.
    QTest::newRow("DP column's archive unread")
        << QStringList{"$@B02 000 000", "$@A01TIME", "$@A02DP", "$@T1"} << 5
        << "\n;;\n\n 08:00;;\n 09:00;;\n 10:00;;\n\n" + NotAll + AccessError + "\n"
        << archive;
    // The unread U table has no records, so D01P averages nothing and E writes an empty row.
    QTest::newRow("main table unread")
        << QStringList{"$@B01 000", "$@A01UTQ1", "$@U", "$@D01P", "$@E"} << 1
        << Unread + AccessError + "\n;\n\n\n" << archive;
    // The U table is an archive read and fails first, so the report keeps Archive although R fails
    // too.
    QTest::newRow("the first cut table is the report's")
        << QStringList{"$@U", "$@R"} << 1 << Unread + AccessError + "\n" + Unread + AccessError +
                                                 "\n"
        << archive;
    // No fault: both tables print whole and no cut is recorded.
    QTest::newRow("tables read whole")
        << QStringList{"$@F-", "$@R", "$@F"} + pipeTable << 0
        << "-\n" + errors +
               "\n\n;;\n\n 08:00; 10,5;\n 09:00; 11,5;\n 10:00; 12;\n\n"
        << none;
}

// A table whose read stopped short does not pass for a period without records: before its
// first record the table is a line that says its records could not be read, after some
// they stand with a line under them; either way with the read's status. The report keeps
// its first cut table for the status line.
void TestTemplates::tablesNotReadWhole()
{
    QFETCH(QStringList, lines);
    QFETCH(int, silent);
    QFETCH(QString, expected);
    QFETCH(int, cut);
    // Faults are set before the run, and timeout and repeat are lowered so that silent requests
    // give up quickly.
    QVERIFY(archiveFaults(silent > 0 ? silentFrom(silent) : QJsonArray()));
    const int timeout = device->timeout;
    const int repeat = device->repeat;
    device->timeout = 100;
    device->repeat = 1;
    Expansion expansion;
    const QString report = expansion.run(*device, lines, true);
    // Restored, and faults cleared, before any check, since a failing check returns at once and
    // later rows share the device and simulator.
    device->timeout = timeout;
    device->repeat = repeat;
    QVERIFY(archiveFaults({}));
    QCOMPARE(report, expected);
    // The line state keeps the first cut: which read stopped and the status it stopped on.
    QCOMPARE(expansion.state.cut.has_value(), cut >= 0);
    if (cut < 0)
        return;
    QCOMPARE(int(expansion.state.cut->read), cut);
    QCOMPARE(expansion.state.cut->status, AccessError);
    QCOMPARE(expansion.statuses.last(), AccessError);
}

// The pending row and the count of the last table pass from report to report.
void TestTemplates::pendingRowOutlivesLines()
{
    Expansion first;
    // Three records are read, and S00 leaves kept as the pending row.
    first.run(*device, {"$@B01 000", "$@A01Q", "$@T1", "$@S00kept"}, true);
    QCOMPARE(first.carry.recordCount, 3);
    QCOMPARE(first.carry.cell, QStringLiteral("kept"));
    Expansion second;
    // Only the carry passes to the new report; its state starts empty, so one column with a total
    // of 6 is set by hand.
    second.carry = first.carry;
    second.state.total[0] = 6;
    second.state.columnCount = 1;
    // D01P averages 6 over the 3 carried records, giving 2,000, after the carried row text.
    QCOMPARE(second.run(*device, {"$@D01P", "$@E"}, true), QStringLiteral("kept 2,000;\n\n\n"));
}

void TestTemplates::badCommandsLeaveTheLayout()
{
    Expansion e;
    // Column commands before any valid B line change nothing, and malformed B lines leave zero
    // columns.
    e.run(*device, {"$@Z01 none yet", "$@A01DATE", "$@C01 5", "$@B0x 010", "$@Bxx"}, false);
    QCOMPARE(e.state.columnCount, 0);
    QVERIFY(e.state.title[0].isEmpty());
    QCOMPARE(e.state.source[0], int(SourceNone));
    QCOMPARE(e.state.factor[0], 1.0f);

    // B99 is clamped to 24 columns with only the two given end positions; A00 and Axx are ignored,
    // while A30 and C24 reach the last column.
    e.run(*device, {"$@B99 001 002", "$@A00DATE", "$@AxxTIME", "$@A30DTIME", "$@C24 2"}, false);
    QCOMPARE(e.state.columnCount, 24);
    QCOMPARE(e.state.endPos[0], 1);
    QCOMPARE(e.state.endPos[1], 2);
    QCOMPARE(e.state.endPos[2], 0);
    QCOMPARE(e.state.source[0], int(SourceNone));
    QCOMPARE(e.state.source[23], int(SourceDateTime));
    QCOMPARE(e.state.factor[23], 2.0f);

    // UTQx and UUxx set no value index, UC99 still gives a fixed value at index 0, DP selects the
    // flow channel and XYZ selects no source.
    e.run(*device, {"$@A01UTQx", "$@A02UUxx", "$@A03UC99", "$@A04DP", "$@A05XYZ"}, false);
    QCOMPARE(e.state.valueIndex[0], -1);
    QCOMPARE(e.state.valueIndex[1], -1);
    QCOMPARE(e.state.source[2], int(SourceValueFixed));
    QCOMPARE(e.state.valueIndex[2], 0);
    QCOMPARE(e.state.source[3], int(SourceFlowChannel));
    QCOMPARE(e.state.source[4], int(SourceNone));
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
