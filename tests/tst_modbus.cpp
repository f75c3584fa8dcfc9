// The Modbus master in both framings, end to end against the device simulator over
// TCP, UDP and a pseudo-terminal: the frames, the answers, every failure of the
// request and its tries, pauses and time-outs, timed from the simulator's log.

#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"
#include "comm/serialport.h"
#include "support/simulator.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SimFault)

namespace
{

enum Transport { Tcp, Udp, Rtu };
enum Kind { ReadHolding, ReadInput, Write, SlaveId };

constexpr int TimeoutMs = 300;
constexpr int PauseMs = 100;
// The time-out of tests that only need many requests given up on.
constexpr int ShortTimeoutMs = 100;
constexpr int Baud = 115200;
// Slack allowed after an expected interval, for scheduling and socket polls.
constexpr double SlackS = 0.15;
// Slack allowed before it: the simulator logs the kernel's arrival time of a packet,
// but only the time its reader got to run for bytes from the pseudo-terminal.
constexpr double EarlyIpS = 0.01;
constexpr double EarlyPtyS = 0.05;

struct Link {
    std::unique_ptr<Connection> connection; // declared first: outlives the protocol
    std::unique_ptr<Modbus> modbus;
};

Link makeLink(Transport transport, const QString &where)
{
    Link link;
    if (transport == Rtu) {
        auto serial = std::make_unique<SerialPortConnection>(where);
        const SerialSettings settings{Baud, 0, 1, 8};
        serial->configure(&settings);
        link.connection = std::move(serial);
        link.modbus = std::make_unique<ModbusRtu>(link.connection.get());
    } else {
        if (transport == Tcp)
            link.connection = std::make_unique<TcpIpConnection>(where);
        else
            link.connection = std::make_unique<UdpIpConnection>(where);
        link.modbus = std::make_unique<ModbusTcp>(link.connection.get());
    }
    link.modbus->setTimeout(TimeoutMs);
    link.modbus->setTries(3);
    return link;
}

// The error's text, or an empty text for none; the error is deleted.
QString take(Error *error)
{
    const QString text = error ? error->text() : QString();
    delete error;
    return text;
}

const QByteArray writeData = QByteArray::fromHex("12345678");

// One request of each kind with fixed arguments; the data it returned goes to out.
Error *perform(Modbus &modbus, Kind kind, int tries, QByteArray *out = nullptr)
{
    char buffer[Modbus::BufferSize] = {};
    int count = 0;
    Error *error = nullptr;
    switch (kind) {
    case ReadHolding:
        error = modbus.readHoldingRegisters(1, 0x0000, 1, buffer, 0, tries, true);
        count = 2;
        break;
    case ReadInput:
        error = modbus.readInputRegisters(1, 0x0010, 2, buffer, 0, tries, true);
        count = 4;
        break;
    case Write:
        error = modbus.writeMultipleRegisters(1, 0x0100, 2, writeData.constData(), 0, tries, true);
        break;
    case SlaveId:
        error = modbus.reportSlaveId(1, buffer, &count, 0, tries, false);
        break;
    }
    if (out)
        *out = QByteArray(buffer, count);
    return error;
}

} // namespace

class TestModbus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestFrames_data();
    void requestFrames();
    void answersCarryData_data();
    void answersCarryData();
    void longestAnswers_data();
    void longestAnswers();
    void countAboveLimitIsNotSent();

    void failures_data();
    void failures();

    void lateAnswersArePassedOver_data();
    void lateAnswersArePassedOver();
    void lateAnswersNeverLengthenTheWait();
    void lateAnswersOfEarlierRequestsArePassedOver_data();
    void lateAnswersOfEarlierRequestsArePassedOver();
    void lateAnswerInPiecesIsPassedOver_data();
    void lateAnswerInPiecesIsPassedOver();
    void endlessInputHoldsNoRequestBack();
    void junkCostsOnlyItsTry_data();
    void junkCostsOnlyItsTry();
    void otherNumbersAreInvalidResponses_data();
    void otherNumbersAreInvalidResponses();
    void brokenFrameOverASocketCostsOnlyItsRequest_data();
    void brokenFrameOverASocketCostsOnlyItsRequest();
    void unansweredFramesKeepTheLastOnes();

    void triesArePacedByTimeoutAndPause_data();
    void triesArePacedByTimeoutAndPause();
    void pauseAfterFailedRequest_data();
    void pauseAfterFailedRequest();
    void exceptionEndsTheWaitEarly_data();
    void exceptionEndsTheWaitEarly();
    void couldNotOpenPortEndsAfterOneTry_data();
    void couldNotOpenPortEndsAfterOneTry();
    void transactionNumbersCountFrames();
    void writeFailureIsPortError();

private:
    Link link(Transport transport) const
    {
        return makeLink(transport, transport == Rtu ? sim.ptyPath() : sim.address());
    }
    QList<SimLogEntry> requestsOf(Transport transport);

    Simulator sim{[] {
        Simulator::Options options;
        options.pty = true;
        return options;
    }()};
};

void TestModbus::initTestCase()
{
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
}

void TestModbus::init()
{
    QVERIFY(sim.clearFaults());
    QVERIFY(sim.setSlaveId(QByteArray::fromHex("5601ff")));
    QVERIFY(sim.clearLog());
}

QList<SimLogEntry> TestModbus::requestsOf(Transport transport)
{
    static const char *names[] = {"tcp", "udp", "rtu"};
    QList<SimLogEntry> result;
    for (const SimLogEntry &entry : sim.log())
        if (entry.transport == QLatin1String(names[transport]))
            result.append(entry);
    return result;
}

