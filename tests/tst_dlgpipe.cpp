// The pipeline dialog driven as a user would: what each medium and method shows, what
// lands in the record, the tray branch and the sub-dialogs it opens, and what an
// untouched OK leaves.
#include "dialogs/dlgpipe.h"
#include "dialogs/pipefields.h"
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace ConfigBuilder;

namespace
{

// Medium indices as the medium combo box lists them, the same numbers everyMedium_data puts in its
// rows; 64 is the model value passed as the dialog's second argument where the tests want the
// archive-rules button shown.
constexpr int NitricAcid = 12;
constexpr int Carbamide = 13;
constexpr int WasteWater = PipeFields::WasteWater;
constexpr int ThinWallTray = PipeFields::ThinWallTray;
constexpr int Vorna4 = 64;

// Looks a widget up by object name anywhere below the dialog; a name that isn't found stops the
// whole test run through qFatal instead of failing one row, so a renamed widget cannot pass as an
// absent one.
template <typename T = QWidget> T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// isVisibleTo asks whether the widget would be visible once the dialog is shown, so the checks
// work on dialogs that are never put on screen.
bool shown(QWidget *dialog, const char *name)
{
    return child(dialog, name)->isVisibleTo(dialog);
}

QString caption(QWidget *dialog, const char *name)
{
    return child<QLabel>(dialog, name)->text();
}

// Collects the combo box texts in index order, so a comparison with flowMethodTexts also checks
// the order that the indices stored in metod rely on.
QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Types into a field as a user would and leaves it, so that its editingFinished runs.
void type(QLineEdit *edit, const QString &text)
{
    // Select-all and Delete empty the field first; then the key clicks type the text, which,
    // unlike setText, marks the field modified.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // The dialog never gets the focus in these tests, so the field cannot lose it; the signal is
    // emitted directly, as leaving the field would.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// Shows the dialog first, because isVisible is false for any child of a hidden dialog and the
// check would fail on every button. Press and release are sent as two steps so that any modal
// sub-dialog opens from the release, as a real click does.
void press(QDialog *dialog, const char *button)
{
    dialog->show();
    auto *b = child<QPushButton>(dialog, button);
    QVERIFY(b->isVisible());
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

// Closes the dialog through its own button box, so its accept or reject handling runs just as it
// does for the user.
void answer(QDialog *dialog, bool accept)
{
    child<QDialogButtonBox>(dialog, "buttonBox")
        ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
        ->click();
}

// The pipeline's record as bytes, name included, to see that nothing else moved.
QByteArray bytesOf(const PipeCh &pipe)
{
    // Raw bytes of the PipeChImage base plus the name, so a comparison fails on any changed field,
    // including ones no test names.
    return pipe.name.toUtf8() + '|' +
           QByteArray(reinterpret_cast<const char *>(static_cast<const PipeChImage *>(&pipe)),
                      int(sizeof(PipeChImage)));
}

// Compares the whole flow-parameter block byte for byte, so a change to any of its fields shows,
// not only to the one the test edits.
bool sameBlock(const PipeFlowParams &a, const PipeFlowParams &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A device with one pipeline as the model adds it; the add action runs the dialog on the
// record itself, the edit action on a copy, which the tests treat alike.
struct Pipe {
    // Owns the device, so rec stays valid for as long as the fixture lives.
    Vorna3Device device;
    PipeCh *rec = nullptr;
    // Defaults give superheated steam measured by the volume-flow method, one
    // differential-pressure transmitter and model 3.
    explicit Pipe(int medium = SuperheatedSteam, int metod = VolumeFlowMethod, int dpCount = 1,
                  int model = 3)
    {
        device.model = quint16(model);
        // The builder returns the pipeline's number counted from 1; the array index is one less.
        rec = &device.pipeCh[pipe(device, medium, metod, dpCount) - 1];
    }
};

// A water pipe on a flange diaphragm with a flow element of its own, none of it a
// tray's default.
struct DiaphragmPipe : Pipe {
    // Method 3 is "Diaphragm flange" in flowMethodTexts.
    DiaphragmPipe() : Pipe(Water, 3)
    {
        rec->mat_pl = 12;
        rec->mat_d = 29;
        rec->dia__D20 = 150.5f;
        rec->dia_d20 = 75.25f;
        rec->Ksh = 0.125f;
        rec->Kan = 0.75f;
        rec->Kkr = 1.0625f;
    }
};

// Eighteen entries, indices 0 to 17: 0 to 8 count as pressure-drop methods in these tests, 9 is
// volumetric and 10 is mass.
const QStringList flowMethodTexts = {
    "Averaging the pressure tube", "Aperture angle", "Aperture three radian",
    "Diaphragm flange", "Diaphragm 1195", "Diaphragm 405C", "Diaphragm 405P",
    "Diaphragm 1595  three radian", "Diaphragm 1595 flange", "Volumetric flow meter",
    "Mass flowmeter", "Diaphragm less than 50 mm", "Wear resistant diaphragm",
    "Conical entrance diaphragm", "Segment diaphragm", "Double diaphragm",
    "Cylindrical nozzle", "1/4 circle nozzle"};

} // namespace

// Slots run in declaration order: PipeFields helpers first, then choices inside the dialog, then
// field editing, then sub-dialogs and text fitting. Each slot builds its own device, so no state
// passes between them.
class TstDlgPipe : public QObject
{
    Q_OBJECT

private slots:
    void trayDefaults_data();
    void trayDefaults();
    void transmitterCount_data();
    void transmitterCount();
    void consumptionCaption_data();
    void consumptionCaption();
    void overpressureNeedsAChannelInUse_data();
    void overpressureNeedsAChannelInUse();

    void newPipelineOpensAsAdded();
    void everyMedium_data();
    void everyMedium();
    void methodChoice_data();
    void methodChoice();
    void trayChoice_data();
    void trayChoice();
    void roundTripThroughWastewater_data();
    void roundTripThroughWastewater();
    void chosenTrayStaysWhenMediumLeaves();
    void valuesOutsideTheLists();

    void numberFields_data();
    void numberFields();
    void nameCutTo15();
    void flagsAndCount();
    void okWithoutEditKeepsRecord_data();
    void okWithoutEditKeepsRecord();

    void flowElementDialogs_data();
    void flowElementDialogs();
    void channelsRestoreFlowRows();
    void channelsOnlyWhenEditing();
    void archiveRules_data();
    void archiveRules();

    void textsFit_data();
    void textsFit();
};

void TstDlgPipe::trayDefaults_data()
{
    QTest::addColumn<int>("tray");
    QTest::addColumn<float>("D20");
    QTest::addColumn<float>("d20");
    QTest::addColumn<float>("Ksh");
    // Parshall rows, 0 to 9, expect the pipe's own Ksh to stay; Venturi rows, 10 to 18, and the
    // thin-wall tray, 19, write a Ksh of their own.
    constexpr float keep = -7.0f; // the pipe's own Ksh before the choice
    QTest::newRow("P1-1") << 0 << 4.79e-05f << 1.55f << keep;
    QTest::newRow("P2-2") << 1 << 9.59e-05f << 1.55f << keep;
    QTest::newRow("P3-3") << 2 << 0.0001407f << 1.55f << keep;
    QTest::newRow("P4-6") << 3 << 0.0002637f << 1.58f << keep;
    QTest::newRow("P5-9") << 4 << 0.0004663f << 1.53f << keep;
    QTest::newRow("P6-12") << 5 << 0.0005603f << 1.55f << keep;
    QTest::newRow("P7-18") << 6 << 0.0011348f << 1.55f << keep;
    QTest::newRow("P8-24") << 7 << 0.0015897f << 1.57f << keep;
    QTest::newRow("P9-36") << 8 << 0.0020484f << 1.58f << keep;
    // P10-48 is on the list but brings zero diameters; the row checks that chooseTray writes those
    // zeros instead of skipping them.
    QTest::newRow("P10-48") << 9 << 0.0f << 0.0f << keep;
    QTest::newRow("T1") << 10 << 0.2f << 0.122f << 0.4f;
    QTest::newRow("T2") << 11 << 0.3f << 0.192f << 0.6f;
    QTest::newRow("T3") << 12 << 0.45f << 0.296f << 0.6f;
    QTest::newRow("T4") << 13 << 0.6f << 0.377f << 1.0f;
    QTest::newRow("T5") << 14 << 0.9f << 0.596f << 1.5f;
    QTest::newRow("T6") << 15 << 1.2f << 0.752f << 1.5f;
    QTest::newRow("T7") << 16 << 1.8f << 1.18f << 1.5f;
    QTest::newRow("T8") << 17 << 2.4f << 1.5f << 1.5f;
    QTest::newRow("T9") << 18 << 2.4f << 1.5f << 2.4f;
    QTest::newRow("thin wall") << 19 << 0.0f << 0.0f << 0.0f;
    // Index 20 is past the table: mat_d still takes the number, but D20 and d20 keep the pipe's 11
    // and 12.
    QTest::newRow("past the list: type only") << 20 << 11.0f << 12.0f << keep;
}

// Runs chooseTray on a bare zeroed record, without a dialog, so each row sees the table entry
// alone.
void TstDlgPipe::trayDefaults()
{
    QFETCH(int, tray);
    QFETCH(float, D20);
    QFETCH(float, d20);
    QFETCH(float, Ksh);
    PipeChImage pipe;
    // Zeroing first makes every field that the test does not set a known value.
    std::memset(&pipe, 0, sizeof pipe);
    pipe.metod = 4;
    pipe.dia__D20 = 11.0f;
    pipe.dia_d20 = 12.0f;
    pipe.Ksh = -7.0f;
    pipe.Kan = 0.25f;
    pipe.Kkr = 1.5f;
    // Kan, Kkr and metod are set to values outside any table so the checks below show that
    // chooseTray leaves them alone.
    PipeFields::chooseTray(pipe, tray);
    QCOMPARE(int(pipe.mat_d), tray);
    QCOMPARE(pipe.dia__D20, D20);
    QCOMPARE(pipe.dia_d20, d20);
    QCOMPARE(pipe.Ksh, Ksh);
    QCOMPARE(pipe.Kan, 0.25f);
    QCOMPARE(pipe.Kkr, 1.5f);
    QCOMPARE(int(pipe.metod), 4);

    // A negative tray number is ignored: the type chosen above stays.
    PipeFields::chooseTray(pipe, -1);
    QCOMPARE(int(pipe.mat_d), tray);
}

void TstDlgPipe::transmitterCount_data()
{
    QTest::addColumn<int>("chQ1");
    QTest::addColumn<int>("chQ2");
    QTest::addColumn<int>("chQ3");
    QTest::addColumn<int>("count");
    // The count is taken from chQ1 onward and stops at the first unassigned channel. In the "one"
    // row, (3, 0, 5) gives 1 because chQ2 is 0, although chQ3 is set; with chQ1 at 0 the count is
    // 0 whatever follows.
    QTest::newRow("no flow channel") << 0 << 4 << 5 << 0;
    QTest::newRow("one") << 3 << 0 << 5 << 1;
    QTest::newRow("two") << 3 << 4 << 0 << 2;
    QTest::newRow("three") << 3 << 4 << 5 << 3;
}

void TstDlgPipe::transmitterCount()
{
    QFETCH(int, chQ1);
    QFETCH(int, chQ2);
    QFETCH(int, chQ3);
    QFETCH(int, count);
    QCOMPARE(PipeFields::transmitterCount(quint8(chQ1), quint8(chQ2), quint8(chQ3)), count);
}

// Captions by method: 0 to 8 give a pressure drop, 9 a volume flow and 10 onward a mass flow,
// including 23, which is past the method list.
void TstDlgPipe::consumptionCaption_data()
{
    QTest::addColumn<int>("metod");
    QTest::addColumn<QString>("caption");
    QTest::newRow("averaging tube") << 0 << "Pressure drop, kPa:";
    QTest::newRow("1595 flange") << 8 << "Pressure drop, kPa:";
    QTest::newRow("volumetric") << 9 << "Consumption, m3/h:";
    QTest::newRow("mass") << 10 << "Consumption, kG/h:";
    QTest::newRow("nozzle not offered") << 23 << "Consumption, kG/h:";
}

void TstDlgPipe::consumptionCaption()
{
    QFETCH(int, metod);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromLatin1(PipeFields::consumptionCaption(metod)), caption);
}

void TstDlgPipe::overpressureNeedsAChannelInUse_data()
{
    QTest::addColumn<int>("chP");
    QTest::addColumn<bool>("overpressure");
    QTest::newRow("no pressure channel") << 0 << false;
    QTest::newRow("absolute pressure") << 1 << false;
    QTest::newRow("overpressure") << 2 << true;
    QTest::newRow("record past the count") << 3 << false;
    QTest::newRow("past the table") << 200 << false;
}

// Channel 3 is an overpressure record left behind a lowered count: a pipeline naming it
// names no channel.
void TstDlgPipe::overpressureNeedsAChannelInUse()
{
    QFETCH(int, chP);
    QFETCH(bool, overpressure);
    Vorna3Device device;
    QString name;
    // Three channel records are added, the first with type 1 and the other two with type 2; the
    // count is then lowered to 2, so the third record lies past it.
    device.addPrimCh(1, name, 2);
    device.addPrimCh(2, name, 2);
    device.addPrimCh(2, name, 2);
    device.CntPrimCh = 2;
    PipeChImage pipe;
    std::memset(&pipe, 0, sizeof pipe);
    pipe.chP = quint8(chP);
    // The rows expect only channel 2 to report overpressure: 0 names no channel, 1 has the other
    // type, and 3 and 200 are past the count.
    QCOMPARE(PipeFields::measuresOverpressure(device, pipe), overpressure);
}

void TstDlgPipe::newPipelineOpensAsAdded()
{
    Pipe fixture;
    const QByteArray before = bytesOf(*fixture.rec);
    // A false last argument opens the dialog as adding, which gives the "Add pipeline" title and
    // hides the channels button.
    DlgPipe d(fixture.rec, 3, false, false);
    QCOMPARE(d.windowTitle(), QStringLiteral("Add pipeline"));
    QCOMPARE(d.cntSensor, 1);
    QCOMPARE(child<QComboBox>(&d, "cbxMedium")->currentText(), QStringLiteral("Superheated steam"));
    QCOMPARE(child<QComboBox>(&d, "cbxFlow")->currentText(), QStringLiteral("Volumetric flow meter"));
    QCOMPARE(items(child<QComboBox>(&d, "cbxFlow")), flowMethodTexts);
    QCOMPARE(caption(&d, "lblConsumption"), QStringLiteral("Consumption, m3/h:"));
    QCOMPARE(caption(&d, "lblTemp"), QStringLiteral("Temperature, gr.C:"));
    QVERIFY(shown(&d, "chbAutoSteam"));
    for (const char *name : {"lblCntSensor", "spbCntSensor", "pbAddFlow", "pbChannels",
                             "pbArhRules", "lblPatmosph", "lePAtmosph"})
        QVERIFY2(!shown(&d, name), name);
    QCOMPARE(child<QLineEdit>(&d, "leTMin")->text(), QString::number(double(fixture.rec->TRange_min)));
    // The atmosphere field is filled in even while its row is hidden, so it holds 101.325 whenever
    // the row later appears.
    QCOMPARE(child<QLineEdit>(&d, "lePAtmosph")->text(), QStringLiteral("101.325"));
    answer(&d, true);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // An OK with no edit must leave every byte of the record, name included, as the builder made
    // it.
    QCOMPARE(bytesOf(*fixture.rec), before);
}

// Each medium chosen on a pipeline of another medium: the lists, the rows and captions,
// and what the choice leaves in the record.
void TstDlgPipe::everyMedium_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<bool>("overpressure");
    QTest::addColumn<int>("metod");        // -1: the start's method left alone (trays)
    QTest::addColumn<bool>("autoSteam");
    QTest::addColumn<QString>("atmosphere"); // the row's caption, empty when hidden

    // An empty QString marks a row that expects the atmosphere row hidden.
    const QString none;
    const QString patm = QStringLiteral("Сontractual value of atmospheric pressure, kPa:");
    const QString density = QStringLiteral("Minimum density, kg/m3");
    QTest::newRow("0 saturated steam") << 0 << false << 0 << false << none;
    QTest::newRow("1 superheated steam") << 1 << false << 0 << true << none;
    QTest::newRow("2 water") << 2 << false << 0 << false << none;
    QTest::newRow("3 natural gas") << 3 << false << 0 << false << none;
    QTest::newRow("4 air") << 4 << false << 0 << false << none;
    QTest::newRow("5 nitrogen") << 5 << false << 0 << false << none;
    QTest::newRow("6 acetylene") << 6 << false << 0 << false << none;
    QTest::newRow("7 oxygen") << 7 << false << 0 << false << none;
    QTest::newRow("8 carbon dioxide") << 8 << false << 0 << false << none;
    QTest::newRow("9 ammonia") << 9 << false << 0 << false << none;
    QTest::newRow("10 argon") << 10 << false << 0 << false << none;
    QTest::newRow("11 hydrogen") << 11 << false << 0 << false << none;
    QTest::newRow("12 nitric acid") << 12 << false << 9 << false << none;
    QTest::newRow("13 carbamide") << 13 << false << 9 << false << density;
    QTest::newRow("14 wastewater") << 14 << false << -1 << false << none;
    QTest::newRow("15 oil") << 15 << false << 0 << false << none;
    QTest::newRow("16 gas mixtures") << 16 << false << 0 << false << none;
    QTest::newRow("17 natural gas extended") << 17 << false << 0 << false << none;
    QTest::newRow("18 wet gas mixture") << 18 << false << 0 << false << none;
    QTest::newRow("19 CG 501") << 19 << false << 0 << false << none;
    QTest::newRow("20 CG 502") << 20 << false << 0 << false << none;
    QTest::newRow("21 CG 503") << 21 << false << 0 << false << none;
    QTest::newRow("overpressure: superheated steam") << 1 << true << 0 << true << patm;
    QTest::newRow("overpressure: water") << 2 << true << 0 << false << patm;
    QTest::newRow("overpressure: nitric acid") << 12 << true << 9 << false << patm;
    QTest::newRow("overpressure: carbamide") << 13 << true << 9 << false << density;
    QTest::newRow("overpressure: wastewater") << 14 << true << -1 << false << none;
}

void TstDlgPipe::everyMedium()
{
    QFETCH(int, medium);
    QFETCH(bool, overpressure);
    QFETCH(int, metod);
    QFETCH(bool, autoSteam);
    QFETCH(QString, atmosphere);
    // The start is always a medium other than the row's, so setCurrentIndex changes the index and
    // fires the dialog's change handling in every row.
    Pipe fixture(medium == Water ? SuperheatedSteam : Water, VolumeFlowMethod);
    // bAutoSteam and Ksh get marked values, so a reset to defaults by the medium change would show
    // in the checks below.
    fixture.rec->bAutoSteam = 1;
    fixture.rec->Ksh = 0.375f;
    PipeCh before = *fixture.rec;
    // Opened for editing, with an overpressure channel as each row says.
    DlgPipe d(fixture.rec, 3, overpressure, true);
    auto *flow = child<QComboBox>(&d, "cbxFlow");

    child<QComboBox>(&d, "cbxMedium")->setCurrentIndex(medium);

    // The medium is written to the record as soon as the combo box changes, before any OK.
    QCOMPARE(fixture.rec->tmedium, medium);
    const bool tray = medium == WasteWater;
    QCOMPARE(shown(&d, "chbAutoSteam"), autoSteam);
    if (autoSteam)
        QVERIFY(child<QCheckBox>(&d, "chbAutoSteam")->isChecked());
    QCOMPARE(shown(&d, "lblPatmosph"), !atmosphere.isEmpty());
    QCOMPARE(shown(&d, "lePAtmosph"), !atmosphere.isEmpty());
    if (!atmosphere.isEmpty())
        QCOMPARE(caption(&d, "lblPatmosph"), atmosphere);
    for (const char *name : {"lblPress", "lePMin", "lePMax", "lePContract", "lblConsumption",
                             "leQMin", "leQMax", "leQContract"})
        QCOMPARE(shown(&d, name), !tray);
    QVERIFY(shown(&d, "pbChannels"));
    if (tray) {
        // With waste water the method list becomes the tray list, with ThinWallTray + 1 entries,
        // and the first tray is selected.
        QCOMPARE(flow->count(), ThinWallTray + 1);
        QCOMPARE(flow->currentText(), QStringLiteral("Parshall tray P1-1"));
        QCOMPARE(caption(&d, "lblFlow"), QStringLiteral("Type of flowmeter or tray:"));
        QCOMPARE(caption(&d, "lblTemp"), QStringLiteral("Level, sm:"));
        QVERIFY(shown(&d, "pbAddFlow"));
        QVERIFY(!shown(&d, "lblCntSensor"));
        QVERIFY(!shown(&d, "spbCntSensor"));
        // Tray 0's diameters come into the record, but, as in trayDefaults, a Parshall tray keeps
        // the pipe's Ksh; metod is not touched either.
        QCOMPARE(int(fixture.rec->mat_d), 0);
        QCOMPARE(fixture.rec->dia__D20, 4.79e-05f);
        QCOMPARE(fixture.rec->dia_d20, 1.55f);
        QCOMPARE(fixture.rec->Ksh, before.Ksh);
        QCOMPARE(fixture.rec->metod, before.metod);
        return;
    }
    QCOMPARE(items(flow), flowMethodTexts);
    QCOMPARE(flow->currentIndex(), metod);
    QCOMPARE(int(fixture.rec->metod), metod);
    QCOMPARE(caption(&d, "lblFlow"), QStringLiteral("Flow rate determination method:"));
    QCOMPARE(caption(&d, "lblTemp"), QStringLiteral("Temperature, gr.C:"));
    // The boundary is PipeFields::LastPressureDropMethod. Nitric acid and carbamide restart at
    // method 9, so they get the volume-flow caption and no transmitter rows.
    const bool drop = metod <= PipeFields::LastPressureDropMethod;
    QCOMPARE(caption(&d, "lblConsumption"),
             drop ? QStringLiteral("Pressure drop, kPa:") : QStringLiteral("Consumption, m3/h:"));
    QCOMPARE(shown(&d, "lblCntSensor"), drop);
    QCOMPARE(shown(&d, "spbCntSensor"), drop);
    QCOMPARE(shown(&d, "pbAddFlow"), drop);
    // A medium leaves the flow element alone.
    QCOMPARE(fixture.rec->mat_d, before.mat_d);
    QCOMPARE(fixture.rec->dia__D20, before.dia__D20);
    QCOMPARE(fixture.rec->dia_d20, before.dia_d20);
    QCOMPARE(fixture.rec->Ksh, before.Ksh);
    QCOMPARE(fixture.rec->bAutoSteam, before.bAutoSteam);
}

void TstDlgPipe::methodChoice_data()
{
    QTest::addColumn<int>("metod");
    QTest::addColumn<QString>("consumption");
    QTest::addColumn<bool>("transmitters");
    QTest::newRow("averaging tube") << 0 << "Pressure drop, kPa:" << true;
    QTest::newRow("1595 three radian") << 7 << "Pressure drop, kPa:" << true;
    QTest::newRow("1595 flange") << 8 << "Pressure drop, kPa:" << true;
    QTest::newRow("volumetric") << 9 << "Consumption, m3/h:" << false;
    QTest::newRow("mass") << 10 << "Consumption, kG/h:" << false;
    QTest::newRow("quarter circle nozzle") << 17 << "Consumption, kG/h:" << false;
}

void TstDlgPipe::methodChoice()
{
    QFETCH(int, metod);
    QFETCH(QString, consumption);
    QFETCH(bool, transmitters);
    Pipe fixture(Water, 3);
    DlgPipe d(fixture.rec, 3, false, false);
    QVERIFY(shown(&d, "spbCntSensor"));
    // Moves to some other index first, so the second call always changes the index and the dialog
    // always handles the choice, even if the row's method matched the current one.
    child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(metod == 0 ? 1 : 0);
    child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(metod);
    QCOMPARE(int(fixture.rec->metod), metod);
    QCOMPARE(caption(&d, "lblConsumption"), consumption);
    QCOMPARE(shown(&d, "lblCntSensor"), transmitters);
    QCOMPARE(shown(&d, "spbCntSensor"), transmitters);
    QCOMPARE(shown(&d, "pbAddFlow"), transmitters);
    // A choice of method leaves the diaphragm diameter that the builder wrote, 50, where it was.
    QCOMPARE(fixture.rec->dia__D20, 50.0f);
}

void TstDlgPipe::trayChoice_data()
{
    QTest::addColumn<int>("tray");
    QTest::addColumn<float>("D20");
    QTest::addColumn<float>("d20");
    QTest::addColumn<float>("Ksh");
    // P10-48 brings zero diameters and, as a Parshall tray, keeps the pipe's Ksh, which this row
    // expects to be 0.5.
    QTest::newRow("P10-48") << 9 << 0.0f << 0.0f << 0.5f;
    QTest::newRow("T1") << 10 << 0.2f << 0.122f << 0.4f;
    QTest::newRow("thin wall") << ThinWallTray << 0.0f << 0.0f << 0.0f;
}

void TstDlgPipe::trayChoice()
{
    QFETCH(int, tray);
    QFETCH(float, D20);
    QFETCH(float, d20);
    QFETCH(float, Ksh);
    Pipe fixture(WasteWater);
    fixture.rec->Kan = 0.25f;
    // Kan is set away from any default so the check below shows a tray choice does not write it.
    const PipeCh before = *fixture.rec;
    DlgPipe d(fixture.rec, 3, false, true);
    QCOMPARE(child<QComboBox>(&d, "cbxFlow")->currentIndex(), 0);
    // Opening a waste-water pipeline writes nothing; the record changes only once a tray is picked
    // in the combo box.
    QCOMPARE(bytesOf(*fixture.rec), bytesOf(before));
    child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(tray);
    QCOMPARE(int(fixture.rec->mat_d), tray);
    QCOMPARE(fixture.rec->dia__D20, D20);
    QCOMPARE(fixture.rec->dia_d20, d20);
    QCOMPARE(fixture.rec->Ksh, Ksh);
    QCOMPARE(fixture.rec->Kan, 0.25f);
    QCOMPARE(fixture.rec->Kkr, before.Kkr);
    QCOMPARE(fixture.rec->metod, before.metod);
}

// Waste water writes the first tray's defaults over the pipe's flow element; when the
// medium changes again before a tray was chosen, the pipe's own values come back.
void TstDlgPipe::roundTripThroughWastewater_data()
{
    QTest::addColumn<QList<int>>("media");
    QTest::addColumn<bool>("viaTrayDialog"); // the first tray's data edited on the way
    QTest::newRow("back to water") << QList<int>{WasteWater, Water} << false;
    QTest::newRow("on to air") << QList<int>{WasteWater, 4} << false;
    QTest::newRow("twice") << QList<int>{WasteWater, 4, WasteWater, Water} << false;
    QTest::newRow("tray data edited, no tray chosen") << QList<int>{WasteWater, Water} << true;
}

void TstDlgPipe::roundTripThroughWastewater()
{
    QFETCH(QList<int>, media);
    QFETCH(bool, viaTrayDialog);
    // The diaphragm pipe's values differ from every tray default, so it shows whether they came
    // back or a tray's values stayed behind.
    DiaphragmPipe fixture;
    const PipeCh before = *fixture.rec;
    DlgPipe d(fixture.rec, 3, false, true);
    auto *medium = child<QComboBox>(&d, "cbxMedium");
    // Media are applied in row order; the "twice" row passes through waste water two times before
    // the final check.
    for (int m : media) {
        medium->setCurrentIndex(m);
        if (m == WasteWater && viaTrayDialog) {
            QCOMPARE(fixture.rec->dia__D20, 4.79e-05f);
            // Given what to do with the modal dialog that pbAddFlow opens: set the linear
            // coefficient to 0.5 and accept.
            ModalAnswer answerTray([&](QWidget *w) {
                type(child<QLineEdit>(w, "leLinCoef"), QStringLiteral("0.5"));
                answer(qobject_cast<QDialog *>(w), true);
            });
            press(&d, "pbAddFlow");
            // The tray dialog's linear coefficient lands in dia__D20; even so, no tray was picked
            // in the combo box, so leaving waste water still brings back the pipe's values.
            QCOMPARE(fixture.rec->dia__D20, 0.5f);
        }
    }
    QCOMPARE(fixture.rec->tmedium, media.last());
    QCOMPARE(fixture.rec->mat_pl, before.mat_pl);
    QCOMPARE(fixture.rec->mat_d, before.mat_d);
    QCOMPARE(fixture.rec->dia__D20, before.dia__D20);
    QCOMPARE(fixture.rec->dia_d20, before.dia_d20);
    QCOMPARE(fixture.rec->Ksh, before.Ksh);
    QCOMPARE(fixture.rec->Kan, before.Kan);
    QCOMPARE(fixture.rec->Kkr, before.Kkr);
    // A change of medium starts the method list afresh.
    QCOMPARE(int(fixture.rec->metod), 0);

    // Back where it started and with its method chosen again, the record is as it was.
    medium->setCurrentIndex(Water);
    // For the rows ending on water the medium call above changes nothing; only restoring method 3
    // makes the bytes match again.
    child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(before.metod);
    QCOMPARE(bytesOf(*fixture.rec), bytesOf(before));
}

// A tray the user chose is the pipeline's flow element from then on.
void TstDlgPipe::chosenTrayStaysWhenMediumLeaves()
{
    DiaphragmPipe fixture;
    DlgPipe d(fixture.rec, 3, false, true);
    child<QComboBox>(&d, "cbxMedium")->setCurrentIndex(WasteWater);
    // Index 12 is T3; picking a tray in the combo box makes its values the ones that stay once the
    // medium changes again.
    child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(12);
    child<QComboBox>(&d, "cbxMedium")->setCurrentIndex(Water);
    // T3's table values, 0.45, 0.296 and 0.6, outlive the switch back to water.
    QCOMPARE(int(fixture.rec->mat_d), 12);
    QCOMPARE(fixture.rec->dia__D20, 0.45f);
    QCOMPARE(fixture.rec->dia_d20, 0.296f);
    QCOMPARE(fixture.rec->Ksh, 0.6f);

    // A pipeline opened as waste water has no pipe values to bring back.
    Pipe tray(WasteWater);
    // Index 5 with its table D20 stand as a tray already chosen when the dialog opens.
    tray.rec->mat_d = 5;
    tray.rec->dia__D20 = 0.0005603f;
    DlgPipe t(tray.rec, 3, false, true);
    child<QComboBox>(&t, "cbxMedium")->setCurrentIndex(Water);
    QCOMPARE(int(tray.rec->mat_d), 5);
    QCOMPARE(tray.rec->dia__D20, 0.0005603f);
}

void TstDlgPipe::valuesOutsideTheLists()
{
    Pipe fixture(Water, 3);
    // Values past every list: 30 media, 20 against 18 methods, and an error variant of 5.
    fixture.rec->tmedium = 30;
    fixture.rec->metod = 20;
    fixture.rec->varErr = 5;
    const QByteArray before = bytesOf(*fixture.rec);
    DlgPipe d(fixture.rec, 3, false, true);
    // An unknown value leaves its combo box with no selection, -1, instead of picking entry 0.
    QCOMPARE(child<QComboBox>(&d, "cbxMedium")->currentIndex(), -1);
    // Medium 30 is not waste water, so the pipe's method list is offered, not the tray list.
    QCOMPARE(items(child<QComboBox>(&d, "cbxFlow")), flowMethodTexts);
    QCOMPARE(child<QComboBox>(&d, "cbxFlow")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&d, "cbxVarError")->currentIndex(), -1);
    // With flow transmitter 1 an empty method box counts as a pressure-drop method.
    QVERIFY(shown(&d, "pbAddFlow"));
    QVERIFY(!shown(&d, "spbCntSensor"));
    answer(&d, true);
    QCOMPARE(bytesOf(*fixture.rec), before);
}

