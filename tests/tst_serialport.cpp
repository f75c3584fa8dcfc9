// The program's own serial port over a pseudo-terminal: opening, the line settings
// as the terminal driver sees them, and reads that never wait.

#include "comm/serialport.h"
#include "support/pty.h"

#include <QtTest>

#include <pty.h>
#include <unistd.h>

// Each test function gets a fresh pseudo-terminal pair. SerialPort opens the slave path, while
// PtyPair works the master side: it sends and receives bytes and reports the line settings the
// terminal driver holds.
class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensRawAndNonWaiting();
    void bareNameOpensUnderDev();
    void openOnAnOpenPortChangesNothing();
    void missingDeviceDoesNotOpen();
    void refusedSettingsLeaveThePortOpen();
    void closedPortDoesNothing();
    void setterOnClosedPortTakesEffectAtOpen();
    void setterOnOpenPortChangesTheLine();
    void dataBits_data();
    void dataBits();
    void parity_data();
    void parity();
    void stopBits_data();
    void stopBits();
    void flowControl_data();
    void flowControl();
    void readsWhatHasArrivedAndNoMore();
    void waitForInputWakesWhenBytesArrive();
    void hungUpLineNeverReportsInput();
    void writeReachesTheFarEnd();
    void clearDropsPendingInput();
    void textReadAndWrite();
    void settingsText_data();
    void settingsText();
    void comPortName_data();
    void comPortName();

private:
    // Replaced in init before every test function and every data row, so no bytes or settings
    // carry over between them; assigning a new pair releases the previous one.
    std::unique_ptr<PtyPair> pty;
};

void TestSerialPort::init()
{
    pty = std::make_unique<PtyPair>();
    // Failing here stops the test function before any SerialPort is built on a path that does not
    // exist.
    QVERIFY(pty->isValid());
}

void TestSerialPort::opensRawAndNonWaiting()
{
    SerialPort port(pty->slavePath());
    QVERIFY(!port.isOpen());
    QVERIFY(port.open());
    QVERIFY(port.isOpen());
    // The settings are read back from the driver rather than from SerialPort, so they show what
    // open really applied: 9600 baud, eight data bits and raw mode, with no echo, no signals, no
    // output processing and no input translation.
    const termios t = pty->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    QCOMPARE(t.c_oflag & OPOST, tcflag_t(0));
    QCOMPARE(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
    // VMIN and VTIME both zero make a read return at once with whatever has arrived. That is what
    // lets the read tests below expect 0 on an empty line instead of blocking.
    QCOMPARE(int(t.c_cc[VMIN]), 0);
    QCOMPARE(int(t.c_cc[VTIME]), 0);
    QVERIFY(port.close());
    QVERIFY(!port.isOpen());
}

void TestSerialPort::bareNameOpensUnderDev()
{
    QVERIFY(pty->slavePath().startsWith(QLatin1String("/dev/")));
    // mid(5) drops the five characters of "/dev/", leaving a bare name such as "pts/3" that open
    // has to look up under /dev itself.
    SerialPort port(pty->slavePath().mid(5)); // "pts/N"
    QVERIFY(port.open());
    port.close();
}

void TestSerialPort::openOnAnOpenPortChangesNothing()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    // On an open port the setter reaches the line at once. The second open then returns false and
    // leaves both the port and the new speed as they were.
    port.setBaudRate(19200);
    QVERIFY(!port.open());
    QVERIFY(port.isOpen());
    QCOMPARE(port.baudRate(), 19200);
    const termios t = pty->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B19200));
    port.close();
}

void TestSerialPort::missingDeviceDoesNotOpen()
{
    SerialPort port(QStringLiteral("vx-no-such-port"));
    QVERIFY(!port.open());
    QVERIFY(!port.isOpen());
    // A port built without a name takes "COM1".
    SerialPort unnamed;
    QCOMPARE(unnamed.portName(), QStringLiteral("COM1"));
}

