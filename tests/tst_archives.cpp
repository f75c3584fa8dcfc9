/*
 * Runs Qt Test cases against Vorna3Device's archive, event and active-error reads, with a
 * simulator answering Modbus over TCP on a loopback address. Rig wraps one simulator: it seeds
 * archives through JSON commands, queues faults, and returns the request log as frames or
 * positioning times. Each case calls attach first, because it resets faults, the log, the zone and
 * the time form. The case then seeds records and may add faults, reads through readKind, and
 * compares each record with seeded(), which computes the same values the simulator was told to
 * hold. One Rig per device family is started on first use and kept for later cases.
 */
#include "model/archiverecords.h"
#include "model/vorna3device.h"
#include "support/simulator.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <limits>
#include <memory>
#include <vector>

namespace
{

constexpr quint32 T0 = 1699999200; // a whole hour
constexpr qint64 Hour = 3600;
constexpr int AnswerTimeoutMs = 300;

// These texts must match the device object's status strings exactly, since the cases compare the
// returned status with them using QCOMPARE.
const QString Success = QStringLiteral("The operation completed successfully");
const QString Beginning = QStringLiteral("Have reached the beginning of the archive");
const QString End = QStringLiteral("Reached the end of the archive");
const QString TooMany = QStringLiteral("Too many entries requested");
const QString Empty = QStringLiteral("Archive is empty");
const QString AccessError = QStringLiteral("Error when accessing the device archive");
const QString NoConnection = QStringLiteral("No connection to the device");

// The archives a test reads: full records, the series of one primary channel, pipeline
// or site, and the error events.
enum Kind { Full, Prim, Pipe, Site, Events };

// archive, channelKind and channel are passed unchanged to the seeding command and to
// readChannelArchive. The events entry's -1 values are never read, because readKind's event path
// and seed's event branch do not use them.
struct KindInfo {
    const char *name;
    int archive;
    int channelKind;
    int channel;
};

constexpr KindInfo kinds[] = {{"full records", 2, 127, 1},
                              {"primary channel", 0, 0, 3},
                              {"pipeline", 0, 1, 2},
                              {"site", 1, 2, 1},
                              {"events", 3, -1, -1}};

// One record as numbers: the values (events: the six words, then the two values).
struct Row {
    quint32 time = 0;
    QVector<float> numbers;
    bool operator==(const Row &o) const { return time == o.time && numbers == o.numbers; }
};

// What the simulator holds as record i of a seeded archive.
Row seeded(Kind kind, int i, quint32 timeShift = 0)
{
    // Times are exact hours from T0 plus an optional shift. Values are i + j/64 for the first 56
    // slots and 0 after that, so each float is exact and Row's == can compare them bit for bit.
    // For example, record 2, slot 3 holds 2.046875.
    Row row;
    row.time = quint32(T0 + i * Hour + timeShift);
    const int values = kind == Full ? FullRecordValues : 4;
    if (kind == Events) {
        // For event i = 2 this gives {2, 1, 2, 3, 4, 5, 0.5, -2}: the six words first, then the
        // two values, matching what rowOf(EventRecord) produces.
        row.numbers = {float(i), 1, 2, 3, 4, 5, float(i) / 4, -float(i)};
        return row;
    }
    for (int j = 0; j < values; ++j)
        row.numbers.append(j < 56 ? float(i) + float(j) / 64 : 0.0f);
    return row;
}

// Copies all FullRecordValues floats so that the comparison also covers the zero-filled tail that
// seeded() produces.
Row rowOf(const ArchiveRecord &r)
{
    return {r.time, QVector<float>(r.value, r.value + FullRecordValues)};
}

Row rowOf(const ChannelArchiveRecord &r)
{
    return {r.time, QVector<float>(r.value, r.value + 4)};
}

Row rowOf(const EventRecord &r)
{
    // The six words go in as floats ahead of the two values, in the same order seed() uses to
    // build event records.
    Row row{r.time, {}};
    for (quint16 w : r.word)
        row.numbers.append(w);
    row.numbers << r.value[0] << r.value[1];
    return row;
}

struct Result {
    QString status;
    int count = 0;
    QList<Row> rows;
};

template <class Record>
Result collect(const QString &status, const std::vector<Record> &records, int count)
{
    Result result{status, count, {}};
    // The index is bounded by the buffer size as well as by count, so an oversized count cannot
    // index past the vector.
    for (int i = 0; i < count && i < int(records.size()); ++i)
        result.rows.append(rowOf(records[size_t(i)]));
    return result;
}

// Every kind reads into a buffer of MaxArchiveRecords records, so the room the device object may
// fill is the same whatever the kind. The zone is the caller's offset in minutes, and 0 is used
// everywhere except the zone tests.
Result readKind(Vorna3Device &d, Kind kind, quint32 start, quint32 stop, int zone = 0)
{
    const KindInfo &k = kinds[kind];
    int count = 0;
    switch (kind) {
    case Full: {
        std::vector<ArchiveRecord> records(MaxArchiveRecords);
        const QString status = d.readArchive(k.archive, zone, start, stop, records.data(), &count);
        return collect(status, records, count);
    }
    case Events: {
        std::vector<EventRecord> records(MaxArchiveRecords);
        const QString status =
            d.readEventArchive(k.archive, zone, start, stop, records.data(), &count);
        return collect(status, records, count);
    }
    default: {
        std::vector<ChannelArchiveRecord> records(MaxArchiveRecords);
        const QString status = d.readChannelArchive(k.archive, k.channelKind, k.channel, zone,
                                                    start, stop, records.data(), &count);
        return collect(status, records, count);
    }
    }
}

quint32 at(qint64 offset)
{
    // Offsets are seconds from T0 and may be negative. With this T0, at(-10 * Hour) is still far
    // above zero, so the cast to quint32 does not wrap.
    return quint32(T0 + offset);
}

QJsonObject fault(int request, const char *key, const QJsonValue &value, int times = 1)
{
    // Builds one archive fault: the request number it hits, counted from 1, one fault key with its
    // value, and how many consecutive requests it applies to.
    return {{QStringLiteral("request"), request},
            {QLatin1String(key), value},
            {QStringLiteral("times"), times}};
}

// One Modbus request of the log: function, first register and register count.
struct Frame {
    // function is the Modbus function code. start and count are the first register and the
    // register count, or -1 when the request is too short to carry them.
    int function;
    int start;
    int count;
    bool operator==(const Frame &o) const
    {
        return function == o.function && start == o.start && count == o.count;
    }
};

// A simulated device on its own loopback address, and the link settings that reach it.
// One serves all the cases of a family: starting the simulator costs more than a read.
class Rig
{
public:
    explicit Rig(int model) : sim(options(model)) {}

