#include "comm/iobuffer.h"
#include "comm/registermap.h"
#include "model/vorna3device.h"
#include "support/devicerig.h"
#include "support/fullconfig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

Q_DECLARE_METATYPE(DeviceRig::Transport)
Q_DECLARE_METATYPE(SimFault)

namespace
{

using namespace RegisterMap;

constexpr int Vorna3 = 3;
constexpr int Vorna4 = 65;
// The link of the late-answer tests: two tries, and a late answer that comes while the
// retry waits for its own.
constexpr int LateTimeoutMs = 300;
constexpr int LateAnswerMs = 2 * LateTimeoutMs;
// A late answer that comes while the request after it waits: after that request has
// gone out, at most a pause of 100 ms after the time-out, and well before its own ends.
constexpr int LateForTheNextMs = LateTimeoutMs + 200;
// A late answer in two pieces: the first half-way through the pause of 100 ms between
// the frame given up on and the next (so just before it goes out, or, after a read that
// does not pause, just after), the rest longer than a frame time-out later, when the
// whole answer would have come.
constexpr int FirstPieceMs = LateTimeoutMs + 50;
constexpr int PieceGapMs = LateForTheNextMs - FirstPieceMs;
// Or the first piece comes before the try has ended, and the rest once the next frame
// has gone out.
constexpr int FirstPieceInTryMs = LateTimeoutMs - 50;
constexpr int RestAfterNextMs = 50;

// The late answer: whole after `ms`, or in two pieces, the first of `firstPiece` bytes,
// coming after its try has ended or, `inTry`, before.
SimFault lateAnswer(int ms, int firstPiece, bool inTry = false)
{
    if (firstPiece == 0)
        return SimFault().delay(ms);
    if (inTry)
        return SimFault()
            .delay(FirstPieceInTryMs)
            .chunks({firstPiece}, 0)
            .restAfterNext(RestAfterNextMs);
    return SimFault().delay(FirstPieceMs).chunks({firstPiece}, PieceGapMs);
}

// Vorna 3 fields and Vorna 4 records of a full configuration.
constexpr int FieldsPerRecord[4] = {14, 35, 23, 8};
constexpr int RecordCapacity[4] = {MaxPrimCh, MaxPipeCh, MaxSiteCh, MaxControlCh};

QByteArray entry(int number, const QByteArray &data)
{
    return QByteArray(1, char(number)) + char(data.size()) + data;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, 0);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, 0);
    std::memcpy(bytes.data(), &value, 2);
    return bytes;
}

int indexOf(const QList<DeviceRequest> &log, int function, int start, int from = 0)
{
    for (int i = from; i < log.size(); ++i)
        if (log[i].function == function && log[i].start == start)
            return i;
    return -1;
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &args : spy)
        result << args.at(0).toString();
    return result;
}

} // namespace

class TestConfigTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // I/O buffer and link
    void bufferEncodings();
    void timesRoundToTheSecond_data();
    void timesRoundToTheSecond();
    void reportLinkErrorWithNone();
    void openLinkWithoutPort();
    void openLinkSilentDevice();

    // Whole transfers
    void roundTrip_data();
    void roundTrip();

    // Device input
    void countsAreClamped_data();
    void countsAreClamped();
    void nameWithoutNul_data();
    void nameWithoutNul();
    void imageWithoutEndMark();
    void groupBlockBeyondTheBuffer();
    void blockSize_data();
    void blockSize();
    void userAreaCount_data();
    void userAreaCount();
    void failureInTransfer_data();
    void failureInTransfer();
    void failedImageReadKeepsRecord();
    void failedFieldReadKeepsZero();
    void failedIdentificationKeepsPrevious();
    void lateAnswerIsPassedOver_data();
    void lateAnswerIsPassedOver();
    void lateAnswerFailsOnlyItsRequest_data();
    void lateAnswerFailsOnlyItsRequest();
    void brokenFrameCostsOnlyItsRequest_data();
    void brokenFrameCostsOnlyItsRequest();
    void identificationDecidesTheFamily_data();
    void identificationDecidesTheFamily();
    void vorna4ReadCountsFailures_data();
    void vorna4ReadCountsFailures();

    // Record images
    void imageLengths_data();
    void imageLengths();
    void parseImage_data();
    void parseImage();

    // Commands that end a write
    void deviceCommands_data();
    void deviceCommands();
    void failedCommandIsReported();

private:
    static void startRig(DeviceRig &rig, Vorna3Device &device);
    // What a read of the written device gives with no fault: its status, its count of
    // requests and the file saved from it.
    struct CleanRead {
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("clean.vn3"));
        QString status;
        int requests = 0;
    };
    // Writes a full configuration of `model` into the rig's device, then reads it back
    // without faults.
    static void readWithoutFaults(DeviceRig &rig, int model, CleanRead *clean);
    // A second device on the rig's link, for the read under faults that follows.
    static void attachForFaults(DeviceRig &rig, Vorna3Device &device, int tries);
    static QStringList differencesFrom(Vorna3Device &device, const QString &file);
};

void TestConfigTransfer::initTestCase()
{
    qRegisterMetaType<DeviceRig::Transport>();
}

void TestConfigTransfer::startRig(DeviceRig &rig, Vorna3Device &device)
{
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    rig.attach(device);
}

void TestConfigTransfer::readWithoutFaults(DeviceRig &rig, int model, CleanRead *clean)
{
    Vorna3Device d;
    FullConfig::fill(d, quint16(model));
    d.CntPrimCh = 3;
    d.CntPipeCh = d.CntSiteCh = d.CntControlCh = 2;
    startRig(rig, d);
    d.writeConfigToDevice(true, false, false, false, false, false);
    QCOMPARE(d.errorCount, 0);

    Vorna3Device plain;
    rig.attach(plain);
    rig.requests();
    clean->status = plain.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(plain.errorCount, 0);
    clean->requests = rig.requests().size();
    QVERIFY(plain.saveConfigIni(clean->file));
}

void TestConfigTransfer::attachForFaults(DeviceRig &rig, Vorna3Device &device, int tries)
{
    rig.attach(device);
    device.timeout = LateTimeoutMs;
    device.repeat = tries;
}