void TestSerialPort::refusedSettingsLeaveThePortOpen()
{
    SerialPort port(pty->slavePath());
    // 12345 has no terminal speed constant. A closed port only stores it, so the refusal shows at
    // open, which returns false yet leaves the device open until close is called.
    QVERIFY(port.setBaudRate(12345)); // closed: only stored
    QVERIFY(!port.open());
    QVERIFY(port.isOpen());
    QVERIFY(port.close());
    QVERIFY(!port.isOpen());
    QVERIFY(port.setBaudRate(9600));
    QVERIFY(port.open());
    // On an open port the setter itself reports a refused value.
    QVERIFY(!port.setDataBits(9));
    port.close();
}

void TestSerialPort::dataBits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<uint>("size");
    QTest::newRow("5") << 5 << uint(CS5);
    QTest::newRow("7") << 7 << uint(CS7);
    QTest::newRow("8") << 8 << uint(CS8);
}

void TestSerialPort::dataBits()
{
    QFETCH(int, bits);
    QFETCH(uint, size);
    // makeLineSettings fills a termios block from the baud rate, the data bits, the parity code
    // and two further codes. It returns false when a value has no terminal equivalent, as 9 data
    // bits or a zero rate show.
    termios t{};
    QVERIFY(makeLineSettings(&t, 115200, bits, 0, 1, 0));
    QCOMPARE(uint(t.c_cflag & CSIZE), size);
    QCOMPARE(cfgetospeed(&t), speed_t(B115200));
    QVERIFY(!makeLineSettings(&t, 115200, 9, 0, 1, 0));
    QVERIFY(!makeLineSettings(&t, 0, 8, 0, 1, 0));
}

void TestSerialPort::closedPortDoesNothing()
{
    // Every call on a port that was never opened fails or gives nothing: 0 bytes read, false from
    // write, clear, flush and close, and an empty string from readText.
    SerialPort port(pty->slavePath());
    char buf[8];
    QCOMPARE(port.read(buf, sizeof buf), 0);
    QVERIFY(!port.write("x", 1));
    QVERIFY(!port.clear());
    QVERIFY(!port.flush());
    QVERIFY(!port.close());
    QCOMPARE(port.readText(10), QString());
}

void TestSerialPort::setterOnClosedPortTakesEffectAtOpen()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.setBaudRate(115200));
    QVERIFY(port.setStopBits(2));
    // Nothing reached the line yet.
    termios t = pty->lineSettings();
    // Stored settings reach the line only at open; before it, the driver still holds another
    // speed.
    QVERIFY(cfgetospeed(&t) != B115200);
    QVERIFY(port.open());
    t = pty->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B115200));
    QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));
    port.close();
}

void TestSerialPort::setterOnOpenPortChangesTheLine()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    QVERIFY(port.setBaudRate(57600));
    termios t = pty->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B57600));
    // The refused speed is still stored, so baudRate reports the requested 12345 while the line
    // keeps 57600.
    QVERIFY(!port.setBaudRate(12345));
    QCOMPARE(port.baudRate(), 12345);
    t = pty->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B57600));
    port.close();
}

void TestSerialPort::parity_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<bool>("checked");
    // Parity codes 0, 1 and 7 all give no parity. Code 2 gives even, 3 odd, 4 space and 5 mark;
    // the last two go through the CMSPAR flag.
    QTest::newRow("0 none") << 0 << 0u << false;
    QTest::newRow("1 none") << 1 << 0u << false;
    QTest::newRow("2 even") << 2 << uint(PARENB) << true;
    QTest::newRow("3 odd") << 3 << uint(PARENB | PARODD) << true;
    QTest::newRow("4 space") << 4 << uint(PARENB | CMSPAR) << true;
    QTest::newRow("5 mark") << 5 << uint(PARENB | CMSPAR | PARODD) << true;
    QTest::newRow("7 none") << 7 << 0u << false;
}

