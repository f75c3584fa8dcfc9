/*
 * Checks the serial-port settings dialog against a device's three port records and its eight
 * expander bytes: the form it builds for a model code, the symbol time-out each baud index sets,
 * what is kept when stored values lie outside the editors' ranges, and the expander row shown for
 * a master on port 3. The dialog writes each edit straight into the arrays it is given, so
 * openOnCopies hands it copies and copies them back only on Ok. storedPorts supplies the baseline,
 * and Ports equality compares raw bytes so that any stray write shows up.
 */
#include "dialogs/dlgcomset.h"
#include "support/textfit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

namespace
{

// The device object's serial-port blocks as the opener sees them.
struct Ports {
    // One record per port; the tests use indexes 0 to 2 for ports 1 to 3, while storedPorts and
    // the equality cover all MaxSettingCom of them.
    SettingCom rec[MaxSettingCom];
    // Expander bytes; expanderRow shows that the kind picked for expander port n lands in byte n -
    // 1.
    uchar ext[8];
};

bool operator==(const Ports &a, const Ports &b)
{
    // Compares raw bytes, so every field of every record and every expander byte must match;
    // storedPorts zeroes all bytes first, so records built from it start alike.
    return std::memcmp(&a, &b, sizeof(Ports)) == 0;
}

// Ports as a configuration holds them at 38400 baud, so that opening rewrites nothing.
Ports storedPorts()
{
    Ports p;
    // Zeroes every byte, including the fields not set below (parity, data and stop bits, protocol)
    // and all expander bytes.
    std::memset(&p, 0, sizeof p);
    for (int i = 0; i < MaxSettingCom; ++i) {
        SettingCom &c = p.rec[i];
        c.NetAdr = quint8(10 + i);
        c.responseDelay = quint8(20 + i);
        // Index 5 in the form's rate list is 38400; with that rate stored, opening has no rate
        // change to run, so SymTimeout stays 40 + i.
        c.baudrate = 5;
        c.SymTimeout = quint32(40 + i);
    }
    return p;
}

template <class T> T *child(QWidget *dialog, const QString &name)
{
    // Widgets are found by object name; a missing one ends the run through qFatal instead of
    // returning null.
    T *w = dialog->findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

QString port(const char *pattern, int n)
{
    // Builds per-port names, e.g. port("cbxCom%1Baud", 2) gives cbxCom2Baud.
    return QString::fromLatin1(pattern).arg(n);
}

// Runs the dialog as the main window's opener does: on copies, written back only when
// the dialog is accepted.
void openOnCopies(Ports &device, int model, const std::function<void(dlgComSet &)> &edit,
                  QDialogButtonBox::StandardButton button)
{
    Ports copy = device;
    // The dialog gets pointers into the copy and writes edits into it at once, which
    // baudChangeSetsSymbolTimeout checks without closing the dialog.
    dlgComSet dialog(copy.rec, model, copy.ext);
    edit(dialog);
    // Clicking a button-box button closes the dialog; result() then tells Ok from Cancel.
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(button)->click();
    if (dialog.result() == QDialog::Accepted)
        device = copy;
}

} // namespace

class TestDlgComSet : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void baudChangeSetsSymbolTimeout_data();
    void baudChangeSetsSymbolTimeout();
    void openingRewritesSymbolTimeoutOfOtherRates();
    void baudIndexBeyondListIsKept_data();
    void baudIndexBeyondListIsKept();
    void valuesBeyondRangesAreKept();
    void dataBitsByFamily_data();
    void dataBitsByFamily();
    void editorsStoreTheirFields();
    void port2ProtocolIsNeverChanged();
    void expanderRow();
    void okWithoutEditLeavesEverything();
    void cancelLeavesDevice();
    void textsFit_data();
    void textsFit();
};

// Model 3 is a Vorna 3, 64 to 79 are Vorna 4 codes and 80 lies past them; vorna4 decides whether
// the data-bit editors are disabled.
void TestDlgComSet::form_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("vorna4");
    QTest::newRow("Vorna 3") << 3 << false;
    QTest::newRow("Vorna 4.3 inch") << 64 << true;
    QTest::newRow("Vorna 4 highest code") << 79 << true;
    QTest::newRow("code 80 is no Vorna 4") << 80 << false;
}

