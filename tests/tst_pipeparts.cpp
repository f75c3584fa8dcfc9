/*
 * Drives four pipeline-part dialogs (dlgCoefTray, dlgFormTray, dlgParamONTPipe and
 * dlgPipeEdChannel) through Qt Test. Each dialog is built on a pointer to a PipeFlowParams block
 * or a PipeChImage and edits that struct in place. The anonymous-namespace helpers find named
 * child widgets, aborting the run with qFatal when one is missing. They also type into line edits,
 * press Ok, and compare whole structs byte for byte, so an unexpected write to any field fails a
 * check. Fixtures come from block(), which zero-fills before setting fields, and from pipeImage(),
 * which copies the entry ConfigBuilder::pipe adds to a fresh Vorna3Device; Cancel cases edit a
 * copy inside a modal exec and keep it only when the dialog is accepted.
 */
#include "dialogs/dlgcoeftray.h"
#include "dialogs/dlgformtray.h"
#include "dialogs/dlgparamontpipe.h"
#include "dialogs/dlgpipeedchannel.h"
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <memory>

// Lets a QMetaObject pointer be a QTest data column, so slotsInOrder_data can hand each dialog's
// staticMetaObject to slotsInOrder.
Q_DECLARE_METATYPE(const QMetaObject *)

// The dialogs that edit a part of a pipeline for the pipeline dialog: the tray
// parameters, the flow-element parameters and the channel assignment.