void TestModbus::requestFrames_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("frame");

    // RTU: the unit and its CRC-16, low byte first; TCP: the MBAP header, then the unit.
    QTest::newRow("rtu read holding")
        << int(Rtu) << int(ReadHolding) << QByteArray::fromHex("010300000001840a");
    QTest::newRow("rtu read input")
        << int(Rtu) << int(ReadInput) << QByteArray::fromHex("010400100002700e");
    QTest::newRow("rtu write") << int(Rtu) << int(Write)
                               << QByteArray::fromHex("0110010000020412345678850b");
    QTest::newRow("rtu report slave id")
        << int(Rtu) << int(SlaveId) << QByteArray::fromHex("0111c02c");
    for (Transport transport : {Tcp, Udp}) {
        const QByteArray name = transport == Tcp ? "tcp" : "udp";
        QTest::newRow(name + " read holding") << int(transport) << int(ReadHolding)
                                              << QByteArray::fromHex("000100000006010300000001");
        QTest::newRow(name + " read input")
            << int(transport) << int(ReadInput) << QByteArray::fromHex("000100000006010400100002");
        QTest::newRow(name + " write") << int(transport) << int(Write)
                                       << QByteArray::fromHex("00010000000b0110010000020412345678");
        QTest::newRow(name + " report slave id")
            << int(transport) << int(SlaveId) << QByteArray::fromHex("0001000000020111");
    }
}

void TestModbus::requestFrames()
{
    QFETCH(int, transport);
    QFETCH(int, kind);
    QFETCH(QByteArray, frame);

    Link l = link(Transport(transport));
    QCOMPARE(take(perform(*l.modbus, Kind(kind), 1)), QString());
    const QList<SimLogEntry> log = requestsOf(Transport(transport));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().request.toHex(), frame.toHex());
    QCOMPARE(log.first().note, QString());
}

void TestModbus::answersCarryData_data()
{
    QTest::addColumn<int>("transport");
    QTest::newRow("rtu") << int(Rtu);
    QTest::newRow("tcp") << int(Tcp);
    QTest::newRow("udp") << int(Udp);
}

