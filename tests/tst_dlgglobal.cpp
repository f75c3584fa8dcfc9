/*
 * Qt Test suite for dlgGlobal, the system-settings dialog that edits a SysConf block through a
 * pointer and takes a model number. Models 64 to 79 show the sound, user-archive and locale rows
 * and hide backlight and slides; every other model does the opposite. Blocks are compared byte for
 * byte, so each test proves both what changed and that nothing else did. As in the Ethernet tests,
 * openOnCopy gives the dialog a copy and writes it back only on Accepted.
 */
#include "dialogs/dlgglobal.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

namespace
{

SysConf storedBlock()
{
    SysConf s;
    // Zeroing every byte first, padding and unset fields included, lets whole blocks be compared
    // with memcmp.
    std::memset(&s, 0, sizeof s);
    s.t_on_dogovor = 1200;
    std::memcpy(s.devText, "device text 12345678", sizeof s.devText);
    // Each index below picks a known combo item: unitW 1 is "kCal", cyclT 2 is "1 sek", lightT 4
    // is "4 min" and Locale 1 is Russian.
    s.ndigaftercomma = 3;
    s.unitW = 1;
    s.unitV = 1;
    s.unitP = 1;
    s.frmtTime = 1;
    s.timezone = 3;
    s.daylight = 1;
    s.cyclT = 2;
    s.contract = 10;
    s.lightT = 4;
    s.SlideEn = 1;
    s.SoundEn = 0;
    s.Locale = 1;
    s.UserArhT = 60;
    return s;
}

// Byte-for-byte equality over the whole struct, so any field the dialog wrote, shown or not, makes
// blocks differ.
bool operator==(const SysConf &a, const SysConf &b)
{
    return std::memcmp(&a, &b, sizeof(SysConf)) == 0;
}

// Same lookup as in the Ethernet tests, but by QString, so names taken from test data can be
// passed.
template <class T> T *child(QWidget *dialog, const QString &name)
{
    T *w = dialog->findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

// Runs the dialog as the main window's opener does: on a copy, written back only when
// the dialog is accepted.
void openOnCopy(SysConf &device, int model, const std::function<void(dlgGlobal &)> &edit,
                QDialogButtonBox::StandardButton button)
{
    SysConf copy = device;
    dlgGlobal dialog(&copy, model);
    edit(dialog);
    child<QDialogButtonBox>(&dialog, "buttonBox")->button(button)->click();
    if (dialog.result() == QDialog::Accepted)
        device = copy;
}

// Rows shown only for models outside 64 to 79.
const char *const vorna3Rows[] = {"lblBackLight", "cbxBackLight", "chbSlideEn"};
// Rows shown only for models 64 to 79.
const char *const vorna4Rows[] = {"chbSoundEn", "lblUserArhT", "spbUserArhT", "lblLocale",
                                  "cbxLocale"};

} // namespace

class TestDlgGlobal : public QObject
{
    Q_OBJECT

private slots:
    void familyRows_data();
    void familyRows();
    void opensShowingTheBlock();
    void listsAndRanges();
    void choicesStoreTheirIndex_data();
    void choicesStoreTheirIndex();
    void spinBoxesAndChecks();
    void timeZone();
    void contractTimeFitsItsField();
    void valuesBeyondWidgetsAreKept();
    void hiddenFamilyFieldsPassThrough();
    void okWithoutEditLeavesBlock_data();
    void okWithoutEditLeavesBlock();
    void cancelLeavesDevice();
    void textsFit_data();
    void textsFit();
};

// 63/64 and 79/80 pin both edges of the 64 to 79 range.
void TestDlgGlobal::familyRows_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("vorna4");
    QTest::newRow("3") << 3 << false;
    QTest::newRow("63") << 63 << false;
    QTest::newRow("64") << 64 << true;
    QTest::newRow("65") << 65 << true;
    QTest::newRow("69") << 69 << true;
    QTest::newRow("79") << 79 << true;
    QTest::newRow("80") << 80 << false;
}