namespace
{

// Looks up a descendant of d by object name and type T. A missing or differently typed widget
// stops the whole run through qFatal instead of returning null, so every caller can dereference
// the result directly.
template <class T = QWidget> T *child(QWidget *d, const char *name)
{
    T *w = d->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Uses isVisibleTo(d) rather than isVisible, so the answer reflects the dialog's own show and hide
// choices even before the dialog is on screen.
bool shown(QWidget *d, const char *name)
{
    return child(d, name)->isVisibleTo(d);
}

QString labelText(QWidget *d, const char *name)
{
    return child<QLabel>(d, name)->text();
}

// Replaces the text the way a user would: select all, Delete, type, then Return, which makes the
// line edit emit editingFinished for the on_..._editingFinished slots listed in slotsInOrder_data.
// An empty text types nothing and leaves the field empty.
void typeInto(QWidget *d, const char *name, const QString &text)
{
    auto *e = child<QLineEdit>(d, name);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Clicks Ok on the child button box named buttonBox and requires the dialog to have finished as
// Accepted.
void pressOk(QDialog *d)
{
    child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

// The slots a class declares itself, in meta-object order.
QStringList ownSlots(const QMetaObject &meta)
{
    QStringList names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).methodSignature());
    return names;
}

// Compares every byte of the two blocks, so any field the dialog touched without the test
// expecting it fails the check. Float fields must match bit for bit, not just within a tolerance.
bool sameBlock(const PipeFlowParams &a, const PipeFlowParams &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Zero-fills first so unlisted fields are predictable for sameBlock, then sets channels 3, 4 and
// 5, method 1 and material codes 10 and 31. The five arguments map to dia__D20, dia_d20, Ksh, Kan
// and Kkr in that order, so block(1, 2, 0.4f, 7, 8) gives dia__D20 1 and Kkr 8.
PipeFlowParams block(float d20Big, float d20Small, float ksh, float kan, float kkr)
{
    PipeFlowParams p;
    std::memset(&p, 0, sizeof p);
    p.chQ1 = 3, p.chQ2 = 4, p.chQ3 = 5, p.metod = 1, p.mat_pl = 10, p.mat_d = 31;
    p.dia__D20 = d20Big, p.dia_d20 = d20Small, p.Ksh = ksh, p.Kan = kan, p.Kkr = kkr;
    return p;
}

// A pipeline image as the model adds it.
PipeChImage pipeImage(int medium, int metod = ConfigBuilder::VolumeFlowMethod)
{
    Vorna3Device dev;
    const int n = ConfigBuilder::pipe(dev, medium, metod);
    return dev.pipeCh[n - 1];
}

// Applies the same byte-for-byte rule as sameBlock to channel images, so a changed reference
// anywhere in the image fails it.
bool sameImage(const PipeChImage &a, const PipeChImage &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs a dialog as an opener does, on a copy kept only on Accepted.
template <class Dialog, class Part, class Edit>
Part runOnCopy(const Part &original, bool accept, Edit edit)
{
    // The dialog gets a pointer to this copy and may write into it while open. The original is
    // never handed over, which is why a rejected run can simply return it.
    Part copy = original;
    Dialog d(&copy);
    // The callback receives widgets during the modal loop and ignores any that are not this
    // dialog. For the dialog it applies the edit, then clicks Ok or Cancel, which ends exec with
    // the matching result.
    ModalAnswer answer([&](QWidget *w) {
        if (w != &d)
            return;
        edit(&d);
        child<QDialogButtonBox>(&d, "buttonBox")
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    return d.exec() == QDialog::Accepted ? copy : original;
}

} // namespace

// Each private slot is a Qt Test case, run in declaration order. A slot ending in _data supplies
// the rows for the slot with the same name minus the suffix.
class TestPipeParts : public QObject
{
    Q_OBJECT

private slots:
    void slotsInOrder_data();
    void slotsInOrder();
    void coefTrayShowsBlock_data();
    void coefTrayShowsBlock();
    void coefTrayEditsLand_data();
    void coefTrayEditsLand();
    void formTrayEditsLand_data();
    void formTrayEditsLand();
    void trayOkWithoutEditKeepsBlock();
    void trayCancelKeepsBlock();

    void flowElementRows_data();
    void flowElementRows();
    void flowElementLoadsWithoutWriting();
    void flowElementEditsLand();
    void flowElementCancelKeepsBlock();

    void channelRows_data();
    void channelRows();
    void leadingSensorSwitchesRows();
    void flowRowsFollowReferences_data();
    void flowRowsFollowReferences();
    void channelEditsLand_data();
    void channelEditsLand();
    void channelsOkWithoutEditKeepImage_data();
    void channelsOkWithoutEditKeepImage();
    void channelsCancelKeepsImage();

    void textsFit_data();
    void textsFit();
};

// One row per dialog, tagged with the class name. The expected lists pin both which slots each
// dialog declares itself and the order in which they appear.
void TestPipeParts::slotsInOrder_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("dlgCoefTray") << &dlgCoefTray::staticMetaObject
                                 << QStringList{"on_leLinCoef_editingFinished()",
                                                "on_lePwrCoef_editingFinished()"};
    QTest::newRow("dlgFormTray") << &dlgFormTray::staticMetaObject
                                 << QStringList{"on_leWidthTray_editingFinished()",
                                                "on_leHeightTray_editingFinished()",
                                                "on_leWidthDrain_editingFinished()",
                                                "on_leHeightDrain_editingFinished()"};
    QTest::newRow("dlgParamONTPipe")
        << &dlgParamONTPipe::staticMetaObject
        << QStringList{"setMatPl(int)",   "setMatSu(int)",   "setKanub(double)", "setKkr(double)",
                       "setKSh(double)",  "setD20(double)",  "setd20(double)"};
    QTest::newRow("dlgPipeEdChannel")
        << &dlgPipeEdChannel::staticMetaObject
        << QStringList{"setPch(int)",  "setTch(int)",    "setHch(int)",   "setPach(int)",
                       "setFch1(int)", "setFch2(int)",   "setFch3(int)",  "setRch(int)",
                       "setCO2ch(int)", "setN2ch(int)",  "setWGch(int)",  "setLeadSens(bool)",
                       "on_rbtPrimaryT_toggled(bool)"};
}

void TestPipeParts::slotsInOrder()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, expected);
    // Catches a row whose tag and meta-object disagree, for example a copied row still tagged
    // dlgFormTray while pointing at another class.
    QCOMPARE(QString::fromLatin1(meta->className()), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(ownSlots(*meta), expected);
}

// Pairs a stored float with the text the line edit must show. Small values use exponent notation
// (4.79e-05), others drop trailing zeros (0.2), and 0 shows as plain 0.
void TestPipeParts::coefTrayShowsBlock_data()
{
    QTest::addColumn<float>("linear");
    QTest::addColumn<float>("power");
    QTest::addColumn<QString>("linearText");
    QTest::addColumn<QString>("powerText");
    QTest::newRow("Parshall P1-1") << 4.79e-05f << 1.55f << "4.79e-05" << "1.55";
    QTest::newRow("Venturi T1") << 0.2f << 0.122f << "0.2" << "0.122";
    QTest::newRow("zero") << 0.0f << 0.0f << "0" << "0";
}

void TestPipeParts::coefTrayShowsBlock()
{
    QFETCH(float, linear);
    QFETCH(float, power);
    QFETCH(QString, linearText);
    QFETCH(QString, powerText);
    // The coefficients are read from dia__D20 (linear) and dia_d20 (power). Only the first two
    // arguments reach the edits checked here.
    PipeFlowParams p = block(linear, power, 0.4f, 7, 8);
    dlgCoefTray d(&p);
    QCOMPARE(d.windowTitle(), QStringLiteral("Change"));
    QCOMPARE(child<QLineEdit>(&d, "leLinCoef")->text(), linearText);
    QCOMPARE(child<QLineEdit>(&d, "lePwrCoef")->text(), powerText);
}

// Rows cover a plain value, a decimal comma that must parse as 1.5, and an empty field that stores
// 0. In each row the untouched coefficient keeps the 1 or 2 that block set.
void TestPipeParts::coefTrayEditsLand_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("linear");
    QTest::addColumn<float>("power");
    QTest::newRow("linear") << "leLinCoef" << "0.000375" << 0.000375f << 2.0f;
    QTest::newRow("linear, decimal comma") << "leLinCoef" << "1,5" << 1.5f << 2.0f;
    QTest::newRow("power") << "lePwrCoef" << "1.55" << 1.0f << 1.55f;
    QTest::newRow("power, empty") << "lePwrCoef" << "" << 1.0f << 0.0f;
}

void TestPipeParts::coefTrayEditsLand()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(float, linear);
    QFETCH(float, power);
    PipeFlowParams p = block(1, 2, 0.4f, 7, 8);
    PipeFlowParams expected = p;
    expected.dia__D20 = linear, expected.dia_d20 = power;
    dlgCoefTray d(&p);
    // The dialog is shown and exposed so key clicks reach a visible line edit and Return produces
    // editingFinished.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    typeInto(&d, edit.toLatin1().constData(), typed);
    pressOk(&d);
    QVERIFY(sameBlock(p, expected));
    // After storing the value, the dialog leaves the typed text as entered; 1,5 stays 1,5 and is
    // not reformatted.
    QCOMPARE(child<QLineEdit>(&d, edit.toLatin1().constData())->text(), typed);
}

// Tray width maps to dia__D20, drain width to dia_d20, tray height to Ksh and drain height to Kan.
// Text that does not parse, such as abc, stores 0.
void TestPipeParts::formTrayEditsLand_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("field"); // 0 dia__D20, 1 dia_d20, 2 Ksh, 3 Kan
    QTest::addColumn<float>("stored");
    QTest::newRow("tray width") << "leWidthTray" << "50" << 0 << 50.0f;
    QTest::newRow("tray height") << "leHeightTray" << "45,5" << 2 << 45.5f;
    QTest::newRow("drain width") << "leWidthDrain" << "40.25" << 1 << 40.25f;
    QTest::newRow("drain height") << "leHeightDrain" << "abc" << 3 << 0.0f;
}

