// The byte links: TCP and UDP sockets to the simulator on loopback, and the serial
// connection over a pseudo-terminal.

#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/modbustcp.h"
#include "comm/serialport.h"
#include "support/pty.h"
#include "support/simulator.h"

#include <QtTest>

#include <memory>

namespace
{

// Loopback, but outside the simulators' range: nothing listens there.
const QString nobody = QStringLiteral("127.0.200.1");

// Any kind other than "tcp" yields a UDP link, so callers must handle the serial case before
// reaching here.
std::unique_ptr<Connection> makeIp(const QString &kind, const QString &host)
{
    if (kind == QLatin1String("tcp"))
        return std::make_unique<TcpIpConnection>(host);
    return std::make_unique<UdpIpConnection>(host);
}

} // namespace

// One simulator, started once in initTestCase, serves every IP test, while the serial tests each
// create their own pseudo-terminal pair.
class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void closeIsHarmless_data();
    void closeIsHarmless();
    void ipLinkReachesTheDevice_data();
    void ipLinkReachesTheDevice();
    void waitForInputWakesForTheAnswer_data();
    void waitForInputWakesForTheAnswer();
    void tcpPeerCloseEndsTheWait();
    void discardInputDropsWhatArrived_data();
    void discardInputDropsWhatArrived();
    void hostNameIsNotResolved_data();
    void hostNameIsNotResolved();
    void tcpRefusedDoesNotOpen();
    void udpToNobodyOpensAndTimesOut();
    void serialLinkForwardsToItsPort();
    void configureAppliesAllButDataBits();

private:
    // Shared by all slots, so faults and the request log set by one test persist into the next
    // unless that test clears them.
    Simulator sim;
};

void TestConnection::initTestCase()
{
    // A failed start stops the whole run, since every IP test depends on the simulator answering.
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
}

void TestConnection::closeIsHarmless_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("udp") << "udp";
    QTest::newRow("serial") << "serial";
}

void TestConnection::closeIsHarmless()
{
    QFETCH(QString, kind);
    std::unique_ptr<Connection> link;
    // The serial port name does not exist, so for that row only closing a never-opened link is
    // checked, and the reopen part below is skipped.
    if (kind == QLatin1String("serial"))
        link = std::make_unique<SerialPortConnection>(QStringLiteral("vx-no-such-port"));
    else
        link = makeIp(kind, sim.address());
    link->close();
    link->close();
    QVERIFY(!link->isOpen());
    if (kind != QLatin1String("serial")) {
        // Opening after a double close shows that close leaves the link usable again.
        QVERIFY(link->open());
        link->close();
        link->close();
        QVERIFY(!link->isOpen());
        QVERIFY(link->open()); // the same socket connects again
        link->close();
    }
}

void TestConnection::ipLinkReachesTheDevice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("udp") << "udp";
}

void TestConnection::ipLinkReachesTheDevice()
{
    QFETCH(QString, kind);
    QVERIFY(sim.setRegisters(7, {0x4242}));
    std::unique_ptr<Connection> link = makeIp(kind, sim.address());
    QCOMPARE(link->type(), int(Connection::IpLink));
    QVERIFY(link->open());
    QVERIFY(link->isOpen());
    char buf[64];
    // Nothing has been requested yet, so read returns 0 instead of waiting for data.
    QCOMPARE(link->read(buf, sizeof buf), 0);
    const QByteArray request = QByteArray::fromHex("002a00000006010300070001");
    QVERIFY(link->write(request.constData(), request.size()));
    QByteArray answer;
    // 11 is the length of the expected answer (22 hex digits). A read of 0 only means nothing has
    // arrived yet; the loop fails only if the simulator stops.
    while (answer.size() < 11) {
        const int n = link->read(buf, sizeof buf);
        QVERIFY(n > 0 || sim.isRunning());
        answer.append(buf, n);
    }
    // The final two bytes are the 0x4242 stored in register 7 above.
    QCOMPARE(answer.toHex(), QByteArray("002a00000005010302"
                                        "4242"));
    link->close();
}

void TestConnection::waitForInputWakesForTheAnswer_data()
{
    ipLinkReachesTheDevice_data();
}

void TestConnection::waitForInputWakesForTheAnswer()
{
    QFETCH(QString, kind);
    std::unique_ptr<Connection> link = makeIp(kind, sim.address());
    // On a link that was never opened, the wait reports false.
    QVERIFY(!link->waitForInput(10)); // never opened
    QVERIFY(link->open());
    // With no request outstanding, an open link waits out the 20 ms and reports false.
    QVERIFY(!link->waitForInput(20));
    const QByteArray request = QByteArray::fromHex("000700000006010300000002");
    QVERIFY(link->write(request.constData(), request.size()));
    QByteArray answer;
    char buf[64];
    // The loop ends at the expected 13 bytes or when a 5 s wait expires, so a missing answer shows
    // up as a size mismatch below rather than a hang.
    while (answer.size() < 13 && link->waitForInput(5000))
        answer.append(buf, link->read(buf, sizeof buf));
    QCOMPARE(answer.size(), 13);
    // Once the whole answer is consumed, even a zero-timeout wait finds nothing pending.
    QVERIFY(!link->waitForInput(0));
    link->close();
    QVERIFY(!link->waitForInput(10));
}