void TestModbus::answersCarryData()
{
    QFETCH(int, transport);
    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QVERIFY(sim.setRegisters(0x0010, {0x0102, 0x0304}, QStringLiteral("input")));
    QVERIFY(sim.setRegisters(0x0100, {0, 0}));
    QVERIFY(sim.setSlaveId(QByteArray::fromHex("5601ff00")));

    Link l = link(Transport(transport));
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    QCOMPARE(take(perform(*l.modbus, ReadInput, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("01020304"));
    QCOMPARE(take(perform(*l.modbus, Write, 1)), QString());
    QCOMPARE(sim.registers(0x0100, 2), (QVector<quint16>{0x1234, 0x5678}));
    QCOMPARE(take(perform(*l.modbus, SlaveId, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("5601ff00"));
}

void TestModbus::longestAnswers_data()
{
    answersCarryData_data();
}

void TestModbus::longestAnswers()
{
    QFETCH(int, transport);
    QVector<quint16> values;
    QByteArray bytes;
    for (int i = 0; i < Modbus::MaxRegisters; ++i) {
        values.append(quint16(0x8000 + i * 257));
        bytes.append(char(values.last() >> 8)).append(char(values.last() & 0xFF));
    }
    QByteArray ident(255, '\0');
    for (int i = 0; i < ident.size(); ++i)
        ident[i] = char(255 - i);
    QVERIFY(sim.setSlaveId(ident));

    Link l = link(Transport(transport));
    QCOMPARE(take(l.modbus->writeMultipleRegisters(1, 0x2000, Modbus::MaxRegisters,
                                                   bytes.constData(), 0, 1, true)),
             QString());
    QCOMPARE(sim.registers(0x2000, Modbus::MaxRegisters), values);
    char buffer[Modbus::BufferSize] = {};
    QCOMPARE(
        take(l.modbus->readHoldingRegisters(1, 0x2000, Modbus::MaxRegisters, buffer, 0, 1, true)),
        QString());
    QCOMPARE(QByteArray(buffer, bytes.size()).toHex(), bytes.toHex());
    int count = 0;
    QCOMPARE(take(l.modbus->reportSlaveId(1, buffer, &count, 0, 1, false)), QString());
    QCOMPARE(QByteArray(buffer, count).toHex(), ident.toHex());
}

void TestModbus::countAboveLimitIsNotSent()
{
    Link l = link(Tcp);
    char buffer[Modbus::BufferSize];
    QCOMPARE(
        take(l.modbus->readHoldingRegisters(1, 0, Modbus::MaxRegisters + 1, buffer, 0, 1, true)),
        QStringLiteral("Modbus: value contained in the data request is not a valid value"));
    QVERIFY(sim.log().isEmpty());
}

void TestModbus::failures_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<int>("kind");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("tries");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests");

    const QString timeout = QStringLiteral("Timeout");
    const QString checksum = QStringLiteral("Invalid checksum");
    const QString format = QStringLiteral("Invalid response format");
    const QString address =
        QStringLiteral("Modbus: data address specified in the request is not available");
    const QString busy = QStringLiteral("Modbus: slave device is busy, replay request later");
    const QString unknown = QStringLiteral("Modbus: uncknown error");
    const QByteArray nul(1, '\0');
    struct Named {
        const char *name;
        Transport transport;
    };
    const Named all[] = {{"rtu", Rtu}, {"tcp", Tcp}, {"udp", Udp}};
    const Named ip[] = {{"tcp", Tcp}, {"udp", Udp}};

    // One row per line, as the table of failures reads.
    // clang-format off
    for (const Named &t : all) {
        auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(t.name, what))); };
        const int tr = int(t.transport);
        row("no answer, all tries") << tr << int(ReadHolding) << SimFault().silent().times(3) << 3 << timeout << 3;
        row("no answer, then an answer") << tr << int(ReadHolding) << SimFault().silent() << 3 << QString() << 2;
        row("wrong address") << tr << int(ReadHolding) << SimFault().address(2) << 1 << format << 1;
        row("wrong function") << tr << int(ReadHolding) << SimFault().function(4) << 1 << format << 1;
        row("wrong byte count") << tr << int(ReadHolding) << SimFault().byteCount(4) << 1 << format << 1;
        row("short answer") << tr << int(ReadHolding) << SimFault().cut(1) << 1 << timeout << 1;
        row("exception") << tr << int(ReadHolding) << SimFault().exception(2) << 1 << address << 1;
        row("exception on every try") << tr << int(ReadInput) << SimFault().exception(6).times(3) << 3 << busy << 3;
        row("exception code unknown") << tr << int(ReadHolding) << SimFault().exception(11) << 1 << unknown << 1;
        row("exception to a write") << tr << int(Write) << SimFault().exception(2) << 1 << address << 1;
        row("write echoes another start") << tr << int(Write) << SimFault().pdu(QByteArray::fromHex("1001010002")) << 1 << format << 1;
        row("write echoes another count") << tr << int(Write) << SimFault().pdu(QByteArray::fromHex("1001000001")) << 1 << format << 1;
        row("identification from another unit") << tr << int(SlaveId) << SimFault().address(7) << 1 << format << 1;
        row("identification shorter than its byte count") << tr << int(SlaveId) << SimFault().byteCount(5) << 1 << timeout << 1;
        row("answer delayed within the time-out") << tr << int(ReadHolding) << SimFault().delay(TimeoutMs / 3) << 1 << QString() << 1;
    }
    // The RTU answer of another function to the identification keeps its length unknown.
    QTest::newRow("rtu identification answered by function 3 never completes")
        << int(Rtu) << int(SlaveId) << SimFault().pdu(QByteArray::fromHex("0302abcd")) << 1 << timeout << 1;
    QTest::newRow("rtu bad crc, all tries") << int(Rtu) << int(ReadHolding) << SimFault().badCrc().times(3) << 3 << checksum << 3;
    QTest::newRow("rtu bad crc, then a good answer") << int(Rtu) << int(ReadHolding) << SimFault().badCrc() << 3 << QString() << 2;
    QTest::newRow("rtu bad crc on an exception") << int(Rtu) << int(ReadHolding) << SimFault().exception(2).badCrc() << 1 << checksum << 1;
    QTest::newRow("rtu junk before the answer") << int(Rtu) << int(ReadHolding) << SimFault().junk(nul) << 1 << checksum << 1;
    QTest::newRow("rtu junk before the answer, then retried") << int(Rtu) << int(ReadHolding) << SimFault().junk(nul) << 2 << QString() << 2;
    // The late answer of the first try arrives while the second waits: over RTU it is
    // the same frame and is taken.
    QTest::newRow("rtu late answer of the previous try") << int(Rtu) << int(Write) << SimFault().delay(2 * TimeoutMs) << 2 << QString() << 2;
    QTest::newRow("rtu chunks within the frame time-out") << int(Rtu) << int(ReadInput) << SimFault().chunks({2, 3, 2}, 20) << 1 << QString() << 1;
    QTest::newRow("rtu chunk gap beyond the frame time-out") << int(Rtu) << int(ReadInput) << SimFault().chunks({3}, 150) << 1 << timeout << 1;
    for (const Named &t : ip) {
        auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(t.name, what))); };
        const int tr = int(t.transport);
        row("wrong transaction number") << tr << int(ReadHolding) << SimFault().transactionDelta(1) << 1 << format << 1;
        row("wrong transaction number, then retried") << tr << int(ReadHolding) << SimFault().transactionDelta(-1) << 2 << QString() << 2;
        row("length field too long") << tr << int(ReadHolding) << SimFault().lengthDelta(1) << 1 << format << 1;
        row("length field too short") << tr << int(Write) << SimFault().lengthDelta(-1) << 1 << format << 1;
        // A stream drops bytes that cannot begin a frame and takes the answer after them; a
        // datagram that begins with them is judged as the answer.
        row("junk before the answer") << tr << int(ReadHolding) << SimFault().junk(nul) << 1 << (t.transport == Tcp ? QString() : format) << 1;
        row("identification answered by another function") << tr << int(SlaveId) << SimFault().function(0x03) << 1 << format << 1;
        row("identification longer than its byte count") << tr << int(SlaveId) << SimFault().byteCount(1) << 1 << format << 1;
        // ... over TCP and UDP its transaction number tells it apart: it is passed over
        // and the retry's own answer taken.
        row("late answer of the previous try") << tr << int(Write) << SimFault().delay(2 * TimeoutMs) << 2 << QString() << 2;
        row("chunks within the frame time-out") << tr << int(ReadInput) << SimFault().chunks({4, 4}, 40) << 1 << QString() << 1;
        row("chunk gap beyond the frame time-out") << tr << int(ReadInput) << SimFault().chunks({5}, 250) << 1 << timeout << 1;
    }
    QTest::newRow("tcp dropped connection, then reconnected") << int(Tcp) << int(ReadHolding) << SimFault().drop() << 2 << QString() << 2;
    QTest::newRow("tcp dropped connection, last try") << int(Tcp) << int(ReadHolding) << SimFault().drop() << 1 << timeout << 1;
    // clang-format on
}