void TestDlgComSet::form()
{
    QFETCH(int, model);
    QFETCH(bool, vorna4);
    Ports p = storedPorts();
    dlgComSet d(p.rec, model, p.ext);
    QCOMPARE(d.windowTitle(), QStringLiteral("Configure the COM port device"));
    const QStringList bauds{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                            "230400"};
    // Each of the three ports has the same set of editors, told apart only by the digit in their
    // names.
    for (int n = 1; n <= 3; ++n) {
        auto *baud = child<QComboBox>(&d, port("cbxCom%1Baud", n));
        QCOMPARE(baud->count(), bauds.size());
        for (int i = 0; i < bauds.size(); ++i)
            QCOMPARE(baud->itemText(i), bauds[i]);
        auto *parity = child<QComboBox>(&d, port("cbxCom%1Par", n));
        QCOMPARE(parity->count(), 3);
        QCOMPARE(parity->itemText(2), QStringLiteral("E"));
        auto *nbits = child<QSpinBox>(&d, port("spbCom%1NBits", n));
        QCOMPARE(nbits->minimum(), 8);
        QCOMPARE(nbits->maximum(), 9);
        QCOMPARE(nbits->isEnabled(), !vorna4);
        auto *stp = child<QSpinBox>(&d, port("spbCom%1Stp", n));
        QCOMPARE(stp->minimum(), 1);
        QCOMPARE(stp->maximum(), 2);
        auto *delay = child<QSpinBox>(&d, port("spbCom%1Delay", n));
        QCOMPARE(delay->maximum(), 100);
        // The values shown are those from storedPorts: port n holds delay 20 + n - 1, address 10 +
        // n - 1 and time-out 40 + n - 1, all inside their ranges.
        QCOMPARE(delay->value(), 20 + n - 1);
        auto *adr = child<QSpinBox>(&d, port("spbCom%1Adr", n));
        QCOMPARE(adr->minimum(), 1);
        QCOMPARE(adr->maximum(), 247);
        QCOMPARE(adr->value(), 10 + n - 1);
        auto *symTo = child<QSpinBox>(&d, port("spbCom%1SymTo", n));
        QCOMPARE(symTo->minimum(), 3);
        QCOMPARE(symTo->maximum(), 299);
        QCOMPARE(symTo->value(), 40 + n - 1);
        auto *protocol = child<QComboBox>(&d, port("cbxCom%1Protocol", n));
        QCOMPARE(protocol->itemText(0), QStringLiteral("Modbus Slave"));
        // Only port 1 offers a printer as its second protocol, and port 2's protocol box is
        // read-only.
        QCOMPARE(protocol->itemText(1), n == 1 ? QStringLiteral("Printer")
                                               : QStringLiteral("Modbus Master"));
        QCOMPARE(protocol->isEnabled(), n != 2);
    }
    QCOMPARE(child<QLabel>(&d, "label_16")->text(), QStringLiteral("Symbol timeout"));
    QCOMPARE(child<QComboBox>(&d, "cbxExtDrv")->itemText(1),
             QStringLiteral("Moxa ioLogic R1420 input expander"));
    // Port 3 is a slave: no expander row.
    for (const char *name : {"lblExtDrv", "spbExtDrv", "cbxExtDrv"})
        QVERIFY(child<QWidget>(&d, name)->isHidden());
}

// Pairs a rate index with the time-out the dialog sets: 1200 baud gives 30, 2400 gives 15, 4800
// gives 7, and 9600 and every faster listed rate give 3.
void TestDlgComSet::baudChangeSetsSymbolTimeout_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("timeout");
    QTest::newRow("1200") << 0 << 30;
    QTest::newRow("2400") << 1 << 15;
    QTest::newRow("4800") << 2 << 7;
    QTest::newRow("9600") << 3 << 3;
    QTest::newRow("57600") << 6 << 3;
    QTest::newRow("230400") << 8 << 3;
}

void TestDlgComSet::baudChangeSetsSymbolTimeout()
{
    QFETCH(int, index);
    QFETCH(int, timeout);
    // A fresh record set for each port, so each port's change is seen alone; model 3 keeps every
    // editor enabled.
    for (int n = 1; n <= 3; ++n) {
        Ports p = storedPorts();
        dlgComSet d(p.rec, 3, p.ext);
        child<QComboBox>(&d, port("cbxCom%1Baud", n))->setCurrentIndex(index);
        // Both the index and the derived time-out reach the record before any button is clicked.
        QCOMPARE(int(p.rec[n - 1].baudrate), index);
        QCOMPARE(int(p.rec[n - 1].SymTimeout), timeout);
        QCOMPARE(child<QSpinBox>(&d, port("spbCom%1SymTo", n))->value(), timeout);
        // The user may set another time-out until the next rate change.
        child<QSpinBox>(&d, port("spbCom%1SymTo", n))->setValue(120);
        QCOMPARE(int(p.rec[n - 1].SymTimeout), 120);
    }
}

