/*
 * Table-driven checks pin the value helpers and the Vorna3Device conversions: text to float and
 * back, unit names by type, device name encoding, baud and timeout tables, area ratio and padding.
 * Each data function feeds rows to its test through QTest columns. The name tests fill the target
 * buffer with a marker byte beforehand, so any byte written past the allowed length shows up.
 */
#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <QTest>
#include <QTextCodec>

#include <cstring>

class TestValueHelpers : public QObject
{
    Q_OBJECT

private slots:
    void textToFloat_data();
    void textToFloat();
    void floatToText_data();
    void floatToText();
    void unitNames_data();
    void unitNames();
    void toDeviceString_data();
    void toDeviceString();
    void toDeviceStringLeavesTail();
    void toDeviceStringShortFields();
    void speedTables();
    void areaRatioAndPad();
};

void TestValueHelpers::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("decimal comma") << "1,5" << 1.5f;
    QTest::newRow("decimal point") << "1.5" << 1.5f;
    QTest::newRow("comma with spaces") << "  2,5  " << 2.5f;
    QTest::newRow("exponent") << "1e3" << 1000.0f;
    QTest::newRow("negative") << "-100" << -100.0f;
    // Text with both a comma and a point, or with two commas, is rejected and yields the fallback
    // of -7 passed in the test.
    QTest::newRow("two separators") << "1,234.5" << -7.0f;
    QTest::newRow("two commas") << "2,5,0" << -7.0f;
    QTest::newRow("empty") << "" << -7.0f;
    QTest::newRow("letters") << "abc" << -7.0f;
    // 1e40 is above the largest float, which is about 3.4e38, so it also yields the fallback.
    QTest::newRow("beyond float range") << "1e40" << -7.0f;
}

void TestValueHelpers::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    QCOMPARE(::textToFloat(text, -7.0f), expected);
}

void TestValueHelpers::floatToText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half") << 0.5f << "0.5";
    QTest::newRow("atmosphere") << 101.325f << "101.325";
    QTest::newRow("diameter") << 30.48f << "30.48";
    QTest::newRow("million") << 1000000.0f << "1e+06";
    QTest::newRow("six digits") << 0.627569f << "0.627569";
    QTest::newRow("one") << 1.0f << "1";
    QTest::newRow("heat of combustion") << 34578.0f << "34578";
    // The expected strings keep six significant digits, so 1234567 becomes 1.23457e+06, and
    // 1000000 already takes the exponent form.
    QTest::newRow("rounded to six digits") << 1234567.0f << "1.23457e+06";
    QTest::newRow("negative") << -100.0f << "-100";
    QTest::newRow("zero") << 0.0f << "0";
}

void TestValueHelpers::floatToText()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(::floatToText(value), expected);
}

void TestValueHelpers::unitNames_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("temperature") << false << 0 << QString::fromUtf8("\u00B0C");
    QTest::newRow("absolute pressure") << false << 1 << "kPa";
    QTest::newRow("pressure drop") << false << 3 << "kPa";
    QTest::newRow("volume flow") << false << 4 << "m3/h";
    // Type 13 shares the volume flow unit, while 14 and -1 lie outside the table and give an empty
    // name.
    QTest::newRow("reduced flow like volume flow") << false << 13 << "m3/h";
    QTest::newRow("mass flow") << false << 5 << "kg/h";
    QTest::newRow("humidity") << false << 6 << "%";
    QTest::newRow("concentration has none") << false << 7 << "";
    QTest::newRow("density") << false << 8 << "kg/m3";
    QTest::newRow("heat content") << false << 9 << "kJ/kg";
    QTest::newRow("heat") << false << 10 << "kJ";
    QTest::newRow("logic has none") << false << 11 << "";
    QTest::newRow("level") << false << 12 << "sm";
    QTest::newRow("out of range") << false << 14 << "";
    QTest::newRow("negative") << false << -1 << "";
    QTest::newRow("current 0..5") << true << 0 << "mA";
    QTest::newRow("current 4..20") << true << 2 << "mA";
    QTest::newRow("resistance") << true << 3 << "Om";
    QTest::newRow("frequency") << true << 4 << "Hz";
    QTest::newRow("impulses have none") << true << 5 << "";
    QTest::newRow("physical quantity has none") << true << 6 << "";
}

void TestValueHelpers::unitNames()
{
    QFETCH(bool, input);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(input ? inputUnitName(type) : unitName(type), expected);
}