QStringList TestConfigTransfer::differencesFrom(Vorna3Device &device, const QString &file)
{
    QStringList differences;
    device.compareWithIni(file, &differences, true, false, false, false, false, false);
    return differences;
}

// ---- I/O buffer and link ------------------------------------------------------------------

void TestConfigTransfer::bufferEncodings()
{
    Vorna3Device d;
    d.ioLength = 0;
    d.putFloat(1.0f);
    d.putWord(0x1234);
    d.putDword(0x11223344);
    d.putByte(0xAB);
    QCOMPARE(QByteArray(d.ioBuffer, d.ioLength).toHex(), QByteArray("00003f80123433441122ab"));
    QCOMPARE(d.bufferFloat(0), 1.0f);
    QCOMPARE(d.bufferWord(4), quint16(0x1234));
    QCOMPARE(d.bufferDword(6), quint32(0x11223344));

    // Readers beyond the buffer give 0, writers beyond it write nothing.
    QCOMPARE(d.bufferWord(Vorna3Device::IoBufferSize - 1), quint16(0));
    QCOMPARE(d.bufferDouble(-2), 0.0);
    d.ioLength = Vorna3Device::IoBufferSize - 1;
    d.putWord(0xFFFF);
    QCOMPARE(d.ioLength, Vorna3Device::IoBufferSize - 1);

    // An OLE date of 0 seconds: 25569.0 (0x40D8F84000000000), the lowest 16 bits first.
    d.timeAsOleDate = true;
    d.ioLength = 0;
    d.appendTime(0);
    QCOMPARE(QByteArray(d.ioBuffer, d.ioLength).toHex(), QByteArray("00000000f84040d8"));
    QCOMPARE(d.ioLength, 8);
    QCOMPARE(d.bufferDouble(0), 25569.0);
    QCOMPARE(d.bufferTime(0), quint32(0));

    d.timeAsOleDate = false;
    d.ioLength = 0;
    d.appendTime(0x01020304);
    QCOMPARE(d.ioLength, 4);
    QCOMPARE(d.bufferTime(0), quint32(0x01020304));
}

void TestConfigTransfer::timesRoundToTheSecond_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<quint32>("seconds");
    QTest::newRow("a hair below a whole hour") << 25569.0 + 1.0 / 24 - 1e-10 << quint32(3600);
    QTest::newRow("a hair above a whole hour") << 25569.0 + 1.0 / 24 + 1e-10 << quint32(3600);
    QTest::newRow("half a second rounds up") << 25569.0 + 1.5 / 86400 << quint32(2);
    QTest::newRow("before 1970") << 25000.0 << quint32(0);
    QTest::newRow("not a number") << double(NAN) << quint32(0);
    QTest::newRow("beyond the u32 range") << 1e9 << quint32(0xFFFFFFFF);
}

void TestConfigTransfer::timesRoundToTheSecond()
{
    QFETCH(double, date);
    QFETCH(quint32, seconds);
    QCOMPARE(IoCodec::secondsFromOle(date), seconds);
    Vorna3Device d;
    d.timeAsOleDate = true;
    quint64 bits;
    std::memcpy(&bits, &date, 8);
    IoCodec::setQword(d.ioBuffer, bits);
    QCOMPARE(d.bufferTime(0), seconds);
}

void TestConfigTransfer::reportLinkErrorWithNone()
{
    Vorna3Device d;
    d.errorCount = 4;
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    d.reportLinkError(nullptr);
    QCOMPARE(d.errorCount, 4);
    QCOMPARE(spy.count(), 0);
}

void TestConfigTransfer::openLinkWithoutPort()
{
    Vorna3Device d;
    d.typeConnection = 0;
    d.portName = QStringLiteral("/dev/vx-no-such-port");
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QVERIFY(!d.openLink());
    d.closeLink();
    QCOMPARE(texts(spy), QStringList{QStringLiteral("Could not open port")});
    QCOMPARE(spy.at(0).at(1).toInt(), 2000);
    QCOMPARE(d.errorCount, 1);
    QCOMPARE(d.readConfigFromDevice(true, true, true, true, true, true),
             QStringLiteral("No connection to the device"));
}

void TestConfigTransfer::openLinkSilentDevice()
{
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.timeout = 150;
    rig.faults({}, SimFault().silent());
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.writeConfigToDevice(true, true, true, true, true, true),
             QStringLiteral("No connection to the device"));
    QCOMPARE(texts(spy), QStringList{QStringLiteral("Timeout")});
    const QList<DeviceRequest> log = rig.requests();
    QCOMPARE(log.size(), 3); // the probe's three tries and nothing else
    for (const DeviceRequest &r : log)
        QCOMPARE(r.function, 0x11);
}

// ---- Whole transfers ------------------------------------------------------------------------

void TestConfigTransfer::roundTrip_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::newRow("vorna 3 over tcp") << Vorna3 << DeviceRig::Tcp;
    QTest::newRow("vorna 3 over udp") << Vorna3 << DeviceRig::Udp;
    QTest::newRow("vorna 3 over the serial line") << Vorna3 << DeviceRig::Serial;
    QTest::newRow("vorna 4 over tcp") << Vorna4 << DeviceRig::Tcp;
    QTest::newRow("vorna 4 over udp") << Vorna4 << DeviceRig::Udp;
    QTest::newRow("vorna 4 over the serial line") << Vorna4 << DeviceRig::Serial;
}