    bool start() { return sim.start(); }

    // Points the device object at the simulator and clears what an earlier case left:
    // faults, the log, the zone and the time form.
    bool attach(Vorna3Device &d, bool oleDates, int firmware)
    {
        // Each step must succeed, or the case fails through QVERIFY(rig). Seeded archives are not
        // cleared here, because every case reseeds the archive it reads.
        if (!faults({}) || !archiveFaults({}) || !sim.clearLog())
            return false;
        d.typeConnection = 1;
        d.ipAddr = sim.address();
        d.netAddr = 1;
        d.timeout = AnswerTimeoutMs;
        d.repeat = 1;
        d.firmwareVersion = quint16(firmware);
        // Zone 0 and the chosen time form are set on the simulator, so the zone and form of a
        // previous case do not carry over.
        return set({{QStringLiteral("zone"), 0}, {QStringLiteral("time_form"), oleDates ? 1 : 0}});
    }

    bool command(const char *name, QJsonObject args = QJsonObject())
    {
        args.insert(QStringLiteral("cmd"), QLatin1String(name));
        // A command counts as done only when the reply holds ok set to true. A missing key reads
        // as false.
        return sim.command(args).value(QStringLiteral("ok")).toBool();
    }
    bool set(const QJsonObject &values) { return command("device_set", values); }

    bool seed(Kind kind, int count)
    {
        const KindInfo &k = kinds[kind];
        // Non-event archives are described as a series (start, step, count), and the simulator
        // generates the values itself. seeded() must compute the same values for the comparisons
        // to hold.
        if (kind != Events)
            return command("archive_set", {{QStringLiteral("archive"), k.archive},
                                           {QStringLiteral("kind"), k.channelKind},
                                           {QStringLiteral("channel"), k.channel},
                                           {QStringLiteral("series"),
                                            QJsonObject{{QStringLiteral("start"), double(T0)},
                                                        {QStringLiteral("step"), double(Hour)},
                                                        {QStringLiteral("count"), count}}}});
        // Event records are sent one by one as [time, six words, two values], taken from
        // seeded(Events, i), so the test and the simulator agree by construction.
        QJsonArray records;
        for (int i = 0; i < count; ++i) {
            const Row row = seeded(Events, i);
            QJsonArray words, values;
            for (int w = 0; w < 6; ++w)
                words.append(double(row.numbers[w]));
            values << double(row.numbers[6]) << double(row.numbers[7]);
            records.append(QJsonArray{double(row.time), words, values});
        }
        return seedEvents(k.archive, records);
    }
    bool seedEvents(int archive, const QJsonArray &records)
    {
        return command("event_set", {{QStringLiteral("archive"), archive},
                                     {QStringLiteral("records"), records}});
    }
    bool archiveFaults(const QJsonArray &faults)
    {
        return command("archive_faults", {{QStringLiteral("faults"), faults}});
    }
    bool activeErrors(const QJsonArray &errors)
    {
        return command("active_errors", {{QStringLiteral("errors"), errors}});
    }
    bool faults(const QList<SimFault> &queue) { return sim.setFaults(queue); }