void TestValueHelpers::toDeviceString_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    const QString latin20 = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("Vorna 3 cuts a long name to 15 bytes") << 3 << latin20 << latin20.left(15).toLatin1();
    QTest::newRow("Vorna 4 keeps a 20-letter name") << 64 << latin20 << latin20.toLatin1();

    const QString cyrillic = QString::fromUtf8("Температура");
    QTest::newRow("Vorna 3 writes Windows-1251")
        << 3 << cyrillic << QTextCodec::codecForName("Windows-1251")->fromUnicode(cyrillic);
    QTest::newRow("Vorna 4 writes UTF-8") << 64 << cyrillic << cyrillic.toUtf8();

    // 20 Cyrillic letters are 40 bytes of UTF-8; 31 bytes would end inside a letter.
    const QString longCyrillic = QString::fromUtf8("Давлениеподающеготру");
    // A limit of 31 bytes holds 15 two-byte letters, which is 30 bytes; a 16th letter would need
    // 32.
    QTest::newRow("Vorna 4 cuts at a whole character")
        << 64 << longCyrillic << longCyrillic.left(15).toUtf8();
    const QString cyr16 = QString::fromUtf8("Расходтеплоносит");
    // In Windows-1251 each letter is one byte, so 16 letters exceed the 15 usable bytes and are
    // cut to 15.
    QTest::newRow("Vorna 3 Cyrillic at the field length")
        << 3 << cyr16 << QTextCodec::codecForName("Windows-1251")->fromUnicode(cyr16.left(15));
    QTest::newRow("model 80 counts as Vorna 4 for names") << 80 << cyrillic << cyrillic.toUtf8();
    // Model 63 and model 64 mark the boundary the test itself uses for a 16 or 32 byte name field.
    QTest::newRow("model 63 is Vorna 3 for names")
        << 63 << cyrillic << QTextCodec::codecForName("Windows-1251")->fromUnicode(cyrillic);
}

void TestValueHelpers::toDeviceString()
{
    QFETCH(int, model);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    Vorna3Device dev;
    dev.model = quint16(model);
    dev.nameLength = model >= 64 ? 32 : 16;
    // The eight spare bytes and the 'x' fill expose any write past the field; reading the result
    // as a QByteArray requires a terminating zero inside it.
    char field[DevNameSize + 8];
    std::memset(field, 'x', sizeof field);
    dev.toDeviceString(text, field);

    QCOMPARE(QByteArray(field), expected);
    QVERIFY(qstrlen(field) < dev.nameLength);
    QCOMPARE(field[dev.nameLength], 'x'); // nothing written past the field
}

void TestValueHelpers::toDeviceStringLeavesTail()
{
    Vorna3Device dev;
    char formula[FormulaSize];
    std::memset(formula, '#', sizeof formula);
    // The ten formula characters plus their terminator fill indexes 0 to 10, so from index 11
    // onward the '#' fill must remain.
    dev.toDeviceString(QStringLiteral("K1+K2*T3p0"), formula, FormulaSize);
    QCOMPARE(QByteArray(formula), QByteArray("K1+K2*T3p0"));
    for (int i = 11; i < FormulaSize; ++i)
        QCOMPARE(formula[i], '#');
}

void TestValueHelpers::toDeviceStringShortFields()
{
    Vorna3Device dev;
    char field[4] = {'a', 'b', 'c', 'd'};
    // With room for only one byte, just the terminator is written and the next byte stays 'b'.
    dev.toDeviceString(QStringLiteral("name"), field, 1);
    QCOMPARE(field[0], '\0');
    QCOMPARE(field[1], 'b');
    // With two bytes, one character and the terminator fit; the terminator at index 1 ends the
    // compared string.
    dev.toDeviceString(QStringLiteral("name"), field, 2);
    QCOMPARE(QByteArray(field), QByteArray("n"));
}

void TestValueHelpers::speedTables()
{
    const int speeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(Vorna3Device::baudByIndex(i), speeds[i]);
    // Indexes outside 0 to 8, above or below, give the first speed, 1200.
    QCOMPARE(Vorna3Device::baudByIndex(9), 1200);
    QCOMPARE(Vorna3Device::baudByIndex(-1), 1200);

    // The expected timeouts halve from 30 to 15 and then 7, and stay at 3 from index 3 onward.
    const int timeouts[] = {30, 15, 7, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(baudTimeout(i), timeouts[i]);
    QCOMPARE(baudTimeout(32), 30); // the shift count wraps at 32
}

void TestValueHelpers::areaRatioAndPad()
{
    // The expected value is the ratio of two circle areas built from the same constant, so the
    // constant cancels and the ratio is 30.48 squared over 50 squared.
    QCOMPARE(areaRatio(30.48f, 50.0f), (0.7853981625f * 30.48f * 30.48f) /
                                           (0.7853981625f * 50.0f * 50.0f));
    QString text = QStringLiteral("ab");
    QCOMPARE(padText(text, 5, QLatin1Char('.')), QStringLiteral("ab..."));
    // With width 3 the same five-character result is expected as with width 5.
    QCOMPARE(padText(text, 3, QLatin1Char('.')), QStringLiteral("ab..."));
}

QTEST_MAIN(TestValueHelpers)
#include "tst_valuehelpers.moc"