void TstDlgPipe::numberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shownBack");
    QTest::newRow("comma") << "leTMin" << "1,5" << 1.5f << "1.5";
    QTest::newRow("point") << "leTMin" << "1.5" << 1.5f << "1.5";
    QTest::newRow("letters") << "leTMax" << "abc" << 0.0f << "0";
    QTest::newRow("empty") << "leTContract" << "" << 0.0f << "0";
    // Shown back with six significant digits: 0.1234567 becomes "0.123457", while the record keeps
    // the full float 0.1234567f.
    QTest::newRow("seven digits") << "lePMin" << "0.1234567" << 0.1234567f << "0.123457";
    QTest::newRow("negative comma") << "lePMax" << "-12,25" << -12.25f << "-12.25";
    QTest::newRow("pressure contract") << "lePContract" << "250,5" << 250.5f << "250.5";
    QTest::newRow("flow minimum") << "leQMin" << "0,01" << 0.01f << "0.01";
    QTest::newRow("flow maximum") << "leQMax" << "1e3" << 1000.0f << "1000";
    QTest::newRow("flow contract") << "leQContract" << "7,75" << 7.75f << "7.75";
    QTest::newRow("atmosphere") << "lePAtmosph" << "99,5" << 99.5f << "99.5";
}

void TstDlgPipe::numberFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(float, stored);
    QFETCH(QString, shownBack);
    Pipe fixture(Water, 3);
    PipeCh before = *fixture.rec;
    // Overpressure on and opened for editing, so the atmosphere field is visible and can be typed
    // into.
    DlgPipe d(fixture.rec, 3, true, true);
    auto *edit = child<QLineEdit>(&d, field.toLatin1().constData());
    QVERIFY(edit->isVisibleTo(&d));
    type(edit, text);
    QCOMPARE(edit->text(), shownBack);

    // Each field's record member, in the same order as names, so one index finds the member that
    // the typed field writes.
    float PipeChImage::*const fields[] = {
        &PipeChImage::TRange_min, &PipeChImage::TRange_max, &PipeChImage::TRange_dog,
        &PipeChImage::PRange_min, &PipeChImage::PRange_max, &PipeChImage::PRange_dog,
        &PipeChImage::QRange_min, &PipeChImage::QRange_max, &PipeChImage::QRange_dog,
        &PipeChImage::PatmDog};
    const QStringList names = {"leTMin", "leTMax", "leTContract", "lePMin", "lePMax",
                               "lePContract", "leQMin", "leQMax", "leQContract", "lePAtmosph"};
    float PipeChImage::*const typed = fields[names.indexOf(field)];
    // Only that member may differ from the starting record; comparing all bytes proves no other
    // field moved.
    before.*typed = stored;
    QCOMPARE(bytesOf(*fixture.rec), bytesOf(before));

    // Leaving the field again, now unedited, stores nothing more.
    fixture.rec->*typed = 1234567.0f;
    // The field still shows the typed text. Were it stored again, the record would take that value
    // back over 1234567 and the check would fail.
    QMetaObject::invokeMethod(edit, "editingFinished");
    QCOMPARE(fixture.rec->*typed, 1234567.0f);
}