void TestDlgGlobal::familyRows()
{
    QFETCH(int, model);
    QFETCH(bool, vorna4);
    SysConf s = storedBlock();
    dlgGlobal d(&s, model);
    // show() is needed for isVisible() to report anything but false.
    d.show();
    for (const char *name : vorna4Rows) {
        QCOMPARE(child<QWidget>(&d, name)->isVisible(), vorna4);
        // Hidden family rows are also disabled.
        QCOMPARE(child<QWidget>(&d, name)->isEnabled(), vorna4);
    }
    for (const char *name : vorna3Rows) {
        QCOMPARE(child<QWidget>(&d, name)->isVisible(), !vorna4);
        QCOMPARE(child<QWidget>(&d, name)->isEnabled(), !vorna4);
    }
    // Rows shown for every model.
    for (const char *name : {"spbTonContr", "spbContrTime", "spbTimeZone", "chbDaylight",
                             "spbNDigit", "cbxUnitW", "cbxUnitP", "cbxUnitV", "cbxUnitTime",
                             "cbxCycl"}) {
        QVERIFY(child<QWidget>(&d, name)->isVisible());
        QVERIFY(child<QWidget>(&d, name)->isEnabled());
    }
}

void TestDlgGlobal::opensShowingTheBlock()
{
    SysConf s = storedBlock();
    // Model 64 hides the backlight combo, yet the check below shows it is still filled from
    // lightT.
    dlgGlobal d(&s, 64);
    QCOMPARE(d.windowTitle(), QStringLiteral("System device settings"));
    QCOMPARE(child<QGroupBox>(&d, "groupBox")->title(), QStringLiteral("System device settings"));
    QCOMPARE(child<QSpinBox>(&d, "spbTonContr")->value(), 1200);
    QCOMPARE(child<QSpinBox>(&d, "spbContrTime")->value(), 10);
    QCOMPARE(child<QSpinBox>(&d, "spbTimeZone")->value(), 3);
    QCOMPARE(child<QSpinBox>(&d, "spbNDigit")->value(), 3);
    QCOMPARE(child<QComboBox>(&d, "cbxUnitW")->currentText(), QStringLiteral("kCal"));
    QCOMPARE(child<QComboBox>(&d, "cbxUnitP")->currentText(), QStringLiteral("kgf / cm2"));
    QCOMPARE(child<QComboBox>(&d, "cbxUnitV")->currentText(), QStringLiteral("t.m3"));
    QCOMPARE(child<QComboBox>(&d, "cbxUnitTime")->currentText(), QStringLiteral("Time MS SQL"));
    QCOMPARE(child<QComboBox>(&d, "cbxCycl")->currentText(), QStringLiteral("1 sek"));
    QCOMPARE(child<QComboBox>(&d, "cbxBackLight")->currentText(), QStringLiteral("4 min"));
    QCOMPARE(child<QComboBox>(&d, "cbxLocale")->currentText(), QString::fromUtf8("Русский"));
    QVERIFY(child<QCheckBox>(&d, "chbDaylight")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "chbSlideEn")->isChecked());
    QVERIFY(!child<QCheckBox>(&d, "chbSoundEn")->isChecked());
    QCOMPARE(child<QSpinBox>(&d, "spbUserArhT")->value(), 60);
}