void TestPipeParts::formTrayEditsLand()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, field);
    QFETCH(float, stored);
    PipeFlowParams p = block(1, 2, 3, 4, 5);
    // A mat_d different from the 31 that block sets, which the form dialog must carry through
    // unchanged for sameBlock to pass.
    p.mat_d = 19;
    PipeFlowParams expected = p;
    // The pointer table lets the row's index pick the one expected field to overwrite; field 2
    // with stored 45.5 sets expected.Ksh to 45.5.
    float *fields[] = {&expected.dia__D20, &expected.dia_d20, &expected.Ksh, &expected.Kan};
    *fields[field] = stored;
    dlgFormTray d(&p);
    QCOMPARE(d.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(child<QLineEdit>(&d, "leWidthTray")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>(&d, "leWidthDrain")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLineEdit>(&d, "leHeightTray")->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(&d, "leHeightDrain")->text(), QStringLiteral("4"));
    // The drain height edit carries the digits-only hint, yet in the abc row typed letters still
    // reach it and store 0.
    QVERIFY(child<QLineEdit>(&d, "leHeightDrain")->inputMethodHints() & Qt::ImhDigitsOnly);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    typeInto(&d, edit.toLatin1().constData(), typed);
    pressOk(&d);
    QVERIFY(sameBlock(p, expected));
}

// Values the fields cannot show in six digits come back exact when only focus passed.
void TestPipeParts::trayOkWithoutEditKeepsBlock()
{
    const PipeFlowParams original = block(1234567.0f, 0.1234567f, 3.14159265f, 1e-7f, 5);
    // The same block p passes through both dialogs in turn, so the final comparison covers the two
    // coefficient fields and the four form fields together.
    PipeFlowParams p = original;
    {
        dlgCoefTray d(&p);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        for (const char *name : {"leLinCoef", "lePwrCoef"}) {
            // Return in each edit emits editingFinished, so the dialog's slots run even though
            // nothing was typed.
            child(&d, name)->setFocus();
            QTest::keyClick(child(&d, name), Qt::Key_Return);
        }
        pressOk(&d);
    }
    {
        dlgFormTray d(&p);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        for (const char *name : {"leWidthTray", "leHeightTray", "leWidthDrain", "leHeightDrain"}) {
            child(&d, name)->setFocus();
            QTest::keyClick(child(&d, name), Qt::Key_Return);
        }
        pressOk(&d);
    }
    QVERIFY(sameBlock(p, original));
}

void TestPipeParts::trayCancelKeepsBlock()
{
    const PipeFlowParams original = block(1, 2, 3, 4, 5);
    // Sets every line edit to 9, marks it modified and emits editingFinished by hand, as a
    // finished user edit would, so the slots see a real change before any button is clicked.
    auto edit = [](QDialog *d) {
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            e->setText(QStringLiteral("9"));
            e->setModified(true);
            emit e->editingFinished();
        }
    };
    // With Cancel, the copy the dialog wrote into is discarded and the original comes back
    // unchanged.
    QVERIFY(sameBlock(runOnCopy<dlgCoefTray>(original, false, edit), original));
    QVERIFY(sameBlock(runOnCopy<dlgFormTray>(original, false, edit), original));
    // When accepted, the form dialog's edits are kept: Kan, fed by the drain height edit, becomes
    // 9. Kkr, which no form edit maps to, stays 5.
    const PipeFlowParams kept = runOnCopy<dlgFormTray>(original, true, edit);
    QCOMPARE(kept.Kan, 9.0f);
    QCOMPARE(kept.Kkr, 5.0f);
}