void TstDlgPipe::nameCutTo15()
{
    Pipe fixture;
    // Model 64 here; the name rule is checked on the name field alone.
    DlgPipe d(fixture.rec, Vorna4, false, false);
    auto *name = child<QLineEdit>(&d, "leName");
    // Twenty letters typed, fifteen kept, both in the record and in the field.
    type(name, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QCOMPARE(fixture.rec->name, QStringLiteral("ABCDEFGHIJKLMNO"));
    QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNO"));

    // Cyrillic, set as typed: 15 characters, whatever the bytes.
    name->setText(QStringLiteral("Трубопровод подачи"));
    // setText alone does not mark the field modified, so it is marked by hand to make the dialog
    // read it.
    name->setModified(true);
    QMetaObject::invokeMethod(name, "editingFinished");
    // The cut counts characters, not UTF-8 bytes: the first 15 characters of the 18 typed remain.
    QCOMPARE(fixture.rec->name, QStringLiteral("Трубопровод под"));
}

void TstDlgPipe::flagsAndCount()
{
    // Method 3 with two transmitters, so the transmitter count row is visible.
    Pipe fixture(SuperheatedSteam, 3, 2);
    DlgPipe d(fixture.rec, 3, false, false);
    QCOMPARE(d.cntSensor, 2);
    QCOMPARE(child<QSpinBox>(&d, "spbCntSensor")->value(), 2);
    // The count goes to the dialog's cntSensor, not to the record.
    child<QSpinBox>(&d, "spbCntSensor")->setValue(3);
    QCOMPARE(d.cntSensor, 3);
    // Each click flips the flag between 1 and 0 in the record at once.
    child<QCheckBox>(&d, "chbAutoSteam")->click();
    QCOMPARE(int(fixture.rec->bAutoSteam), 1);
    child<QCheckBox>(&d, "chbAutoSteam")->click();
    QCOMPARE(int(fixture.rec->bAutoSteam), 0);
    child<QComboBox>(&d, "cbxVarError")->setCurrentIndex(1);
    QCOMPARE(int(fixture.rec->varErr), 1);

    // No flow transmitter: the count stays 0 though the spin box shows its minimum.
    Pipe closed(Water, 3);
    closed.rec->chQ1 = 0;
    DlgPipe c(closed.rec, 3, false, true);
    // The spin box cannot go below 1, yet cntSensor keeps the 0 that transmitterCount gives for
    // chQ1 of 0.
    QCOMPARE(c.cntSensor, 0);
    QCOMPARE(child<QSpinBox>(&c, "spbCntSensor")->value(), 1);
}

void TstDlgPipe::okWithoutEditKeepsRecord_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("metod");
    QTest::addColumn<bool>("overpressure");
    QTest::addColumn<bool>("oddValues");
    QTest::newRow("new pipeline") << 1 << 9 << false << false;
    QTest::newRow("water, diaphragm, overpressure") << 2 << 3 << true << false;
    QTest::newRow("carbamide") << Carbamide << 9 << false << false;
    QTest::newRow("nitric acid on a mass flowmeter") << NitricAcid << 10 << false << false;
    QTest::newRow("wastewater") << WasteWater << 9 << false << false;
    // Values that the fields would show rounded. TRange_min of 1234567 shows as "1.23457e+06",
    // which, if read back, stores 1234570; a name past 15 characters would be cut. Any field that
    // writes on every focus loss shows up here.
    QTest::newRow("values the fields round") << 2 << 3 << true << true;
    QTest::newRow("wastewater, tray past the list") << WasteWater << 0 << false << true;
}