void TestSerialPort::parity()
{
    QFETCH(int, code);
    QFETCH(uint, flags);
    QFETCH(bool, checked);
    // A pseudo-terminal keeps no parity, so the block itself is looked at.
    termios t{};
    // The block starts with every parity flag and INPCK set, so the rows with no parity prove
    // those flags are cleared, not just left alone.
    t.c_cflag = PARENB | PARODD | CMSPAR;
    t.c_iflag = INPCK;
    QVERIFY(makeLineSettings(&t, 9600, 8, code, 1, 0));
    QCOMPARE(uint(t.c_cflag & (PARENB | PARODD | CMSPAR)), flags);
    QCOMPARE(bool(t.c_iflag & INPCK), checked);
}

void TestSerialPort::stopBits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("two");
    // Code 3 is written as two stop bits; codes 0, 1 and 4 give one.
    QTest::newRow("0 one") << 0 << false;
    QTest::newRow("1 one") << 1 << false;
    QTest::newRow("2 two") << 2 << true;
    QTest::newRow("3 one and a half, given as two") << 3 << true;
    QTest::newRow("4 one") << 4 << false;
}

void TestSerialPort::stopBits()
{
    QFETCH(int, code);
    QFETCH(bool, two);
    SerialPort port(pty->slavePath());
    QVERIFY(port.setStopBits(code));
    QVERIFY(port.open());
    QCOMPARE(bool(pty->lineSettings().c_cflag & CSTOPB), two);
    port.close();
}

void TestSerialPort::flowControl_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<bool>("software");
    QTest::newRow("0 none") << 0 << false << false;
    QTest::newRow("1 hardware") << 1 << true << false;
    QTest::newRow("2 software") << 2 << false << true;
    QTest::newRow("3 none") << 3 << false << false;
}

void TestSerialPort::flowControl()
{
    QFETCH(int, code);
    QFETCH(bool, hardware);
    QFETCH(bool, software);
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    QVERIFY(port.setFlowControl(2 - code % 2)); // start from another setting
    QVERIFY(port.setFlowControl(code));
    QCOMPARE(port.flowControl(), code);
    const termios t = pty->lineSettings();
    // Hardware flow is CRTSCTS. Software flow counts only when IXON and IXOFF are both set.
    QCOMPARE(bool(t.c_cflag & CRTSCTS), hardware);
    QCOMPARE((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), software);
    port.close();
}

void TestSerialPort::readsWhatHasArrivedAndNoMore()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    char buf[16];
    QCOMPARE(port.read(buf, sizeof buf), 0);
    QVERIFY(pty->send("abcdef"));
    // waitUntilReadable on the master side makes sure the six bytes are in the queue before the
    // non-waiting reads begin.
    QVERIFY(pty->waitUntilReadable());
    // A read takes no more than the length given: 4 of the 6 bytes, then the 2 left, then 0 once
    // the queue is empty, and 0 again for a zero length.
    QCOMPARE(port.read(buf, 4), 4);
    QCOMPARE(QByteArray(buf, 4), QByteArray("abcd"));
    QCOMPARE(port.read(buf, sizeof buf), 2);
    QCOMPARE(QByteArray(buf, 2), QByteArray("ef"));
    QCOMPARE(port.read(buf, sizeof buf), 0);
    QCOMPARE(port.read(buf, 0), 0);
    port.close();
}

void TestSerialPort::waitForInputWakesWhenBytesArrive()
{
    SerialPort port(pty->slavePath());
    // A closed port reports no input at once. On the open port the short wait times out with
    // nothing, the two bytes sent wake the long wait, and once they are read a zero wait finds
    // nothing.
    QVERIFY(!port.waitForInput(10)); // closed
    QVERIFY(port.open());
    QVERIFY(!port.waitForInput(20));
    QVERIFY(pty->send("ab"));
    QVERIFY(port.waitForInput(5000));
    char buf[4];
    QCOMPARE(port.read(buf, sizeof buf), 2);
    QVERIFY(!port.waitForInput(0));
    port.close();
}