void TestConnection::tcpPeerCloseEndsTheWait()
{
    TcpIpConnection link(sim.address());
    QVERIFY(link.open());
    // The drop fault makes the simulator close the connection instead of answering, which is the
    // close the wait below expects.
    QVERIFY(sim.setFaults({SimFault().drop()}));
    const QByteArray request = QByteArray::fromHex("000800000006010300000001");
    QVERIFY(link.write(request.constData(), request.size()));
    // The close is readable once; reading it leaves the link closed, and then
    // nothing more is ever reported.
    QVERIFY(link.waitForInput(5000));
    char buf[16];
    QCOMPARE(link.read(buf, sizeof buf), 0);
    QVERIFY(!link.isOpen());
    QVERIFY(!link.waitForInput(10));
    // The fault would otherwise stay active in the shared simulator for later tests.
    QVERIFY(sim.clearFaults());
}

void TestConnection::discardInputDropsWhatArrived_data()
{
    ipLinkReachesTheDevice_data();
}

void TestConnection::discardInputDropsWhatArrived()
{
    QFETCH(QString, kind);
    std::unique_ptr<Connection> link = makeIp(kind, sim.address());
    // On IP links the discard succeeds even before open, unlike the serial purge of a closed port.
    QVERIFY(link->discardInput()); // also on a link never opened
    QVERIFY(link->open());
    QVERIFY(link->discardInput()); // nothing pending
    // Clearing the log makes entry 0 this test's request.
    QVERIFY(sim.clearLog());
    const QByteArray request = QByteArray::fromHex("000100000006010300000001");
    QVERIFY(link->write(request.constData(), request.size()));
    // Once the simulator has answered, the answer sits unread in the link.
    QTRY_COMPARE(sim.log().value(0).tAnswerEnd > 0, true);
    // The log marks when the simulator finished sending; the short pause gives the bytes time to
    // reach the link before they are discarded.
    QTest::qWait(20);
    QVERIFY(link->discardInput());
    char buf[64];
    // The discarded answer is gone, so read finds nothing.
    QCOMPARE(link->read(buf, sizeof buf), 0);
    link->close();
}

void TestConnection::hostNameIsNotResolved_data()
{
    ipLinkReachesTheDevice_data();
}

void TestConnection::hostNameIsNotResolved()
{
    QFETCH(QString, kind);
    // "localhost" is a name rather than a numeric address, and open fails on it instead of
    // resolving it.
    std::unique_ptr<Connection> link = makeIp(kind, QStringLiteral("localhost"));
    QVERIFY(!link->open());
    QVERIFY(!link->isOpen());
    link->close();
    QVERIFY(!link->isOpen());
}

void TestConnection::tcpRefusedDoesNotOpen()
{
    // Nothing listens on this loopback address, so the TCP connect is refused.
    TcpIpConnection link(nobody);
    QVERIFY(!link.open());
    QVERIFY(!link.isOpen());
}

void TestConnection::udpToNobodyOpensAndTimesOut()
{
    // UDP has no connection to refuse, so the failure appears only as the missing answer.
    UdpIpConnection link(nobody);
    ModbusTcp modbus(&link);
    char buf[4];
    // The caller owns the returned Error and must delete it.
    Error *error = modbus.readHoldingRegisters(1, 0, 1, buf, 200, 1, true);
    QVERIFY(error);
    QCOMPARE(error->text(), QStringLiteral("Timeout"));
    delete error;
}

void TestConnection::serialLinkForwardsToItsPort()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialPortConnection link(pty.slavePath());
    QCOMPARE(link.type(), int(Connection::SerialLink));
    QCOMPARE(link.baudRate(), 9600);
    QVERIFY(!link.discardInput()); // the purge of a closed port fails
    QVERIFY(link.open());
    QVERIFY(link.isOpen());
    char buf[16];
    QCOMPARE(link.read(buf, sizeof buf), 0);
    QVERIFY(pty.send("old"));
    // Waiting until the bytes are readable on the slave side makes sure the purge below really has
    // input to drop.
    QVERIFY(pty.waitUntilReadable());
    QVERIFY(link.discardInput());
    QCOMPARE(link.read(buf, sizeof buf), 0);
    QVERIFY(link.write("\x01\x11", 2));
    // Flushing pushes the bytes onto the line before the master side reads them.
    QVERIFY(link.flush());
    QCOMPARE(pty.receive(2), QByteArray("\x01\x11"));
    link.moveToThread(nullptr);
    link.close();
    QVERIFY(!link.isOpen());
}

void TestConnection::configureAppliesAllButDataBits()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialPortConnection link(pty.slavePath());
    // The checks below find 38400 baud and two stop bits applied, while the character size stays
    // eight bits.
    const SerialSettings settings{38400, 0, 2, 7};
    // Configuring before open takes effect in baudRate at once and on the line when the port
    // opens.
    link.configure(&settings);
    QCOMPARE(link.baudRate(), 38400);
    QVERIFY(link.open());
    termios t = pty.lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B38400));
    QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    // A null configuration on the open port puts the line back to 9600 baud and one stop bit.
    link.configure(nullptr);
    t = pty.lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(0));
    link.close();
}

// The tests need an event loop for the sockets but no GUI.
QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