// Every field gets the focus and loses it again, as a user tabbing through does.
void TstDlgPipe::okWithoutEditKeepsRecord()
{
    QFETCH(int, medium);
    QFETCH(int, metod);
    QFETCH(bool, overpressure);
    QFETCH(bool, oddValues);
    Pipe fixture(medium, metod);
    // mat_d 70 lies past the tray list and bAutoSteam 3 is neither 0 nor 1; neither may be
    // rewritten on OK.
    if (oddValues) {
        fixture.rec->TRange_min = 1234567.0f;
        fixture.rec->PRange_max = 0.1234567f;
        fixture.rec->QRange_dog = 1e-9f;
        fixture.rec->PatmDog = 101.32501f;
        fixture.rec->mat_d = 70;
        fixture.rec->bAutoSteam = 3;
        fixture.rec->name = QStringLiteral("A name longer than fifteen");
    }
    const QByteArray before = bytesOf(*fixture.rec);
    // Model 64 with overpressure and editing on, so the archive, atmosphere and channel rows are
    // present too.
    DlgPipe d(fixture.rec, Vorna4, overpressure, true);
    // Shown and exposed, so isVisible below is true for the visible rows and setFocus takes
    // effect.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Only fields the user could reach get the focus and then give it up; hidden ones are skipped.
    for (QLineEdit *edit : d.findChildren<QLineEdit *>()) {
        if (!edit->isVisible())
            continue;
        edit->setFocus();
        QMetaObject::invokeMethod(edit, "editingFinished");
    }
    answer(&d, true);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(bytesOf(*fixture.rec), before);
}

