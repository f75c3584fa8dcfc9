/*
 * Qt Test suite for dlgEth, the dialog that edits a SettingEth block through the pointer given to
 * its constructor. The tests show the dialog writing into that block as its widgets change, with
 * no wait for OK. openOnCopy therefore hands the dialog a copy and writes it back only on
 * Accepted. The tests cover the static parseIpText/formatIpText pair, the five address fields
 * rewriting their text, the four protocol boxes and their bits, the NTP rows, DHCP, OK and Cancel,
 * and label fit in English and Russian.
 */
#include "dialogs/dlgeth.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

quint32 address(int a, int b, int c, int d)
{
    return quint32(a) | quint32(b) << 8 | quint32(c) << 16 | quint32(d) << 24;
}

// The known block most tests start from: DHCP off, and a protocol word whose low four bits have
// only TCP set, so the NTP rows start hidden.
SettingEth storedBlock()
{
    SettingEth e{};
    e.NetAdr = 17;
    e.IPadr = address(192, 168, 100, 122);
    e.NetMask = address(255, 255, 255, 0);
    e.IPgtw = address(192, 168, 100, 1);
    e.DHCP = 0;
    // 0xA5F1 has bit 0 (TCP) set and bit 3 (NTP) clear, and 0xA5F0 lies above the four flag bits.
    e.protokol = 0xA5F1; // TCP, with device bits above the four flags
    e.IPNTP1 = address(10, 0, 1, 2);
    e.IPNTP2 = address(10, 0, 1, 3);
    return e;
}

// Compares the eight fields that storedBlock sets, one by one.
bool sameBlock(const SettingEth &a, const SettingEth &b)
{
    return a.NetAdr == b.NetAdr && a.IPadr == b.IPadr && a.NetMask == b.NetMask &&
           a.IPgtw == b.IPgtw && a.DHCP == b.DHCP && a.protokol == b.protokol &&
           a.IPNTP1 == b.IPNTP1 && a.IPNTP2 == b.IPNTP2;
}

// Finds a named child widget, or ends the whole run with qFatal, so a renamed form widget fails at
// once instead of causing a null dereference.
template <class T> T *child(QWidget *dialog, const char *name)
{
    T *w = dialog->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Runs the dialog as the main window's opener does: on a copy, written back only when
// the dialog is accepted.
void openOnCopy(SettingEth &device, const std::function<void(dlgEth &)> &edit,
                QDialogButtonBox::StandardButton button)
{
    SettingEth copy = device;
    // The dialog holds only the address of copy, so edits made in the edit callback land in copy
    // and never in device.
    dlgEth dialog(&copy);
    edit(dialog);
    // The tests rely on Ok leading to Accepted and Cancel to a result other than Accepted.
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(button)->click();
    if (dialog.result() == QDialog::Accepted)
        device = copy;
}

// The five address fields and the block field each edits.
struct AddressField {
    const char *edit;
    // Pointer to the member the edit writes, read through e.*field; the "leDNS" edit writes IPgtw.
    quint32 SettingEth::*field;
};
const AddressField addressFields[] = {
    {"leIP", &SettingEth::IPadr},         {"leNetMask", &SettingEth::NetMask},
    {"leDNS", &SettingEth::IPgtw},        {"leIPNTP1", &SettingEth::IPNTP1},
    {"leIPNTP2", &SettingEth::IPNTP2},
};

} // namespace

class TestDlgEth : public QObject
{
    Q_OBJECT

private slots:
    void parseIpText_data();
    void parseIpText();
    void formatIpText();
    void opensShowingTheBlock();
    void replacedTextBecomesAnAddress_data();
    void replacedTextBecomesAnAddress();
    void typingIsRewrittenKeystrokeByKeystroke();
    void protocolFlags_data();
    void protocolFlags();
    void uncheckingNtpHidesRowsAndKeepsServers();
    void dhcp();
    void okWithoutEditLeavesBlock();
    void cancelLeavesDevice();
    void textsFit_data();
    void textsFit();
};

