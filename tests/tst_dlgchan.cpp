/*
 * Exercises the channel dialog DlgChan and the ChanDefaults rule tables it draws on, using
 * data-driven Qt Test rows. The pure lookups (channelTypeRule, inputTypeRule, characteristicKind,
 * deviceName) are checked on their own first. Each dialog test then builds a channel record
 * through Vorna3Device, opens DlgChan on a pointer to that record, and drives widgets by object
 * name through Form. It then compares record fields and widget visibility or enablement with what
 * the rows expect. Many tests uncheck chbAuto first, because the tests expect that box to keep the
 * sensor part disabled while it is checked.
 */
#include "dialogs/chandefaults.h"
#include "dialogs/dlgchan.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCodec>

#include <cstring>
#include <memory>

using namespace ChanDefaults;

namespace
{

// The dialog's widgets by object name.
struct Form {
    // Holds a reference to the dialog, so a Form must not outlive it; each test declares its Form
    // after the dialog, so the Form is destroyed first.
    explicit Form(QDialog &d) : d(d) {}
    // findChild searches all descendants by object name. A missing name stops the whole run
    // through qFatal, so a renamed widget fails loudly instead of dereferencing null. T defaults
    // to QWidget so shown and enabled work for any widget kind.
    template <class T = QWidget> T *get(const char *name) const
    {
        T *w = d.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // isVisibleTo(&d) answers whether the widget would be visible once the dialog is, so most
    // tests check visibility without ever showing the window.
    bool shown(const char *name) const { return get(name)->isVisibleTo(&d); }
    // isEnabled is also false when any ancestor is disabled, not only when the widget itself is.
    bool enabled(const char *name) const { return get(name)->isEnabled(); }
    QString text(const char *name) const { return get<QLabel>(name)->text(); }
    QString edit(const char *name) const { return get<QLineEdit>(name)->text(); }
    QComboBox *combo(const char *name) const { return get<QComboBox>(name); }

    // Types as the user does and finishes with Return.
    void type(const char *name, const QString &text) const
    {
        auto *e = get<QLineEdit>(name);
        // Clearing by select-all and Delete goes through key events, so the validator and the
        // modified flag see the change as they would from the user. Return then emits
        // editingFinished only if the validator accepts the final text, which is what reaches the
        // dialog's on_..._editingFinished slots.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // click() does not move focus, so an edit that still has focus does not lose it here; tests
    // read d.result() afterwards to see whether the click accepted the dialog.
    void ok() const { get<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click(); }

    // Sensor rows shown, as SensorRow bits.
    unsigned sensorRows() const
    {
        // Only the five sensor edits are looked at, not their labels. For a 4..20 mA input only
        // leCut and leBreak are visible, giving CutRow | BreakRow, the mask inputTypeRule(2).rows
        // is expected to hold.
        return (shown("leMinSens") ? MinSensRow : 0u) | (shown("leMaxSens") ? MaxSensRow : 0u) |
               (shown("leCut") ? CutRow : 0u) | (shown("leBreak") ? BreakRow : 0u) |
               (shown("leTint") ? IntegrationRow : 0u);
    }

    QDialog &d;
};

// A channel as the model adds it: measured channels by addPrimCh, constants by
// addConstant (so every type and input type starts from the model's own record).
PrimCh addedChannel(Vorna3Device &dev, int type, int feat, int input)
{
    QString name = QStringLiteral("Chan");
    // Characteristics 0 and 8 are the two that characteristicKinds maps to input type -1, so they
    // go through addConstant with value 2.5f. All others go through addPrimCh with the input type.
    // The returned number is one-based, hence n - 1 below.
    const int n = feat == 0 || feat == 8 ? dev.addConstant(type, name, 2.5f)
                                         : dev.addPrimCh(type, name, input);
    // A copy: the dialog later writes into this local record, never into the device's array.
    PrimCh rec = dev.primCh[n - 1];
    // Overwriting the characteristic and input after the model has set them lets a row pair any
    // type, characteristic and input, even a constant with input type 0, as one opensOnRecord row
    // does.
    rec.featsens = feat;
    rec.typesens = input;
    return rec;
}

bool sameImage(const PrimCh &a, const PrimCh &b)
{
    // Compares the name plus the raw bytes of the PrimChImage base, so floats count as equal only
    // when bitwise identical. A value parsed back from its displayed text that differs in its last
    // bit counts as a change, which okWithoutEditKeepsRecord relies on.
    return a.name == b.name &&
           std::memcmp(static_cast<const PrimChImage *>(&a), static_cast<const PrimChImage *>(&b),
                       sizeof(PrimChImage)) == 0;
}

// The slots a class declares itself, in meta-object order.
QStringList ownSlots(const QMetaObject &meta)
{
    // methodOffset skips methods inherited from QDialog and QObject. A slot with a default
    // argument yields one meta-method per arity, which is why setType(int,bool) and setType(int)
    // both appear in slotsInOrder.
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    return names;
}

// Indexed by int(correction) and read only for rows that have a correction, so the empty first
// entry is never compared.
const char *const correctionText[] = {"", "Correction for the height of a column in a pulse tube:",
                                      "Conversion factor:"};

} // namespace

// QTest runs the private slots in declaration order, calling each name_data slot first to build
// the rows for the slot of the same name.
class TestDlgChan : public QObject
{
    Q_OBJECT

private slots:
    void slotsInOrder();
    void typeRules_data();
    void typeRules();
    void inputRules_data();
    void inputRules();
    void characteristicKinds();
    void deviceName_data();
    void deviceName();