// The flow-element button opens the dialog that fits the medium and tray, on a copy that
// comes back only on OK.
void TstDlgPipe::flowElementDialogs_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("tray");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("accept");
    QTest::newRow("pipe, OK") << int(Water) << -1 << "dlgParamONTPipe" << true;
    QTest::newRow("pipe, Cancel") << int(Water) << -1 << "dlgParamONTPipe" << false;
    QTest::newRow("Parshall, OK") << WasteWater << 0 << "dlgCoefTray" << true;
    QTest::newRow("Venturi T9, Cancel") << WasteWater << 18 << "dlgCoefTray" << false;
    QTest::newRow("thin wall, OK") << WasteWater << ThinWallTray << "dlgFormTray" << true;
    QTest::newRow("thin wall, Cancel") << WasteWater << ThinWallTray << "dlgFormTray" << false;
}

void TstDlgPipe::flowElementDialogs()
{
    QFETCH(int, medium);
    QFETCH(int, tray);
    QFETCH(QString, dialog);
    QFETCH(bool, accept);
    // Kan is set off its default so the block comparison also proves the sub-dialog left it alone.
    Pipe fixture(Water, 3);
    fixture.rec->Kan = 0.25f;
    DlgPipe d(fixture.rec, 3, false, true);
    child<QComboBox>(&d, "cbxMedium")->setCurrentIndex(medium);
    // For a pipe, method 3, a flange diaphragm, is chosen, since pbAddFlow is shown only for
    // pressure-drop methods.
    if (medium == WasteWater) {
        child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(tray);
    } else {
        child<QComboBox>(&d, "cbxFlow")->setCurrentIndex(3);
    }
    // Taken after the medium and tray choices, so only the sub-dialog's own effect is compared
    // below.
    const PipeFlowParams before = flowParamsOf(*fixture.rec);
    QString opened;
    QStringList shownValues;
    // Records which dialog class opened, sets its first value to 321.5 and closes it with the
    // row's button. For the trays it also keeps the text the field showed on opening.
    ModalAnswer answerSub([&](QWidget *w) {
        opened = QString::fromLatin1(w->metaObject()->className());
        if (opened == QLatin1String("dlgParamONTPipe")) {
            child<QDoubleSpinBox>(w, "dsb_D20")->setValue(321.5);
        } else {
            // The Venturi and Parshall dialog opens on the linear coefficient, the thin-wall
            // dialog on the tray width; both write dia__D20.
            const char *first = opened == QLatin1String("dlgCoefTray") ? "leLinCoef" : "leWidthTray";
            shownValues << child<QLineEdit>(w, first)->text();
            type(child<QLineEdit>(w, first), QStringLiteral("321.5"));
        }
        answer(qobject_cast<QDialog *>(w), accept);
    });
    press(&d, "pbAddFlow");
    QCOMPARE(opened, dialog);
    // The button must not be left drawn as pressed once the modal dialog closes.
    QVERIFY(!child<QPushButton>(&d, "pbAddFlow")->isDown());
    PipeFlowParams expected = before;
    // On OK only dia__D20 may change, to 321.5; on Cancel the whole block stays as it was.
    if (accept)
        expected.dia__D20 = 321.5f;
    QVERIFY(sameBlock(flowParamsOf(*fixture.rec), expected));
    // The tray dialog opens showing the record's D20 with six significant digits, the same form as
    // QString::number with 'g' and 6.
    if (medium == WasteWater)
        QCOMPARE(shownValues, QStringList{QString::number(double(before.dia__D20), 'g', 6)});
}