// Writes a full configuration, reads it back into a new device object and compares the
// two through the configuration file, then checks the requests the device saw.
void TestConfigTransfer::roundTrip()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    const bool vorna4 = model >= 64;

    DeviceRig rig(model, transport);
    Vorna3Device d;
    FullConfig::fill(d, quint16(model));
    startRig(rig, d);
    QCOMPARE(d.CntPrimCh, 32);
    QCOMPARE(d.CntPipeCh, 8);
    QCOMPARE(d.CntSiteCh, 16);
    QCOMPARE(d.CntControlCh, 16);

    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.vn3"));
    QVERIFY(d.saveConfigIni(before));

    QSignalSpy errors(&d, &Vorna3Device::setErr);
    const QString success =
        vorna4 ? QString() : QStringLiteral("The operation completed successfully");
    QCOMPARE(d.writeConfigToDevice(true, true, true, true, true, true), success);
    QCOMPARE(texts(errors), QStringList());
    const QList<DeviceRequest> written = rig.requests();

    const QJsonObject state = rig.state();
    QCOMPARE(state.value(QStringLiteral("counts")).toArray(), (QJsonArray{32, 8, 16, 16}));
    QCOMPARE(
        state.value(QStringLiteral("names")).toObject().value(QStringLiteral("1:3")).toString(),
        d.pipeCh[2].name);

    Vorna3Device back;
    rig.attach(back);
    QSignalSpy readErrors(&back, &Vorna3Device::setErr);
    QCOMPARE(back.readConfigFromDevice(true, true, true, true, true, true), success);
    QCOMPARE(texts(readErrors), QStringList());
    const QList<DeviceRequest> read = rig.requests();
    QCOMPARE(int(back.model), model);
    QCOMPARE(int(back.nameLength), vorna4 ? 32 : 16);

    QStringList differences;
    back.compareWithIni(before, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList());
    back.pipeCh[7].dia__D20 += 1; // the comparison does look at the records
    back.compareWithIni(before, &differences, true, true, true, true, true, true);
    QCOMPARE(differences.size(), 1);
    QCOMPARE(QString::fromLatin1(back.siteCh[15].formul), FullConfig::longFormula());
    QCOMPARE(QString::fromLatin1(back.siteCh[15].formul).size(), 47);

    // The write: the probe first, then the identification, before anything is written;
    // a Vorna 3 device enters configuration mode before any field; one request per field
    // or image; the counts after the records.
    QCOMPARE(written.first().function, 0x11);
    QCOMPARE(written[1].function, 0x03);
    QCOMPARE(written[1].start, int(Identification));
    QCOMPARE(written[1].count, 6);
    const int recordWindow = vorna4 ? RecordRequest : FieldHeader;
    int lastRecord = -1;
    int records = 0;
    for (int i = 0; i < written.size(); ++i) {
        const DeviceRequest &r = written[i];
        if (r.function == 0x10 && r.start == recordWindow && r.count > 2 && r.word(0) < 4) {
            ++records;
            lastRecord = i;
            if (vorna4 && r.word(0) == 0)
                QCOMPARE(r.count, 55); // 106 bytes and the kind and number
            if (vorna4 && r.word(0) == 1)
                QCOMPARE(r.count, 96); // 189 bytes: the final 0 stays behind
        }
    }
    int expected = 0;
    for (int k = 0; k < 4; ++k)
        expected += vorna4 ? RecordCapacity[k] : RecordCapacity[k] * FieldsPerRecord[k];
    QCOMPARE(records, expected);
    const int counts = indexOf(written, 0x10, RecordCounts);
    QVERIFY(counts > lastRecord);
    QCOMPARE(written[counts].data.toHex(), QByteArray("0020000800100010"));
    if (!vorna4) {
        const int mode = indexOf(written, 0x10, ConfigMode);
        QVERIFY(mode > 0);
        QVERIFY(mode < indexOf(written, 0x10, FieldHeader));
        QCOMPARE(written[mode].data.toHex(), QByteArray("0000"));
        QCOMPARE(written.last().function, 0x03);
        QCOMPARE(written.last().start, int(ConfigMode));
    } else {
        // Screen groups with 15, 14, 4 and 1 signals; empty groups are not written.
        QList<QPair<int, int>> pieces;
        for (const DeviceRequest &r : written) {
            const bool groupStart =
                r.start == RecordRequest && r.count > 2 && r.word(0) == DevGroup;
            if (r.function == 0x10 &&
                (groupStart || (r.start > RecordRequest && r.start <= 0xE578)))
                pieces.append({r.start, r.count});
        }
        const QList<QPair<int, int>> expectedPieces{
            {0xE401, 125}, {0xE47E, 125}, {0xE4FB, 125}, {0xE578, 39},  {0xE401, 125},
            {0xE47E, 125}, {0xE4FB, 125}, {0xE578, 12},  {0xE401, 117}, {0xE401, 36}};
        QCOMPARE(pieces, expectedPieces);
    }

    // The read: probe, identification, (configuration mode), signature, counts, then
    // each field or record.
    QCOMPARE(read[0].function, 0x11);
    QCOMPARE(read[1].start, int(Identification));
    QCOMPARE(read[1].count, 6);
    const int firstCounts = indexOf(read, 0x03, RecordCounts);
    QVERIFY(firstCounts > 0);
    if (!vorna4) {
        QCOMPARE(indexOf(read, 0x10, ConfigMode), 2);
        int headers = 0;
        for (int i = firstCounts + 1; i < read.size(); ++i) {
            if (read[i].function != 0x10 || read[i].start != FieldHeader)
                continue;
            ++headers;
            QCOMPARE(read[i].count, 4);
            QCOMPARE(read[i + 1].start, int(FieldData));
            QCOMPARE(read[i + 1].count, std::max(1, read[i].word(3) / 2));
        }
        QCOMPARE(headers, expected + 3 * 8 + 8 + 13);
    } else {
        QList<QPair<int, int>> groupReads;
        bool inGroup = false;
        for (const DeviceRequest &r : read) {
            if (r.function == 0x10 && r.start == RecordRequest)
                inGroup = r.word(0) == DevGroup;
            else if (inGroup && r.function == 0x03 && r.start >= RecordImage)
                groupReads.append({r.start, r.count});
        }
        const QList<QPair<int, int>> expectedReads{{0xE403, 125}, {0xE480, 125}, {0xE4FD, 125},
                                                   {0xE57A, 37},  {0xE403, 125}, {0xE480, 125},
                                                   {0xE4FD, 125}, {0xE57A, 10},  {0xE403, 125},
                                                   {0xE403, 125}, {0xE403, 125}, {0xE403, 125}};
        QCOMPARE(groupReads, expectedReads);
        QCOMPARE(back.groups[0].count, qint16(15));
        QCOMPARE(back.groups[4].count, qint16(0));
    }
}

// ---- Device input -----------------------------------------------------------------------------

void TestConfigTransfer::countsAreClamped_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("vorna 3") << Vorna3;
    QTest::newRow("vorna 4") << Vorna4;
}