    // From here on, each test opens a real DlgChan on a record and watches what the widgets do to
    // it.
    void opensOnRecord_data();
    void opensOnRecord();
    void choosingInputType_data();
    void choosingInputType();
    void choosingType_data();
    void choosingType();
    void constantThenLinear();
    void resistanceCurveKeepsCut();
    void sameCharacteristicRunsNothing();
    void constantUnitsFollowType();
    void autoFillLocksSensorPart();
    void editsLand_data();
    void editsLand();
    void integrationPeriodHoldsAByte();
    void okWithoutEditKeepsRecord_data();
    void okWithoutEditKeepsRecord();
    void cancelOfEditCopyKeepsRecord();
    void nameIsCutForDevice_data();
    void nameIsCutForDevice();
    void archiveRulesButton();
    void textsFit_data();
    void textsFit();
};

// Pins DlgChan's own slots by full signature and order. The on_<object>_<signal> names follow the
// naming that QMetaObject::connectSlotsByName matches, so renaming a widget or a slot would
// quietly stop its connection; this comparison catches that.
void TestDlgChan::slotsInOrder()
{
    // If DlgChan lacked Q_OBJECT, staticMetaObject would be its base's and the name would differ,
    // so the slot list below would describe the wrong class.
    QCOMPARE(QString::fromLatin1(DlgChan::staticMetaObject.className()), QStringLiteral("DlgChan"));
    const QStringList expected{
        "setType(int,bool)", "setType(int)", "setFeat(int,bool)", "setFeat(int)",
        "setTypeInpAndSetCh(int,bool)", "setTypeInpAndSetCh(int)", "setChan(int)",
        "on_leMax_editingFinished()", "on_leName_editingFinished()",
        "on_leMinSens_editingFinished()", "on_leMaxSens_editingFinished()",
        "on_leCut_editingFinished()", "on_leBreak_editingFinished()",
        "on_leTint_editingFinished()", "on_chbAuto_toggled()", "on_leMin_editingFinished()",
        "on_leCorrH_editingFinished()", "on_leData_editingFinished()", "on_pbArhRules_clicked()"};
    QCOMPARE(ownSlots(DlgChan::staticMetaObject), expected);
}

// Per channel type: the characteristic it defaults to, whether it is pulsed, and the correction
// row it brings. Types 14 and -1 check that out-of-range indexes fall back to characteristic 0,
// not pulsed and without correction.
void TestDlgChan::typeRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<bool>("pulsed");
    QTest::addColumn<int>("correction");
    QTest::newRow("temperature") << 0 << 4 << false << int(NoCorrection);
    QTest::newRow("absolute pressure") << 1 << 1 << false << int(HeightCorrection);
    QTest::newRow("overpressure") << 2 << 1 << false << int(HeightCorrection);
    QTest::newRow("pressure drop") << 3 << 1 << false << int(NoCorrection);
    QTest::newRow("flow volume") << 4 << 1 << true << int(NoCorrection);
    QTest::newRow("mass flow") << 5 << 1 << true << int(NoCorrection);
    QTest::newRow("humidity") << 6 << 0 << false << int(NoCorrection);
    QTest::newRow("concentration") << 7 << 0 << false << int(NoCorrection);
    QTest::newRow("density") << 8 << 0 << false << int(NoCorrection);
    QTest::newRow("heat of combustion") << 9 << 0 << false << int(NoCorrection);
    QTest::newRow("heat") << 10 << 0 << false << int(NoCorrection);
    QTest::newRow("logic") << 11 << 1 << true << int(NoCorrection);
    QTest::newRow("level") << 12 << 1 << false << int(NoCorrection);
    QTest::newRow("volume flow with correction") << 13 << 1 << false << int(ConversionFactor);
    QTest::newRow("beyond the list") << 14 << 0 << false << int(NoCorrection);
    QTest::newRow("negative") << -1 << 0 << false << int(NoCorrection);
}

void TestDlgChan::typeRules()
{
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(bool, pulsed);
    QFETCH(int, correction);
    // The rule is looked up by the raw index, with no range check on this side, so the two
    // out-of-range rows reach the table as they are.
    const ChannelTypeRule rule = channelTypeRule(type);
    QCOMPARE(rule.characteristic, feat);
    QCOMPARE(rule.pulsed, pulsed);
    QCOMPARE(int(rule.correction), correction);
}

// Per input type: the sensor rows it shows, the listed and writesCut flags, and four defaults.
// Thermistor (3) is the only row with writesCut false, matching choosingInputType and
// resistanceCurveKeepsCut, where choosing it leaves the record's cut alone. Inputs -1 and 7 show
// no rows yet still carry the generic 0, 1000, 0, 0.
void TestDlgChan::inputRules_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<unsigned>("rows");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("writesCut");
    QTest::addColumn<QVector<float>>("defaults"); // minsens, maxsens, cut, breaksens
    QTest::newRow("current 0..5") << 0 << unsigned(CutRow | BreakRow) << true << true
                                  << QVector<float>{0, 5, 0, 0};
    QTest::newRow("current 0..20") << 1 << unsigned(CutRow | BreakRow) << true << true
                                   << QVector<float>{0, 20, 0, 0};
    QTest::newRow("current 4..20 breaks at 3.5") << 2 << unsigned(CutRow | BreakRow) << true << true
                                                 << QVector<float>{4, 20, 4, 3.5f};
    QTest::newRow("thermistor") << 3 << unsigned(MinSensRow | BreakRow) << true << false
                                << QVector<float>{100, 100, 0, 30};
    QTest::newRow("frequency") << 4 << unsigned(MinSensRow | MaxSensRow | CutRow | BreakRow)
                               << true << true << QVector<float>{0, 1000, 0, 0};
    QTest::newRow("pulsed") << 5 << unsigned(MaxSensRow | IntegrationRow) << true << true
                            << QVector<float>{0, 1000, 0, 0};
    QTest::newRow("six, without an item") << 6 << unsigned(MaxSensRow) << true << true
                                          << QVector<float>{0, 1000, 0, 0};
    QTest::newRow("constant") << -1 << 0u << false << true << QVector<float>{0, 1000, 0, 0};
    QTest::newRow("beyond the list") << 7 << 0u << false << true << QVector<float>{0, 1000, 0, 0};
}