void TestModbus::failures()
{
    QFETCH(int, transport);
    QFETCH(int, kind);
    QFETCH(SimFault, fault);
    QFETCH(int, tries);
    QFETCH(QString, error);
    QFETCH(int, requests);

    QVERIFY(sim.setFaults({fault}));
    Link l = link(Transport(transport));
    QCOMPARE(take(perform(*l.modbus, Kind(kind), tries)), error);
    const QList<SimLogEntry> log = requestsOf(Transport(transport));
    QCOMPARE(log.size(), requests);
    // Every try sends the same request (over TCP with its own transaction number).
    for (const SimLogEntry &entry : log)
        QCOMPARE(entry.request.mid(transport == Rtu ? 0 : 2).toHex(),
                 log.first().request.mid(transport == Rtu ? 0 : 2).toHex());
}

void TestModbus::lateAnswersArePassedOver_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<QList<SimFault>>("faults");
    QTest::addColumn<QString>("error");

    const QString timeout = QStringLiteral("Timeout");
    // The first try's answer, late, carries other data than the device holds now.
    const SimFault lateOther = SimFault().delay(2 * TimeoutMs).pdu(QByteArray::fromHex("0302dead"));
    // The first try's exception and the retry's answer, in one piece.
    const QByteArray both =
        QByteArray::fromHex("000100000003018306") + QByteArray::fromHex("000200000005010302beef");
    // clang-format off
    for (Transport transport : {Tcp, Udp}) {
        const QString name = transport == Tcp ? QStringLiteral("tcp") : QStringLiteral("udp");
        auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(what))); };
        const int tr = int(transport);
        row("late answer, then the retry's") << tr << QList<SimFault>{lateOther} << QString();
        row("late exception, then the retry's answer") << tr << QList<SimFault>{SimFault().delay(2 * TimeoutMs).exception(6)} << QString();
        // The late answer comes early in the retry's wait, its own answer after more than
        // the frame time-out: the wait is the answer time-out still.
        row("late answer early in the retry's wait") << tr << QList<SimFault>{SimFault().delay(TimeoutMs + PauseMs + 60), SimFault().delay(170)} << QString();
        // An answer with only an earlier try's number is no answer to the retry.
        row("the earlier try's number only") << tr << QList<SimFault>{SimFault().transactionDelta(-1).times(2)} << timeout;
    }
    // A stream holds the late answer and the retry's back to back; a datagram that begins
    // with a late answer is dropped as it came.
    QTest::newRow("tcp late answer and the retry's in one segment") << int(Tcp) << QList<SimFault>{SimFault().silent(), SimFault().raw(both)} << QString();
    QTest::newRow("udp late answer and the retry's in one datagram") << int(Udp) << QList<SimFault>{SimFault().silent(), SimFault().raw(both)} << timeout;
    QTest::newRow("tcp late answer in pieces") << int(Tcp) << QList<SimFault>{SimFault(lateOther).chunks({4, 3}, 20)} << QString();
    // The retry's answer comes after bytes with the first try's number: only a header that
    // can begin a frame, protocol 0 and a length of 2 to 254, is passed over as a late
    // answer. Over a stream any other bytes are dropped as bytes that cannot begin a
    // frame, and the retry's answer after them is taken. A datagram is all there is of it:
    // one that begins with them is judged as the retry's answer, and so is one shorter
    // than a header.
    const QByteArray retrysAnswer = QByteArray::fromHex("000200000005010302beef");
    const auto before = [&](const QByteArray &late) {
        return QList<SimFault>{SimFault().silent(), SimFault().raw(late + retrysAnswer).chunks({int(late.size())}, 20)};
    };
    const QString format = QStringLiteral("Invalid response format");
    for (Transport transport : {Tcp, Udp}) {
        const QString name = transport == Tcp ? QStringLiteral("tcp") : QStringLiteral("udp");
        auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(what))); };
        const int tr = int(transport);
        const QString noFrame = transport == Tcp ? QString() : format;
        row("late number under protocol 1") << tr << before(QByteArray::fromHex("00010001000501030200ff")) << noFrame;
        row("late number with a length of 1") << tr << before(QByteArray::fromHex("00010000000101")) << noFrame;
        row("late number with a length of 255") << tr << before(QByteArray::fromHex("0001000000ff0103") + QByteArray(253, '\x55')) << noFrame;
        row("late frame of 8 bytes") << tr << before(QByteArray::fromHex("0001000000020183")) << QString();
        row("late frame of 260 bytes") << tr << before(QByteArray::fromHex("0001000000fe0103") + QByteArray(252, '\x55')) << QString();
    }
    QTest::newRow("udp late number in a datagram shorter than a header") << int(Udp) << before(QByteArray::fromHex("000100")) << format;
    // clang-format on
}

// With two tries, the first try's answer arrives while the retry waits: it is not taken
// for the retry's, whose own answer follows it.
void TestModbus::lateAnswersArePassedOver()
{
    QFETCH(int, transport);
    QFETCH(QList<SimFault>, faults);
    QFETCH(QString, error);

    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QVERIFY(sim.setFaults(faults));
    Link l = link(Transport(transport));
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 2, &data)), error);
    if (error.isEmpty())
        QCOMPARE(data.toHex(), QByteArray("beef"));
    QCOMPARE(requestsOf(Transport(transport)).size(), 2);
}