    // The times of the positioning requests the device received since the faults were set.
    QList<qint64> positions()
    {
        QList<qint64> result;
        const QJsonArray requests =
            sim.command({{QStringLiteral("cmd"), QStringLiteral("archive_state")}})
                .value(QStringLiteral("requests"))
                .toArray();
        // Only entries whose first element is 16, the Modbus write-multiple-registers code, count
        // as positioning requests. Element 4 holds the time they asked for.
        for (const QJsonValue &r : requests)
            if (r.toArray().at(0).toInt() == 16)
                result.append(qint64(r.toArray().at(4).toDouble()));
        return result;
    }

    QList<Frame> frames()
    {
        QList<Frame> result;
        for (const SimLogEntry &e : sim.log(true)) {
            const QByteArray &q = e.request;
            // Registers are big-endian 16-bit words, as in Modbus.
            const auto word = [&q](int i) { return quint8(q[i]) << 8 | quint8(q[i + 1]); };
            // In a Modbus TCP frame, the seven header bytes are followed by the function code at
            // byte 7, so a request of 12 bytes or more also carries a start register and a count.
            if (q.size() >= 12)
                result.append({quint8(q[7]), word(8), word(10)});
            else if (q.size() >= 8)
                result.append({quint8(q[7]), -1, -1});
        }
        return result;
    }

private:
    // The launcher finds a free loopback address, so parallel runs never collide.
    static Simulator::Options options(int model)
    {
        Simulator::Options o;
        o.tcp = true;
        o.udp = false;
        // Model numbers of 64 and above select the Vorna 4 simulator model. TestArchives::attach
        // splits families at the same bound.
        o.model = model >= 64 ? QStringLiteral("vornadevice:Vorna4")
                              : QStringLiteral("vornadevice:Vorna3");
        o.modelOptions << QStringLiteral("model=%1").arg(model);
        return o;
    }

    Simulator sim;
};

} // namespace

// Needed so that Kind and Frame, and QList<Frame>, can be used in test-data columns and in QFETCH.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Frame)

class TestArchives : public QObject
{
    Q_OBJECT

private slots:
    void readsSeededArchive_data();
    void readsSeededArchive();
    void faultsMidRead_data();
    void faultsMidRead();
    void answerLayout_data();
    void answerLayout();
    void positioningWriteWaitsLonger();
    void longestTimeoutKeepsItsProduct();
    void windowInTheCallersFrame_data();
    void windowInTheCallersFrame();
    void progress_data();
    void progress();
    void firstEvent_data();
    void firstEvent();
    void activeErrors_data();
    void activeErrors();
    void noConnection();
    void russianStatus_data();
    void russianStatus();

private:
    Rig *attach(Vorna3Device &d, int model = 3, bool oleDates = false, int firmware = 316);

    std::unique_ptr<Rig> vorna3;
    std::unique_ptr<Rig> vorna4;
};

// Returns nullptr when the simulator cannot start or cannot be reset, and each case then fails at
// QVERIFY(rig).
Rig *TestArchives::attach(Vorna3Device &d, int model, bool oleDates, int firmware)
{
    // A reference to the member, so that a rig created here is kept for the later cases of the
    // same family.
    std::unique_ptr<Rig> &rig = model >= 64 ? vorna4 : vorna3;
    if (!rig) {
        rig = std::make_unique<Rig>(model);
        if (!rig->start()) {
            // A rig that failed to start is dropped, so the next case tries to start a fresh one
            // instead of reusing a dead one.
            rig.reset();
            return nullptr;
        }
    }
    return rig->attach(d, oleDates, firmware) ? rig.get() : nullptr;
}