void TestDlgChan::inputRules()
{
    QFETCH(int, input);
    QFETCH(unsigned, rows);
    QFETCH(bool, listed);
    QFETCH(bool, writesCut);
    QFETCH(QVector<float>, defaults);
    const InputTypeRule rule = inputTypeRule(input);
    QCOMPARE(rule.rows, rows);
    QCOMPARE(rule.listed, listed);
    QCOMPARE(rule.writesCut, writesCut);
    // Comparing the four defaults as one vector makes a failure print all of them at once.
    QCOMPARE((QVector<float>{rule.minsens, rule.maxsens, rule.cut, rule.breaksens}), defaults);
}

// Each pair is passed through characteristicKind and then inputTypeOf. 0 and 8 give -1 (constant),
// 1, 2, 9 and -1 give 2 (4..20 mA), and 3 to 7 give 3 (thermistor).
void TestDlgChan::characteristicKinds()
{
    // characteristic, the input type it chooses
    const int cases[][2] = {{0, -1}, {1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3},
                            {7, 3},  {8, -1}, {9, 2}, {-1, 2}};
    for (const auto &c : cases)
        QCOMPARE(inputTypeOf(characteristicKind(c[0])), c[1]);
}

// Model 3 keeps 15 characters in either script. Models 64 and 65 keep 31 Latin letters of 36 and
// 15 Cyrillic letters of 30, at two UTF-8 bytes each, so a 16th would reach 32 bytes. Both counts
// are consistent with a 31-byte limit.
void TestDlgChan::deviceName_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
    const QString cyrillic = QString::fromUtf8("ДавлениеподающеготрубопроводаА");
    QTest::newRow("Vorna 3, 20 letters") << 3 << latin.left(20) << latin.left(15);
    QTest::newRow("Vorna 3, 15 letters") << 3 << latin.left(15) << latin.left(15);
    QTest::newRow("Vorna 3, Cyrillic") << 3 << cyrillic << cyrillic.left(15);
    QTest::newRow("Vorna 4, 20 letters") << 65 << latin.left(20) << latin.left(20);
    QTest::newRow("Vorna 4, 36 letters") << 64 << latin << latin.left(31);
    QTest::newRow("Vorna 4, Cyrillic at whole letters") << 64 << cyrillic << cyrillic.left(15);
    // 29 Latin letters, then one character outside the BMP that takes two QChars and four UTF-8
    // bytes, then x. 29 + 4 = 33 bytes is over 31, so the cut falls before the pair, at 29, never
    // between its halves.
    const QString emoji = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabc") + QString::fromUtf8("😀x");
    QTest::newRow("Vorna 4, no half of a pair") << 64 << emoji << emoji.left(29);
    QTest::newRow("empty") << 64 << QString() << QString();
}

// What the dialog keeps is what toDeviceString writes, and toDeviceString cuts nothing of it.
void TestDlgChan::deviceName()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(QString, kept);
    // The pure function alone must already give the kept text.
    QCOMPARE(ChanDefaults::deviceName(name, model), kept);

    Vorna3Device dev;
    dev.model = quint16(model);
    // Mirrors the dialog's split on model > 63: 32 bytes for the larger field, 16 otherwise.
    dev.nameLength = model > 63 ? 32 : 16;
    // Zero-filled one byte past DevNameSize, so whatever toDeviceString writes is NUL-terminated
    // when read through QByteArray(const char *).
    char whole[DevNameSize + 1] = {};
    char cut[DevNameSize + 1] = {};
    dev.toDeviceString(name, whole);
    dev.toDeviceString(kept, cut);
    // Writing the whole name and writing the kept name must produce identical bytes, so deviceName
    // cuts exactly where toDeviceString would.
    QCOMPARE(QByteArray(cut), QByteArray(whole));
    const QByteArray keptBytes = model > 63 ? kept.toUtf8() : dev.codec->fromUnicode(kept);
    // Also checks that nothing of the kept text was dropped: UTF-8 for models above 63, the device
    // codec otherwise.
    QCOMPARE(QByteArray(cut), keptBytes);
}