// Opening runs the rate change of every port not stored at the form's 38400.
void TestDlgComSet::openingRewritesSymbolTimeoutOfOtherRates()
{
    Ports device = storedPorts();
    // Port 1 is stored at index 7 (115200), so opening runs its rate change and shows 3; port 2
    // stays at index 5 and keeps its 50.
    device.rec[0].baudrate = 7;
    device.rec[0].SymTimeout = 50;
    device.rec[1].SymTimeout = 50;

    // Cancel shows the rewrite in the dialog but leaves the device at 50, since only the copy held
    // it.
    Ports cancelled = device;
    openOnCopies(cancelled, 3, [](dlgComSet &d) {
        QCOMPARE(child<QSpinBox>(&d, "spbCom1SymTo")->value(), 3);
        QCOMPARE(child<QSpinBox>(&d, "spbCom2SymTo")->value(), 50);
    }, QDialogButtonBox::Cancel);
    QCOMPARE(cancelled.rec[0].SymTimeout, 50u);

    // With Ok and no edit, the rewrite done on opening is what reaches the device, while the rate
    // index itself is untouched.
    openOnCopies(device, 3, [](dlgComSet &) {}, QDialogButtonBox::Ok);
    QCOMPARE(device.rec[0].SymTimeout, 3u);
    QCOMPARE(device.rec[0].baudrate, quint16(7));
    QCOMPARE(device.rec[1].SymTimeout, 50u);
}

void TestDlgComSet::baudIndexBeyondListIsKept_data()
{
    QTest::addColumn<int>("stored");
    // Nine rates fill indexes 0 to 8, so 9 is the first index with no item; 65535 is the largest
    // value a quint16 holds.
    QTest::newRow("9, just behind the list") << 9;
    QTest::newRow("65535") << 65535;
}

// A rate the list does not offer shows no item; rate and time-out stay until the user
// picks a rate.
void TestDlgComSet::baudIndexBeyondListIsKept()
{
    QFETCH(int, stored);
    Ports device = storedPorts();
    device.rec[1].baudrate = quint16(stored);
    device.rec[1].SymTimeout = 77;
    // Opening leaves the box with no item and runs no rate change, so 77 survives Ok.
    openOnCopies(device, 3, [](dlgComSet &d) {
        QCOMPARE(child<QComboBox>(&d, "cbxCom2Baud")->currentIndex(), -1);
        QCOMPARE(child<QSpinBox>(&d, "spbCom2SymTo")->value(), 77);
    }, QDialogButtonBox::Ok);
    QCOMPARE(int(device.rec[1].baudrate), stored);
    QCOMPARE(device.rec[1].SymTimeout, 77u);

    // A real pick afterwards replaces both values: index 1 is 2400, whose time-out is 15.
    openOnCopies(device, 3, [](dlgComSet &d) {
        child<QComboBox>(&d, "cbxCom2Baud")->setCurrentIndex(1);
    }, QDialogButtonBox::Ok);
    QCOMPARE(device.rec[1].baudrate, quint16(1));
    QCOMPARE(device.rec[1].SymTimeout, 15u);
}

// Shown at the nearest end of a range or with no item, kept in the record.
void TestDlgComSet::valuesBeyondRangesAreKept()
{
    Ports device = storedPorts();
    SettingCom &c = device.rec[2];
    // Every field of port 3 lies past its editor: the spin boxes clamp what they show (data bits
    // to 9, stop bits to 1, address to 1, delay to 100, time-out to 299), and the combo boxes show
    // no item for parity 7 and protocol 4.
    c.nbits = std::numeric_limits<qint32>::max();
    c.stopbits = std::numeric_limits<qint32>::min();
    c.parity = 7;
    c.protokol = 4;
    c.NetAdr = 0;
    c.responseDelay = 250;
    c.SymTimeout = 4000000000u;
    // Taken before opening; with no edit, Ok must write back these exact bytes, so a clamped value
    // that is shown must not be stored.
    const Ports before = device;
    openOnCopies(device, 3, [](dlgComSet &d) {
        QCOMPARE(child<QSpinBox>(&d, "spbCom3NBits")->value(), 9);
        QCOMPARE(child<QSpinBox>(&d, "spbCom3Stp")->value(), 1);
        QCOMPARE(child<QComboBox>(&d, "cbxCom3Par")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&d, "cbxCom3Protocol")->currentIndex(), -1);
        QCOMPARE(child<QSpinBox>(&d, "spbCom3Adr")->value(), 1);
        QCOMPARE(child<QSpinBox>(&d, "spbCom3Delay")->value(), 100);
        QCOMPARE(child<QSpinBox>(&d, "spbCom3SymTo")->value(), 299);
        // Protocol 4 does not make port 3 a master, so no expander row appears.
        QVERIFY(child<QWidget>(&d, "spbExtDrv")->isHidden());
    }, QDialogButtonBox::Ok);
    QVERIFY(device == before);
}