// For each flow method, a row gives a caption for each optional row, or an empty string when that
// row is hidden, plus whether the Kkr row shows. Methods 0 through 24 are all listed, and 255 is
// added as a code beyond them.
void TestPipeParts::flowElementRows_data()
{
    QTest::addColumn<int>("metod");
    QTest::addColumn<QString>("kan"); // caption, empty when hidden
    QTest::addColumn<QString>("ksh");
    QTest::addColumn<bool>("kkr");
    QTest::addColumn<QString>("d20");
    const QString tube = QStringLiteral("Averaged pressure sensor tube coefficient:");
    const QString calibration = QStringLiteral("Calibration factor:");
    const QString roughness = QStringLiteral("Equivalent pipe roughness:");
    const QString relative = QStringLiteral("Nominal relative diameter:");
    const QString orifice = QStringLiteral("The diameter of the orifice (d20), mm:");
    const QString profile = QStringLiteral("The size of the projection of the ONT profile, mm:");
    const QString none;
    // Tags each row "method N" after its method number.
    auto row = [&](int m, const QString &kan, const QString &ksh, bool kkr, const QString &d20) {
        QTest::newRow(qPrintable(QStringLiteral("method %1").arg(m))) << m << kan << ksh << kkr << d20;
    };
    row(0, tube, none, false, profile);
    for (int m : {1, 2, 3})
        row(m, none, roughness, true, orifice);
    row(4, none, none, false, orifice);
    for (int m : {5, 7, 8})
        row(m, calibration, relative, false, none);
    for (int m : {6, 9, 10})
        row(m, none, relative, false, none);
    for (int m = 11; m <= 17; ++m)
        row(m, none, none, false, orifice);
    for (int m : {18, 19})
        row(m, none, roughness, false, orifice);
    for (int m : {20, 21, 22, 23, 24, 255})
        row(m, none, none, false, orifice);
}

void TestPipeParts::flowElementRows()
{
    QFETCH(int, metod);
    QFETCH(QString, kan);
    QFETCH(QString, ksh);
    QFETCH(bool, kkr);
    QFETCH(QString, d20);
    // The block values do not affect which rows are visible; only metod varies between rows.
    PipeFlowParams p = block(300, 133, 0.5f, 0.6f, 0.7f);
    p.metod = quint8(metod);
    dlgParamONTPipe d(&p);
    QCOMPARE(d.windowTitle(), QStringLiteral("Additional option of pipe"));
    for (const char *always : {"cbxMaterialPipe", "cbxMaterialSU", "dsb_D20"})
        QVERIFY(shown(&d, always));
    // Together, the && and || checks require label and box to be both shown or both hidden, in
    // line with whether the caption is present. Kkr is checked with && and d20 with ||.
    QCOMPARE(shown(&d, "lblKannub") && shown(&d, "dsbKanub"), !kan.isEmpty());
    QCOMPARE(shown(&d, "lblKannub") || shown(&d, "dsbKanub"), !kan.isEmpty());
    QCOMPARE(shown(&d, "lblKsh") && shown(&d, "dsbKsh"), !ksh.isEmpty());
    QCOMPARE(shown(&d, "lblKsh") || shown(&d, "dsbKsh"), !ksh.isEmpty());
    QCOMPARE(shown(&d, "lblKkr") && shown(&d, "dsbKkr"), kkr);
    QCOMPARE(shown(&d, "lbl_d20") || shown(&d, "dsb_d20"), !d20.isEmpty());
    if (!kan.isEmpty())
        QCOMPARE(labelText(&d, "lblKannub"), kan);
    if (!ksh.isEmpty())
        QCOMPARE(labelText(&d, "lblKsh"), ksh);
    if (!d20.isEmpty())
        QCOMPARE(labelText(&d, "lbl_d20"), d20);
}

// Spin boxes clamp and round what they show; the block keeps its values, and a code
// beyond the material list shows no item.
void TestPipeParts::flowElementLoadsWithoutWriting()
{
    // 12000 shows as 9999.99 in the D20 box, 12.5 shows as 9.99 in the Kan box, and 0.12345 rounds
    // to 0.1235 in the Ksh box. mat_pl 61 equals the number of materials, one past the last index,
    // so the combo selects nothing.
    PipeFlowParams p = block(12000, 133.12345f, 0.12345f, 12.5f, 0.5f);
    p.metod = 5;
    p.mat_pl = 61;
    p.mat_d = 60;
    const PipeFlowParams original = p;
    dlgParamONTPipe d(&p);
    auto *material = child<QComboBox>(&d, "cbxMaterialPipe");
    QCOMPARE(material->count(), 61);
    QCOMPARE(material->currentIndex(), -1);
    // mat_d 60 selects the standing-element material whose text is checked here.
    QCOMPARE(child<QComboBox>(&d, "cbxMaterialSU")->currentText(),
             QStringLiteral("Steel X6SM, Steel X7SM"));
    QCOMPARE(child<QDoubleSpinBox>(&d, "dsb_D20")->value(), 9999.99);
    QCOMPARE(child<QDoubleSpinBox>(&d, "dsbKanub")->value(), 9.99);
    QCOMPARE(child<QDoubleSpinBox>(&d, "dsbKsh")->value(), 0.1235);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Return in every spin box, including Kkr and d20, must not push the clamped or rounded
    // display values back into the block.
    for (QAbstractSpinBox *box : d.findChildren<QAbstractSpinBox *>()) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    }
    pressOk(&d);
    QVERIFY(sameBlock(p, original));
}

