/*
 * Tests the one-line text that Vorna3Device::formatDeviceMessage appends for a device message, and
 * the section labels from Vorna3Device::sectionName. The data rows vary the message kind, the
 * code, the section, row and parameter, the two values, the edge flag and the plain or rich form.
 * Each row is checked against the exact expected string. A final test installs a Russian
 * translator and then removes it, to show that the texts follow whichever translation is installed
 * at the moment of the call.
 */
#include "model/vorna3device.h"

#include <QTranslator>
#include <QtTest>

// 1970-01-02 01:01:01 UTC; the tests run with TZ=UTC, so local time reads the same.
constexpr quint32 dayTwo = 86400 + 3600 + 60 + 1;

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void formatsOneLine_data();
    void formatsOneLine();
    void numberedCodesCarryTheirCode_data();
    void numberedCodesCarryTheirCode();
    void appendsToTheString();
    void sectionNames_data();
    void sectionNames();
    void usesTheTranslationInForce();
};

// The rows show how kind is read. With the edge shown, the high bit 0x8000 prints (begin) and a
// clear bit prints (end). The remaining bits pick the layout, whether section, row and parameter
// appear, or the event text. A time of 0 prints no timestamp at all.
void TestMessages::formatsOneLine_data()
{
    QTest::addColumn<quint32>("time");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("param");
    QTest::addColumn<float>("oldValue");
    QTest::addColumn<float>("newValue");
    QTest::addColumn<bool>("showEdge");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("expected");

    // Check findings: time 0, edge shown, a record and a parameter.
    QTest::newRow("parameter finding, plain")
        << 0u << 5 << 60 << 1 << 0 << 3 << 0.f << 0.f << true << false
        << "(end) Pipeline 1 Parameter 3  [60] Verify proper device configuration\n";
    // The rich form colours the section label blue and the bracketed code red, and it ends the
    // line with <br> instead of a newline.
    QTest::newRow("parameter finding, rich")
        << 0u << 5 << 60 << 1 << 0 << 3 << 0.f << 0.f << true << true
        << "(end) <span style='color:#003FFF'>Pipeline 1</span> Parameter 3 "
           "<span style='color:#FF0000'> [60] </span>Verify proper device configuration<br>";
    // Kind 0 shows only the section label, with row 1 read as index 2. Param 7 is not printed.
    QTest::newRow("section finding, plain")
        << 0u << 0x8000 << 64 << 0 << 1 << 7 << 0.f << 0.f << true << false
        << "(begin) Primary channel 2 [64] Nonexistent channel\n";
    QTest::newRow("section finding, rich")
        << 0u << 0 << 64 << 0 << 1 << 7 << 0.f << 0.f << false << true
        << "<span style='color:#003FFF'>Primary channel 2</span>"
           "<span style='color:#FF0000'> [64] </span>Nonexistent channel<br>";
    QTest::newRow("finding without edge mark")
        << 0u << 9 << 92 << 2 << 3 << 0 << 0.f << 0.f << false << false
        << "Site 4 Parameter 0  [92] Formula syntax error\n";
    // Section 5 has no name in the table, so only the 1-based index is left, after a leading
    // space.
    QTest::newRow("section outside the table")
        << 0u << 1 << 63 << 5 << 0 << 2 << 0.f << 0.f << false << false
        << " 1 Parameter 2  [63] Check sensor breakage value\n";

    // Device errors: a time, the code and its text, no section.
    QTest::newRow("device error, plain")
        << dayTwo << 0x8003 << 33 << 0 << 0 << 0 << 0.f << 0.f << true << false
        << "02-01-70 01:01.01 (begin)  [33] Clock not set\n";
    QTest::newRow("device error, rich")
        << dayTwo << 0x8003 << 33 << 0 << 0 << 0 << 0.f << 0.f << true << true
        << "<time style='color:#007F00'>02-01-70 01:01.01 </time>(begin) "
           "<span style='color:#FF0000'> [33] </span>Clock not set<br>";
    // Kind 4 with a nonzero time prints the timestamp. Because showEdge is false, there is no edge
    // mark.
    QTest::newRow("active error without edge")
        << dayTwo << 4 << 123 << 0 << 0 << 0 << 0.f << 0.f << false << false
        << "02-01-70 01:01.01  [123] No coolant\n";
    // Kind 12 takes the device-error layout, so its section 1, row 1 and param 1 are not printed.
    QTest::newRow("kind above 10 reads as an error")
        << 0u << 12 << 36 << 1 << 1 << 1 << 0.f << 0.f << true << false
        << "(end)  [36] First start\n";
    // These three rows show that code 125, every code above it and every negative code all print
    // [125] with the same text.
    QTest::newRow("code above the catalogue") << 0u << 3 << 200 << 0 << 0 << 0 << 0.f << 0.f
                                              << false << false << " [125] Unknown error\n";
    QTest::newRow("last code of the catalogue") << 0u << 3 << 125 << 0 << 0 << 0 << 0.f << 0.f
                                                << false << false << " [125] Unknown error\n";
    QTest::newRow("negative code")
        << 0u << 3 << -1 << 0 << 0 << 0 << 0.f << 0.f << false << false << " [125] Unknown error\n";
    QTest::newRow("first code of the catalogue")
        << 0u << 3 << 0 << 0 << 0 << 0 << 0.f << 0.f << false << false
        << " [0] Pressure outside for this calculation method\n";
    QTest::newRow("code 5 begins with Cyrillic Es")
        << 0u << 3 << 5 << 0 << 0 << 0 << 0.f << 0.f << false << false
        << QString::fromUtf8(" [5] \u0421omposition of the gas (mixture) outside for this "
                             "calculation method\n");

    // Device events.
    QTest::newRow("power on, plain") << dayTwo << 0x8006 << 37 << 0 << 0 << 0 << 0.f << 0.f << true
                                     << false << "02-01-70 01:01.01 [37] (Power On)\n";
    // Bare kind 6, without the high bit, gives Power Off, and kind 0x8006 gives Power On. Event
    // lines put the code before the text, and there is no space before the bracket.
    QTest::newRow("power off, rich")
        << dayTwo << 6 << 37 << 0 << 0 << 0 << 0.f << 0.f << true << true
        << "<time style='color:#007F00'>02-01-70 01:01.01 </time>"
           "<span style='color:#FF0000'>[37] </span>(Power Off)<br>";
    // The old and new values print in their shortest form, so 1000000 reads 1e+06 and 0.5 stays
    // 0.5.
    QTest::newRow("changed value, plain")
        << dayTwo << 0x8007 << 0 << 2 << 2 << 0 << 1000000.f << 0.5f << true << false
        << "02-01-70 01:01.01 Site 3 Changed value with 1e+06 on value 0.5\n";
    QTest::newRow("changed value, rich")
        << 0u << 7 << 0 << 1 << 0 << 0 << 101.325f << 600.f << true << true
        << "<span style='color:#003FFF'>Pipeline 1</span> Changed value with"
           "<span style='color:#003FFF'> 101.325 </span>on value"
           "<span style='color:#003FFF'> 600</span><br>";
    // For kind 8, the code picks the mode text. Section, row and param print as PrC, Pl and St in
    // that order. No edge mark appears, even with showEdge true.
    QTest::newRow("archives begin whatever the edge")
        << 0u << 0x8008 << 1 << 3 << 2 << 1 << 0.f << 0.f << true << false
        << "Began recording archives(PrC=3/Pl=2/St=1)\n";
    QTest::newRow("configuration mode, rich")
        << 0u << 0x8008 << 0 << 12 << 4 << 5 << 0.f << 0.f << true << true
        << "Enter 'configuration' mode"
           "<span style='color:#003FFF'>(PrC=12/Pl=4/St=5)</span><br>";
    QTest::newRow("operation mode")
        << dayTwo << 8 << 2 << 0 << 0 << 0 << 0.f << 0.f << true << false
        << "02-01-70 01:01.01 Entered 'operation' mode(PrC=0/Pl=0/St=0)\n";
}