// The order of each list is the order of the stored indices, so reordering items changes what is
// written to the device.
void TestDlgGlobal::listsAndRanges()
{
    SysConf s = storedBlock();
    dlgGlobal d(&s, 3);
    const struct {
        const char *name;
        QStringList items;
    } lists[] = {
        {"cbxUnitW", {"kJ", "kCal"}},
        {"cbxUnitP", {"kPa", "kgf / cm2", "Bar"}},
        {"cbxUnitV", {"m3", "t.m3"}},
        {"cbxUnitTime", {"UTC", "Time MS SQL"}},
        {"cbxCycl", {"250 ms", "500 ms", "1 sek", "2 sek"}},
        {"cbxBackLight",
         {"Backlight off", "1 min", "2 min", "3 min", "4 min", "5 min", "Backlight always on"}},
        {"cbxLocale", {"English", QString::fromUtf8("Русский")}},
    };
    for (const auto &list : lists) {
        QComboBox *box = child<QComboBox>(&d, list.name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, list.items);
    }
    const struct {
        const char *name;
        int minimum, maximum;
    } ranges[] = {{"spbTonContr", 0, 65535}, {"spbContrTime", 0, 23}, {"spbTimeZone", -12, 12},
                  {"spbNDigit", 0, 4},       {"spbUserArhT", 5, 3600}};
    for (const auto &range : ranges) {
        QCOMPARE(child<QSpinBox>(&d, range.name)->minimum(), range.minimum);
        QCOMPARE(child<QSpinBox>(&d, range.name)->maximum(), range.maximum);
    }
}

void TestDlgGlobal::choicesStoreTheirIndex_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("field"); // offset of the field in SysConf
    QTest::addColumn<int>("stored");
    QTest::newRow("2 sek") << "cbxCycl" << "2 sek" << int(offsetof(SysConf, cyclT)) << 3;
    QTest::newRow("250 ms") << "cbxCycl" << "250 ms" << int(offsetof(SysConf, cyclT)) << 0;
    QTest::newRow("Bar") << "cbxUnitP" << "Bar" << int(offsetof(SysConf, unitP)) << 2;
    QTest::newRow("kJ") << "cbxUnitW" << "kJ" << int(offsetof(SysConf, unitW)) << 0;
    QTest::newRow("m3") << "cbxUnitV" << "m3" << int(offsetof(SysConf, unitV)) << 0;
    QTest::newRow("UTC") << "cbxUnitTime" << "UTC" << int(offsetof(SysConf, frmtTime)) << 0;
    QTest::newRow("English") << "cbxLocale" << "English" << int(offsetof(SysConf, Locale)) << 0;
    QTest::newRow("Backlight always on")
        << "cbxBackLight" << "Backlight always on" << int(offsetof(SysConf, lightT)) << 6;
    QTest::newRow("Backlight off")
        << "cbxBackLight" << "Backlight off" << int(offsetof(SysConf, lightT)) << 0;
}

// Each list stores the index of the chosen item and nothing else.
void TestDlgGlobal::choicesStoreTheirIndex()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(int, field);
    QFETCH(int, stored);
    // Under other models the locale combo is hidden and its field passes through unchanged, so
    // only model 64 lets the choice be stored.
    const int model = list == QLatin1String("cbxLocale") ? 64 : 3;
    SysConf device = storedBlock();
    SysConf expected = device;
    const auto *base = reinterpret_cast<uchar *>(&expected);
    // lightT is set through its own member, since it also holds values wider than a byte (300
    // below); every other listed field gets a single byte at its offset.
    if (field == int(offsetof(SysConf, lightT)))
        expected.lightT = quint16(stored);
    else
        const_cast<uchar *>(base)[field] = uchar(stored);
    openOnCopy(device, model, [&](dlgGlobal &d) {
        QComboBox *box = child<QComboBox>(&d, list);
        // findText gives the item's index, and the whole block must then differ from storedBlock
        // only in that one field.
        box->setCurrentIndex(box->findText(item));
    }, QDialogButtonBox::Ok);
    QVERIFY(device == expected);
}

