/*
 * Checks how Vorna3Device reads and writes service data through a simulated device: operative
 * tables, pipeline reference values, totals, work time, constants, the clock and a press command.
 * Each test builds a DeviceRig, attaches the device with startRig and seeds the rig's state with
 * set(). Where a failure is wanted, it queues SimFaults with faults(), one per request in the
 * order the device sends them. The test then compares the call's returned status, the device
 * fields and the setErr signals. The rig's request log, filtered by reads(), shows which register
 * blocks were fetched. A bare requests() call before the action empties the log, so the later
 * comparison sees only that action's traffic.
 */
#include "comm/registermap.h"
#include "model/vorna3device.h"
#include "support/devicerig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using Reads = QList<QPair<int, int>>; // (start, count) of each read

namespace
{

// Model number given to every rig in this file.
constexpr int Vorna3 = 3;

// Builds an arithmetic run of count values, so values(3, 0.5, 1) gives [0.5, 1.5, 2.5]; a count of
// 0 gives an empty array.
QJsonArray values(int count, double first, double step)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(first + step * i);
    return array;
}

// Keeps only Modbus function 0x03 (read holding registers) as (start, count), so writes such as
// the 0x10 of writeConstant drop out of the comparisons.
Reads reads(const QList<DeviceRequest> &log)
{
    Reads result;
    for (const DeviceRequest &r : log)
        if (r.function == 0x03)
            result.append({r.start, r.count});
    return result;
}

} // namespace

class TestServiceData : public QObject
{
    Q_OBJECT

private slots:
    void operativeData_data();
    void operativeData();
    void operativeDataWithoutDevice();
    void failedReadKeepsValues();
    void pipeChannelValues();
    void pipeChannelValuesKeptOnFailure_data();
    void pipeChannelValuesKeptOnFailure();
    void totals_data();
    void totals();
    void failedReadsGiveNaN_data();
    void failedReadsGiveNaN();
    void constants();
    void clock_data();
    void clock();
    void pressConfig();

private:
    static void startRig(DeviceRig &rig, Vorna3Device &device);
};

// Records a failure with the rig's own error text if the rig does not start, then attaches the
// device so that its requests go to the rig.
void TestServiceData::startRig(DeviceRig &rig, Vorna3Device &device)
{
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    rig.attach(device);
}

// Each pipeline takes 14 registers (7 floats), so 3 pipelines read 42 at 0x1600, while 8 pipelines
// need 112, split as 70 at 0x1600 and 42 at 0x1646 = 0x1600 + 70.
void TestServiceData::operativeData_data()
{
    QTest::addColumn<int>("pipes");
    QTest::addColumn<Reads>("pipeReads");
    QTest::newRow("8 pipelines in two reads") << 8 << Reads{{0x1600, 70}, {0x1646, 42}};
    QTest::newRow("3 pipelines in one read") << 3 << Reads{{0x1600, 42}};
    // A Modbus request carries at least one register: an empty table sends nothing.
    QTest::newRow("no pipeline") << 0 << Reads{};
}

// Fills every table with values that identify their index, runs one operative read, then checks a
// sample value from each table and the exact sequence of register reads.
void TestServiceData::operativeData()
{
    QFETCH(int, pipes);
    QFETCH(Reads, pipeReads);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.CntPrimCh = 20;
    d.CntPipeCh = pipes;
    d.CntSiteCh = 2;
    d.CntControlCh = 3;
    QJsonArray pipeValues;
    // Pipeline p answers 100p, 100p+1, … 100p+6, so the last pipeline read can be told apart from
    // any other.
    for (int p = 0; p < 8; ++p)
        pipeValues.append(values(7, 100 * p, 1));
    // Primary value k is k + 0.5 (primCh[19].data = 19.5), the second values run -1, -2, … (index
    // 15 gives -16), and control values run 40, 41, … (controlCh[2] gives 42).
    QVERIFY(rig.set({{QStringLiteral("prim"), values(32, 0.5, 1)},
                     {QStringLiteral("value2"), values(16, -1, -1)},
                     {QStringLiteral("pipe"), pipeValues},
                     {QStringLiteral("site"), QJsonArray{QJsonArray{7, 8}, QJsonArray{9, 10}}},
                     {QStringLiteral("control"), values(16, 40, 1)}}));
    rig.requests();

    // An empty string is the success status.
    QCOMPARE(d.readOperativeData(), QString());
    QCOMPARE(d.primCh[15].value2, -16.0f);
    QCOMPARE(d.primCh[19].data, 19.5f);
    if (pipes > 0) {
        const PipeCh &last = d.pipeCh[pipes - 1];
        const float base = 100.0f * (pipes - 1);
        // The third and fourth values of the answer trade places.
        QCOMPARE(last.current[0], base + 0);
        QCOMPARE(last.current[1], base + 1);
        QCOMPARE(last.current[3], base + 2);
        QCOMPARE(last.current[2], base + 3);
        QCOMPARE(last.current[4], base + 4);
        QCOMPARE(last.currentExt[0], base + 5);
        QCOMPARE(last.currentExt[1], base + 6);
    }
    QCOMPARE(d.siteCh[1].current[0], 9.0f);
    QCOMPARE(d.siteCh[1].current[1], 10.0f);
    QCOMPARE(d.controlCh[2].current, 42.0f);

    // The block sizes follow the counts set above: 20 primary channels give 40 registers at
    // 0x1400, 2 sites of two values give 8 at 0x1800, and 3 control channels give 12 at 0x1880.
    // The 32 registers at 0x0002 match the 16 second values.
    Reads expected{{0x0002, 32}, {0x1400, 40}};
    expected << pipeReads << QPair<int, int>{0x1800, 8} << QPair<int, int>{0x1880, 12};
    QCOMPARE(reads(rig.requests()), expected);
}