void TestDlgChan::opensOnRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("editMode");
    // Each row gives what opening should show: the max label, the constant's value edit, the range
    // edits, the correction kind, the sensor row mask and whether the sensor list appears.
    QTest::addColumn<QString>("maxLabel"); // empty: hidden
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("correction");
    QTest::addColumn<unsigned>("rows");
    QTest::addColumn<bool>("sensorList");

    const QString range = QStringLiteral("The range of the parameter measured by the sensor:");
    QTest::newRow("pressure 4..20, add, Vorna 3")
        << 1 << 1 << 2 << 3 << false << range << false << true << int(HeightCorrection)
        << unsigned(CutRow | BreakRow) << true;
    QTest::newRow("pressure 0..5, edit, Vorna 4")
        << 1 << 1 << 0 << 64 << true << range << false << true << int(HeightCorrection)
        << unsigned(CutRow | BreakRow) << true;
    QTest::newRow("pressure drop 0..20 quadratic")
        << 3 << 2 << 1 << 3 << true << range << false << true << int(NoCorrection)
        << unsigned(CutRow | BreakRow) << true;
    QTest::newRow("temperature thermistor")
        << 0 << 4 << 3 << 3 << true << QString() << false << false << int(NoCorrection)
        << unsigned(MinSensRow | BreakRow) << true;
    QTest::newRow("flow frequency")
        << 4 << 1 << 4 << 3 << true << range << false << true << int(NoCorrection)
        << unsigned(MinSensRow | MaxSensRow | CutRow | BreakRow) << true;
    QTest::newRow("mass flow pulsed")
        << 5 << 1 << 5 << 64 << true << range << false << true << int(NoCorrection)
        << unsigned(MaxSensRow | IntegrationRow) << true;
    QTest::newRow("logic, input six")
        << 11 << 1 << 6 << 3 << true << range << false << true << int(NoCorrection)
        << unsigned(MaxSensRow) << true;
    QTest::newRow("corrected volume flow")
        << 13 << 1 << 2 << 3 << false << range << false << true << int(ConversionFactor)
        << unsigned(CutRow | BreakRow) << true;
    QTest::newRow("constant, Vorna 3")
        << 8 << 0 << -1 << 3 << true << QStringLiteral("Value of the constant:") << true << false
        << int(NoCorrection) << 0u << false;
    QTest::newRow("frequently changed constant, Vorna 4")
        << 9 << 8 << -1 << 64 << true << QStringLiteral("Value and range of the constant:") << true
        << true << int(NoCorrection) << 0u << false;
    QTest::newRow("constant overpressure hides the correction")
        << 2 << 0 << -1 << 3 << false << QStringLiteral("Value of the constant:") << true << false
        << int(NoCorrection) << 0u << false;
    // The record has the constant characteristic but input type 0 from the model. The row expects
    // the constant's labels alongside the current input's sensor rows and list, so the sensor part
    // is expected to follow the input type and not the characteristic.
    QTest::newRow("constant with input type 0 from the model")
        << 6 << 0 << 0 << 3 << true << QStringLiteral("Value of the constant:") << true << false
        << int(NoCorrection) << unsigned(CutRow | BreakRow) << true;
}

void TestDlgChan::opensOnRecord()
{
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(int, input);
    QFETCH(int, model);
    QFETCH(bool, editMode);
    QFETCH(QString, maxLabel);
    QFETCH(bool, value);
    QFETCH(bool, range);
    QFETCH(int, correction);
    QFETCH(unsigned, rows);
    QFETCH(bool, sensorList);

    Vorna3Device dev;
    dev.model = quint16(model);
    PrimCh rec = addedChannel(dev, type, feat, input);
    const PrimCh before = rec;
    // The dialog gets a pointer to rec and writes into it directly; the mode flag decides, among
    // other things, whether spbMesCh appears (checked below).
    DlgChan d(&rec, model, editMode);
    Form f(d);

    // The title is expected to be the same in add and edit mode.
    QCOMPARE(d.windowTitle(), QStringLiteral("Add sensor"));
    QCOMPARE(f.combo("cbxType")->currentIndex(), type);
    QCOMPARE(f.combo("cbxFeat")->currentIndex(), feat);
    // Only input types 0 to 5 have a combo item; -1 and 6 are expected to leave the combo with no
    // current item.
    QCOMPARE(f.combo("cbxTypeSensor")->currentIndex(), input <= 5 ? input : -1);
    // The archive rules button is expected only on models above 63.
    QCOMPARE(f.shown("pbArhRules"), model > 63);
    QCOMPARE(f.shown("lblMax"), !maxLabel.isEmpty());
    if (!maxLabel.isEmpty())
        QCOMPARE(f.text("lblMax"), maxLabel);
    QCOMPARE(f.shown("leData"), value);
    QCOMPARE(f.shown("lblUnData"), value);
    QCOMPARE(f.shown("leMin"), range);
    QCOMPARE(f.shown("leMax"), range);
    QCOMPARE(f.shown("lblCorrH"), correction != NoCorrection);
    QCOMPARE(f.shown("leCorrH"), correction != NoCorrection);
    QCOMPARE(f.shown("lblUnCorrH"), correction == HeightCorrection);
    if (correction != NoCorrection)
        QCOMPARE(f.text("lblCorrH"), QString::fromLatin1(correctionText[correction]));
    QCOMPARE(f.sensorRows(), rows);
    QCOMPARE(f.shown("chbAuto"), sensorList);
    // AutoFill is expected checked on every row, whatever the record holds.
    QVERIFY(f.get<QCheckBox>("chbAuto")->isChecked());
    QCOMPARE(f.shown("cbxTypeSensor"), sensorList);
    QCOMPARE(f.shown("spbMesCh"), sensorList && editMode);
    // AutoFill is checked: the sensor part can be seen but not edited.
    for (const char *name : {"cbxTypeSensor", "leMinSens", "leMaxSens", "leCut", "leBreak",
                             "leTint", "spbMesCh"})
        QVERIFY2(!f.enabled(name), name);
    QCOMPARE(f.text("lblMinSens"),
             input == 3 ? QStringLiteral("Resistance R0:") : QStringLiteral("Minimum sensor:"));
    QCOMPARE(f.text("lblUnMin"), unitName(type));
    // The sensor unit label follows the input type, while lblUnMin above follows the channel type.
    QCOMPARE(f.text("lblUnSensMax"), inputUnitName(input));
    QCOMPARE(f.edit("leName"), QStringLiteral("Chan"));

    // Opening writes nothing but the changed flag.
    QCOMPARE(rec.changed, quint8(1));
    QVERIFY(sameImage(rec, before));
}