void TestArchives::readsSeededArchive_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("oleDates");
    QTest::addColumn<int>("stored");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("status");

    struct Window {
        const char *name;
        int stored;
        qint64 start, stop;
        int first, count;
        QString status;
    };
    // Ten records sit at offsets of 0 to 9 hours. "between records" spans 2.5 h to 6 h + 1 s and
    // so holds records 3, 4, 5 and 6. "runs past the end" holds records 7, 8 and 9 and returns
    // End.
    const Window windows[] = {
        {"starts before the stored range", 10, -5 * Hour, 3 * Hour, 0, 4, Success},
        {"inside the stored range", 10, 2 * Hour, 6 * Hour, 2, 5, Success},
        {"between records", 10, 2 * Hour + 1800, 6 * Hour + 1, 3, 4, Success},
        {"one record", 10, 4 * Hour, 4 * Hour, 4, 1, Success},
        {"runs past the end", 10, 7 * Hour, 20 * Hour, 7, 3, End},
        {"starts after the stored range", 10, 11 * Hour, 20 * Hour, 0, 0, Empty},
        {"ends before the first record", 10, -10 * Hour, -5 * Hour, 0, 0, Empty},
        {"empty archive", 0, 0, 20 * Hour, 0, 0, Empty},
    };
    struct Family {
        const char *name;
        int model, firmware;
        bool ole;
    };
    // The Vorna 4 here has older firmware, so its channel records come in the old layout.
    const Family families[] = {{"Vorna 3", 3, 316, false}, {"Vorna 4", 65, 315, true}};
    // Two families, five kinds and eight windows make 80 rows, before the three rows that overflow
    // the room.
    for (const Family &f : families)
        for (int kind = Full; kind <= Events; ++kind)
            for (const Window &w : windows)
                QTest::addRow("%s, %s, %s", f.name, kinds[kind].name, w.name)
                    << Kind(kind) << f.model << f.firmware << f.ole << w.stored << w.start << w.stop
                    << w.first << w.count << w.status;
    // More records than the caller's room: the read stops at the room.
    QTest::newRow("Vorna 3, pipeline, longer than the room")
        << Pipe << 3 << 316 << false << 1100 << -Hour << 2000 * Hour << 0 << 1024 << TooMany;
    QTest::newRow("Vorna 3, full records, longer than the room")
        << Full << 3 << 316 << false << 1100 << -Hour << 2000 * Hour << 0 << 1024 << TooMany;
    QTest::newRow("Vorna 4, events, longer than the room")
        << Events << 65 << 316 << true << 1100 << -Hour << 2000 * Hour << 0 << 1024 << TooMany;
}

void TestArchives::readsSeededArchive()
{
    QFETCH(Kind, kind);
    QFETCH(int, model);
    QFETCH(int, firmware);
    QFETCH(bool, oleDates);
    QFETCH(int, stored);
    QFETCH(qint64, start);
    QFETCH(qint64, stop);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, status);

    Vorna3Device d;
    Rig *rig = attach(d, model, oleDates, firmware);
    QVERIFY(rig);
    // Seeding after attach is needed: attach resets the zone and the time form but leaves earlier
    // archives alone, so the new series replaces them.
    QVERIFY(rig->seed(kind, stored));
    // A healthy device must finish without setErr being emitted, even for an empty archive or a
    // window past its end.
    QSignalSpy errors(&d, &Vorna3Device::setErr);

    const Result result = readKind(d, kind, at(start), at(stop));
    QCOMPARE(result.status, status);
    QCOMPARE(result.count, count);
    for (int i = 0; i < count; ++i)
        QVERIFY2(result.rows[i] == seeded(kind, first + i), qPrintable(QString::number(i)));
    QCOMPARE(errors.count(), 0);
    // Only a full room cuts a read of a healthy device short.
    QCOMPARE(d.archiveReadCut, status == TooMany);
}

void TestArchives::faultsMidRead_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QJsonArray>("faults");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("errors");

    // Ten stored records, a window over the first eight. The first request positions
    // the archive; request k + 1 fetches record k while nothing goes wrong.
    QJsonArray alwaysStale;
    // Stale answers on requests 4, 6, ..., 40. The cases treat request 5 as the repositioning that
    // follows a stale answer at 4, so making every even request stale keeps each retry stale until
    // the read gives up with three records.
    for (int request = 4; request <= 40; request += 2)
        alwaysStale.append(fault(request, "stale", true));
    struct Case {
        const char *name;
        QJsonArray faults;
        int count;
        QString status;
        QString eventStatus;
        int errors;
    };
    // The window covers offsets 0 to 7 h, which is eight records. A fault at request 4 hits the
    // fetch of record 3, so the status cases keep records 0 to 2. Four echo mismatches at
    // positioning are survived and a fifth is not. Only silent requests count as shown errors.
    const Case cases[] = {
        {"silent next", {fault(4, "silent", true)}, 8, Success, Success, 1},
        {"stale next", {fault(4, "stale", true)}, 8, Success, Success, 0},
        {"status above 9 on next", {fault(4, "status", 12)}, 8, Success, Success, 0},
        {"counter echo off on next", {fault(4, "counter", 1)}, 8, Success, Success, 0},
        {"stale answers in a row", {fault(4, "stale", true, 3)}, 8, Success, Success, 0},
        {"silent positioning", {fault(1, "silent", true)}, 8, Success, Success, 1},
        {"positioning echo off four times", {fault(1, "counter", 1, 4)}, 8, Success, Success, 0},
        {"positioning echo off five times",
         {fault(1, "counter", 1, 5)},
         0,
         AccessError,
         AccessError,
         0},
        {"status above 9 at positioning", {fault(1, "status", 12)}, 0, AccessError, AccessError, 0},
        {"repositioning fails",
         {fault(4, "stale", true), fault(5, "counter", 1, 5)},
         3,
         AccessError,
         AccessError,
         0},
        {"next always stale", alwaysStale, 3, AccessError, AccessError, 0},
        {"end of the archive after three", {fault(4, "status", 3)}, 3, End, End, 0},
        {"beginning of the archive after three",
         {fault(4, "status", 2)},
         3,
         Beginning,
         Beginning,
         0},
        {"too many entries after three", {fault(4, "status", 6)}, 3, TooMany, TooMany, 0},
        {"status 0 after three", {fault(4, "status", 0)}, 3, AccessError, Success, 0},
        {"end of the archive at once", {fault(1, "status", 3)}, 0, Empty, Empty, 0},
    };
    // Event reads differ in only one case: a status of 0 after three records gives Success for
    // events but AccessError for the other kinds.
    for (Kind kind : {Pipe, Events, Full})
        for (const Case &c : cases)
            QTest::addRow("%s, %s", kinds[kind].name, c.name)
                << kind << c.faults << c.count << (kind == Events ? c.eventStatus : c.status)
                << c.errors;
}