void TestConfigTransfer::countsAreClamped()
{
    QFETCH(int, model);
    DeviceRig rig(model);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{255, 255, 255, 255}}}));
    d.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(d.CntPrimCh, 32);
    QCOMPARE(d.CntPipeCh, 8);
    QCOMPARE(d.CntSiteCh, 16);
    QCOMPARE(d.CntControlCh, 16);
}

void TestConfigTransfer::nameWithoutNul_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("length");
    QTest::newRow("vorna 3: 16 bytes") << Vorna3 << 16;
    QTest::newRow("vorna 4: 32 bytes") << Vorna4 << 32;
}

void TestConfigTransfer::nameWithoutNul()
{
    QFETCH(int, model);
    QFETCH(int, length);
    DeviceRig rig(model);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{1, 0, 1, 0}}}));
    QVERIFY(rig.setField(0, 1, 2, QByteArray(length, 'A')));
    QVERIFY(rig.setField(0, 1, 15, le32(0x41414141))); // data: the bytes after the name
    QVERIFY(rig.setField(2, 1, 1, QByteArray(1, 4)));  // a formula node
    QVERIFY(rig.setField(2, 1, 33, QByteArray(48, 'K')));
    d.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(d.primCh[0].name, QString(length, QLatin1Char('A')));
    QCOMPARE(int(qstrnlen(d.siteCh[0].formul, FormulaSize)), 47);
}

void TestConfigTransfer::imageWithoutEndMark()
{
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{1, 0, 0, 0}}}));
    QByteArray name("Расход");
    name.append(QByteArray(32 - name.size(), 0));
    // The last entry claims more bytes than the block holds; no end mark follows.
    QByteArray image = entry(1, le32(4).left(1)) + entry(2, name) + entry(6, le32(0x42C80000));
    image += QByteArray(1, char(7)) + char(200) + QByteArray(100 - image.size() - 2, 'x');
    QCOMPARE(image.size(), 100);
    QVERIFY(rig.setImage(0, 1, image));
    d.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(d.primCh[0].type, 4);
    QCOMPARE(d.primCh[0].name, QStringLiteral("Расход"));
    QCOMPARE(d.primCh[0].min, 100.0f);
    QCOMPARE(d.primCh[0].max, 100.0f); // the default of a flow channel, not the junk
}

// A block size beyond four pieces is cut to them; the image fills all of them and the
// walk ends at the end of what was read.
void TestConfigTransfer::groupBlockBeyondTheBuffer()
{
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    QByteArray image = entry(1, le16(40)) + entry(3, QByteArray(1, 1));
    while (image.size() < 1000)
        image += entry(16, le32(0x3F800000)); // signal 0 min, again and again
    QVERIFY(rig.setImage(DevGroup, 1, image, 0xFFFF));
    rig.requests();
    d.readConfigFromDevice(false, false, false, false, false, true);
    QCOMPARE(d.groups[0].count, qint16(15));
    QCOMPARE(d.groups[0].isChart, quint8(1));
    QCOMPARE(d.groups[0].items[0].min, 1.0f);
    QList<int> counts;
    bool inFirst = false;
    for (const DeviceRequest &r : rig.requests()) {
        if (r.function == 0x10 && r.start == RecordRequest)
            inFirst = r.word(1) == 1;
        else if (inFirst && r.function == 0x03 && r.start >= RecordImage)
            counts << r.count;
    }
    QCOMPARE(counts, (QList<int>{125, 125, 125, 125}));
}

void TestConfigTransfer::blockSize_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("registers");
    QTest::newRow("30 bytes is below the check") << 30 << 125;
    QTest::newRow("50 bytes") << 50 << 25;
    QTest::newRow("240 bytes") << 240 << 120;
    QTest::newRow("241 bytes is above the check") << 241 << 125;
}

void TestConfigTransfer::blockSize()
{
    QFETCH(int, bytes);
    QFETCH(int, registers);
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{0, 0, 0, 1}}}));
    QVERIFY(rig.setImage(DevControl, 1, entry(1, QByteArray(1, 2)) + "\xff", bytes));
    rig.requests();
    d.readConfigFromDevice(true, false, false, false, false, false);
    const QList<DeviceRequest> log = rig.requests();
    const int image = indexOf(log, 0x03, RecordImage);
    QVERIFY(image > 0);
    QCOMPARE(log[image].count, registers);
    QCOMPARE(d.controlCh[0].typecontrol, 2);
}

void TestConfigTransfer::userAreaCount_data()
{
    QTest::addColumn<int>("deviceCount");
    QTest::addColumn<int>("count");
    QTest::newRow("40 is cut to 32") << 40 << 32;
    QTest::newRow("0 reads no words") << 0 << 0;
    QTest::newRow("3 words") << 3 << 3;
}

void TestConfigTransfer::userAreaCount()
{
    QFETCH(int, deviceCount);
    QFETCH(int, count);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.userArea.cnt = 5;
    QJsonArray words;
    for (int i = 0; i < MaxUserArea; ++i)
        words.append(0x0100 + i);
    QVERIFY(
        rig.set({{QStringLiteral("user_area"), QJsonObject{{QStringLiteral("count"), deviceCount},
                                                           {QStringLiteral("words"), words}}}}));
    rig.requests();
    QCOMPARE(d.readConfigFromDevice(false, false, false, false, true, false),
             QStringLiteral("The operation completed successfully"));
    QCOMPARE(int(d.userArea.cnt), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(int(d.userArea.UsData[i]), 0x0100 + i);
    const QList<DeviceRequest> log = rig.requests();
    const int read = indexOf(log, 0x03, UserAreaWords);
    QCOMPARE(read >= 0 ? log[read].count : 0, count);
}

void TestConfigTransfer::failureInTransfer_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("text");
    const QString unavailable =
        QStringLiteral("Modbus: data address specified in the request is not available");
    QTest::newRow("vorna 3, an exception") << Vorna3 << false << unavailable;
    QTest::newRow("vorna 3, silence") << Vorna3 << true << QStringLiteral("Timeout");
    QTest::newRow("vorna 4, an exception") << Vorna4 << false << unavailable;
    QTest::newRow("vorna 4, silence") << Vorna4 << true << QStringLiteral("Timeout");
}

