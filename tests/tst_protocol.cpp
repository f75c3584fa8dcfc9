// The error objects and the protocol base: codes, categories and texts, the
// defaults, the frame time-out, opening the link when needed, deadlines and pauses.

#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/error.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"
#include "comm/serialport.h"
#include "support/pty.h"

#include <QtTest>

#include <memory>

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void unknownExceptionCodesBecomeNine_data();
    void unknownExceptionCodesBecomeNine();
    void deleteErrorOfNoneDoesNothing();

    void framingDefaults();
    void setTriesKeepsAtLeastOne_data();
    void setTriesKeepsAtLeastOne();
    void frameTimeout_data();
    void frameTimeout();
    void protocolIsDetachedFromThreads();
    void ensureOpenNotesWhetherTheLinkWasOpen();
    void ensureOpenOfAMissingPortFails();
    void timeLeftNeverGoesNegative();
    void sleepLastsItsTime();
    void byteCopies();
    void destroyingTheProtocolClosesButKeepsTheLink();
};

// Each row names an error category, a code within it and the text the matching factory must
// produce; 0x1000 rows go to protocolError, 0x1010 rows to connectionError and 0x2000 rows to
// modbusError.
void TestProtocol::errorTexts_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("timeout") << 0x1000 << 0 << "Timeout";
    QTest::newRow("checksum") << 0x1000 << 1 << "Invalid checksum";
    QTest::newRow("format") << 0x1000 << 2 << "Invalid response format";
    QTest::newRow("cannot open") << 0x1010 << 0 << "Could not open port";
    QTest::newRow("port error") << 0x1010 << 1 << "Port error";
    const char *modbus[] = {
        "Modbus: code of the function is not supported",
        "Modbus: data address specified in the request is not available",
        "Modbus: value contained in the data request is not a valid value",
        "Modbus: unrecoverable error",
        "Modbus: request is accepted and processed",
        "Modbus: slave device is busy, replay request later",
        "Modbus: function can not be processed",
        "Modbus: parity error in cleared of extended memory",
    };
    // The text array is indexed by code - 1, so exception 1 pairs with the first text and
    // exception 8 with the last.
    for (int code = 1; code <= 8; ++code)
        QTest::newRow(qPrintable(QStringLiteral("exception %1").arg(code)))
            << 0x2000 << code << QString::fromLatin1(modbus[code - 1]);
}

void TestProtocol::errorTexts()
{
    QFETCH(int, category);
    QFETCH(int, code);
    QFETCH(QString, text);
    std::unique_ptr<Error> error;
    // The factories return heap objects that the caller owns, which is why each result goes
    // straight into a unique_ptr.
    if (category == 0x1000)
        error.reset(SerialProtocol::protocolError(code));
    else if (category == 0x1010)
        error.reset(SerialProtocol::connectionError(code));
    else
        error.reset(Modbus::modbusError(code));
    QCOMPARE(error->category(), category);
    QCOMPARE(error->code(), code);
    QCOMPARE(error->text(), text);
    // An Error built from just a code and a text reports category 0.
    QCOMPARE(Error(5, QStringLiteral("x")).category(), 0);
}