// Worked cases. A value above 255 becomes 255. An empty or missing octet becomes 1. Characters
// other than digits and points are dropped. Octets after the fourth are ignored. Leading zeros are
// read as decimal.
void TestDlgEth::parseIpText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::newRow("dotted") << "192.168.1.5" << "192.168.1.5";
    QTest::newRow("above 255") << "300.1.2.3" << "255.1.2.3";
    QTest::newRow("empty octet") << "10..5.7" << "10.1.5.7";
    QTest::newRow("fifth octet ignored") << "192.168.1.1.5" << "192.168.1.1";
    // "a1b2.3" keeps "12" and "3", and the two missing octets become 1.
    QTest::newRow("stray characters") << "a1b2.3" << "12.3.1.1";
    QTest::newRow("empty text") << "" << "1.1.1.1";
    QTest::newRow("trailing point") << "192.168.1." << "192.168.1.1";
    // Digit runs too large for a signed 32-bit int count as empty (1), while 2147483647 is clamped
    // to 255.
    QTest::newRow("beyond signed 32 bits") << "99999999999.0.0.0" << "1.0.0.0";
    QTest::newRow("just beyond signed 32 bits") << "2147483648.0.0.0" << "1.0.0.0";
    QTest::newRow("largest signed 32 bits") << "2147483647.0.0.0" << "255.0.0.0";
    QTest::newRow("999") << "999.0.0.0" << "255.0.0.0";
    QTest::newRow("a long run of digits") << QString(400, QLatin1Char('9')) + ".2" << "1.2.1.1";
    QTest::newRow("minus sign ignored") << "-5.-6.7.8" << "5.6.7.8";
    QTest::newRow("leading zeros") << "010.001.0.00" << "10.1.0.0";
}

void TestDlgEth::parseIpText()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    // The expected column is written as dotted text, so each row checks parse followed by format.
    QCOMPARE(dlgEth::formatIpText(dlgEth::parseIpText(text)), address);
}

void TestDlgEth::formatIpText()
{
    QCOMPARE(dlgEth::formatIpText(address(10, 0, 1, 2)), QStringLiteral("10.0.1.2"));
    QCOMPARE(dlgEth::parseIpText(QStringLiteral("192.168.100.122")), address(192, 168, 100, 122));
}

// Builds the dialog directly on e with no show(), so the checks here concern contents and not
// visibility.
void TestDlgEth::opensShowingTheBlock()
{
    SettingEth e = storedBlock();
    dlgEth d(&e);
    QCOMPARE(d.windowTitle(), QStringLiteral("Configure port Ethernet device"));
    QCOMPARE(child<QLineEdit>(&d, "leIP")->text(), QStringLiteral("192.168.100.122"));
    QCOMPARE(child<QLineEdit>(&d, "leNetMask")->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(child<QLineEdit>(&d, "leDNS")->text(), QStringLiteral("192.168.100.1"));
    QCOMPARE(child<QLabel>(&d, "label_3")->text(), QStringLiteral("DNS address:"));
    // The NTP rows are filled even while hidden.
    QCOMPARE(child<QLineEdit>(&d, "leIPNTP1")->text(), QStringLiteral("10.0.1.2"));
    QCOMPARE(child<QLineEdit>(&d, "leIPNTP2")->text(), QStringLiteral("10.0.1.3"));
    QVERIFY(child<QCheckBox>(&d, "chbTCPModbus")->isChecked());
    QVERIFY(!child<QCheckBox>(&d, "chbDHCP")->isChecked());
    for (const AddressField &f : addressFields) {
        QLineEdit *edit = child<QLineEdit>(&d, f.edit);
        // The address edits carry no validator or input mask; any text is accepted and then
        // rewritten.
        QVERIFY(edit->validator() == nullptr);
        QVERIFY(edit->inputMask().isEmpty());
        QVERIFY(edit->isEnabled());
    }
}

void TestDlgEth::replacedTextBecomesAnAddress_data()
{
    // Reuses the parse table, so pasting must give the same result as parseIpText.
    parseIpText_data();
}

// Pasting over the whole text: the field shows at once the address the block holds.
void TestDlgEth::replacedTextBecomesAnAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    for (const AddressField &f : addressFields) {
        SettingEth e = storedBlock();
        // Sets bit 3, the NTP flag, so the two NTP edits are checked while their rows are on.
        e.protokol |= 0x08;
        dlgEth d(&e);
        QLineEdit *edit = child<QLineEdit>(&d, f.edit);
        edit->selectAll();
        edit->insert(text);
        QCOMPARE(edit->text(), address);
        // The block already holds the parsed value, with no OK pressed.
        QCOMPARE(dlgEth::formatIpText(e.*f.field), address);
    }
}