// One failed request in the middle of a write and of a read: it is shown, counted and
// the transfer goes on to its end.
void TestConfigTransfer::failureInTransfer()
{
    QFETCH(int, model);
    QFETCH(bool, silent);
    QFETCH(QString, text);
    DeviceRig rig(model);
    Vorna3Device d;
    FullConfig::fill(d, quint16(model));
    startRig(rig, d);
    d.timeout = 150;
    d.repeat = 1;
    const SimFault failure = silent ? SimFault().silent() : SimFault().exception(2);
    const QString summary = QStringLiteral("The operation completed. Number of errors: 1");
    const QString writeSummary = model >= 64 ? QString() : summary;

    QList<SimFault> queue;
    for (int i = 0; i < 40; ++i)
        queue << SimFault();
    QVERIFY(rig.faults(queue << failure));
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.writeConfigToDevice(true, true, true, true, true, true), writeSummary);
    QCOMPARE(texts(spy), QStringList{text});
    QCOMPARE(d.errorCount, 1);
    QVERIFY(indexOf(rig.requests(), 0x10, RecordCounts) > 0); // it went on to the end

    Vorna3Device back;
    rig.attach(back);
    back.timeout = 150;
    back.repeat = 1;
    QVERIFY(rig.faults(queue));
    QSignalSpy readSpy(&back, &Vorna3Device::setErr);
    QCOMPARE(back.readConfigFromDevice(true, true, true, true, true, true), summary);
    QCOMPARE(texts(readSpy), QStringList{text});
    QCOMPARE(back.CntPrimCh, 32);
    QCOMPARE(back.pipeCh[7].name, d.pipeCh[7].name);
}

void TestConfigTransfer::failedImageReadKeepsRecord()
{
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 1;
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{2, 0, 0, 0}}}));
    QVERIFY(rig.setField(0, 1, 5, le32(0x40400000))); // cut 3 on the device
    QVERIFY(rig.setField(0, 2, 5, le32(0x40400000)));
    d.primCh[0].cut = 7;
    // probe, identification, signature, counts, request, block size, then the image
    QList<SimFault> queue;
    for (int i = 0; i < 6; ++i)
        queue << SimFault();
    QVERIFY(rig.faults(queue << SimFault().exception(4)));
    d.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(d.errorCount, 1);
    QCOMPARE(d.primCh[0].cut, 7.0f);
    QCOMPARE(d.primCh[1].cut, 3.0f);
}

void TestConfigTransfer::failedFieldReadKeepsZero()
{
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 1;
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{1, 0, 0, 0}}}));
    QVERIFY(rig.setField(0, 1, 1, QByteArray(1, 3)));
    QVERIFY(rig.setField(0, 1, 5, le32(0x40400000)));
    // probe, identification, mode, signature, counts, then a request and a data read
    // for the type, the name, the input and the cut-off: the cut-off's data fails
    QList<SimFault> queue;
    for (int i = 0; i < 12; ++i)
        queue << SimFault();
    QVERIFY(rig.faults(queue << SimFault().exception(4)));
    QCOMPARE(d.readConfigFromDevice(true, false, false, false, false, false),
             QStringLiteral("The operation completed. Number of errors: 1"));
    QCOMPARE(d.primCh[0].type, 3);
    QCOMPARE(d.primCh[0].cut, 0.0f); // not the bytes of its request
}

void TestConfigTransfer::failedIdentificationKeepsPrevious()
{
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 1;
    d.serialNumber = 777;
    d.firmwareVersion = 0x0203;
    d.madeDate = 0x2E51;
    QVERIFY(rig.faults({SimFault(), SimFault().exception(4)}));
    rig.requests();
    // The read stops at the identification, with its error.
    QCOMPARE(d.readConfigFromDevice(true, true, true, true, true, true),
             QStringLiteral("The device refused the identification request (Modbus: "
                            "unrecoverable error); the configuration in memory is unchanged"));
    QCOMPARE(rig.requests().size(), 2);
    QCOMPARE(d.serialNumber, quint32(777));
    QCOMPARE(d.firmwareVersion, quint16(0x0203));
    QCOMPARE(d.madeDate, quint16(0x2E51));
    QCOMPARE(int(d.model), 3);

    QCOMPARE(d.readConfigFromDevice(false, false, false, false, false, false), QString());
    QCOMPARE(int(d.model), Vorna4);
    QCOMPARE(d.serialNumber, quint32(1234));
    QCOMPARE(d.firmwareVersion, quint16(0x0107));
}

void TestConfigTransfer::lateAnswerIsPassedOver_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<int>("late");       // the request of the read answered late
    QTest::addColumn<int>("firstPiece"); // bytes of its first piece; 0: in one piece
    QTest::addColumn<bool>("inTry");     // the first piece comes before the try's end
    // Vorna 3: probe, identification, mode, signature, counts, then header and data of
    // each field; Vorna 4: probe, identification, signature, counts, then request, block
    // size and image of each record.
    QTest::newRow("vorna 3 over tcp, a field's data")
        << Vorna3 << DeviceRig::Tcp << 6 << 0 << false;
    QTest::newRow("vorna 3 over udp, a field's header")
        << Vorna3 << DeviceRig::Udp << 5 << 0 << false;
    QTest::newRow("vorna 4 over tcp, a record request")
        << Vorna4 << DeviceRig::Tcp << 4 << 0 << false;
    QTest::newRow("vorna 4 over udp, a record image")
        << Vorna4 << DeviceRig::Udp << 6 << 0 << false;
    // The first piece comes in the pause before the retry, within the header or beyond it.
    QTest::newRow("vorna 3 over tcp, a field's data in pieces")
        << Vorna3 << DeviceRig::Tcp << 6 << 3 << false;
    QTest::newRow("vorna 4 over tcp, a record image in pieces")
        << Vorna4 << DeviceRig::Tcp << 6 << 7 << false;
    // The first piece comes before the first try has ended, the rest after the retry.
    QTest::newRow("vorna 3 over tcp, a field's data in pieces begun in the try")
        << Vorna3 << DeviceRig::Tcp << 6 << 7 << true;
    QTest::newRow("vorna 4 over tcp, a record request in pieces begun in the try")
        << Vorna4 << DeviceRig::Tcp << 4 << 1 << true;
}