void TestDlgComSet::dataBitsByFamily_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("enabled");
    // Every record holds nbits 1; a Vorna 3 shows it as 9, and editorsStoreTheirFields stores a
    // shown 9 as 1, while the Vorna 4 rows show 8 in a disabled box.
    QTest::newRow("Vorna 3 shows 9 bits") << 3 << 9 << true;
    QTest::newRow("Vorna 4.3 inch") << 64 << 8 << false;
    QTest::newRow("Vorna 4 7 inch") << 65 << 8 << false;
    QTest::newRow("Vorna 4 10 inch") << 69 << 8 << false;
}

// The Vorna 4 family always sends 8 data bits; its stored value passes through.
void TestDlgComSet::dataBitsByFamily()
{
    QFETCH(int, model);
    QFETCH(int, shown);
    QFETCH(bool, enabled);
    Ports device = storedPorts();
    for (SettingCom &c : device.rec)
        c.nbits = 1;
    openOnCopies(device, model, [&](dlgComSet &d) {
        for (int n = 1; n <= 3; ++n) {
            auto *nbits = child<QSpinBox>(&d, port("spbCom%1NBits", n));
            QCOMPARE(nbits->value(), shown);
            QCOMPARE(nbits->isEnabled(), enabled);
        }
    }, QDialogButtonBox::Ok);
    // Ok without an edit keeps the stored 1, even where 8 was shown.
    for (const SettingCom &c : device.rec)
        QCOMPARE(c.nbits, 1);
}

void TestDlgComSet::editorsStoreTheirFields()
{
    Ports device = storedPorts();
    openOnCopies(device, 3, [](dlgComSet &d) {
        for (int n = 1; n <= 3; ++n) {
            // Data bits 9 and stop bits 2 are each expected back as 1 below, while the other spin
            // boxes are expected as set.
            child<QSpinBox>(&d, port("spbCom%1NBits", n))->setValue(9);
            // Parity index n - 1 gives ports 1 to 3 parity 0, 1 and 2.
            child<QComboBox>(&d, port("cbxCom%1Par", n))->setCurrentIndex(n - 1);
            child<QSpinBox>(&d, port("spbCom%1Stp", n))->setValue(2);
            child<QSpinBox>(&d, port("spbCom%1Delay", n))->setValue(90 + n);
            child<QSpinBox>(&d, port("spbCom%1Adr", n))->setValue(240 + n);
            child<QSpinBox>(&d, port("spbCom%1SymTo", n))->setValue(290 + n);
        }
        // Port 2 is left out because its protocol box is disabled, and its record keeps protocol
        // 0.
        child<QComboBox>(&d, "cbxCom1Protocol")->setCurrentIndex(1);
        child<QComboBox>(&d, "cbxCom3Protocol")->setCurrentIndex(1);
    }, QDialogButtonBox::Ok);
    for (int i = 0; i < 3; ++i) {
        const SettingCom &c = device.rec[i];
        QCOMPARE(c.nbits, 1);
        QCOMPARE(c.parity, i);
        QCOMPARE(c.stopbits, 1);
        QCOMPARE(int(c.responseDelay), 91 + i);
        QCOMPARE(int(c.NetAdr), 241 + i);
        QCOMPARE(int(c.SymTimeout), 291 + i);
        // No rate was picked, so the index stays 5 and the time-out set above is not overwritten.
        QCOMPARE(c.baudrate, quint16(5));
    }
    QCOMPARE(device.rec[0].protokol, 1);
    QCOMPARE(device.rec[1].protokol, 0);
    QCOMPARE(device.rec[2].protokol, 1);
}

void TestDlgComSet::port2ProtocolIsNeverChanged()
{
    Ports device = storedPorts();
    // A master stored on port 2 shows as Modbus Master in a box the user can't change.
    device.rec[1].protokol = 1;
    openOnCopies(device, 3, [](dlgComSet &d) {
        auto *protocol = child<QComboBox>(&d, "cbxCom2Protocol");
        QCOMPARE(protocol->currentText(), QStringLiteral("Modbus Master"));
        QVERIFY(!protocol->isEnabled());
        protocol->setCurrentIndex(0); // even a program change writes nothing
    }, QDialogButtonBox::Ok);
    // setCurrentIndex still acts on a disabled box, yet the record keeps 1.
    QCOMPARE(device.rec[1].protokol, 1);
}