void TestArchives::faultsMidRead()
{
    QFETCH(Kind, kind);
    QFETCH(QJsonArray, faults);
    QFETCH(int, count);
    QFETCH(QString, status);
    QFETCH(int, errors);

    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    QVERIFY(rig->seed(kind, 10));
    QVERIFY(rig->archiveFaults(faults));
    QSignalSpy shown(&d, &Vorna3Device::setErr);

    const Result result = readKind(d, kind, at(0), at(7 * Hour));
    QCOMPARE(result.status, status);
    QCOMPARE(result.count, count);
    // Each stored record once, in order.
    for (int i = 0; i < count; ++i)
        QVERIFY2(result.rows[i] == seeded(kind, i), qPrintable(QString::number(i)));
    QCOMPARE(shown.count(), errors);
    // A failure or a full room cuts the read short; a failed request it recovered from
    // (errors counted, the window read whole) does not.
    QCOMPARE(d.archiveReadCut, status == AccessError || status == TooMany);
}

void TestArchives::answerLayout_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("oleDates");
    QTest::addColumn<QList<Frame>>("exchange"); // of one positioned record

    // Positioning writes differ by time form. In seconds the write is 7 registers, and with OLE
    // dates, where the time takes 4 registers, it is 9.
    const Frame seekSeconds{0x10, 0xE002, 7};
    const Frame seekOle{0x10, 0xE002, 9};
    // Firmware 315 reads a channel record as a 7-register head and then 12 data registers, while
    // 316 reads all 19 in one block.
    QTest::newRow("channel, firmware 315: head and 12 data registers")
        << Pipe << 315 << false << QList<Frame>{seekSeconds, {3, 0xE000, 7}, {3, 0xE007, 12}};
    QTest::newRow("channel, firmware 316: one block of 19")
        << Pipe << 316 << false << QList<Frame>{seekSeconds, {3, 0xE000, 19}};
    QTest::newRow("channel, OLE dates: the time in 4 registers")
        << Site << 316 << true << QList<Frame>{seekOle, {3, 0xE000, 19}};
    QTest::newRow("full records, firmware 316: head and 116 data registers")
        << Full << 316 << false << QList<Frame>{seekSeconds, {3, 0xE000, 7}, {3, 0xE007, 116}};
    QTest::newRow("events") << Events << 316 << false
                            << QList<Frame>{{0x10, 0xE0A2, 5}, {3, 0xE0A0, 19}};
}

void TestArchives::answerLayout()
{
    QFETCH(Kind, kind);
    QFETCH(int, firmware);
    QFETCH(bool, oleDates);
    QFETCH(QList<Frame>, exchange);

    Vorna3Device d;
    Rig *rig = attach(d, 3, oleDates, firmware);
    QVERIFY(rig);
    QVERIFY(rig->seed(kind, 3));
    // The frames logged so far are discarded, so the later call sees only this read's requests.
    rig->frames();
    const Result result = readKind(d, kind, at(2 * Hour), at(2 * Hour));
    QCOMPARE(result.count, 1);
    QVERIFY(result.rows[0] == seeded(kind, 2));

    // Probe, time zone and time form, then positioning, and the next record's request.
    const QList<Frame> frames = rig->frames();
    const QList<Frame> opening{{0x11, -1, -1}, {3, 0xEF58, 1}, {3, 0xEF5A, 1}};
    // After the three opening frames comes the positioned record's exchange, then a same-length
    // exchange for the next record, which ends the one-record window.
    QCOMPARE(frames.size(), 3 + 2 * exchange.size());
    QCOMPARE(frames.mid(0, 3), opening);
    QCOMPARE(frames.mid(3, exchange.size()), exchange);
    Frame next = exchange[0];
    // The next-record write is the positioning write without its time registers. That is 2 fewer
    // in seconds and 4 fewer with OLE dates, so both forms give 5 registers, and events give 5 - 2
    // = 3.
    next.count -= oleDates ? 4 : 2;
    QCOMPARE(frames[3 + exchange.size()], next);
}