// A request answered once after its time-out: the retry's answer comes after the late
// one, and the read is the read without the fault.
void TestConfigTransfer::lateAnswerIsPassedOver()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(int, late);
    QFETCH(int, firstPiece);
    QFETCH(bool, inTry);
    DeviceRig rig(model, transport);
    CleanRead clean;
    readWithoutFaults(rig, model, &clean);
    if (QTest::currentTestFailed())
        return;

    Vorna3Device d2;
    attachForFaults(rig, d2, 2);
    QList<SimFault> queue;
    for (int i = 0; i < late; ++i)
        queue << SimFault();
    QVERIFY(rig.faults(queue << lateAnswer(LateAnswerMs, firstPiece, inTry)));
    QSignalSpy spy(&d2, &Vorna3Device::setErr);
    QCOMPARE(d2.readConfigFromDevice(true, false, false, false, false, false), clean.status);
    QCOMPARE(texts(spy), QStringList());
    const QList<SimLogEntry> log = rig.simulator().log(true);
    QCOMPARE(log.size(), clean.requests + 1); // the late one was asked again
    // The late answer, or the rest of it, came while the retry waited.
    QVERIFY(log[late].tAnswerEnd > log[late + 1].t);
    if (inTry)
        QVERIFY(log[late].tAnswer - log[late].t < LateTimeoutMs / 1000.0);
    QCOMPARE(int(d2.model), model);
    QCOMPARE(differencesFrom(d2, clean.file), QStringList());
    Vorna3Device written;
    FullConfig::fill(written, quint16(model));
    QCOMPARE(d2.pipeCh[1].name, written.pipeCh[1].name);
}

void TestConfigTransfer::lateAnswerFailsOnlyItsRequest_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("write");     // a write, else a read
    QTest::addColumn<int>("late");       // the request answered late on its last try
    QTest::addColumn<int>("firstPiece"); // bytes of the late answer's first piece; 0: one piece
    QTest::addColumn<bool>("inTry");     // the first piece comes before the try's end
    QTest::newRow("vorna 3 write over tcp, one try")
        << Vorna3 << DeviceRig::Tcp << 1 << true << 6 << 0 << false;
    QTest::newRow("vorna 4 write over udp, two tries")
        << Vorna4 << DeviceRig::Udp << 2 << true << 6 << 0 << false;
    QTest::newRow("vorna 3 read over udp, two tries")
        << Vorna3 << DeviceRig::Udp << 2 << false << 6 << 0 << false;
    QTest::newRow("vorna 4 read over tcp, one try")
        << Vorna4 << DeviceRig::Tcp << 1 << false << 6 << 0 << false;
    // After a write the first piece comes in the pause before the next request; a read
    // does not pause, and it comes just after the next request went out.
    QTest::newRow("vorna 3 write over tcp, one try, in pieces")
        << Vorna3 << DeviceRig::Tcp << 1 << true << 6 << 3 << false;
    QTest::newRow("vorna 4 write over tcp, one try, in pieces")
        << Vorna4 << DeviceRig::Tcp << 1 << true << 6 << 7 << false;
    QTest::newRow("vorna 4 read over tcp, one try, in pieces")
        << Vorna4 << DeviceRig::Tcp << 1 << false << 6 << 3 << false;
    // The first piece comes before the last try has ended, the rest after the next
    // request has gone out.
    QTest::newRow("vorna 3 write over tcp, one try, in pieces begun in the try")
        << Vorna3 << DeviceRig::Tcp << 1 << true << 6 << 7 << true;
    QTest::newRow("vorna 4 read over tcp, two tries, in pieces begun in the try")
        << Vorna4 << DeviceRig::Tcp << 2 << false << 6 << 3 << true;
    QTest::newRow("vorna 3 read over tcp, one try, in pieces begun in the try")
        << Vorna3 << DeviceRig::Tcp << 1 << false << 6 << 1 << true;
}

// A request that fails on every try, its last try answered while the next request
// waits: only that request fails, and the next one is sent once.
void TestConfigTransfer::lateAnswerFailsOnlyItsRequest()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(int, tries);
    QFETCH(bool, write);
    QFETCH(int, late);
    QFETCH(int, firstPiece);
    QFETCH(bool, inTry);
    DeviceRig rig(model, transport);
    Vorna3Device d;
    FullConfig::fill(d, quint16(model));
    d.CntPrimCh = 3;
    d.CntPipeCh = d.CntSiteCh = d.CntControlCh = 2;
    startRig(rig, d);
    d.timeout = LateTimeoutMs;
    d.repeat = tries;
    const auto transfer = [&] {
        if (write)
            d.writeConfigToDevice(true, false, false, false, false, false);
        else
            d.readConfigFromDevice(true, false, false, false, false, false);
    };
    if (!write)
        d.writeConfigToDevice(true, false, false, false, false, false);
    rig.requests();
    transfer();
    QCOMPARE(d.errorCount, 0);
    const int requests = rig.requests().size();

    QList<SimFault> queue;
    for (int i = 0; i < late; ++i)
        queue << SimFault();
    for (int i = 1; i < tries; ++i)
        queue << SimFault().silent();
    QVERIFY(rig.faults(queue << lateAnswer(LateForTheNextMs, firstPiece, inTry)));
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    transfer();
    QCOMPARE(texts(spy), QStringList{QStringLiteral("Timeout")});
    QCOMPARE(d.errorCount, 1);
    if (!write)
        QCOMPARE(d.transferSummary(),
                 QStringLiteral("The operation completed. Number of errors: 1"));
    const QList<SimLogEntry> log = rig.simulator().log(true);
    QCOMPARE(log.size(), requests + tries - 1);
    // The late answer went out after the next request had come; of one in pieces, the rest.
    const int lastTry = late + tries - 1;
    const SimLogEntry &lateOne = log[lastTry];
    QVERIFY((firstPiece == 0 ? lateOne.tAnswer : lateOne.tAnswerEnd) > log[lastTry + 1].t);
    if (inTry)
        QVERIFY(lateOne.tAnswer - lateOne.t < LateTimeoutMs / 1000.0);
}