void TestDlgChan::choosingInputType_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("minLabel");
    QTest::addColumn<QString>("unit");
    // Units are compared literally, so the empty unit for the pulsed input must stay empty.
    QTest::newRow("current 0..5") << 0 << "Minimum sensor:" << "mA";
    QTest::newRow("current 0..20") << 1 << "Minimum sensor:" << "mA";
    QTest::newRow("current 4..20") << 2 << "Minimum sensor:" << "mA";
    QTest::newRow("thermistor") << 3 << "Resistance R0:" << "Om";
    QTest::newRow("frequency") << 4 << "Minimum sensor:" << "Hz";
    QTest::newRow("pulsed") << 5 << "Minimum sensor:" << "";
}

// With AutoFill unchecked, choosing an input type shows its rows enabled and writes its
// defaults into the record and the edits.
void TestDlgChan::choosingInputType()
{
    QFETCH(int, input);
    QFETCH(QString, minLabel);
    QFETCH(QString, unit);
    Vorna3Device dev;
    // Starts on a different input (1 when testing 0, else 0) because setCurrentIndex to the index
    // already shown emits no change signal, and the dialog would then do nothing.
    PrimCh rec = addedChannel(dev, 3, 1, input == 0 ? 1 : 0);
    // 9 is a marker: only the thermistor row, whose rule does not write cut, should still find it
    // afterwards.
    rec.cut = 9;
    DlgChan d(&rec, 3, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    f.combo("cbxTypeSensor")->setCurrentIndex(input);

    const InputTypeRule rule = inputTypeRule(input);
    QCOMPARE(rec.typesens, input);
    QCOMPARE(rec.minsens, rule.minsens);
    QCOMPARE(rec.maxsens, rule.maxsens);
    QCOMPARE(rec.breaksens, rule.breaksens);
    QCOMPARE(rec.cut, input == 3 ? 9.0f : rule.cut);
    // Expected text uses QString::arg(double) with its default shortest format, so 3.5f gives
    // "3.5" and 20 gives "20".
    QCOMPARE(f.edit("leMaxSens"), QStringLiteral("%1").arg(double(rule.maxsens)));
    QCOMPARE(f.edit("leBreak"), QStringLiteral("%1").arg(double(rule.breaksens)));
    QCOMPARE(f.sensorRows(), rule.rows);
    for (const char *name : {"leMinSens", "leMaxSens", "leCut", "leBreak", "leTint"})
        QCOMPARE(f.enabled(name), f.shown(name));
    QVERIFY(f.shown("spbMesCh") && f.enabled("spbMesCh"));
    QVERIFY(f.enabled("cbxTypeSensor"));
    QCOMPARE(f.text("lblMinSens"), minLabel);
    QCOMPARE(f.text("lblUnSensMin"), unit);
    // The cut unit follows the channel type (absolute pressure here), not the input type.
    QCOMPARE(f.text("lblUnCut"), QStringLiteral("kPa"));
}

void TestDlgChan::choosingType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<int>("input");
    QTest::addColumn<QVector<float>>("sensor"); // minsens, maxsens, cut, breaksens
    QTest::addColumn<int>("correction");
    QTest::addColumn<QString>("unit");
    // Types that keep input 2 leave the planted 1, 2, 3, 4 untouched. Temperature moves to the
    // thermistor and loads 100, 100 and 30 but keeps cut 3. Pulsed and constant types load 0,
    // 1000, 0, 0.
    const QVector<float> pressure{1, 2, 3, 4}; // the record's own, left alone
    // The degree sign comes from its code point, so the expected text does not depend on the
    // source file's encoding.
    const QString deg = QString(QChar(0x00B0)) + QLatin1Char('C');
    QTest::newRow("temperature") << 0 << 4 << 3 << QVector<float>{100, 100, 3, 30}
                                 << int(NoCorrection) << deg;
    QTest::newRow("overpressure") << 2 << 1 << 2 << pressure << int(HeightCorrection) << "kPa";
    QTest::newRow("pressure drop") << 3 << 1 << 2 << pressure << int(NoCorrection) << "kPa";
    QTest::newRow("flow volume") << 4 << 1 << 5 << QVector<float>{0, 1000, 0, 0}
                                 << int(NoCorrection) << "m3/h";
    QTest::newRow("mass flow") << 5 << 1 << 5 << QVector<float>{0, 1000, 0, 0}
                               << int(NoCorrection) << "kg/h";
    QTest::newRow("humidity") << 6 << 0 << -1 << QVector<float>{0, 1000, 0, 0}
                              << int(NoCorrection) << "%";
    QTest::newRow("concentration") << 7 << 0 << -1 << QVector<float>{0, 1000, 0, 0}
                                   << int(NoCorrection) << "";
    QTest::newRow("density") << 8 << 0 << -1 << QVector<float>{0, 1000, 0, 0}
                             << int(NoCorrection) << "kg/m3";
    QTest::newRow("heat of combustion") << 9 << 0 << -1 << QVector<float>{0, 1000, 0, 0}
                                        << int(NoCorrection) << "kJ/kg";
    QTest::newRow("heat") << 10 << 0 << -1 << QVector<float>{0, 1000, 0, 0}
                          << int(NoCorrection) << "kJ";
    QTest::newRow("logic") << 11 << 1 << 5 << QVector<float>{0, 1000, 0, 0}
                           << int(NoCorrection) << "";
    QTest::newRow("level") << 12 << 1 << 2 << pressure << int(NoCorrection) << "sm";
    QTest::newRow("corrected volume flow") << 13 << 1 << 2 << pressure << int(ConversionFactor)
                                           << "m3/h";
}