// With connection type 0 and a port that does not exist, both reads report the missing link, and
// readConstant gives 0 instead of a value.
void TestServiceData::operativeDataWithoutDevice()
{
    Vorna3Device d;
    d.typeConnection = 0;
    d.portName = QStringLiteral("/dev/vx-no-such-port");
    QCOMPARE(d.readOperativeData(), QStringLiteral("No connection to the device"));
    float got[5];
    QCOMPARE(d.readPipeChannelValues(1, got), QStringLiteral("No connection to the device"));
    QCOMPARE(d.readConstant(1), 0.0f);
}

// A failed read leaves its table as it was; it never takes the bytes of another read.
void TestServiceData::failedReadKeepsValues()
{
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    // With repeat at 1 a refused request is not retried, so the single queued exception is final.
    d.repeat = 1;
    d.CntPrimCh = 2;
    d.primCh[0].data = 77;
    QVERIFY(rig.set({{QStringLiteral("prim"), values(32, 5, 1)},
                     {QStringLiteral("value2"), values(16, 9, 0)}}));
    // probe, the second values, then the primary values fail
    QVERIFY(rig.faults({SimFault(), SimFault(), SimFault().exception(4)}));
    // Exactly one setErr is expected for the one failed table, and readOperativeData still returns
    // an empty status.
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.readOperativeData(), QString());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.primCh[0].value2, 9.0f);
    QCOMPARE(d.primCh[0].data, 77.0f);
}

// readPipeChannelValues takes a pipeline number from 1. A reference n picks primary value n, so
// with values 10, 20, … ch_h = 3 gives 30 and chN2 = 1 gives 10. A reference of 0, or one above
// CntPrimCh (7 > 6), gives 0.
void TestServiceData::pipeChannelValues()
{
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.CntPrimCh = 6;
    d.CntPipeCh = 2;
    PipeCh &p = d.pipeCh[1];
    p.chFi = 0;
    p.ch_h = 3;
    p.chPnom = 6;
    p.chCO2 = 7; // beyond the channels in use
    p.chN2 = 1;
    QVERIFY(rig.set({{QStringLiteral("prim"), values(32, 10, 10)}}));
    float got[5];
    QCOMPARE(d.readPipeChannelValues(2, got), QString());
    QCOMPARE(got[0], 0.0f);
    QCOMPARE(got[1], 30.0f);
    QCOMPARE(got[2], 60.0f);
    QCOMPARE(got[3], 0.0f);
    QCOMPARE(got[4], 10.0f);

    // Without primary channels there is nothing to read, and every reference gives 0.
    d.CntPrimCh = 0;
    p.ch_h = 1;
    rig.requests();
    // With no primary channels in use, the call still reports success and sends no read at all.
    QCOMPARE(d.readPipeChannelValues(2, got), QString());
    QCOMPARE(QVector<float>(got, got + 5), QVector<float>(5, 0.0f));
    QCOMPARE(reads(rig.requests()), Reads());
}

// The status depends on whether the probe was answered. With no port, or with the probe itself
// unanswered, it says there is no connection. Once the probe is answered, a refused or unanswered
// register read names pipeline 1.
void TestServiceData::pipeChannelValuesKeptOnFailure_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("status");
    const QString noLink = QStringLiteral("No connection to the device");
    const QString notRead =
        QStringLiteral("The composition values of pipeline 1 could not be read from the device");
    QTest::newRow("no link") << 0 << noLink;
    QTest::newRow("failed register read") << 1 << notRead;
    QTest::newRow("silent device") << 2 << noLink;
    QTest::newRow("device silent after the probe") << 3 << notRead;
}