// A device that keeps sending the first try's answer, each piece ending a byte into the
// next copy: the retry still waits no longer than its answer time-out.
void TestModbus::lateAnswersNeverLengthenTheWait()
{
    constexpr int Copies = 20;
    constexpr int PieceGapMs = 40;
    const QByteArray late = QByteArray::fromHex("000100000003018306").repeated(Copies);
    QVector<int> pieces(Copies - 1, 9); // the simulator sends the rest as the last piece
    pieces[0] = 10;
    QVERIFY(sim.setFaults({SimFault().silent(), SimFault().raw(late).chunks(pieces, PieceGapMs)}));
    Link l = link(Tcp);
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 2)), QStringLiteral("Timeout"));
    // The next request goes out when the retry's wait has ended, long before the copies do.
    take(perform(*l.modbus, ReadHolding, 1));
    const QList<SimLogEntry> log = sim.log();
    QCOMPARE(log.size(), 3);
    QVERIFY(log[1].tAnswerEnd - log[1].tAnswer > 2 * TimeoutMs / 1000.0);
    const double wait = log[2].t - log[1].t;
    QVERIFY2(wait < TimeoutMs / 1000.0 + SlackS, qPrintable(QString::number(wait)));
}

void TestModbus::lateAnswersOfEarlierRequestsArePassedOver_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<int>("tries");
    QTest::newRow("tcp, one try") << int(Tcp) << 1;
    QTest::newRow("tcp, two tries") << int(Tcp) << 2;
    QTest::newRow("udp, one try") << int(Udp) << 1;
    QTest::newRow("udp, two tries") << int(Udp) << 2;
}

// A request given up on, its last try answered late while the next request waits: the
// next request takes its own answer in its first try.
void TestModbus::lateAnswersOfEarlierRequestsArePassedOver()
{
    QFETCH(int, transport);
    QFETCH(int, tries);

    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QList<SimFault> faults;
    for (int i = 1; i < tries; ++i)
        faults << SimFault().silent();
    // The late answer carries other data than the device holds now.
    faults << SimFault().delay(TimeoutMs + TimeoutMs / 2).pdu(QByteArray::fromHex("0302dead"));
    QVERIFY(sim.setFaults(faults));
    Link l = link(Transport(transport));
    QCOMPARE(take(perform(*l.modbus, ReadHolding, tries)), QStringLiteral("Timeout"));
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, tries, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    const QList<SimLogEntry> log = requestsOf(Transport(transport));
    QCOMPARE(log.size(), tries + 1);
    // The late answer went out after the next request had come.
    QVERIFY(log[tries - 1].tAnswer > log[tries].t);
}

// Where a late answer's pieces fall: its first piece after the try given up on has
// ended, before or after the next frame (of the next request, or the retry) goes out;
// or within that try, the rest after the next frame, or some of it before and the rest
// after.
enum Placement { FirstBeforeNext, FirstAfterNext, RestAfterNext, RestAroundNext };
Q_DECLARE_METATYPE(Placement)

void TestModbus::lateAnswerInPiecesIsPassedOver_data()
{
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("firstPiece"); // bytes: one, within the header, or beyond it
    QTest::addColumn<Placement>("placement");
    const char *placements[] = {"first piece before the %1", "first piece after the %1",
                                "first piece in the try, the rest after the %1",
                                "first piece in the try, the rest around the %1"};
    for (int tries : {1, 2}) {
        for (int firstPiece : {1, 3, 7}) {
            for (Placement placement :
                 {FirstBeforeNext, FirstAfterNext, RestAfterNext, RestAroundNext}) {
                const QString name = QStringLiteral("%1, %2 bytes, ")
                                         .arg(tries == 1 ? "one try" : "two tries")
                                         .arg(firstPiece) +
                                     QString::fromLatin1(placements[placement])
                                         .arg(tries == 1 ? "next request" : "retry");
                QTest::newRow(qPrintable(name)) << tries << firstPiece << placement;
            }
        }
    }
}

// A frame given up on is answered late over TCP, in pieces that fall around the end of
// its try and the next frame (of the next request, or the retry) as the row says, the
// pieces longer than a frame time-out apart. The late answer is passed over whole, and
// the next frame takes its own answer, which follows it.
void TestModbus::lateAnswerInPiecesIsPassedOver()
{
    QFETCH(int, tries);
    QFETCH(int, firstPiece);
    QFETCH(Placement, placement);
    constexpr int PiecesTimeoutMs = 600;
    constexpr int FrameTimeoutMs = 100;
    constexpr int PieceGapMs = 250;
    // A piece in the try, where the try still has time for a frame time-out after it.
    constexpr int InTryMs = PiecesTimeoutMs - FrameTimeoutMs - 50;
    // The try given up on ends at its time-out, or a frame time-out after bytes of its
    // own answer, which one byte is not yet known to be.
    const int tryEndMs =
        placement >= RestAfterNext && firstPiece > 1 ? InTryMs + FrameTimeoutMs : PiecesTimeoutMs;
    // Over one try the test sends the next request once the piece before it is there, or
    // at once; over two that piece comes early in the pause before the retry.
    const int beforeNextMs = tryEndMs + (tries == 1 ? 100 : PauseMs / 2);
    const int afterNextMs = tryEndMs + (tries == 1 ? 0 : PauseMs) + 150;
    SimFault late = SimFault().pdu(QByteArray::fromHex("0302dead"));
    switch (placement) {
    case FirstBeforeNext:
        late.delay(beforeNextMs).chunks({firstPiece}, PieceGapMs);
        break;
    case FirstAfterNext:
        late.delay(afterNextMs).chunks({firstPiece}, PieceGapMs);
        break;
    case RestAfterNext:
        late.delay(InTryMs).chunks({firstPiece}, 0).restAfterNext(50);
        break;
    case RestAroundNext:
        late.delay(InTryMs).chunks({firstPiece, 2}, beforeNextMs - InTryMs).restAfterNext(50);
        break;
    }
    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    // The late answer carries other data than the device holds now.
    QVERIFY(sim.setFaults({late}));
    Link l = link(Tcp);
    l.modbus->setTimeout(PiecesTimeoutMs);
    if (tries == 1) {
        QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QStringLiteral("Timeout"));
        if (placement == FirstBeforeNext || placement == RestAroundNext)
            QVERIFY(l.connection->waitForInput(5000));
    }
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, tries, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    const QList<SimLogEntry> log = requestsOf(Tcp);
    QCOMPARE(log.size(), 2);
    // The pieces came on the row's sides of the next frame, the last while it waited.
    const QVector<double> pieces = log[0].tPieces;
    QCOMPARE(pieces.size(), placement == RestAroundNext ? 3 : 2);
    QCOMPARE(pieces.first() < log[1].t, placement != FirstAfterNext);
    if (placement >= RestAfterNext)
        QVERIFY(pieces.first() - log[0].t < PiecesTimeoutMs / 1000.0);
    if (placement == RestAroundNext)
        QVERIFY(pieces[1] < log[1].t);
    QVERIFY(pieces.last() > log[1].t);
}