// From a linear 4..20 mA absolute-pressure channel, as the add action opens it.
void TestDlgChan::choosingType()
{
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(int, input);
    QFETCH(QVector<float>, sensor);
    QFETCH(int, correction);
    QFETCH(QString, unit);
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    // Planted values that no rule default equals, so any overwrite shows up.
    rec.minsens = 1, rec.maxsens = 2, rec.cut = 3, rec.breaksens = 4;
    DlgChan d(&rec, 3, false);
    Form f(d);
    // Type 1 is where the record starts, so it has no row here: choosing it again would emit
    // nothing.
    f.combo("cbxType")->setCurrentIndex(type);

    QCOMPARE(rec.type, type);
    QCOMPARE(rec.featsens, feat);
    QCOMPARE(f.combo("cbxFeat")->currentIndex(), feat);
    QCOMPARE(rec.typesens, input);
    QCOMPARE((QVector<float>{rec.minsens, rec.maxsens, rec.cut, rec.breaksens}), sensor);
    QCOMPARE(f.shown("leCorrH"), correction != NoCorrection);
    QCOMPARE(f.shown("lblUnCorrH"), correction == HeightCorrection);
    QCOMPARE(f.text("lblUnMax"), unit);
    QCOMPARE(f.text("lblUnCut"), unit);
    // The constant's value edit appears only for characteristic 0 among these rows.
    QCOMPARE(f.shown("leData"), feat == 0);
}

void TestDlgChan::constantThenLinear()
{
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    // A nonzero channel number, to see that switching to a constant clears it.
    rec.Channel = 7;
    DlgChan d(&rec, 3, true);
    Form f(d);
    QVERIFY(f.shown("spbMesCh"));
    f.combo("cbxFeat")->setCurrentIndex(0);
    QCOMPARE(rec.featsens, 0);
    QCOMPARE(rec.typesens, -1);
    QCOMPARE(rec.Channel, quint16(0));
    // The record says -1 but the combo still shows 4..20 mA, and the following check expects the
    // whole sensor part to be hidden.
    QCOMPARE(f.combo("cbxTypeSensor")->currentIndex(), 2); // keeps its item
    for (const char *name : {"chbAuto", "cbxTypeSensor", "leMinSens", "leMaxSens", "leCut",
                             "leBreak", "leTint", "spbMesCh", "leCorrH"})
        QVERIFY2(!f.shown(name), name);
    QVERIFY(f.shown("leData"));

    // Returning to characteristic 1 is expected to bring back input 2 with the 4..20 mA defaults
    // from inputRules.
    f.combo("cbxFeat")->setCurrentIndex(1);
    QVERIFY(!f.shown("leData"));
    QVERIFY(f.shown("leMin") && f.shown("leMax"));
    QVERIFY(f.shown("leCorrH"));
    QCOMPARE(rec.typesens, 2);
    QCOMPARE((QVector<float>{rec.minsens, rec.maxsens, rec.cut, rec.breaksens}),
             (QVector<float>{4, 20, 4, 3.5f}));
}

void TestDlgChan::resistanceCurveKeepsCut()
{
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 0, 1, 2);
    rec.cut = 12;
    DlgChan d(&rec, 3, false);
    Form f(d);
    // characteristicKinds maps characteristic 3 to the thermistor input, which is why the combo
    // and labels below change.
    f.combo("cbxFeat")->setCurrentIndex(3); // "TCP 3910"
    QCOMPARE(f.combo("cbxTypeSensor")->currentText(), QStringLiteral("Thermistor"));
    QCOMPARE(f.text("lblMinSens"), QStringLiteral("Resistance R0:"));
    QCOMPARE((QVector<float>{rec.minsens, rec.maxsens, rec.cut, rec.breaksens}),
             (QVector<float>{100, 100, 12, 30}));
    QCOMPARE(f.edit("leMinSens"), QStringLiteral("100"));
    // The thermistor rule hides the max label and the range edits, as in opensOnRecord's
    // temperature row.
    QVERIFY(!f.shown("lblMax") && !f.shown("leMin"));
}

void TestDlgChan::sameCharacteristicRunsNothing()
{
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    DlgChan d(&rec, 3, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    // Typing a cut that differs from the 4..20 mA default of 4 makes any re-applied default
    // visible.
    f.type("leCut", QStringLiteral("7"));
    QCOMPARE(rec.cut, 7.0f);
    f.combo("cbxFeat")->setCurrentIndex(1);
    // Both combos are set to the indexes they already show, so no change signal fires and the
    // typed 7 must survive; re-applying the input defaults would have turned it into 4.
    f.combo("cbxType")->setCurrentIndex(1);
    QCOMPARE(rec.cut, 7.0f);
}

void TestDlgChan::constantUnitsFollowType()
{
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 8, 0, -1);
    DlgChan d(&rec, 64, true);
    Form f(d);
    // Moves a density constant to heat of combustion on a model above 63.
    f.combo("cbxType")->setCurrentIndex(9);
    // Every unit label, the constant's value included, must switch to the new type's unit.
    for (const char *name : {"lblUnData", "lblUnMin", "lblUnMax", "lblUnCut"})
        QCOMPARE(f.text(name), QStringLiteral("kJ/kg"));
}