// kind is narrowed to quint16 before the call, so 0x8000 and above keep their high bit.
void TestMessages::formatsOneLine()
{
    QFETCH(quint32, time);
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(int, param);
    QFETCH(float, oldValue);
    QFETCH(float, newValue);
    QFETCH(bool, showEdge);
    QFETCH(bool, html);
    QFETCH(QString, expected);

    QString out;
    Vorna3Device::formatDeviceMessage(out, time, quint16(kind), code, section, row, param, oldValue,
                                      newValue, showEdge, html);
    QCOMPARE(out, expected);
}

// Each listed code prints as Error followed by its own number. Code 42 is the one row with a
// different wording.
void TestMessages::numberedCodesCarryTheirCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    for (int code : {21, 22, 23, 24, 25, 26, 31, 43, 44, 57, 58, 59, 115, 116, 117, 118, 119})
        QTest::newRow(qPrintable(QString::number(code)))
            << code << QStringLiteral("Error %1").arg(code);
    QTest::newRow("42") << 42 << QStringLiteral("ADC error 42");
}

void TestMessages::numberedCodesCarryTheirCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QString out;
    // Kind 3 with time 0 and no edge reduces the line to the bracketed code and its text, so each
    // row checks only that text.
    Vorna3Device::formatDeviceMessage(out, 0, 3, code, 0, 0, 0, 0, 0, false, false);
    QCOMPARE(out, QStringLiteral(" [%1] ").arg(code) + text + QLatin1Char('\n'));
}