void TestArchives::positioningWriteWaitsLonger()
{
    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    QVERIFY(rig->seed(Pipe, 3));
    // Probe, zone, form, then the positioning write, answered after 1.5 time-outs.
    QVERIFY(rig->faults(
        {SimFault(), SimFault(), SimFault(), SimFault().delay(AnswerTimeoutMs * 3 / 2)}));
    QSignalSpy shown(&d, &Vorna3Device::setErr);
    const Result result = readKind(d, Pipe, at(0), at(Hour));
    QCOMPARE(result.count, 2);
    QCOMPARE(shown.count(), 0);
}

void TestArchives::longestTimeoutKeepsItsProduct()
{
    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    QVERIFY(rig->seed(Pipe, 3));
    // Three times this time-out is beyond an int: the positioning write's wait is bounded.
    d.timeout = std::numeric_limits<qint32>::max();
    const Result result = readKind(d, Pipe, at(0), at(Hour));
    QCOMPARE(result.count, 2);
    QCOMPARE(result.status, Success);
}

void TestArchives::windowInTheCallersFrame_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("zoneDiff"); // the caller's offset less the device's, minutes
    QTest::addColumn<qint64>("start"); // the window in the caller's frame
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<QJsonArray>("faults");
    QTest::addColumn<QString>("status");

    // Ten records an hour apart on the device's clock; the caller sees each at its device
    // time plus the zone difference. Bounds on record times show that both ends hold.
    struct Window {
        const char *name;
        qint64 start, stop;
        QJsonArray faults;
        QString status;
    };
    const Window windows[] = {
        {"inside the stored range", 2 * Hour, 6 * Hour, {}, Success},
        {"between records", 2 * Hour + 1800, 6 * Hour + 1, {}, Success},
        {"starts before the stored range", -5 * Hour, 3 * Hour, {}, Success},
        {"inside, stale answer", 2 * Hour, 6 * Hour, {fault(4, "stale", true)}, Success},
        {"inside, positioning asked again", 2 * Hour, 6 * Hour, {fault(4, "status", 12)}, Success},
        {"before the stored range", -10 * Hour, -2 * Hour, {}, Empty},
        {"after the stored range", 12 * Hour, 20 * Hour, {}, Empty},
    };
    for (Kind kind : {Full, Prim, Pipe, Site, Events})
        for (int zoneDiff : {-60, 0, 60})
            for (const Window &w : windows)
                QTest::addRow("%s, zone difference %d, %s", kinds[kind].name, zoneDiff, w.name)
                    << kind << zoneDiff << w.start << w.stop << w.faults << w.status;
}

void TestArchives::windowInTheCallersFrame()
{
    QFETCH(Kind, kind);
    QFETCH(int, zoneDiff);
    QFETCH(qint64, start);
    QFETCH(qint64, stop);
    QFETCH(QJsonArray, faults);
    QFETCH(QString, status);

    constexpr int CallerZone = 180;
    constexpr int Stored = 10;
    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    // The device zone is the caller's less the difference. With zoneDiff 60, the device is at 120
    // minutes and the caller at 180, so each record appears one hour later to the caller.
    QVERIFY(rig->set({{QStringLiteral("zone"), CallerZone - zoneDiff}}));
    QVERIFY(rig->seed(kind, Stored));
    QVERIFY(rig->archiveFaults(faults));

    const Result result = readKind(d, kind, at(start), at(stop), CallerZone);
    // The device object must work out the same difference from the zone it reads, in minutes.
    QCOMPARE(int(d.zoneDiff), zoneDiff);
    // The device is positioned at the window's start, on its own clock.
    const QList<qint64> positions = rig->positions();
    QVERIFY(!positions.isEmpty());
    // Example: with start at 2 h and zoneDiff 60, positioning asks for T0 + 7200 - 3600, which is
    // T0 + 1 h on the device's clock.
    QCOMPARE(positions.first(), qint64(at(start)) - zoneDiff * 60);

    // For zoneDiff -60, this is 2^32 - 3600. In seeded() the sum is taken in qint64 and then cast
    // to quint32, which wraps, so the shift subtracts 3600 as intended.
    const quint32 shown = quint32(zoneDiff * 60);
    QList<Row> expected;
    for (int i = 0; i < Stored; ++i) {
        const Row row = seeded(kind, i, shown);
        // Expected records are chosen by their shifted times against both ends of the window, so a
        // read that ignored the zone at either end would give a different count.
        if (row.time >= at(start) && row.time <= at(stop))
            expected.append(row);
    }
    QCOMPARE(result.count, expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(result.rows.value(i) == expected[i], qPrintable(QString::number(i)));
    QCOMPARE(result.status, status);
}

void TestArchives::progress_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<QList<int>>("percents");

    // The expected percentages are the window share reached by each record's time, truncated. Over
    // 8 h, records at 1 to 4 h give 12, 25, 37 and 50, and the record at the window's start
    // reports nothing.
    QTest::newRow("pipeline over four hours") << Pipe << 4 * Hour << QList<int>{25, 50, 75, 100};
    QTest::newRow("full records over eight hours")
        << Full << 8 * Hour << QList<int>{12, 25, 37, 50};
    // Two events at the window's only second: no division by zero.
    QTest::newRow("events, empty window") << Events << qint64(0) << QList<int>{100};
}