void TestConfigTransfer::brokenFrameCostsOnlyItsRequest_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("tries");
    // The request's frame, every one of which is longer than a header and 4 bytes: a
    // Vorna 3 field's data, a Vorna 4 record image.
    constexpr int Broken = 6;
    QTest::addColumn<int>("broken");
    struct Fault {
        const char *name;
        int model;
        SimFault fault;
    };
    const Fault faults[] = {
        {"vorna 3, cut short", Vorna3, SimFault().cut(4)},
        {"vorna 3, its length beyond the frame, cut short", Vorna3,
         SimFault().lengthDelta(200).cut(4)},
        {"vorna 4, its header only", Vorna4, SimFault().keep(6)},
        // The answer's head comes within the try after junk, its tail after the next frame.
        {"vorna 4, junk, then a head the try ends in", Vorna4,
         SimFault()
             .junk(QByteArray::fromHex("ff"))
             .delay(FirstPieceInTryMs)
             .chunks({8}, 0)
             .restAfterNext(RestAfterNextMs)},
    };
    for (const Fault &f : faults)
        for (int tries : {1, 2})
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(f.name).arg(tries == 1 ? "one try" : "two tries")))
                << f.model << f.fault << tries << Broken;
}

// Over TCP, a device's answer whose frame is cut or lies about its length costs the tries
// of its own request and no more: with two tries the read is the read without the fault,
// with one exactly that request fails.
void TestConfigTransfer::brokenFrameCostsOnlyItsRequest()
{
    QFETCH(int, model);
    QFETCH(SimFault, fault);
    QFETCH(int, tries);
    QFETCH(int, broken);
    DeviceRig rig(model, DeviceRig::Tcp);
    CleanRead clean;
    readWithoutFaults(rig, model, &clean);
    if (QTest::currentTestFailed())
        return;

    Vorna3Device d2;
    attachForFaults(rig, d2, tries);
    QVERIFY(rig.faults(QVector<SimFault>(broken).toList() << fault));
    QSignalSpy spy(&d2, &Vorna3Device::setErr);
    const QString faultyStatus = d2.readConfigFromDevice(true, false, false, false, false, false);
    QCOMPARE(rig.simulator().log(true).size(), clean.requests + tries - 1);
    if (tries == 1) {
        QCOMPARE(texts(spy), QStringList{QStringLiteral("Timeout")});
        QCOMPARE(d2.errorCount, 1);
        return;
    }
    QCOMPARE(faultyStatus, clean.status);
    QCOMPARE(texts(spy), QStringList());
    QCOMPARE(differencesFrom(d2, clean.file), QStringList());
}

void TestConfigTransfer::identificationDecidesTheFamily_data()
{
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("answered");
    QTest::newRow("answered late over tcp") << DeviceRig::Tcp << true;
    QTest::newRow("answered late over udp") << DeviceRig::Udp << true;
    QTest::newRow("never answered over tcp") << DeviceRig::Tcp << false;
    QTest::newRow("never answered over udp") << DeviceRig::Udp << false;
}

// A Vorna 3 device with a Vorna 4 configuration in memory: the family is the device's
// answer, never the configuration's; without an answer nothing is read.
void TestConfigTransfer::identificationDecidesTheFamily()
{
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, answered);
    DeviceRig rig(Vorna3, transport);
    Vorna3Device d;
    FullConfig::fill(d, Vorna4);
    startRig(rig, d);
    d.timeout = LateTimeoutMs;
    d.repeat = 2;
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.vn3"));
    QVERIFY(d.saveConfigIni(before));
    const SimFault identification =
        answered ? SimFault().delay(LateAnswerMs) : SimFault().silent().times(2);
    QVERIFY(rig.faults({SimFault(), identification}));
    QSignalSpy spy(&d, &Vorna3Device::setErr);

    const QString status = d.readConfigFromDevice(true, true, true, true, true, true);
    const QList<DeviceRequest> log = rig.requests();
    QCOMPARE(indexOf(log, 0x10, RecordRequest), -1);
    QCOMPARE(d.configReadIdentified, answered);
    if (answered) {
        QCOMPARE(status, QStringLiteral("The operation completed successfully"));
        QCOMPARE(texts(spy), QStringList());
        QCOMPARE(int(d.model), Vorna3);
        QCOMPARE(int(d.nameLength), 16);
        QCOMPARE(indexOf(log, 0x10, ConfigMode), 3); // after the identification's two tries
        return;
    }
    // The read says that it stopped there and what that leaves in memory.
    QCOMPARE(status, QStringLiteral("The device did not answer the identification request "
                                    "(Timeout); the configuration in memory is unchanged"));
    QCOMPARE(texts(spy), QStringList{QStringLiteral("Timeout")});
    QCOMPARE(log.size(), 3); // the probe and the identification's two tries
    QCOMPARE(int(d.model), Vorna4);
    QCOMPARE(int(d.nameLength), 32);
    QStringList differences;
    d.compareWithIni(before, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList());
}

void TestConfigTransfer::vorna4ReadCountsFailures_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("status");
    QTest::newRow("no failure") << false << QString();
    QTest::newRow("a record refused on every try")
        << true << QStringLiteral("The operation completed. Number of errors: 1");
}

void TestConfigTransfer::vorna4ReadCountsFailures()
{
    QFETCH(bool, refused);
    QFETCH(QString, status);
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 2;
    QVERIFY(rig.set({{QStringLiteral("counts"), QJsonArray{2, 0, 0, 0}}}));
    QVERIFY(rig.setField(0, 2, 5, le32(0x40400000))); // cut 3 on the device
    // probe, identification, signature, counts, then the first record's request
    QList<SimFault> queue;
    for (int i = 0; i < 4; ++i)
        queue << SimFault();
    if (refused)
        queue << SimFault().exception(2).times(2);
    QVERIFY(rig.faults(queue));
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.readConfigFromDevice(true, false, false, false, false, false), status);
    // Each failure still shows its own text; the read goes on past it.
    QCOMPARE(texts(spy).size(), int(refused));
    if (refused)
        QCOMPARE(texts(spy).first(),
                 QStringLiteral("Modbus: data address specified in the request is not available"));
    QCOMPARE(d.primCh[1].cut, 3.0f);
}