void TestSerialPort::hungUpLineNeverReportsInput()
{
    int master = -1;
    int slave = -1;
    // The pair is made here rather than through PtyPair because the test closes both ends itself.
    // ttyname gives the slave's path, and the port opens that path on a descriptor of its own.
    QCOMPARE(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    SerialPort port(QString::fromLocal8Bit(ttyname(slave)));
    QVERIFY(port.open());
    ::close(slave);
    ::close(master);
    // The driver reports the hung-up line readable, and a read gives nothing.
    QVERIFY(!port.waitForInput(30));
    char buf[4];
    QCOMPARE(port.read(buf, sizeof buf), 0);
    port.close();
}

void TestSerialPort::writeReachesTheFarEnd()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    const QByteArray frame = QByteArray::fromHex("010300000001840a0d0a11");
    // flush is called before the far end is read. The bytes are compared as hex, so any difference
    // shows byte by byte.
    QVERIFY(port.write(frame.constData(), frame.size()));
    QVERIFY(port.flush());
    // Raw: CR, LF and XON pass unchanged.
    QCOMPARE(pty->receive(frame.size()).toHex(), frame.toHex());
    port.close();
}

void TestSerialPort::clearDropsPendingInput()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    QVERIFY(pty->send("stale"));
    QVERIFY(pty->waitUntilReadable());
    // clear discards the five bytes already queued, so the next read finds 0.
    QVERIFY(port.clear());
    char buf[16];
    QCOMPARE(port.read(buf, sizeof buf), 0);
    port.close();
}

void TestSerialPort::textReadAndWrite()
{
    SerialPort port(pty->slavePath());
    QVERIFY(port.open());
    // Eleven bytes: "h", a two-byte UTF-8 letter, "llo", a NUL and "tail". readText returns the
    // UTF-8 text up to the NUL.
    QVERIFY(pty->send(QByteArray("h\xc3\xa9llo\0tail", 11)));
    QCOMPARE(port.readText(5000), QString::fromUtf8("h\xc3\xa9llo"));
    const QString text = QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8 ok");
    // writeText sends the text's UTF-8 bytes, which the far end reads back unchanged.
    QVERIFY(port.writeText(text));
    QCOMPARE(pty->receive(text.toUtf8().size()), text.toUtf8());
    port.close();
}

void TestSerialPort::settingsText_data()
{
    QTest::addColumn<int>("dataBits");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    QTest::addColumn<QString>("text");
    // toString gives the data bits, a parity letter and the stop-bit code as a number. The letters
    // are N for 0, E for 2, O for 3, S for 4, M for 5 and U for any other code, so 1 and 9 both
    // give U, and stop code 3 prints as 3.
    QTest::newRow("8N1") << 8 << 0 << 1 << "8N1";
    QTest::newRow("8E1") << 8 << 2 << 1 << "8E1";
    QTest::newRow("7O2") << 7 << 3 << 2 << "7O2";
    QTest::newRow("space") << 8 << 4 << 1 << "8S1";
    QTest::newRow("mark") << 8 << 5 << 3 << "8M3";
    QTest::newRow("code 1 is unknown") << 8 << 1 << 1 << "8U1";
    QTest::newRow("code 9 is unknown") << 8 << 9 << 1 << "8U1";
}

void TestSerialPort::settingsText()
{
    QFETCH(int, dataBits);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    QFETCH(QString, text);
    // The initializer order is baud rate, parity, stop bits, data bits, which differs from the
    // column order.
    QCOMPARE((SerialSettings{9600, parity, stopBits, dataBits}.toString()), text);
}

void TestSerialPort::comPortName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    // isComPortName accepts "COM" in any case followed by digits. It refuses "COM" alone, a
    // non-digit after it, and any other name.
    QTest::newRow("COM3") << "COM3" << true;
    QTest::newRow("com12") << "com12" << true;
    QTest::newRow("Com7") << "Com7" << true;
    QTest::newRow("COM") << "COM" << false;
    QTest::newRow("COMx") << "COMx" << false;
    QTest::newRow("ttyS0") << "ttyS0" << false;
}

void TestSerialPort::comPortName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(isComPortName(name), valid);
}

QTEST_APPLESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