void TestModbus::junkCostsOnlyItsTry_data()
{
    QTest::addColumn<QList<SimFault>>("faults");
    QTest::addColumn<int>("requests"); // of the first request
    // The retry's answer, then the start of bytes with the number of the frame given up
    // on, still there when the next request goes out.
    const auto after = [](const char *hex) {
        const QByteArray answer = QByteArray::fromHex("000200000005010302beef");
        return QList<SimFault>{SimFault().silent(),
                               SimFault().raw(answer + QByteArray::fromHex(hex))};
    };
    // clang-format off
    // Dropped before the answer, which is then taken in the same try.
    QTest::newRow("junk before the answer") << QList<SimFault>{SimFault().junk(QByteArray::fromHex("ffff"))} << 1;
    QTest::newRow("after the answer, a late number under protocol 1") << after("00010001005001") << 2;
    QTest::newRow("after the answer, a late number with a length beyond a frame") << after("00010000010001") << 2;
    QTest::newRow("after the answer, a late number with a length of 255") << after("0001000000ff01") << 2;
    // clang-format on
}

// A peer that never stops sending cannot hold a request back, nor cost it anything: the
// try that meets the junk ends at its time-out, having read it through as it came, and
// the next request takes its own answer.
void TestModbus::endlessInputHoldsNoRequestBack()
{
    // Far more junk than a try reads, all of it on its way before the next request.
    constexpr int JunkBytes = 1 << 20;
    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QVERIFY(sim.setFaults({SimFault().flood(JunkBytes)}));
    Link l = link(Tcp);
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QStringLiteral("Timeout"));
    QCOMPARE(requestsOf(Tcp).size(), 1); // once the simulator has handed it all over
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    // No answer of the simulator's tells that the request has reached it.
    QTRY_COMPARE(requestsOf(Tcp).size(), 2);
}

// Bytes that are no frame cost at most the try in which they come, and nothing after it:
// what is left of them when the next frame goes out is not taken for the start of a late
// answer.
void TestModbus::junkCostsOnlyItsTry()
{
    QFETCH(QList<SimFault>, faults);
    QFETCH(int, requests);
    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QVERIFY(sim.setFaults(faults));
    Link l = link(Tcp);
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 3, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("beef"));
    // The tries of the first request, and the next request in its one try.
    QCOMPARE(requestsOf(Tcp).size(), requests + 1);
}

void TestModbus::otherNumbersAreInvalidResponses_data()
{
    QTest::addColumn<int>("transport");
    // The requests before the last, one try each, and how many frames back the number of
    // the last one's answer is.
    QTest::addColumn<QList<SimFault>>("before");
    QTest::addColumn<int>("back");
    // Whether the last request's own answer follows the one under the other number.
    QTest::addColumn<bool>("followed");
    QTest::addColumn<QString>("error");

    const QString timeout = QStringLiteral("Timeout");
    const QString format = QStringLiteral("Invalid response format");
    constexpr int Remembered = UnansweredFrames::Capacity;
    QList<SimFault> givenUp;
    for (int i = 0; i < Remembered; ++i)
        givenUp << SimFault().silent();
    struct Number {
        const char *name;
        QList<SimFault> before;
        int back;
        QString tcp; // the outcome over TCP and over UDP, when no own answer follows
        QString udp;
    };
    // Over a stream a frame under any number sent before is passed over; a datagram only
    // under one of the last given up on.
    // clang-format off
    const Number numbers[] = {
        {"a number never sent", {}, 1, format, format},
        {"the number of a request answered", {SimFault()}, 1, timeout, format},
        {"the number of a request answered by an exception", {SimFault().exception(2)}, 1, timeout, format},
        {"the number of a request answered wrongly", {SimFault().byteCount(4)}, 1, timeout, format},
        // A late answer passed over leaves the request waiting for its own, in vain.
        {"the number of a request given up on", {SimFault().silent()}, 1, timeout, timeout},
        {"given up on, before one answered", {SimFault().silent(), SimFault()}, 2, timeout, timeout},
        {"the oldest number remembered", givenUp, Remembered, timeout, timeout},
        {"a number beyond those remembered", QList<SimFault>(givenUp) << SimFault().silent(), Remembered + 1, timeout, format},
    };
    for (const Number &number : numbers) {
        QTest::newRow(qPrintable(QStringLiteral("tcp %1").arg(number.name))) << int(Tcp) << number.before << number.back << false << number.tcp;
        QTest::newRow(qPrintable(QStringLiteral("udp %1").arg(number.name))) << int(Udp) << number.before << number.back << false << number.udp;
        // The request takes its own answer behind a frame passed over.
        QTest::newRow(qPrintable(QStringLiteral("tcp %1, then the request's own answer").arg(number.name))) << int(Tcp) << number.before << number.back << true << (number.tcp == format ? format : QString());
    }
    // clang-format on
}