void TestDlgComSet::expanderRow()
{
    Ports device = storedPorts();
    // Expander port 7's kind is 1; the spin box value n reads and writes ext[n - 1].
    device.ext[6] = 1;
    openOnCopies(device, 3, [](dlgComSet &d) {
        // Shown, so that isVisible reports the row that appears once protocol 1 makes port 3 a
        // master.
        d.show();
        auto *protocol = child<QComboBox>(&d, "cbxCom3Protocol");
        auto *spb = child<QSpinBox>(&d, "spbExtDrv");
        auto *kind = child<QComboBox>(&d, "cbxExtDrv");
        protocol->setCurrentIndex(1);
        for (QWidget *w : {child<QWidget>(&d, "lblExtDrv"), (QWidget *)spb, (QWidget *)kind})
            QVERIFY(w->isVisible());
        // The row opens on expander port 1.
        QCOMPARE(spb->value(), 1);
        spb->setValue(7);
        QCOMPARE(kind->currentIndex(), 1); // the kind held for expander port 7
        spb->setValue(4);
        QCOMPARE(kind->currentIndex(), 0);
        // Sets the kind of expander port 4, so ext[3] becomes 1.
        kind->setCurrentIndex(1);
        // Switching back to slave hides the row but keeps the expander bytes set while it was
        // shown.
        protocol->setCurrentIndex(0);
        QVERIFY(spb->isHidden());
        QVERIFY(kind->isHidden());
    }, QDialogButtonBox::Ok);
    // Bytes 3 and 6 hold 1: the kind picked for port 4 and the untouched one of port 7.
    const uchar expected[8] = {0, 0, 0, 1, 0, 0, 1, 0};
    QCOMPARE(QByteArray((const char *)device.ext, 8), QByteArray((const char *)expected, 8));
    QCOMPARE(device.rec[2].protokol, 0);
}

// A master stored on port 3 opens with the row of expander port 1.
void TestDlgComSet::okWithoutEditLeavesEverything()
{
    Ports device = storedPorts();
    device.rec[2].protokol = 1;
    // Expander ports 1 and 6 hold kind 1, and the row opens showing port 1's.
    device.ext[0] = 1;
    device.ext[5] = 1;
    const Ports before = device;
    openOnCopies(device, 3, [](dlgComSet &d) {
        QVERIFY(!child<QWidget>(&d, "cbxExtDrv")->isHidden());
        QCOMPARE(child<QComboBox>(&d, "cbxExtDrv")->currentIndex(), 1);
    }, QDialogButtonBox::Ok);
    // Showing the row and selecting its kind for display write nothing new.
    QVERIFY(device == before);
}

void TestDlgComSet::cancelLeavesDevice()
{
    Ports device = storedPorts();
    const Ports before = device;
    openOnCopies(device, 3, [](dlgComSet &d) {
        // Edits across ports and the expander row, each written into the copy at once; Cancel
        // discards the copy.
        child<QComboBox>(&d, "cbxCom1Baud")->setCurrentIndex(0);
        child<QSpinBox>(&d, "spbCom2Adr")->setValue(200);
        child<QComboBox>(&d, "cbxCom3Protocol")->setCurrentIndex(1);
        child<QComboBox>(&d, "cbxExtDrv")->setCurrentIndex(1);
    }, QDialogButtonBox::Cancel);
    QVERIFY(device == before);
}

void TestDlgComSet::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("model");
    QTest::newRow("English, Vorna 3") << false << 3;
    QTest::newRow("English, Vorna 4") << false << 64;
    QTest::newRow("Russian, Vorna 3") << true << 3;
    QTest::newRow("Russian, Vorna 4") << true << 64;
}

void TestDlgComSet::textsFit()
{
    QFETCH(bool, russian);
    QFETCH(int, model);
    // Created before the dialog, so the dialog's texts come out in Russian, as the label check
    // shows.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    Ports p = storedPorts();
    p.rec[2].protokol = 1; // shows the expander row
    dlgComSet d(p.rec, model, p.ext);
    if (russian)
        QCOMPARE(child<QLabel>(&d, "label_16")->text(),
                 QString::fromUtf8("Межсимвольный тайм-аут"));
    // cutTexts lists the texts that don't fit their widgets; the joined list doubles as the
    // failure message.
    const QStringList cut = cutTexts(&d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDlgComSet)
#include "tst_dlgcomset.moc"