void TestDlgChan::autoFillLocksSensorPart()
{
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    DlgChan d(&rec, 3, true);
    Form f(d);
    auto *autoFill = f.get<QCheckBox>("chbAuto");
    autoFill->setChecked(false);
    // With AutoFill off, the sensor combo, the visible edits and the channel spin box are expected
    // to become editable.
    for (const char *name : {"cbxTypeSensor", "leCut", "leBreak", "spbMesCh"})
        QVERIFY2(f.enabled(name), name);
    QVERIFY(!f.enabled("leTint")); // hidden for a current input
    f.type("leBreak", QStringLiteral("3"));
    // Checking AutoFill again must only disable the sensor part; the typed breakage value stays.
    autoFill->setChecked(true);
    QCOMPARE(f.edit("leBreak"), QStringLiteral("3"));
    for (const char *name : {"cbxTypeSensor", "leCut", "leBreak", "spbMesCh"})
        QVERIFY2(!f.enabled(name), name);
}

void TestDlgChan::editsLand_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    // Both decimal point and decimal comma are expected to parse; text that is not a number is
    // expected to store 0.
    QTest::newRow("minimum, decimal point") << "leMin" << "1.5" << 1.5f;
    QTest::newRow("minimum, decimal comma") << "leMin" << "1,5" << 1.5f;
    QTest::newRow("maximum") << "leMax" << "250" << 250.0f;
    QTest::newRow("correction") << "leCorrH" << "-0,25" << -0.25f;
    QTest::newRow("cut-off") << "leCut" << "4,2" << 4.2f;
    QTest::newRow("breakage") << "leBreak" << "3.6" << 3.6f;
    QTest::newRow("not a number") << "leMin" << "abc" << 0.0f;
}

// Each edit reaches its field as typed when editing finishes, and the accepted record
// keeps it.
void TestDlgChan::editsLand()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(float, stored);
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    DlgChan d(&rec, 3, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    // The dialog is shown and exposed before typing so keys, focus and the OK click act on a
    // visible window, as in real use.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Form takes C strings, hence the Latin-1 conversion of the row's name.
    f.type(edit.toLatin1().constData(), typed);
    f.ok();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Fields and names are listed in the same order, so indexOf on the edit name picks that edit's
    // field.
    const float fields[] = {rec.min, rec.max, rec.corrPfromH, rec.cut, rec.breaksens};
    const QStringList names{"leMin", "leMax", "leCorrH", "leCut", "leBreak"};
    QCOMPARE(fields[names.indexOf(edit)], stored);
    // The edit keeps exactly what was typed; "1,5" is not reformatted to "1.5".
    QCOMPARE(f.edit(edit.toLatin1().constData()), typed);
}

// The period is one byte: the field takes no more than 255.
void TestDlgChan::integrationPeriodHoldsAByte()
{
    Vorna3Device dev;
    // A mass flow channel on the pulsed input (5), the only input whose rule shows the integration
    // row.
    PrimCh rec = addedChannel(dev, 5, 1, 5);
    DlgChan d(&rec, 3, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    QVERIFY(f.enabled("leTint"));
    // The third digit would make 300, which the field refuses, so the text and the record stop at
    // 30.
    f.type("leTint", QStringLiteral("300"));
    QCOMPARE(f.edit("leTint"), QStringLiteral("30"));
    QCOMPARE(rec.discrT, quint8(30));
    f.type("leTint", QStringLiteral("255"));
    QCOMPARE(rec.discrT, quint8(255));
    // An empty field is expected to store 0 and show "0".
    f.type("leTint", QString());
    QCOMPARE(rec.discrT, quint8(0));
    QCOMPARE(f.edit("leTint"), QStringLiteral("0"));
}

void TestDlgChan::okWithoutEditKeepsRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("model");
    // Inputs 0 to 6 on a flow volume channel, then a constant, a thermistor, and type and
    // characteristic indexes past their lists.
    for (int input = 0; input <= 6; ++input)
        QTest::newRow(qPrintable(QStringLiteral("input %1").arg(input))) << 4 << 1 << input << 3;
    QTest::newRow("constant, Vorna 4") << 8 << 0 << -1 << 64;
    QTest::newRow("thermistor") << 0 << 4 << 3 << 64;
    QTest::newRow("type beyond the list") << 20 << 1 << 2 << 3;
    QTest::newRow("characteristic beyond the list") << 1 << 12 << 2 << 3;
}