void TestPipeParts::flowElementEditsLand()
{
    // Method 2 shows the Ksh, Kkr and d20 rows besides D20, so all four spin boxes edited below
    // are visible.
    PipeFlowParams p = block(300, 133, 0.5f, 0.6f, 0.7f);
    p.metod = 2;
    PipeFlowParams expected = p;
    dlgParamONTPipe d(&p);
    // Combo changes alone already write mat_d and mat_pl; no Ok is pressed before the sameBlock
    // check at the end.
    child<QComboBox>(&d, "cbxMaterialSU")->setCurrentIndex(10); // "Steel 20"
    expected.mat_d = 10;
    child<QComboBox>(&d, "cbxMaterialPipe")->setCurrentIndex(39);
    expected.mat_pl = 39;
    // Types the value over the selected text and commits it with Return, so each box writes its
    // field straight away.
    auto set = [&](const char *name, double value) {
        auto *box = child<QDoubleSpinBox>(&d, name);
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    };
    set("dsbKsh", 0.1234);
    // Compared as float(0.1234) because the block stores single precision.
    expected.Ksh = float(0.1234);
    set("dsbKkr", 1.25);
    expected.Kkr = 1.25f;
    set("dsb_D20", 150.5);
    expected.dia__D20 = 150.5f;
    set("dsb_d20", 75.25);
    expected.dia_d20 = 75.25f;
    QVERIFY(sameBlock(p, expected));

    // A second block with method 0, where the Kan row shows, checks that setValue alone writes
    // Kan: 0.627569 narrowed to float.
    PipeFlowParams tube = block(300, 133, 0.5f, 0.6f, 0.7f);
    tube.metod = 0;
    dlgParamONTPipe t(&tube);
    child<QDoubleSpinBox>(&t, "dsbKanub")->setValue(0.627569);
    QCOMPARE(tube.Kan, float(0.627569));
}

void TestPipeParts::flowElementCancelKeepsBlock()
{
    const PipeFlowParams original = block(300, 133, 0.5f, 0.6f, 0.7f);
    // Changes one combo and one spin box. The returned block must show these changes only when Ok
    // is clicked.
    auto edit = [](QDialog *d) {
        child<QComboBox>(d, "cbxMaterialSU")->setCurrentIndex(10);
        child<QDoubleSpinBox>(d, "dsb_D20")->setValue(20);
    };
    QVERIFY(sameBlock(runOnCopy<dlgParamONTPipe>(original, false, edit), original));
    const PipeFlowParams kept = runOnCopy<dlgParamONTPipe>(original, true, edit);
    QCOMPARE(kept.mat_d, quint8(10));
    QCOMPARE(kept.dia__D20, 20.0f);
    // Fields no edit touched, such as metod and chQ1, come through an accepted run unchanged.
    QCOMPARE(kept.metod, original.metod);
    QCOMPARE(kept.chQ1, original.chQ1);
}

// Rows list which channel spin boxes each medium shows and the captions of the temperature, CO2
// and N2 rows. Medium 14 relabels temperature as level and shows only that row, media 16 to 18
// relabel both gas rows, and medium 12 relabels only N2. The overpressure flag adds spbPach.
void TestPipeParts::channelRows_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<bool>("overpressure");
    QTest::addColumn<QStringList>("shownRows"); // spin boxes shown
    QTest::addColumn<QString>("tLabel");
    QTest::addColumn<QString>("co2Label");
    QTest::addColumn<QString>("n2Label");
    const QString temperature = QStringLiteral("Temperature channel:");
    const QString co2 = QStringLiteral("Channel concentration of CO2:");
    const QString n2 = QStringLiteral("Channel concentration of N2:");
    const QString lead = QStringLiteral("Channel lead component:");
    const QString conc = QStringLiteral("Channel concentration:");
    const QStringList base{"spbPch", "spbTch", "spbFch1"};
    QTest::newRow("superheated steam") << 1 << false << base << temperature << co2 << n2;
    QTest::newRow("superheated steam, overpressure")
        << 1 << true << (base + QStringList{"spbPach"}) << temperature << co2 << n2;
    QTest::newRow("natural gas")
        << 3 << false << (base + QStringList{"spbHch", "spbRch", "spbN2ch", "spbCO2ch", "spbWGch"})
        << temperature << co2 << n2;
    QTest::newRow("air") << 4 << false << (base + QStringList{"spbHch"}) << temperature << co2 << n2;
    QTest::newRow("nitric acid, overpressure")
        << 12 << true << (base + QStringList{"spbN2ch", "spbPach"}) << temperature << co2 << conc;
    QTest::newRow("carbamide") << 13 << false << (base + QStringList{"spbRch"}) << temperature << co2 << n2;
    QTest::newRow("waste water") << 14 << false << QStringList{"spbTch"}
                                 << QStringLiteral("Level channel:") << co2 << n2;
    for (int medium : {16, 17, 18})
        QTest::newRow(qPrintable(QStringLiteral("mixture %1").arg(medium)))
            << medium << false << (base + QStringList{"spbRch", "spbN2ch", "spbCO2ch", "spbWGch"})
            << temperature << lead << conc;
    // Media with no extra rows show only the three base boxes.
    for (int medium : {2, 5, 11, 15, 19, 21, 40})
        QTest::newRow(qPrintable(QStringLiteral("medium %1").arg(medium)))
            << medium << false << base << temperature << co2 << n2;
}