// ---- Record images ----------------------------------------------------------------------------

void TestConfigTransfer::imageLengths_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("length");
    QTest::newRow("primary channel") << int(DevPrimCh) << 0 << 0 << 106;
    QTest::newRow("pipeline, odd") << int(DevPipe) << 7 << 0 << 189;
    QTest::newRow("site") << int(DevSite) << 15 << 0 << 170;
    QTest::newRow("control channel, odd") << int(DevControl) << 0 << 0 << 65;
    QTest::newRow("serial port, odd") << int(DevPort) << 2 << 0 << 21;
    QTest::newRow("ethernet, odd") << int(DevPort) << 3 << 0 << 43;
    QTest::newRow("system") << int(DevSystem) << 0 << 0 << 66;
    QTest::newRow("group of 15 signals") << int(DevGroup) << 0 << 15 << 823;
    QTest::newRow("group of 14 signals") << int(DevGroup) << 1 << 14 << 769;
    QTest::newRow("group of 4 signals") << int(DevGroup) << 2 << 4 << 229;
    QTest::newRow("group count beyond its signals") << int(DevGroup) << 3 << 99 << 823;
    QTest::newRow("commands have no image") << int(DevCommand) << 0 << 0 << 2;
}

void TestConfigTransfer::imageLengths()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, signalCount);
    QFETCH(int, length);
    Vorna3Device d;
    d.model = Vorna4;
    d.groups[index % MaxGroups].count = qint16(signalCount);
    char image[Vorna3Device::IoBufferSize];
    QCOMPARE(d.buildRecordImage(kind, index, image), length);
    QCOMPARE(QByteArray(image + length - 2, 2).toHex(), QByteArray("ff00"));

    // What the record's parser takes from its own image is what it was.
    if (kind == DevGroup) {
        Vorna3Device other;
        QCOMPARE(other.parseRecordImage(kind, index, image, length), 0);
        QCOMPARE(int(other.groups[index].count), std::min(signalCount, 15));
    }
}

void TestConfigTransfer::parseImage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("max");
    const QByteArray end("\xff\x00", 2);
    const QByteArray type5 = entry(1, QByteArray(1, 5));
    QTest::newRow("an entry of the wrong size is passed over")
        << 0 << type5 + entry(7, le16(7)) + end << 1 << 5 << 100.0f;
    QTest::newRow("an entry of the right size is taken")
        << 0 << type5 + entry(7, le32(0x41200000)) + end << 0 << 5 << 10.0f;
    QTest::newRow("a number outside the map is passed over")
        << 0 << type5 + entry(40, le32(1)) + end << 1 << 5 << 100.0f;
    // The defaults still take the third byte as the record's type.
    QTest::newRow("number 0 first leaves the defaults")
        << 0 << QByteArray("\x00\x01\x05", 3) + end << -1 << 5 << 100.0f;
    QTest::newRow("size 0 for a field with a size breaks off")
        << 0 << type5 + entry(7, QByteArray()) + entry(6, le32(1)) + end << -1 << 5 << 100.0f;
    QTest::newRow("0xff with size 0xff breaks off")
        << 0 << type5 + QByteArray("\xff\xff", 2) << -1 << 5 << 100.0f;
    QTest::newRow("a field without its data")
        << 0 << type5 + QByteArray("\x07\x04\x00", 3) << -1 << 5 << 100.0f;
    QTest::newRow("nothing at all") << 0 << QByteArray() << -1 << 0 << 1000.0f;
    QTest::newRow("unknown kind") << 112 << type5 + end << -1 << 0 << 0.0f;
}

void TestConfigTransfer::parseImage()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, image);
    QFETCH(int, result);
    QFETCH(int, type);
    QFETCH(float, max);
    Vorna3Device d;
    d.model = Vorna4;
    d.CntPrimCh = 1;
    d.primCh[0].max = 0;
    QCOMPARE(d.parseRecordImage(kind, 0, image.constData(), image.size()), result);
    QCOMPARE(d.primCh[0].type, type);
    QCOMPARE(d.primCh[0].max, max);
}

// ---- Commands that end a write ----------------------------------------------------------------

void TestConfigTransfer::deviceCommands_data()
{
    QTest::addColumn<bool>("channels");
    QTest::addColumn<bool>("ports");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("all four") << true << true << true << true << QList<int>{0, 8, 16};
    QTest::newRow("ethernet only") << false << false << true << false << QList<int>{8};
    QTest::newRow("ports and ethernet once") << false << true << true << false << QList<int>{8};
    QTest::newRow("none") << false << false << false << false << QList<int>{};
}

void TestConfigTransfer::deviceCommands()
{
    QFETCH(bool, channels);
    QFETCH(bool, ports);
    QFETCH(bool, ethernet);
    QFETCH(bool, system);
    QFETCH(QList<int>, numbers);
    DeviceRig rig(Vorna3);
    Vorna3Device d;
    startRig(rig, d);
    QCOMPARE(d.sendDeviceCommands(channels, ports, ethernet, system),
             QStringLiteral("The operation completed successfully"));
    QList<int> sent;
    for (const QJsonValue &c : rig.state().value(QStringLiteral("commands")).toArray())
        sent << c.toArray().at(2).toInt();
    QCOMPARE(sent, numbers);
}

void TestConfigTransfer::failedCommandIsReported()
{
    DeviceRig rig(Vorna4);
    Vorna3Device d;
    startRig(rig, d);
    d.repeat = 1;
    QVERIFY(rig.faults({SimFault(), SimFault(), SimFault().exception(6)}));
    QSignalSpy spy(&d, &Vorna3Device::setErr);
    QCOMPARE(d.sendDeviceCommands(true, true, true, true),
             QStringLiteral("The operation completed. Number of errors: 1"));
    QCOMPARE(texts(spy),
             QStringList{QStringLiteral("Modbus: slave device is busy, replay request later")});
    QCOMPARE(d.sendDeviceCommands(true, false, false, false), // the device is there again
             QStringLiteral("The operation completed successfully"));
}

QTEST_MAIN(TestConfigTransfer)
#include "tst_configtransfer.moc"