void TestArchives::progress()
{
    QFETCH(Kind, kind);
    QFETCH(qint64, stop);
    QFETCH(QList<int>, percents);

    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    // Both events are at T0 with a zero-length window, so the percentage must be computed without
    // dividing by the window's length.
    if (kind == Events)
        QVERIFY(rig->seedEvents(kinds[Events].archive,
                                {QJsonArray{double(T0), QJsonArray{1}, QJsonArray{}},
                                 QJsonArray{double(T0), QJsonArray{2}, QJsonArray{}}}));
    else
        QVERIFY(rig->seed(kind, 5));
    QSignalSpy spy(&d, &Vorna3Device::setProgress);
    readKind(d, kind, at(0), at(stop));
    QList<int> seen;
    for (const QList<QVariant> &args : spy)
        seen.append(args.at(0).toInt());
    QCOMPARE(seen, percents);
}

void TestArchives::firstEvent_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QJsonArray>("faults");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("filled");

    QTest::newRow("first record") << 3 << QJsonArray() << Success << true;
    // Two echo mismatches are survived and three are not. After the failure, the record keeps its
    // time of 77 to show that it was not written.
    QTest::newRow("echo off twice, third try")
        << 3 << QJsonArray{fault(1, "counter", 1, 2)} << Success << true;
    QTest::newRow("echo off three times")
        << 3 << QJsonArray{fault(1, "counter", 1, 3)} << AccessError << false;
    // filled is true here only so that the check of the untouched time is skipped. With a status
    // other than Success, the content is not compared either.
    QTest::newRow("status 0 is an error")
        << 3 << QJsonArray{fault(1, "status", 0, 3)} << AccessError << true;
    QTest::newRow("empty archive")
        << 0 << QJsonArray() << QStringLiteral("Archive is empty") << true;
}

void TestArchives::firstEvent()
{
    QFETCH(int, stored);
    QFETCH(QJsonArray, faults);
    QFETCH(QString, status);
    QFETCH(bool, filled);

    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    QVERIFY(rig->seed(Events, stored));
    QVERIFY(rig->archiveFaults(faults));
    EventRecord record;
    // A sentinel: for the no-fill cases the time must still read 77 after the call.
    record.time = 77;
    QCOMPARE(d.readFirstEvent(kinds[Events].archive, 0, &record), status);
    if (!filled)
        QCOMPARE(record.time, 77u);
    else if (status == Success)
        QVERIFY(rowOf(record) == seeded(Events, 0));
}

void TestArchives::activeErrors_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("failedRequest"); // 0: none; counted from the probe as 1
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("listed"); // the indices of the errors listed

    QTest::newRow("none") << 0 << 0 << QStringLiteral("There are no active errors") << QList<int>{};
    QTest::newRow("three") << 3 << 0 << Success << QList<int>{0, 1, 2};
    QList<int> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.append(i);
    QTest::newRow("twenty, sixteen read") << 20 << 0 << Success << sixteen;
    // Probe, zone, form, count: then index and entry of each error in turn.
    QTest::newRow("count read fails") << 3 << 4 << AccessError << QList<int>{};
    QTest::newRow("second entry read fails") << 3 << 8 << AccessError << QList<int>{0, 2};
    QTest::newRow("second index write fails") << 3 << 7 << AccessError << QList<int>{0, 2};
}