// The flow rows beyond the first show only for references set; the fixture has chQ1 set.
void TestPipeParts::channelRows()
{
    QFETCH(int, medium);
    QFETCH(bool, overpressure);
    QFETCH(QStringList, shownRows);
    QFETCH(QString, tLabel);
    QFETCH(QString, co2Label);
    QFETCH(QString, n2Label);
    // A medium-1 image with chQ2 cleared, so the only extra flow row is spbFch2, enabled by chQ1,
    // and spbFch3 stays hidden.
    PipeChImage image = pipeImage(1);
    image.tmedium = medium;
    image.chQ2 = 0;
    // Saved to confirm that opening the dialog for these media leaves LeadSens as it was.
    const quint8 lead = image.LeadSens;
    dlgPipeEdChannel d(&image, overpressure);
    QCOMPARE(d.windowTitle(), QStringLiteral("Edit Channels"));
    shownRows << "spbFch2"; // chQ1 is set
    // Waste water shows only the level row, so the flow row added above is removed again.
    if (medium == 14)
        shownRows.removeAll("spbFch2");
    QStringList visible;
    // Every channel box is capped at 32. Each box spbX has a label lblX whose visibility must
    // match, for example spbCO2ch with lblCO2ch.
    for (QSpinBox *box : d.findChildren<QSpinBox *>()) {
        QCOMPARE(box->maximum(), 32);
        if (box->isVisibleTo(&d))
            visible << box->objectName();
        // Label and spin box go together.
        const QString label = QStringLiteral("lbl") + box->objectName().mid(3);
        QCOMPARE(shown(&d, label.toLatin1().constData()), box->isVisibleTo(&d));
    }
    visible.sort();
    shownRows.sort();
    QCOMPARE(visible, shownRows);
    // The two lead-sensor radio buttons stay hidden for every medium in these rows.
    QVERIFY(!shown(&d, "rbtPrimaryP") && !shown(&d, "rbtPrimaryT"));
    QCOMPARE(image.LeadSens, lead);
    QCOMPARE(labelText(&d, "lblTch"), tLabel);
    QCOMPARE(labelText(&d, "lblCO2ch"), co2Label);
    QCOMPARE(labelText(&d, "lblN2ch"), n2Label);
}