// Focus passes through every edit and OK is pressed: values the edits cannot show
// exactly, an over-long name and a period beyond the field come back as they were.
void TestDlgChan::okWithoutEditKeepsRecord()
{
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(int, input);
    QFETCH(int, model);
    Vorna3Device dev;
    // The model is asked only for types 0 to 13, type 1 standing in beyond that; the row's type is
    // then written straight into the record.
    PrimCh rec = addedChannel(dev, type < 14 ? type : 1, feat, input);
    rec.type = type;
    // Values with more significant digits than the edits show, so any edit that wrote back its
    // displayed text would change some bits.
    rec.min = 1234567.0f, rec.max = 0.1234567f, rec.data = 9876543.0f;
    rec.minsens = 1.0000001f, rec.maxsens = 20.000002f, rec.cut = 3.14159265f;
    rec.breaksens = 1e-7f, rec.corrPfromH = 123456.7f, rec.discrT = 200;
    // Longer than any model's name field, so storing it through deviceName would cut it.
    rec.name = QStringLiteral("A name much longer than any device field holds");
    const PrimCh before = rec;

    DlgChan d(&rec, model, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (const char *name : {"leName", "leData", "leMin", "leMax", "leCorrH", "leMinSens",
                             "leMaxSens", "leCut", "leBreak", "leTint"}) {
        auto *e = f.get<QLineEdit>(name);
        // Hidden edits cannot take focus, but each still gets a Return; visible ones are focused
        // first so focus moves across them in turn.
        if (e->isVisible())
            e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Moving focus away makes the last focused edit lose focus, which emits its editingFinished
    // too, before OK is pressed.
    f.get<QPushButton>("pbArhRules")->setFocus();
    f.ok();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Bitwise equality proves no edit wrote its field back.
    QVERIFY(sameImage(rec, before));
}

// The edit action's protocol: the dialog works on a copy that only Accepted writes back.
void TestDlgChan::cancelOfEditCopyKeepsRecord()
{
    Vorna3Device dev;
    const PrimCh original = addedChannel(dev, 1, 1, 2);
    PrimCh copy = original;
    DlgChan d(&copy, 3, true);
    Form f(d);
    // The answer ignores any modal widget other than this dialog; for the dialog it changes the
    // type and the name, then rejects.
    ModalAnswer answer([&](QWidget *w) {
        if (w != &d)
            return;
        f.combo("cbxType")->setCurrentIndex(4);
        f.type("leName", QStringLiteral("Flow"));
        d.reject();
    });
    // The copy did change, as the next two lines show; only the write-back rule below decides what
    // the record keeps.
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QCOMPARE(copy.type, 4);
    QCOMPARE(copy.name, QStringLiteral("Flow"));
    PrimCh record = original;
    // The caller's pattern: the copy replaces the record only on Accepted, so after Reject the
    // record must equal the original.
    if (d.result() == QDialog::Accepted)
        record = copy;
    QVERIFY(sameImage(record, original));
}

void TestDlgChan::nameIsCutForDevice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Twenty Latin letters become 15 on model 3 and stay 20 on model 65; 19 Cyrillic letters
    // become 15, the 30-byte case from deviceName_data.
    QTest::newRow("Vorna 3") << 3 << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNO";
    QTest::newRow("Vorna 4") << 65 << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("Vorna 4 Cyrillic")
        << 64 << QString::fromUtf8("Давлениеподающеготр") << QString::fromUtf8("Давлениеподающе");
}

void TestDlgChan::nameIsCutForDevice()
{
    QFETCH(int, model);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    DlgChan d(&rec, model, false);
    Form f(d);
    auto *name = f.get<QLineEdit>("leName");
    name->setText(typed); // Cyrillic cannot be typed by keyClicks
    // setText leaves isModified false, so it is set by hand the way typing would set it.
    name->setModified(true);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(rec.name, stored);
    // The edit is rewritten to the cut name, so what is shown matches what is stored.
    QCOMPARE(name->text(), stored);
}

void TestDlgChan::archiveRulesButton()
{
    Vorna3Device dev;
    // A model above 63, where opensOnRecord expects the archive rules button to be shown.
    dev.model = 64;
    PrimCh rec = addedChannel(dev, 1, 1, 2);
    rec.arh.setWord(0xAB000103u);
    DlgChan d(&rec, 64, true);
    Form f(d);
    bool accept = false;
    // Acts only on a widget holding chbHourEn: it toggles that box, then presses OK or Cancel
    // depending on accept.
    ModalAnswer answer([&](QWidget *w) {
        auto *hourly = w->findChild<QCheckBox *>(QStringLiteral("chbHourEn"));
        if (!hourly)
            return;
        hourly->click();
        auto *box = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    f.get<QPushButton>("pbArhRules")->click();
    // After Cancel the word must come back unchanged.
    QCOMPARE(rec.arh.word(), 0xAB000103u);
    accept = true;
    f.get<QPushButton>("pbArhRules")->click();
    // After OK the word must be the second constant, and the answer must have run once per click.
    QCOMPARE(rec.arh.word(), 0xAB000102u);
    QCOMPARE(answer.answered(), 2);
}

void TestDlgChan::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("model");
    // Six type, characteristic, input and model combinations, each run in English and in Russian,
    // for twelve rows.
    const int cases[][4] = {{1, 1, 2, 3}, {0, 4, 3, 64}, {4, 1, 4, 64}, {5, 1, 5, 3},
                            {9, 0, -1, 64}, {13, 1, 2, 3}};
    for (bool russian : {false, true})
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 type %2 feat %3 input %4 model %5")
                                         .arg(russian ? "Russian" : "English")
                                         .arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3])))
                << russian << c[0] << c[1] << c[2] << c[3];
}

void TestDlgChan::textsFit()
{
    QFETCH(bool, russian);
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(int, input);
    QFETCH(int, model);
    // The translation lives until the end of the test function, so it is in place while the dialog
    // is built.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    Vorna3Device dev;
    PrimCh rec = addedChannel(dev, type, feat, input);
    DlgChan d(&rec, model, true);
    Form f(d);
    f.get<QCheckBox>("chbAuto")->setChecked(false);
    // A title other than the English one shows that the translation actually reached the dialog.
    if (russian)
        QVERIFY(d.windowTitle() != QStringLiteral("Add sensor"));
    const QStringList cut = cutTexts(&d);
    // On failure the message lists every text cutTexts returned, one per line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestDlgChan)
#include "tst_dlgchan.moc"