void TestProtocol::unknownExceptionCodesBecomeNine_data()
{
    QTest::addColumn<int>("code");
    // Zero, negatives and every value past 8 fall outside the known exception range.
    for (int code : {0, 9, 10, 11, 255, -1})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void TestProtocol::unknownExceptionCodesBecomeNine()
{
    QFETCH(int, code);
    std::unique_ptr<Error> error(Modbus::modbusError(code));
    // Any code outside 1 to 8 is replaced by code 9 with one fixed text, rather than keeping the
    // code it was given.
    QCOMPARE(error->code(), 9);
    QCOMPARE(error->text(), QStringLiteral("Modbus: uncknown error"));
}

void TestProtocol::deleteErrorOfNoneDoesNothing()
{
    // deleteError returns nullptr for a null input and for a real error alike, so its result can
    // be assigned back to the pointer it freed.
    QCOMPARE(SerialProtocol::deleteError(nullptr), nullptr);
    QCOMPARE(SerialProtocol::deleteError(SerialProtocol::protocolError(0)), nullptr);
    // Passing no error must simply return without crashing.
    SerialProtocol::dropErrorAndPause(nullptr);
}

void TestProtocol::framingDefaults()
{
    // The port name does not exist, yet building the connection and the protocol on it must still
    // succeed.
    SerialPortConnection serial(QStringLiteral("vx-no-such-port"));
    ModbusRtu rtu(&serial);
    QCOMPARE(rtu.timeout(), 10000);
    QCOMPARE(rtu.tries(), 3);
    // link() hands back the very connection given to the constructor.
    QCOMPARE(rtu.link(), static_cast<Connection *>(&serial));
    TcpIpConnection tcp(QStringLiteral("127.0.200.1"));
    ModbusTcp modbusTcp(&tcp);
    QCOMPARE(modbusTcp.timeout(), 10000);
    QCOMPARE(modbusTcp.tries(), 3);
    modbusTcp.setTimeout(1000);
    QCOMPARE(modbusTcp.timeout(), 1000);
}

void TestProtocol::setTriesKeepsAtLeastOne_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    // Zero and negative counts are raised to 1, so a transaction is always attempted at least
    // once.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("7") << 7 << 7;
}

void TestProtocol::setTriesKeepsAtLeastOne()
{
    QFETCH(int, given);
    QFETCH(int, kept);
    TcpIpConnection tcp(QStringLiteral("127.0.200.1"));
    ModbusTcp modbus(&tcp);
    modbus.setTries(given);
    QCOMPARE(modbus.tries(), kept);
}

void TestProtocol::frameTimeout_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("ms");
    // Each pair is a baud rate and its expected time-out in ms. For example, 1200 gives 2333 and
    // 9600 gives 291, each about 2,800,000 divided by the rate and truncated. At 57600 that would
    // be 48, but the table expects the floor of 50.
    const int table[][2] = {{1200, 2333}, {2400, 1166}, {4800, 583}, {9600, 291},
                            {19200, 145}, {38400, 72},  {57600, 50}, {115200, 50}};
    for (const auto &row : table)
        QTest::newRow(qPrintable(QStringLiteral("serial %1").arg(row[0])))
            << "serial" << row[0] << row[1];
    // A speed of 0 also gets the 50 ms floor.
    QTest::newRow("serial with no speed") << "serial" << 0 << 50;
    // Network links expect 100 ms whatever speed the row carries.
    QTest::newRow("tcp") << "tcp" << 1200 << 100;
    QTest::newRow("udp") << "udp" << 1200 << 100;
}

void TestProtocol::frameTimeout()
{
    QFETCH(QString, link);
    QFETCH(int, baud);
    QFETCH(int, ms);
    std::unique_ptr<Connection> connection;
    if (link == QLatin1String("serial")) {
        auto serial = std::make_unique<SerialPortConnection>(QStringLiteral("vx-no-such-port"));
        // Only the first field, the speed, changes between rows.
        const SerialSettings settings{baud, 0, 1, 8};
        serial->configure(&settings);
        connection = std::move(serial);
    } else if (link == QLatin1String("tcp")) {
        connection = std::make_unique<TcpIpConnection>(QStringLiteral("127.0.200.1"));
    } else {
        connection = std::make_unique<UdpIpConnection>(QStringLiteral("127.0.200.1"));
    }
    // ModbusRtu is used for every link type, so the expected time-out is chosen by the connection
    // type, not by the protocol class.
    ModbusRtu modbus(connection.get());
    QCOMPARE(modbus.frameTimeout(), ms);
}

void TestProtocol::protocolIsDetachedFromThreads()
{
    TcpIpConnection tcp(QStringLiteral("127.0.200.1"));
    ModbusTcp modbus(&tcp);
    // The protocol object has no thread affinity after construction.
    QCOMPARE(modbus.thread(), nullptr);
    // The meta-object names the base class, so ModbusTcp adds no meta-object of its own.
    QCOMPARE(QByteArray(modbus.metaObject()->className()), QByteArray("SerialProtocol"));
}