// The caller's values stay as they were whatever fails, and the status says that they
// were not read.
void TestServiceData::pipeChannelValuesKeptOnFailure()
{
    QFETCH(int, failure);
    QFETCH(QString, status);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    // A short timeout and a single try keep the silent cases quick.
    d.timeout = 200;
    d.repeat = 1;
    d.CntPrimCh = 6;
    d.CntPipeCh = 1;
    PipeCh &p = d.pipeCh[0];
    p.chFi = 1;
    p.ch_h = 2;
    p.chPnom = 3;
    p.chCO2 = 0;
    p.chN2 = 5;
    QVERIFY(rig.set({{QStringLiteral("prim"), values(32, 10, 10)}}));
    switch (failure) {
    case 0:
        d.typeConnection = 0;
        d.portName = QStringLiteral("/dev/vx-no-such-port");
        break;
    case 1: // the probe is answered, the read of the primary values is refused
        QVERIFY(rig.faults({SimFault(), SimFault().exception(2)}));
        break;
    case 2:
        // An empty list with a silent default leaves even the probe unanswered; case 3 answers the
        // probe, and everything after it goes silent.
        QVERIFY(rig.faults({}, SimFault().silent()));
        break;
    default:
        QVERIFY(rig.faults({SimFault()}, SimFault().silent()));
        break;
    }
    // Non-zero sentinels show that no slot is written, not even with zeros.
    float got[5] = {1.5f, -2, 0, 4, 5.25f};
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.readPipeChannelValues(1, got), status);
    QCOMPARE(got[0], 1.5f);
    QCOMPARE(got[1], -2.0f);
    QCOMPARE(got[2], 0.0f);
    QCOMPARE(got[3], 4.0f);
    QCOMPARE(got[4], 5.25f);
    // More than one error may be signalled for one call, so only at least one is required.
    QVERIFY(spy.count() >= 1); // the link error reaches the status line
}

// Kind 1 is a pipeline total and kind 2 a site total; each successful read fetches 4 registers (64
// bits) at reg. For a site, which does not change the register. Kind 0 returns 0 without any
// exchange, and pipeline 8 lies past the 8-entry table, so it returns NaN without any exchange.
void TestServiceData::totals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("reg"); // -1: no exchange
    QTest::addColumn<double>("total");
    QTest::newRow("pipeline 2, total 1") << 1 << 2 << 1 << 542 << 12.5;
    QTest::newRow("pipeline 0, total 0") << 1 << 0 << 0 << 492 << 1.25;
    QTest::newRow("site 3, total 0") << 2 << 3 << 0 << 1044 << 1e9;
    QTest::newRow("site 3, which does not enter") << 2 << 3 << 1 << 1044 << 1e9;
    QTest::newRow("kind 0 is no total") << 0 << 0 << 0 << -1 << 0.0;
    QTest::newRow("pipeline beyond the table") << 1 << 8 << 0 << -1 << double(NAN);
}

void TestServiceData::totals()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, which);
    QFETCH(int, reg);
    QFETCH(double, total);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    // Pipeline 0 holds [1.25, 0], pipeline 2 holds [0, 12.5] and site 3 holds 1e9; the other
    // entries stay empty.
    QVERIFY(rig.set({{QStringLiteral("pipe_totals"),
                      QJsonArray{QJsonArray{1.25, 0}, QJsonArray{}, QJsonArray{0, 12.5}}},
                     {QStringLiteral("site_totals"), QJsonArray{0, 0, 0, 1e9}}}));
    const double got = d.readTotal(kind, index, which);
    if (std::isnan(total))
        QVERIFY(std::isnan(got));
    else
        QCOMPARE(got, total);
    const Reads expected = reg < 0 ? Reads() : Reads{{reg, 4}};
    QCOMPARE(reads(rig.requests()), expected);
}

void TestServiceData::failedReadsGiveNaN_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("total") << 0;
    QTest::newRow("work time") << 1;
    QTest::newRow("constant") << 2;
}