// Editing a pipeline without flow transmitter 1: no method to choose until the channel
// dialog assigns one.
void TstDlgPipe::channelsRestoreFlowRows()
{
    // Neither flow transmitter is assigned, so there is no method to choose, and the flow rows
    // stay hidden until one is set.
    Pipe fixture(Water, 3);
    fixture.rec->chQ1 = 0;
    fixture.rec->chQ2 = 0;
    DlgPipe d(fixture.rec, 3, false, true);
    for (const char *name : {"lblFlow", "cbxFlow", "lblConsumption", "pbAddFlow"})
        QVERIFY2(!shown(&d, name), name);

    // Cancel runs first, so the OK pass still starts from an unassigned channel and a hidden flow
    // row.
    for (bool accept : {false, true}) {
        ModalAnswer assign([&](QWidget *w) {
            child<QSpinBox>(w, "spbFch1")->setValue(7);
            answer(qobject_cast<QDialog *>(w), accept);
        });
        press(&d, "pbChannels");
        QCOMPARE(int(fixture.rec->chQ1), accept ? 7 : 0);
        for (const char *name : {"lblFlow", "cbxFlow", "lblConsumption", "pbAddFlow"})
            QCOMPARE(shown(&d, name), accept);
    }
    // Only the first flow channel was set in the channel dialog; the second stays 0.
    QCOMPARE(int(fixture.rec->chQ2), 0);
}