// The answer to the last request carries another frame's number: over a stream a frame
// under a number sent before is passed over, a datagram only under the number of a frame
// given up on, among the last ones.
void TestModbus::otherNumbersAreInvalidResponses()
{
    QFETCH(int, transport);
    QFETCH(QList<SimFault>, before);
    QFETCH(int, back);
    QFETCH(bool, followed);
    QFETCH(QString, error);

    SimFault last = SimFault().transactionDelta(-back);
    if (followed) {
        // One frame per request so far: the last one's number is theirs plus one.
        const int own = before.size() + 1;
        auto frame = [](int number, const char *pdu) {
            const QByteArray unit = QByteArray::fromHex("01") + QByteArray::fromHex(pdu);
            QByteArray header(6, 0);
            header[0] = char(number >> 8 & 0xFF);
            header[1] = char(number & 0xFF);
            header[5] = char(unit.size());
            return header + unit;
        };
        last = SimFault().raw(frame(own - back, "0302dead") + frame(own, "0302beef"));
    }
    QVERIFY(sim.setRegisters(0x0000, {0xBEEF}));
    QVERIFY(sim.setFaults(QList<SimFault>(before) << last));
    Link l = link(Transport(transport));
    l.modbus->setTimeout(ShortTimeoutMs);
    for (int i = 0; i < before.size(); ++i)
        take(perform(*l.modbus, ReadHolding, 1));
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1, &data)), error);
    if (error.isEmpty())
        QCOMPARE(data.toHex(), QByteArray("beef"));
    QCOMPARE(requestsOf(Transport(transport)).size(), before.size() + 1);
}

void TestModbus::brokenFrameOverASocketCostsOnlyItsRequest_data()
{
    QTest::addColumn<int>("tries");
    QTest::newRow("one try") << 1;
    QTest::newRow("two tries") << 2;
}

// The framing over a real loopback socket: an answer whose length lies beyond the frame,
// cut short, costs the tries of its own request and nothing after them, all on one
// connection. The framing's other faults are tried in process (tst_tcpframing).
void TestModbus::brokenFrameOverASocketCostsOnlyItsRequest()
{
    QFETCH(int, tries);
    QVERIFY(sim.setRegisters(0x0010, {0x1234, 0x5678}, QStringLiteral("input")));
    QVERIFY(sim.setFaults({SimFault().lengthDelta(200).cut(4)}));
    const int opened = sim.connections().accepted;
    Link l = link(Tcp);
    QByteArray data;
    QCOMPARE(take(perform(*l.modbus, ReadInput, tries, &data)),
             tries == 1 ? QStringLiteral("Timeout") : QString());
    if (tries == 2)
        QCOMPARE(data.toHex(), QByteArray("12345678"));
    data.clear();
    QCOMPARE(take(perform(*l.modbus, ReadInput, 1, &data)), QString());
    QCOMPARE(data.toHex(), QByteArray("12345678"));
    const QList<SimLogEntry> requests = requestsOf(Tcp);
    QCOMPARE(requests.size(), tries + 1);
    QCOMPARE(sim.connections().accepted - opened, 1);
    for (const SimLogEntry &request : requests)
        QCOMPARE(request.connection, requests.first().connection);
}

// The memory itself: the oldest number goes first, and a number sent again (as after
// 65536 frames) is no longer one given up on.
void TestModbus::unansweredFramesKeepTheLastOnes()
{
    UnansweredFrames frames;
    QVERIFY(!frames.contains(0));
    for (int number = 1; number <= UnansweredFrames::Capacity + 1; ++number)
        frames.remember(quint16(number));
    QVERIFY(!frames.contains(1));
    QVERIFY(frames.contains(2));
    QVERIFY(frames.contains(UnansweredFrames::Capacity + 1));
    frames.forget(5);
    QVERIFY(!frames.contains(5));
    QVERIFY(frames.contains(6));
}

void TestModbus::triesArePacedByTimeoutAndPause_data()
{
    answersCarryData_data();
}

void TestModbus::triesArePacedByTimeoutAndPause()
{
    QFETCH(int, transport);
    QVERIFY(sim.setFaults({}, SimFault().silent()));
    Link l = link(Transport(transport));
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 3)), QStringLiteral("Timeout"));
    const QList<SimLogEntry> log = requestsOf(Transport(transport));
    QCOMPARE(log.size(), 3);
    // Each try waits out the answer time-out, then pauses before the next one.
    const double interval = (TimeoutMs + PauseMs) / 1000.0;
    const double early = transport == Rtu ? EarlyPtyS : EarlyIpS;
    for (int i = 1; i < log.size(); ++i) {
        const double gap = log[i].t - log[i - 1].t;
        QVERIFY2(gap > interval - early && gap < interval + SlackS,
                 qPrintable(QString::number(gap)));
    }
}