// The first read is checked to succeed before any fault is queued. The failing read can therefore
// only give NaN by failing itself, not by missing data.
void TestServiceData::failedReadsGiveNaN()
{
    QFETCH(int, what);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 1;
    QVERIFY(rig.set({{QStringLiteral("work_time"), 1234.5},
                     {QStringLiteral("prim"), values(32, 3, 0)},
                     {QStringLiteral("pipe_totals"), QJsonArray{QJsonArray{2, 2}}}}));
    auto readIt = [&d, what]() -> double {
        switch (what) {
        case 0:
            return d.readTotal(1, 0, 0);
        case 1:
            return d.readWorkTime();
        default:
            return d.readConstant(1);
        }
    };
    const double good = readIt();
    QVERIFY(!std::isnan(good));
    // The probe is answered and the value read is refused with exception 2.
    QVERIFY(rig.faults({SimFault(), SimFault().exception(2)}));
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QVERIFY(std::isnan(readIt())); // not the bytes of the read before
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.errorCount, 1);
}

// Constant n maps to primary value n, two registers each from 0x1400. For example,
// writeConstant(32, 2.5) writes at 0x1400 + 2 × 31 = 0x143E. The float 0x40200000 is sent low word
// first, as 0000 then 4020.
void TestServiceData::constants()
{
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("prim"), values(32, 1, 1)}}));
    rig.requests();
    QCOMPARE(d.readConstant(1), 1.0f);
    QCOMPARE(reads(rig.requests()), (Reads{{0x1400, 2}}));

    d.writeConstant(32, 2.5f);
    const QList<DeviceRequest> log = rig.requests();
    QCOMPARE(log.last().function, 0x10);
    QCOMPARE(log.last().start, 0x143E);
    QCOMPARE(log.last().count, 2);
    QCOMPARE(log.last().data.toHex(), QByteArray("00004020"));
    QCOMPARE(rig.state().value(QStringLiteral("prim")).toArray().at(31).toDouble(), 2.5);

    // Channel 33 lies past the 32 primary values, so the write is dropped before any request.
    d.writeConstant(33, 1.0f); // no such channel: nothing is sent
    QCOMPARE(rig.requests().size(), 0);
}

// Form 0 writes the clock as seconds in 2 registers, and form 1 as an OLE date in 4. The zones are
// in minutes.
void TestServiceData::clock_data()
{
    QTest::addColumn<int>("timeForm");
    QTest::addColumn<int>("deviceZone");
    QTest::addColumn<int>("callerZone");
    QTest::addColumn<int>("registers");
    QTest::newRow("seconds, 180 minutes east against 120") << 0 << 120 << 180 << 2;
    QTest::newRow("seconds, the zones equal") << 0 << 180 << 180 << 2;
    QTest::newRow("an OLE date, a whole hour") << 1 << 120 << 180 << 4;
    QTest::newRow("an OLE date, west of the device") << 1 << 180 << -60 << 4;
}

void TestServiceData::clock()
{
    QFETCH(int, timeForm);
    QFETCH(int, deviceZone);
    QFETCH(int, callerZone);
    QFETCH(int, registers);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(
        rig.set({{QStringLiteral("time_form"), timeForm}, {QStringLiteral("zone"), deviceZone}}));
    // Rounded down to a whole hour, so the OLE date form gives back the same whole second.
    const quint32 now = 1700000000u - 1700000000u % 3600; // a whole hour
    rig.requests();
    d.syncDeviceTime(now, callerZone);
    // The clock goes out as an archive position does, the zone correction taken off: a
    // caller 180 minutes east of a device at 120 writes an hour less.
    const quint32 expected = quint32(qint64(now) - 60 * (callerZone - deviceZone));
    QCOMPARE(quint32(rig.state().value(QStringLiteral("clock")).toDouble()), expected);
    QCOMPARE(d.zoneDiff, qint16(callerZone - deviceZone));
    QCOMPARE(d.timeAsOleDate, timeForm != 0);
    const QList<DeviceRequest> log = rig.requests();
    QCOMPARE(log.last().start, 0xEF50);
    QCOMPARE(log.last().count, registers);

    // Read back without a zone correction: the same whole second.
    QCOMPARE(d.readDeviceTime(), expected);
}

void TestServiceData::pressConfig()
{
    // The rig's signature starts at 100 and the field at 0, so 101 can only come from a read made
    // after the rig took the command.
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("signature"), 100}}));
    d.configSignature = 0;
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    d.sendPressConfig(29);
    QCOMPARE(spy.count(), 0); // the device took the command and its check byte
    QCOMPARE(rig.state().value(QStringLiteral("press_commands")).toArray(), QJsonArray{29});
    QCOMPARE(d.configSignature, quint32(101)); // read again after the command
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestServiceData)
#include "tst_servicedata.moc"