// The output string is appended to, never cleared. The head text and both messages stay in call
// order.
void TestMessages::appendsToTheString()
{
    QString out = QStringLiteral("head\n");
    Vorna3Device::formatDeviceMessage(out, 0, 3, 123, 0, 0, 0, 0, 0, false, false);
    Vorna3Device::formatDeviceMessage(out, 0, 3, 124, 0, 0, 0, 0, 0, false, false);
    QCOMPARE(out, QStringLiteral("head\n [123] No coolant\n [124] Coolant reverse\n"));
}

// The index prints one higher than given: 7 reads 8 and -1 reads... no, index 2 reads 3. Sections
// with no name, between the named ones, above them or negative, give an empty label, so only a
// space and the number remain.
void TestMessages::sectionNames_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("primary channel") << 0 << 0 << "Primary channel 1";
    QTest::newRow("pipeline") << 1 << 7 << "Pipeline 8";
    QTest::newRow("site") << 2 << 15 << "Site 16";
    QTest::newRow("control channel") << 3 << 0 << "Control channel 1";
    QTest::newRow("network ports") << 8 << 2 << "Network ports 3";
    QTest::newRow("system settings") << 16 << 0 << "System settings 1";
    QTest::newRow("user area") << 126 << 31 << "User area 32";
    QTest::newRow("between the named sections") << 4 << 0 << " 1";
    QTest::newRow("above the named sections") << 127 << 0 << " 1";
    QTest::newRow("negative section") << -1 << 2 << " 3";
}

void TestMessages::sectionNames()
{
    QFETCH(int, section);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(Vorna3Device::sectionName(section, index), expected);
}

// The texts are looked up on every call, so a translator installed later takes effect.
void TestMessages::usesTheTranslationInForce()
{
    // The .qm file comes from the test's resources. Both the load and the install must succeed, or
    // the comparison below would only see English.
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/vx_ru.qm")));
    QVERIFY(QCoreApplication::installTranslator(&russian));
    QString out;
    Vorna3Device::formatDeviceMessage(out, 0, 0x0005, 21, 1, 0, 3, 0, 0, true, false);
    Vorna3Device::formatDeviceMessage(out, 0, 0x8006, 37, 0, 0, 0, 0, 0, true, false);
    // Once the translator is removed, the third call goes back to the English text for the same
    // event.
    QCoreApplication::removeTranslator(&russian);
    Vorna3Device::formatDeviceMessage(out, 0, 0x8006, 37, 0, 0, 0, 0, 0, true, false);

    // In the first line the edge mark, the section label, the parameter word and the numbered
    // error text are all translated. The code stays as it was.
    QCOMPARE(out, QString::fromUtf8("(конец) Трубопровод 1 Параметр 3  [21] Ошибка 21\n"
                                    "[37] (Включение питания)\n"
                                    "[37] (Power On)\n"));
}

// QTEST_MAIN creates the application object that installTranslator and the tr lookups rely on.
QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