void TestModbus::pauseAfterFailedRequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pauses");
    QTest::newRow("identification pauses") << int(SlaveId) << true;
    QTest::newRow("write pauses") << int(Write) << true;
    QTest::newRow("input read pauses") << int(ReadInput) << true;
    QTest::newRow("holding read returns at once") << int(ReadHolding) << false;
}

void TestModbus::pauseAfterFailedRequest()
{
    QFETCH(int, kind);
    QFETCH(bool, pauses);
    QVERIFY(sim.setFaults({SimFault().silent()}));
    Link l = link(Tcp);
    QCOMPARE(take(perform(*l.modbus, Kind(kind), 1)), QStringLiteral("Timeout"));
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QString());
    const QList<SimLogEntry> log = sim.log();
    QCOMPARE(log.size(), 2);
    const double gap = log[1].t - log[0].t;
    const double timeout = TimeoutMs / 1000.0;
    const double pause = PauseMs / 1000.0;
    if (pauses)
        QVERIFY2(gap > timeout + pause - EarlyIpS && gap < timeout + pause + SlackS,
                 qPrintable(QString::number(gap)));
    else
        QVERIFY2(gap > timeout - EarlyIpS && gap < timeout + pause - 2 * EarlyIpS,
                 qPrintable(QString::number(gap)));
}

void TestModbus::exceptionEndsTheWaitEarly_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<int>("answerLength");
    QTest::newRow("rtu: 5 bytes instead of 9") << int(Rtu) << 5;
    QTest::newRow("tcp: 9 bytes instead of 13") << int(Tcp) << 9;
}

void TestModbus::exceptionEndsTheWaitEarly()
{
    QFETCH(int, transport);
    QFETCH(int, answerLength);
    QVERIFY(sim.setFaults({SimFault().exception(3)}));
    Link l = link(Transport(transport));
    constexpr int LongTimeoutMs = 3000;
    char buffer[8];
    QCOMPARE(take(l.modbus->readHoldingRegisters(1, 0, 2, buffer, LongTimeoutMs, 1, true)),
             QStringLiteral("Modbus: value contained in the data request is not a valid value"));
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QString());
    const QList<SimLogEntry> log = sim.log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].answer.size(), answerLength);
    // The next request follows the exception answer well before the time-out.
    QVERIFY(log[1].t - log[0].tAnswerEnd < LongTimeoutMs / 2000.0);
}

void TestModbus::couldNotOpenPortEndsAfterOneTry_data()
{
    QTest::addColumn<int>("transport");
    QTest::addColumn<QString>("where");
    QTest::newRow("serial port that does not exist")
        << int(Rtu) << QStringLiteral("/dev/vx-no-such-port");
    // Loopback, but outside the simulators' range: nothing listens there.
    QTest::newRow("tcp peer that refuses") << int(Tcp) << QStringLiteral("127.0.200.1");
    QTest::newRow("host name instead of an address")
        << int(Tcp) << QStringLiteral("device.invalid");
    QTest::newRow("udp host name") << int(Udp) << QStringLiteral("device.invalid");
}

void TestModbus::couldNotOpenPortEndsAfterOneTry()
{
    QFETCH(int, transport);
    QFETCH(QString, where);
    // Two good requests bracket the failing one on the simulator's clock.
    Link good = link(Tcp);
    QCOMPARE(take(perform(*good.modbus, ReadHolding, 1)), QString());
    Link bad = makeLink(Transport(transport), where);
    QCOMPARE(take(perform(*bad.modbus, ReadHolding, 3)), QStringLiteral("Could not open port"));
    QVERIFY(!bad.modbus->isLinkOpen());
    QCOMPARE(take(perform(*good.modbus, ReadHolding, 1)), QString());
    const QList<SimLogEntry> log = sim.log();
    QCOMPARE(log.size(), 2);
    // Retrying would have cost at least two pauses of 100 ms.
    QVERIFY2(log[1].t - log[0].tAnswerEnd < 2 * PauseMs / 1000.0 - 0.05,
             qPrintable(QString::number(log[1].t - log[0].tAnswerEnd)));
}

void TestModbus::transactionNumbersCountFrames()
{
    QVERIFY(sim.setFaults({SimFault().silent()}));
    Link l = link(Tcp);
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 2)), QString());
    QCOMPARE(take(perform(*l.modbus, Write, 1)), QString());
    Link fresh = link(Tcp);
    QCOMPARE(take(perform(*fresh.modbus, SlaveId, 1)), QString());
    QList<int> numbers;
    for (const SimLogEntry &entry : sim.log())
        numbers.append(quint8(entry.request[0]) << 8 | quint8(entry.request[1]));
    // The retry carries the next number; a new protocol object starts again at 1.
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 1}));
}

void TestModbus::writeFailureIsPortError()
{
    Simulator::Options options;
    options.tcp = options.udp = false;
    options.pty = true;
    Simulator own(options);
    QVERIFY2(own.start(), qPrintable(own.errorString()));
    Link l = makeLink(Rtu, own.ptyPath());
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QString());
    // With the device gone the line hangs up: writing fails, and the line that was
    // open before the try is closed so that the next try opens it afresh.
    own.stop();
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 1)), QStringLiteral("Port error"));
    QVERIFY(!l.modbus->isLinkOpen());
    QCOMPARE(take(perform(*l.modbus, ReadHolding, 3)), QStringLiteral("Could not open port"));
}

QTEST_GUILESS_MAIN(TestModbus)
#include "tst_modbus.moc"
