// The checksums: known check values, the table against the bitwise definition, and
// the running form that the RTU answer check relies on.

#include "comm/crc.h"

#include <QtTest>

// Each slot is a separate test; QtTest runs checkValues once per row that checkValues_data adds.
class TestCrc : public QObject
{
    Q_OBJECT

private slots:
    void checkValues_data();
    void checkValues();
    void modbusTableStartsAsTheStandardOne();
    void tableAndBitwiseCrc8Agree();
    void runningCrcOverChunksEqualsWholeCrc();
    void frameWithItsOwnCrcChecksToZero();
};

void TestCrc::checkValues_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("initial");
    QTest::addColumn<quint32>("expected");

    // The nine ASCII digits are the standard check input for CRC catalogues, so most rows here can
    // be compared with published check values.
    const QByteArray digits("123456789");
    QTest::newRow("modbus request 01 03 00 00 00 01 gives 84 0A")
        << "crc16Modbus" << QByteArray::fromHex("010300000001") << 0xFFFFu << 0x0A84u;
    QTest::newRow("modbus check value") << "crc16Modbus" << digits << 0xFFFFu << 0x4B37u;
    // With empty data no step is taken, so the result is the initial value as passed.
    QTest::newRow("modbus of nothing keeps the initial value")
        << "crc16Modbus" << QByteArray() << 0xFFFFu << 0xFFFFu;
    QTest::newRow("crc8 from 0") << "crc8" << digits << 0x00u << 0xA2u;
    QTest::newRow("crc8 from FF") << "crc8" << digits << 0xFFu << 0xF7u;
    QTest::newRow("ccitt from FFFF") << "crc16Ccitt" << digits << 0xFFFFu << 0x29B1u;
    QTest::newRow("ccitt from 0") << "crc16Ccitt" << digits << 0x0000u << 0x31C3u;
    // The expected value is the raw register after the last byte, with no final inversion applied.
    QTest::newRow("crc32 from FFFFFFFF, not inverted")
        << "crc32" << digits << 0xFFFFFFFFu << 0x0376E6E7u;
}

void TestCrc::checkValues()
{
    QFETCH(QString, algorithm);
    QFETCH(QByteArray, data);
    QFETCH(quint32, initial);
    QFETCH(quint32, expected);

    quint32 actual = 0;
    // Any algorithm name not matched above falls through to crc32.
    if (algorithm == QLatin1String("crc16Modbus"))
        actual = crc16Modbus(data.constData(), data.size(), quint16(initial));
    else if (algorithm == QLatin1String("crc8"))
        actual = crc8(data.constData(), data.size(), quint8(initial));
    else if (algorithm == QLatin1String("crc16Ccitt"))
        actual = crc16Ccitt(data.constData(), data.size(), quint16(initial));
    else
        actual = crc32(data.constData(), data.size(), initial);
    // Comparing hex strings makes a failure print both values in hex rather than decimal.
    QCOMPARE(QString::number(actual, 16), QString::number(expected, 16));
}

void TestCrc::modbusTableStartsAsTheStandardOne()
{
    // One step from 0 over byte i is the table's entry i.
    QCOMPARE(crc16ModbusByte(0, 0), quint16(0x0000));
    QCOMPARE(crc16ModbusByte(0, 1), quint16(0xC0C1));
    QCOMPARE(crc16ModbusByte(0, 2), quint16(0xC181));
    QCOMPARE(crc16ModbusByte(0, 255), quint16(0x4040));
}

void TestCrc::tableAndBitwiseCrc8Agree()
{
    // Steps of 17 give 16 starting values (0, 17, ..., 255), each crossed with all 256 bytes, for
    // 4096 comparisons.
    for (int crc = 0; crc < 256; crc += 17)
        for (int byte = 0; byte < 256; ++byte)
            QCOMPARE(crc8Byte(quint8(crc), quint8(byte)),
                     crc8BitwiseByte(quint8(crc), quint8(byte)));
    const QByteArray data = QByteArray::fromHex("00ff5aa5123456789abcdef0");
    QCOMPARE(crc8(data.constData(), data.size(), 0x3C),
             crc8Bitwise(data.constData(), data.size(), 0x3C));
}

void TestCrc::runningCrcOverChunksEqualsWholeCrc()
{
    const QByteArray frame = QByteArray::fromHex("0103080102030405060708");
    const quint16 whole = crc16Modbus(frame.constData(), frame.size(), 0xFFFF);
    quint16 running = 0xFFFF;
    // The 11 bytes go in chunks starting at 0, 3, 6 and 9; the last chunk is qMin(3, 2) = 2 bytes,
    // and each result seeds the next call.
    for (int at = 0; at < frame.size(); at += 3)
        running = crc16Modbus(frame.constData() + at, qMin(3, frame.size() - at), running);
    QCOMPARE(running, whole);
    // The CRC of the first 4 bytes is the initial value for the rest, which needs crc32 to return
    // its register without a final inversion.
    QCOMPARE(crc32(frame.constData() + 4, frame.size() - 4, crc32(frame.constData(), 4, ~0u)),
             crc32(frame.constData(), frame.size(), ~0u));
}

void TestCrc::frameWithItsOwnCrcChecksToZero()
{
    QByteArray frame = QByteArray::fromHex("01030200ff");
    const quint16 crc = crc16Modbus(frame.constData(), frame.size(), 0xFFFF);
    // The low byte goes first, then the high byte, so the CRC over the whole frame comes out as
    // zero.
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    QCOMPARE(crc16Modbus(frame.constData(), frame.size(), 0xFFFF), quint16(0));
}

QTEST_APPLESS_MAIN(TestCrc)
#include "tst_crc.moc"