void TestDlgEth::typingIsRewrittenKeystrokeByKeystroke()
{
    SettingEth e = storedBlock();
    dlgEth d(&e);
    QLineEdit *ip = child<QLineEdit>(&d, "leIP");
    ip->selectAll();
    QTest::keyClick(ip, Qt::Key_1);
    QCOMPARE(ip->text(), QStringLiteral("1.1.1.1"));
    QCOMPARE(e.IPadr, address(1, 1, 1, 1));
    QTest::keyClick(ip, Qt::Key_0);
    QCOMPARE(ip->text(), QStringLiteral("1.1.1.10"));
    QCOMPARE(e.IPadr, address(1, 1, 1, 10));

    QLineEdit *mask = child<QLineEdit>(&d, "leNetMask");
    mask->setText(QStringLiteral("192.168.1.5"));
    mask->end(false);
    // Backspace leaves "192.168.1.", and the trailing empty octet becomes 1.
    QTest::keyClick(mask, Qt::Key_Backspace);
    QCOMPARE(mask->text(), QStringLiteral("192.168.1.1"));
    QCOMPARE(e.NetMask, address(192, 168, 1, 1));

    QLineEdit *dns = child<QLineEdit>(&d, "leDNS");
    dns->setText(QStringLiteral("192.168.1.1"));
    dns->setCursorPosition(7); // behind "192.168"
    // Typing 5 gives "192.1685.1.1"; 1685 is clamped to 255, and the cursor then jumps to the end.
    QTest::keyClick(dns, Qt::Key_5);
    QCOMPARE(dns->text(), QStringLiteral("192.255.1.1"));
    QCOMPARE(dns->cursorPosition(), dns->text().size());
    QCOMPARE(e.IPgtw, address(192, 255, 1, 1));
}

void TestDlgEth::protocolFlags_data()
{
    QTest::addColumn<int>("protokol");
    QTest::addColumn<QString>("checked"); // the boxes checked, by their first letters
    QTest::addColumn<bool>("ntpRows");
    // 9 is bits 0 and 3 (TCP, NTP), and 6 is bits 1 and 2 (UDP, HTTP).
    QTest::newRow("TCP and NTP") << 9 << "TN" << true;
    QTest::newRow("TCP only") << 1 << "T" << false;
    QTest::newRow("UDP and HTTP") << 6 << "UH" << false;
    QTest::newRow("all four, device bits above") << 0xFFFF << "TUHN" << true;
}

// Each box toggles its own bit; the device's bits above the four pass through.
void TestDlgEth::protocolFlags()
{
    QFETCH(int, protokol);
    QFETCH(QString, checked);
    QFETCH(bool, ntpRows);
    SettingEth e = storedBlock();
    e.protokol = quint16(protokol);
    dlgEth d(&e);
    const struct {
        const char *name;
        QChar letter;
        int bit;
    } boxes[] = {{"chbTCPModbus", 'T', 0}, {"chbUDPModbus", 'U', 1}, {"chbHTTP", 'H', 2},
                 {"chbNTP", 'N', 3}};
    for (const auto &box : boxes)
        QCOMPARE(child<QCheckBox>(&d, box.name)->isChecked(), checked.contains(box.letter));
    for (const char *name : {"line_NTP", "lblNTP1", "leIPNTP1", "lblNTP2", "leIPNTP2"})
        QCOMPARE(child<QWidget>(&d, name)->isHidden(), !ntpRows);
    // Only opening the dialog must leave the whole word as it was, the bits above the four
    // included.
    QCOMPARE(int(e.protokol), protokol);
    for (const auto &box : boxes) {
        QCheckBox *b = child<QCheckBox>(&d, box.name);
        const quint16 before = e.protokol;
        b->click();
        // One click flips exactly the box's own bit, and a second click restores the word.
        QCOMPARE(int(e.protokol), before ^ (1 << box.bit));
        b->click();
        QCOMPARE(e.protokol, before);
    }
}