void TestPipeParts::leadingSensorSwitchesRows()
{
    // With saturated steam the two lead-sensor radio buttons show. LeadSens 1 means pressure
    // leads: spbPch shows, spbTch is hidden, and spbHch shows as well.
    PipeChImage image = pipeImage(ConfigBuilder::SaturatedSteam);
    image.LeadSens = 1;
    {
        dlgPipeEdChannel d(&image, false);
        auto *byP = child<QRadioButton>(&d, "rbtPrimaryP");
        auto *byT = child<QRadioButton>(&d, "rbtPrimaryT");
        QVERIFY(shown(&d, "rbtPrimaryP") && shown(&d, "rbtPrimaryT"));
        QVERIFY(byP->isChecked());
        QVERIFY(shown(&d, "spbPch") && !shown(&d, "spbTch"));
        QVERIFY(shown(&d, "spbHch"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Clicks near the left edge, on the button's indicator, as a user would. The toggled slot
        // writes LeadSens immediately, before any Ok.
        QTest::mouseClick(byT, Qt::LeftButton, {}, QPoint(5, byT->height() / 2));
        QVERIFY(byT->isChecked() && !byP->isChecked());
        QCOMPARE(image.LeadSens, quint8(0));
        QVERIFY(!shown(&d, "spbPch") && shown(&d, "spbTch"));
        QTest::mouseClick(byP, Qt::LeftButton, {}, QPoint(5, byP->height() / 2));
        QCOMPARE(image.LeadSens, quint8(1));
        QVERIFY(shown(&d, "spbPch") && !shown(&d, "spbTch"));
    }
    // Any value but 1 opens as a temperature lead and is stored as 0.
    image.LeadSens = 7;
    dlgPipeEdChannel d(&image, false);
    QVERIFY(child<QRadioButton>(&d, "rbtPrimaryT")->isChecked());
    QVERIFY(!shown(&d, "spbPch") && shown(&d, "spbTch"));
    QCOMPARE(image.LeadSens, quint8(0));
}

// rows is how many of the three flow boxes show: spbFch1 always, plus one more for each leading
// reference set in order. With q1 0 and q2 5 the count is still 1, so a later reference set on its
// own adds nothing.
void TestPipeParts::flowRowsFollowReferences_data()
{
    QTest::addColumn<int>("q1");
    QTest::addColumn<int>("q2");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 5 << 1;
    QTest::newRow("first") << 3 << 0 << 2;
    QTest::newRow("first two") << 3 << 4 << 3;
}

void TestPipeParts::flowRowsFollowReferences()
{
    QFETCH(int, q1);
    QFETCH(int, q2);
    QFETCH(int, rows);
    PipeChImage image = pipeImage(2);
    image.chQ1 = quint8(q1), image.chQ2 = quint8(q2);
    dlgPipeEdChannel d(&image, false);
    // The bools add up as 0 or 1 to count the shown boxes.
    QCOMPARE(int(shown(&d, "spbFch1")) + shown(&d, "spbFch2") + shown(&d, "spbFch3"), rows);
    QVERIFY(shown(&d, "spbFch1"));
    // Clearing a reference hides nothing until the dialog opens again.
    if (rows > 1) {
        child<QSpinBox>(&d, "spbFch1")->setValue(0);
        QVERIFY(shown(&d, "spbFch2"));
    }
}

// Each row names a spin box and the byte offset of the image field it writes, with a medium under
// which that box shows, such as medium 3 for humidity or 16 for the relabeled CO2 box.
void TestPipeParts::channelEditsLand_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("field"); // offset into the image
    QTest::newRow("pressure") << 1 << "spbPch" << int(offsetof(PipeChImage, chP));
    QTest::newRow("temperature") << 1 << "spbTch" << int(offsetof(PipeChImage, chT));
    QTest::newRow("level") << 14 << "spbTch" << int(offsetof(PipeChImage, chT));
    QTest::newRow("flow 1") << 1 << "spbFch1" << int(offsetof(PipeChImage, chQ1));
    QTest::newRow("flow 2") << 1 << "spbFch2" << int(offsetof(PipeChImage, chQ2));
    QTest::newRow("flow 3") << 1 << "spbFch3" << int(offsetof(PipeChImage, chQ3));
    QTest::newRow("atmospheric") << 1 << "spbPach" << int(offsetof(PipeChImage, chPatm));
    QTest::newRow("humidity") << 3 << "spbHch" << int(offsetof(PipeChImage, chFi));
    QTest::newRow("density") << 3 << "spbRch" << int(offsetof(PipeChImage, chPnom));
    QTest::newRow("N2") << 3 << "spbN2ch" << int(offsetof(PipeChImage, chN2));
    QTest::newRow("CO2") << 3 << "spbCO2ch" << int(offsetof(PipeChImage, chCO2));
    QTest::newRow("combustion") << 3 << "spbWGch" << int(offsetof(PipeChImage, ch_h));
    QTest::newRow("lead component") << 16 << "spbCO2ch" << int(offsetof(PipeChImage, chCO2));
    QTest::newRow("concentration") << 16 << "spbN2ch" << int(offsetof(PipeChImage, chN2));
}

// The user steps a spin box up from 31 to 32; only its own field changes.
void TestPipeParts::channelEditsLand()
{
    QFETCH(int, medium);
    QFETCH(QString, box);
    QFETCH(int, field);
    PipeChImage image = pipeImage(1);
    image.tmedium = medium;
    // chQ1 and chQ2 are set so spbFch2 and spbFch3 show, and overpressure true below makes spbPach
    // visible.
    image.chQ1 = 3, image.chQ2 = 4;
    // Writing through a byte pointer at the row's offset lets one test cover every reference
    // field, since each is a single quint8. The expected image differs from the starting one only
    // in that byte, 32 instead of 31.
    reinterpret_cast<quint8 *>(&image)[field] = 31;
    PipeChImage expected = image;
    reinterpret_cast<quint8 *>(&expected)[field] = 32;
    dlgPipeEdChannel d(&image, true);
    auto *spin = child<QSpinBox>(&d, box.toLatin1().constData());
    QVERIFY(spin->isVisibleTo(&d));
    QCOMPARE(spin->value(), 31);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    spin->setFocus();
    // One Up step takes the box from 31 to its maximum of 32.
    QTest::keyClick(spin, Qt::Key_Up);
    pressOk(&d);
    QVERIFY(sameImage(image, expected));
}

void TestPipeParts::channelsOkWithoutEditKeepImage_data()
{
    QTest::addColumn<int>("medium");
    // The media cover the base, gas, nitric acid, waste water and mixture layouts, plus medium 0.
    for (int medium : {0, 1, 3, 12, 14, 16})
        QTest::newRow(qPrintable(QStringLiteral("medium %1").arg(medium))) << medium;
}

// References beyond the spin boxes' 32 show as 32 and come back unchanged.
void TestPipeParts::channelsOkWithoutEditKeepImage()
{
    QFETCH(int, medium);
    PipeChImage image = pipeImage(1);
    image.tmedium = medium;
    image.LeadSens = 1;
    // All 11 references get 200, well past the boxes' maximum of 32, so every box shows 32 while
    // the image holds 200.
    for (quint8 *ref : {&image.chP, &image.chT, &image.chQ1, &image.chQ2, &image.chQ3,
                        &image.chFi, &image.chPatm, &image.chPnom, &image.chN2, &image.chCO2,
                        &image.ch_h})
        *ref = 200;
    const PipeChImage original = image;
    dlgPipeEdChannel d(&image, true);
    QCOMPARE(child<QSpinBox>(&d, "spbTch")->value(), 32);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Return in each box, visible or not, must leave the 200 values in place rather than writing
    // back 32.
    for (QSpinBox *box : d.findChildren<QSpinBox *>()) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    }
    pressOk(&d);
    QVERIFY(sameImage(image, original));
}