void TestDlgGlobal::spinBoxesAndChecks()
{
    SysConf device = storedBlock();
    // Model 3: the checkboxes start from daylight 1 and SlideEn 1, so each click stores 0.
    openOnCopy(device, 3, [](dlgGlobal &d) {
        child<QSpinBox>(&d, "spbContrTime")->setValue(23);
        child<QSpinBox>(&d, "spbNDigit")->setValue(0);
        child<QCheckBox>(&d, "chbDaylight")->click();
        child<QCheckBox>(&d, "chbSlideEn")->click();
    }, QDialogButtonBox::Ok);
    QCOMPARE(int(device.contract), 23);
    QCOMPARE(int(device.ndigaftercomma), 0);
    QCOMPARE(int(device.daylight), 0);
    QCOMPARE(int(device.SlideEn), 0);

    openOnCopy(device, 64, [](dlgGlobal &d) {
        child<QCheckBox>(&d, "chbSoundEn")->click();
        child<QSpinBox>(&d, "spbUserArhT")->setValue(3600);
        // Daylight is shown in both families; clicking it again stores 1.
        child<QCheckBox>(&d, "chbDaylight")->click();
    }, QDialogButtonBox::Ok);
    QCOMPARE(int(device.SoundEn), 1);
    QCOMPARE(int(device.UserArhT), 3600);
    QCOMPARE(int(device.daylight), 1);
}

void TestDlgGlobal::timeZone()
{
    SysConf device = storedBlock();
    openOnCopy(device, 3, [](dlgGlobal &d) { child<QSpinBox>(&d, "spbTimeZone")->setValue(-3); },
               QDialogButtonBox::Ok);
    // The time zone is stored signed, so -3 comes back as -3 and the next opening shows it.
    QCOMPARE(int(device.timezone), -3);
    openOnCopy(device, 3, [](dlgGlobal &d) {
        QCOMPARE(child<QSpinBox>(&d, "spbTimeZone")->value(), -3);
    }, QDialogButtonBox::Ok);

    device.timezone = 13;
    openOnCopy(device, 3, [](dlgGlobal &d) {
        // 13 is outside the spin box, so it shows the maximum 12, and OK without a change still
        // writes back 13.
        QCOMPARE(child<QSpinBox>(&d, "spbTimeZone")->value(), 12);
    }, QDialogButtonBox::Ok);
    QCOMPARE(int(device.timezone), 13);
    openOnCopy(device, 3, [](dlgGlobal &d) { child<QSpinBox>(&d, "spbTimeZone")->stepDown(); },
               QDialogButtonBox::Ok);
    QCOMPARE(int(device.timezone), 11);
}

// The switch-over time is a 16-bit field: the spin box ends where the field does.
void TestDlgGlobal::contractTimeFitsItsField()
{
    SysConf device = storedBlock();
    openOnCopy(device, 3, [](dlgGlobal &d) { child<QSpinBox>(&d, "spbTonContr")->setValue(99999); },
               QDialogButtonBox::Ok);
    // setValue clamps 99999 to the maximum 65535.
    QCOMPARE(int(device.t_on_dogovor), 65535);
    openOnCopy(device, 3, [](dlgGlobal &d) {
        QSpinBox *spin = child<QSpinBox>(&d, "spbTonContr");
        QCOMPARE(spin->value(), 65535);
        // stepUp at the maximum does not wrap, and the following stepDown stores 65534.
        spin->stepUp();
        QCOMPARE(spin->value(), 65535);
        spin->stepDown();
    }, QDialogButtonBox::Ok);
    QCOMPARE(int(device.t_on_dogovor), 65534);
}