void TstDlgPipe::channelsOnlyWhenEditing()
{
    Pipe fixture;
    // Both dialogs share one record; only the adding flag differs, and with it the channels
    // button.
    DlgPipe add(fixture.rec, 3, false, false);
    QVERIFY(!shown(&add, "pbChannels"));
    DlgPipe edit(fixture.rec, 3, false, true);
    QVERIFY(shown(&edit, "pbChannels"));
}

void TstDlgPipe::archiveRules_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("offered");
    // The rows put the edges at 63 and 64 and at 79 and 80; only 64 to 79 offer the button.
    QTest::newRow("Vorna 3") << 3 << false;
    QTest::newRow("last Vorna 3") << 63 << false;
    QTest::newRow("first Vorna 4") << 64 << true;
    QTest::newRow("last Vorna 4") << 79 << true;
    QTest::newRow("beyond") << 80 << false;
}

void TstDlgPipe::archiveRules()
{
    QFETCH(int, model);
    QFETCH(bool, offered);
    Pipe fixture;
    // A fixed archive word, so the result of one click on the hourly checkbox can be compared as a
    // whole.
    fixture.rec->arh.setWord(0xA70F);
    DlgPipe d(fixture.rec, model, false, true);
    QCOMPARE(shown(&d, "pbArhRules"), offered);
    if (!offered)
        return;
    // Cancel first, so the OK pass starts from the same word: one click with OK gives the second
    // word, and Cancel leaves the first.
    for (bool accept : {false, true}) {
        ModalAnswer rules([&](QWidget *w) {
            child<QCheckBox>(w, "chbHourEn")->click();
            answer(qobject_cast<QDialog *>(w), accept);
        });
        press(&d, "pbArhRules");
        // The archive word changes only when the rules dialog is accepted.
        QCOMPARE(fixture.rec->arh.word(), accept ? 0xA30Eu : 0xA70Fu);
    }
}