void TestPipeParts::channelsCancelKeepsImage()
{
    // runOnCopy builds its dialog from the pointer alone, so the same steps are written out here
    // for the two-argument dlgPipeEdChannel.
    PipeChImage original = pipeImage(1);
    // chQ1 is set so that spbFch2 is a shown row; setting it to 5 lands in chQ2 on an accepted
    // run.
    original.chQ1 = 3;
    auto edit = [](QDialog *d) { child<QSpinBox>(d, "spbFch2")->setValue(5); };
    auto run = [&](bool accept) {
        PipeChImage copy = original;
        dlgPipeEdChannel d(&copy, false);
        ModalAnswer answer([&](QWidget *w) {
            if (w != &d)
                return;
            edit(&d);
            child<QDialogButtonBox>(&d, "buttonBox")
                ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        return d.exec() == QDialog::Accepted ? copy : original;
    };
    QVERIFY(sameImage(run(false), original));
    QCOMPARE(run(true).chQ2, quint8(5));
}

// Every dialog gets one row per language. Methods 0, 1 and 7 and media 0, 3, 14 and 16 select
// layouts that show different captions.
void TestPipeParts::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("variant"); // flow method or medium
    for (bool russian : {false, true}) {
        const char *language = russian ? "Russian" : "English";
        QTest::newRow(qPrintable(QStringLiteral("%1 tray ratios").arg(language)))
            << russian << "dlgCoefTray" << 0;
        QTest::newRow(qPrintable(QStringLiteral("%1 tray properties").arg(language)))
            << russian << "dlgFormTray" << 0;
        for (int metod : {0, 1, 7})
            QTest::newRow(qPrintable(QStringLiteral("%1 flow element, method %2").arg(language).arg(metod)))
                << russian << "dlgParamONTPipe" << metod;
        for (int medium : {0, 3, 14, 16})
            QTest::newRow(qPrintable(QStringLiteral("%1 channels, medium %2").arg(language).arg(medium)))
                << russian << "dlgPipeEdChannel" << medium;
    }
}

void TestPipeParts::textsFit()
{
    QFETCH(bool, russian);
    QFETCH(QString, dialog);
    QFETCH(int, variant);
    // The translation object exists only for Russian rows and lives until the test ends. isLoaded
    // must be true, or the row fails before any dialog is built.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    // Both fixtures are built for every row. variant feeds metod for the flow-element dialog and
    // tmedium for the channel dialog, and chQ2 4 with the fixture's chQ1 shows all three flow
    // rows.
    PipeFlowParams p = block(300, 133, 0.5f, 0.6f, 0.7f);
    p.metod = quint8(variant);
    PipeChImage image = pipeImage(1);
    image.tmedium = variant;
    image.chQ2 = 4;
    std::unique_ptr<QDialog> d;
    QString english;
    if (dialog == QLatin1String("dlgCoefTray"))
        d = std::make_unique<dlgCoefTray>(&p), english = QStringLiteral("Change");
    else if (dialog == QLatin1String("dlgFormTray"))
        d = std::make_unique<dlgFormTray>(&p), english = QStringLiteral("Dialog");
    else if (dialog == QLatin1String("dlgParamONTPipe"))
        d = std::make_unique<dlgParamONTPipe>(&p), english = QStringLiteral("Additional option of pipe");
    else
        d = std::make_unique<dlgPipeEdChannel>(&image, true), english = QStringLiteral("Edit Channels");
    // The title equals its English text exactly when no translation is loaded, which shows that
    // the Russian rows really were translated.
    QCOMPARE(d->windowTitle() == english, !russian);
    // Any entry cutTexts returns fails the row, and all entries are joined one per line into the
    // failure message.
    const QStringList cut = cutTexts(d.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT test class is declared
// in this .cpp file.
QTEST_MAIN(TestPipeParts)
#include "tst_pipeparts.moc"