void TestArchives::activeErrors()
{
    QFETCH(int, errors);
    QFETCH(int, failedRequest);
    QFETCH(QString, status);
    QFETCH(QList<int>, listed);

    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    // Error i: kind 4, section 3, row 18, parameter 4, code i + 1.
    const auto packed = [](int i) {
        // Bit fields: kind in bits 0 to 3, section in 4 to 7, row in 8 to 13, parameter in 14 to
        // 17, and code from bit 18. For i = 0 that is 4 + 48 + 4608 + 65536 + 262144 = 332340.
        return 4u | 3u << 4 | 18u << 8 | 4u << 14 | quint32(i + 1) << 18;
    };
    QJsonArray list;
    for (int i = 0; i < errors; ++i)
        list.append(QJsonArray{double(packed(i)), double(T0 + i)});
    QVERIFY(rig->activeErrors(list));
    if (failedRequest > 0) {
        QList<SimFault> queue;
        // Every request before the failing one is answered normally. The failing one gets a Modbus
        // exception answer.
        for (int i = 1; i < failedRequest; ++i)
            queue.append(SimFault());
        queue.append(SimFault().exception(4));
        QVERIFY(rig->faults(queue));
    }
    QSignalSpy shown(&d, &Vorna3Device::setErr);

    EventRecord records[MaxActiveErrors];
    // Starts at -1, so that the comparison below shows the read always writes the count, including
    // 0 after a failed count read.
    int count = -1;
    QCOMPARE(d.readActiveErrors(0, records, &count), status);
    QCOMPARE(count, listed.size());
    // listed maps result slot n to error i. With the entry read of error 1 failing, slot 1 holds
    // error 2 and the read carries on past the failure.
    for (int n = 0; n < count; ++n) {
        const int i = listed[n];
        const EventRecord &r = records[n];
        QCOMPARE(r.time, T0 + quint32(i));
        QCOMPARE(QList<int>({r.word[0], r.word[1], r.word[2], r.word[3], r.word[4], r.word[5]}),
                 QList<int>({4, i + 1, 3, 18, 4, 0}));
        QCOMPARE(r.value[0], 0.0f);
    }
    // A failed request must show exactly one error, whichever step it hit.
    QCOMPARE(shown.count(), failedRequest > 0 ? 1 : 0);
}

void TestArchives::noConnection()
{
    Vorna3Device d;
    d.typeConnection = 1;
    d.ipAddr = QStringLiteral("127.0.9.254"); // nothing listens there
    d.timeout = AnswerTimeoutMs;
    d.repeat = 1;
    int count = 0;
    std::vector<ArchiveRecord> full(MaxArchiveRecords);
    std::vector<ChannelArchiveRecord> channel(MaxArchiveRecords);
    std::vector<EventRecord> events(MaxArchiveRecords);
    // Every reader must report NoConnection, leave count at 0 and set archiveReadCut.
    QCOMPARE(d.readArchive(0, 0, T0, T0 + 10, full.data(), &count), NoConnection);
    QCOMPARE(d.readChannelArchive(0, 1, 1, 0, T0, T0 + 10, channel.data(), &count), NoConnection);
    QCOMPARE(d.readEventArchive(0, 0, T0, T0 + 10, events.data(), &count), NoConnection);
    QCOMPARE(count, 0);
    QVERIFY(d.archiveReadCut);
    EventRecord first;
    first.time = 5;
    QCOMPARE(d.readFirstEvent(0, 0, &first), NoConnection);
    QCOMPARE(first.time, 5u);
    // Set to nonzero so that the check below shows readActiveErrors resets the count when the
    // connection fails.
    count = 3;
    QCOMPARE(d.readActiveErrors(0, events.data(), &count), NoConnection);
    QCOMPARE(count, 0);
}

void TestArchives::russianStatus_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("status");
    QTest::newRow("no active errors") << 0 << QStringLiteral("Активных ошибок нет");
    QTest::newRow("active errors read") << 1 << QStringLiteral("Операция успешно завершена");
}

void TestArchives::russianStatus()
{
    QFETCH(int, errors);
    QFETCH(QString, status);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
    QCoreApplication::installTranslator(&catalogue);
    Vorna3Device d;
    Rig *rig = attach(d);
    QVERIFY(rig);
    QJsonArray list;
    for (int i = 0; i < errors; ++i)
        list.append(QJsonArray{1, double(T0)});
    QVERIFY(rig->activeErrors(list));
    EventRecord records[MaxActiveErrors];
    int count = 0;
    const QString text = d.readActiveErrors(0, records, &count);
    // The translator is removed before the comparison, so a failing QCOMPARE does not return with
    // the Russian catalogue still installed for later cases.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(text, status);
}

QTEST_MAIN(TestArchives)
#include "tst_archives.moc"