void TstDlgPipe::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("metod");
    QTest::newRow("English, steam") << false << 1 << 9;
    QTest::newRow("English, diaphragm") << false << 2 << 7;
    QTest::newRow("English, carbamide") << false << Carbamide << 9;
    QTest::newRow("English, wastewater") << false << WasteWater << 9;
    QTest::newRow("Russian, steam") << true << 1 << 9;
    QTest::newRow("Russian, diaphragm") << true << 2 << 7;
    QTest::newRow("Russian, carbamide") << true << Carbamide << 9;
    QTest::newRow("Russian, wastewater") << true << WasteWater << 9;
}

void TstDlgPipe::textsFit()
{
    QFETCH(bool, russian);
    QFETCH(int, medium);
    QFETCH(int, metod);
    // The translation is installed only for Russian rows and kept until the test ends, so every
    // text the dialog builds uses it.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    // Two transmitters and model 64, so the count and archive rows exist. Waste-water rows then
    // switch to the thin-wall tray.
    Pipe fixture(medium, metod, 2, Vorna4);
    if (medium == WasteWater)
        fixture.rec->mat_d = ThinWallTray;
    // Overpressure and editing on, so the atmosphere and channels rows are among the texts
    // checked.
    DlgPipe d(fixture.rec, Vorna4, true, true);
    // cutTexts lists each text that does not fit; on failure the list is printed one entry per
    // line.
    const QStringList cut = cutTexts(&d);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstDlgPipe)
#include "tst_dlgpipe.moc"