// Shown at the nearest bound or with no item; the block keeps the value.
void TestDlgGlobal::valuesBeyondWidgetsAreKept()
{
    SysConf device = storedBlock();
    // Each value lies past its widget: index 5 of three units, -1, 300, and 2 of two formats for
    // the combos, and 100 and 9 past the spin box maxima.
    device.unitP = 5;
    device.cyclT = -1;
    device.lightT = 300;
    device.contract = 100;
    device.ndigaftercomma = 9;
    device.frmtTime = 2;
    const SysConf before = device;
    openOnCopy(device, 3, [](dlgGlobal &d) {
        QCOMPARE(child<QComboBox>(&d, "cbxUnitP")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&d, "cbxCycl")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&d, "cbxBackLight")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&d, "cbxUnitTime")->currentIndex(), -1);
        // Spin boxes show their maximum: 100 becomes 23 and 9 becomes 4.
        QCOMPARE(child<QSpinBox>(&d, "spbContrTime")->value(), 23);
        QCOMPARE(child<QSpinBox>(&d, "spbNDigit")->value(), 4);
    }, QDialogButtonBox::Ok);
    // Although the widgets show other values, OK without edits writes nothing of them back.
    QVERIFY(device == before);
    openOnCopy(device, 3, [](dlgGlobal &d) { child<QComboBox>(&d, "cbxUnitP")->setCurrentIndex(0); },
               QDialogButtonBox::Ok);
    // A real choice still writes: index 0 replaces the out-of-range 5.
    QCOMPARE(int(device.unitP), 0);
}

// A Vorna 3 block's user-archive period stays 0 although its hidden spin box shows 5.
void TestDlgGlobal::hiddenFamilyFieldsPassThrough()
{
    SysConf device = storedBlock();
    // Model 3 hides sound, archive and locale, so these out-of-range values must come back
    // unchanged.
    device.UserArhT = 0;
    device.SoundEn = 3;
    device.Locale = 7;
    const SysConf before = device;
    openOnCopy(device, 3, [](dlgGlobal &d) {
        // The archive spin box's minimum is 5, so it cannot show the stored 0.
        QCOMPARE(child<QSpinBox>(&d, "spbUserArhT")->value(), 5);
        child<QSpinBox>(&d, "spbTonContr")->setValue(10);
    }, QDialogButtonBox::Ok);
    SysConf expected = before;
    expected.t_on_dogovor = 10;
    QVERIFY(device == expected);
}

void TestDlgGlobal::okWithoutEditLeavesBlock_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("Vorna 3") << 3;
    QTest::newRow("Vorna 4") << 64;
}

void TestDlgGlobal::okWithoutEditLeavesBlock()
{
    QFETCH(int, model);
    SysConf device = storedBlock();
    const SysConf before = device;
    openOnCopy(device, model, [](dlgGlobal &) {}, QDialogButtonBox::Ok);
    QVERIFY(device == before);
}

void TestDlgGlobal::cancelLeavesDevice()
{
    SysConf device = storedBlock();
    const SysConf before = device;
    // Model 64; every spin box goes to its minimum, every combo to index 0 and every checkbox is
    // flipped, yet Cancel must leave the device block unchanged.
    openOnCopy(device, 64, [](dlgGlobal &d) {
        for (QSpinBox *spin : d.findChildren<QSpinBox *>())
            spin->setValue(spin->minimum());
        for (QComboBox *box : d.findChildren<QComboBox *>())
            box->setCurrentIndex(0);
        for (QCheckBox *check : d.findChildren<QCheckBox *>())
            check->click();
    }, QDialogButtonBox::Cancel);
    QVERIFY(device == before);
}

void TestDlgGlobal::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("model");
    QTest::newRow("English, Vorna 3") << false << 3;
    QTest::newRow("English, Vorna 4") << false << 64;
    QTest::newRow("Russian, Vorna 3") << true << 3;
    QTest::newRow("Russian, Vorna 4") << true << 64;
}

void TestDlgGlobal::textsFit()
{
    QFETCH(bool, russian);
    QFETCH(int, model);
    // The translation object is declared before the dialog, so it is destroyed after it.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    SysConf s = storedBlock();
    dlgGlobal d(&s, model);
    // Item 6 is "Backlight always on" in English; checking its Russian text proves the translation
    // reached the combo lists.
    if (russian)
        QCOMPARE(child<QComboBox>(&d, "cbxBackLight")->itemText(6),
                 QString::fromUtf8("Всегда включена"));
    // Both families are measured, since each model shows a different set of rows.
    const QStringList cut = cutTexts(&d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDlgGlobal)
#include "tst_dlgglobal.moc"