void TestDlgEth::uncheckingNtpHidesRowsAndKeepsServers()
{
    SettingEth device = storedBlock();
    device.protokol = 9;
    openOnCopy(device, [](dlgEth &d) {
        // show() is needed because isVisible() stays false for every child of a window that was
        // never shown.
        d.show();
        QVERIFY(child<QLineEdit>(&d, "leIPNTP1")->isVisible());
        child<QCheckBox>(&d, "chbNTP")->click();
        for (const char *name : {"line_NTP", "lblNTP1", "leIPNTP1", "lblNTP2", "leIPNTP2"})
            QVERIFY(!child<QWidget>(&d, name)->isVisible());
    }, QDialogButtonBox::Ok);
    // Unchecking NTP clears only bit 3 (9 becomes 1), and the server addresses are still written
    // back.
    QCOMPARE(device.protokol, quint16(1));
    QCOMPARE(device.IPNTP1, address(10, 0, 1, 2));
    QCOMPARE(device.IPNTP2, address(10, 0, 1, 3));
}

void TestDlgEth::dhcp()
{
    SettingEth device = storedBlock();
    device.DHCP = 7; // read as on, kept until the box is changed
    openOnCopy(device, [](dlgEth &d) {
        QVERIFY(child<QCheckBox>(&d, "chbDHCP")->isChecked());
    }, QDialogButtonBox::Ok);
    // Any nonzero DHCP value shows the box checked and is written back unchanged if the box is not
    // touched.
    QCOMPARE(device.DHCP, quint16(7));
    openOnCopy(device, [](dlgEth &d) { child<QCheckBox>(&d, "chbDHCP")->click(); },
               QDialogButtonBox::Ok);
    QCOMPARE(device.DHCP, quint16(0));
    openOnCopy(device, [](dlgEth &d) { child<QCheckBox>(&d, "chbDHCP")->click(); },
               QDialogButtonBox::Ok);
    // Checking the box again stores 1, not the earlier 7.
    QCOMPARE(device.DHCP, quint16(1));
}

void TestDlgEth::okWithoutEditLeavesBlock()
{
    // 0x5A0E is the bitwise complement of 0xA5F1, so across the two runs every bit of the word is
    // tested both set and clear.
    for (quint16 protokol : {quint16(0xA5F1), quint16(0x5A0E)}) {
        SettingEth device = storedBlock();
        device.protokol = protokol;
        const SettingEth before = device;
        openOnCopy(device, [](dlgEth &) {}, QDialogButtonBox::Ok);
        QVERIFY(sameBlock(device, before));
    }
}

void TestDlgEth::cancelLeavesDevice()
{
    SettingEth device = storedBlock();
    const SettingEth before = device;
    openOnCopy(device, [](dlgEth &d) {
        for (const AddressField &f : addressFields)
            child<QLineEdit>(&d, f.edit)->setText(QStringLiteral("9.9.9.9"));
        // Every address and every box is changed, yet Cancel must leave device untouched.
        for (const char *name : {"chbDHCP", "chbTCPModbus", "chbUDPModbus", "chbHTTP", "chbNTP"})
            child<QCheckBox>(&d, name)->click();
    }, QDialogButtonBox::Cancel);
    QVERIFY(sameBlock(device, before));
}

void TestDlgEth::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestDlgEth::textsFit()
{
    QFETCH(bool, russian);
    // The translation object is declared before the dialog, so it is destroyed after it.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    SettingEth e = storedBlock();
    // All four flags set, so the NTP rows are shown and their labels are measured as well.
    e.protokol = 0x0F; // shows the NTP rows
    dlgEth d(&e);
    if (russian)
        QCOMPARE(child<QLabel>(&d, "lblNTP2")->text(),
                 QString::fromUtf8("IP-адрес резервного сервера NTP:"));
    const QStringList cut = cutTexts(&d);
    // Fails with the list of texts that cutTexts reports as cut, one per line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDlgEth)
#include "tst_dlgeth.moc"