void TestProtocol::ensureOpenNotesWhetherTheLinkWasOpen()
{
    // A pseudo-terminal gives the serial connection a real device it can open.
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialPortConnection serial(pty.slavePath());
    ModbusRtu modbus(&serial);
    // Opened by this call: the link stays open after the transaction.
    QCOMPARE(modbus.ensureOpen(), nullptr);
    QVERIFY(serial.isOpen());
    modbus.closeIfWasOpen();
    QVERIFY(serial.isOpen());
    // Open already: returns at once, and a failed write would close it.
    QCOMPARE(modbus.ensureOpen(), nullptr);
    modbus.closeIfWasOpen();
    QVERIFY(!serial.isOpen());
    // openIfClosed reopens the link without recording anything for closeIfWasOpen.
    QCOMPARE(modbus.openIfClosed(), nullptr);
    QVERIFY(modbus.isLinkOpen());
    modbus.closeIfWasOpen(); // nothing noted by openIfClosed
    QVERIFY(modbus.isLinkOpen());
}

void TestProtocol::ensureOpenOfAMissingPortFails()
{
    SerialPortConnection serial(QStringLiteral("vx-no-such-port"));
    ModbusRtu modbus(&serial);
    // A port that cannot be opened yields the 0x1010 code 0 error, "Could not open port", owned by
    // the caller.
    std::unique_ptr<Error> error(modbus.ensureOpen());
    QVERIFY(error);
    QCOMPARE(error->category(), 0x1010);
    QCOMPARE(error->code(), 0);
}

void TestProtocol::timeLeftNeverGoesNegative()
{
    TcpIpConnection tcp(QStringLiteral("127.0.200.1"));
    ModbusTcp modbus(&tcp);
    // A 1 ms deadline followed by a 5 ms sleep leaves the deadline 4 ms in the past, and timeLeft
    // reports 0 rather than -4.
    modbus.startDeadline(1);
    SerialProtocol::sleep(5);
    QCOMPARE(modbus.timeLeft(), 0);
    modbus.startDeadline(60000);
    QVERIFY(modbus.timeLeft() > 0);
}

void TestProtocol::sleepLastsItsTime()
{
    QElapsedTimer timer;
    timer.start();
    SerialProtocol::sleep(100);
    // sleep may run longer than asked but never shorter.
    QVERIFY(timer.elapsed() >= 100);
}

void TestProtocol::byteCopies()
{
    const char source[] = {1, 2, 3, 4};
    char out[4] = {};
    // getBytes copies n bytes into out and returns the source pointer advanced past them.
    QCOMPARE(static_cast<const void *>(SerialProtocol::getBytes(source, out, 4)),
             static_cast<const void *>(source + 4));
    QCOMPARE(QByteArray(out, 4), QByteArray(source, 4));
    // putWords swaps the two bytes of each 16-bit word: 01 02 03 04 becomes 02 01 04 03, and 2
    // words advance the output by 4 bytes.
    QCOMPARE(static_cast<void *>(SerialProtocol::putWords(source, out, 2)),
             static_cast<void *>(out + 4));
    QCOMPARE(QByteArray(out, 4).toHex(), QByteArray("02010403"));
    // putBytes copies in order and returns out + n; the fourth byte keeps 03 from the previous
    // write because only 3 bytes are written.
    QCOMPARE(static_cast<void *>(SerialProtocol::putBytes(source, out, 3)),
             static_cast<void *>(out + 3));
    QCOMPARE(QByteArray(out, 4).toHex(), QByteArray("01020303"));
}

void TestProtocol::destroyingTheProtocolClosesButKeepsTheLink()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialPortConnection serial(pty.slavePath());
    {
        ModbusRtu modbus(&serial);
        QCOMPARE(modbus.ensureOpen(), nullptr);
        QVERIFY(serial.isOpen());
    }
    // Destroying the protocol closes the link it opened, even though it does not own the
    // connection.
    QVERIFY(!serial.isOpen());
    // The connection object itself survives and can be opened again.
    QVERIFY(serial.open());
    serial.close();
}

// The suite runs with no GUI, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
