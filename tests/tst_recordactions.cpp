/*
 * Drives a MainWindow through its toolbar actions, the device's editch signal and the device
 * screen's context menu, and checks what each add, edit, setting dialog, configuration check or
 * insert does to the Vorna3Device inside the window. DialogAnswer, built on ModalAnswer, answers a
 * dialog an action opens: it may edit the dialog's widgets first, and it records the dialog's
 * title and class. MessageBoxAnswers does the same for message boxes. Each test builds a
 * configuration with ConfigBuilder helpers, clears modified, and takes a snapshot of the counts
 * and the saved ini bytes. It then triggers the action and compares counts, record fields, flags,
 * saved bytes and the status-bar text. The answer object is created before the trigger so that it
 * is in place when the dialog opens.
 */
#include "mainwindow/devicescreen.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/contextmenu.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace
{

using namespace ConfigBuilder;

// Finds the device by its object name. findChild gives null if no such child exists, and callers
// dereference the result without a check.
Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

void trigger(MainWindow &window, const QString &action)
{
    // An unknown action name makes findChild return null, so a misspelt action crashes the test
    // here instead of failing a comparison.
    window.findChild<QAction *>(action)->trigger();
}

// Holds the record counts of the four tables. They are compared as one value, so a failing
// QCOMPARE prints all four through the toString overload below.
struct Counts {
    int primCh, pipes, sites, controls;
    bool operator==(const Counts &o) const
    {
        return primCh == o.primCh && pipes == o.pipes && sites == o.sites && controls == o.controls;
    }
};

Counts countsOf(const Vorna3Device &device)
{
    return {device.CntPrimCh, device.CntPipeCh, device.CntSiteCh, device.CntControlCh};
}

// ADL finds this overload because it shares the anonymous namespace with Counts. The text reads
// primary/pipes/sites/controls, so one default pipeline added to an empty configuration prints
// "3/1/0/0".
char *toString(const Counts &c)
{
    return QTest::toString(
        QStringLiteral("%1/%2/%3/%4").arg(c.primCh).arg(c.pipes).arg(c.sites).arg(c.controls));
}

// Plays the user on the first dialog an action opens: edits it, then accepts or cancels.
struct DialogAnswer {
    using Edit = std::function<void(QDialog *)>;
    // The lambda captures this and writes title and className through it, so the object must stay
    // at its address while the answer can fire. A modal widget that is not a QDialog is skipped:
    // it is neither edited nor answered.
    DialogAnswer(bool accept, Edit edit = {})
        : answer([this, accept, edit](QWidget *modal) {
              auto *dialog = qobject_cast<QDialog *>(modal);
              if (!dialog)
                  return;
              // Title and class name are taken before the edit and the answer, while the dialog is
              // still open, so a test can tell which dialog class an action picked.
              title = dialog->windowTitle();
              className = dialog->metaObject()->className();
              if (edit)
                  edit(dialog);
              // The edit runs before Accept or Reject, so a cancelled dialog has changes that it
              // must throw away.
              if (accept)
                  dialog->accept();
              else
                  dialog->reject();
          })
    {
    }
    // Gives the number of answers that ModalAnswer counted. Tests expect 1 when the action opened
    // its dialog and 0 when it refused before opening one.
    int opened() const { return answer.answered(); }

    QString title;
    QString className;
    // Declared after title and className. Members are built in declaration order, so both strings
    // exist before the answer can write to them.
    ModalAnswer answer;
};

// Looks up a dialog child by object name. If the widget is missing, qFatal aborts the whole test
// run instead of letting the edit pass silently.
template <typename W> W *widget(QDialog *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

// Types into a line edit as the user would, for dialogs that take keystrokes and for
// those that take a finished edit.
void typeInto(QDialog *dialog, const char *name, const QString &text)
{
    auto *edit = widget<QLineEdit>(dialog, name);
    // setText emits textChanged but not textEdited. The edit is therefore marked modified and both
    // signals are sent by hand, so a dialog that listens to either sees a user edit.
    edit->setText(text);
    edit->setModified(true);
    emit edit->textEdited(text);
    emit edit->editingFinished();
}

void choose(QDialog *dialog, const char *name, int index)
{
    widget<QComboBox>(dialog, name)->setCurrentIndex(index);
}

void spin(QDialog *dialog, const char *name, int value)
{
    widget<QSpinBox>(dialog, name)->setValue(value);
}

// Changes every list and spin box of a dialog, so that a Cancel has something to undo.
void changeEverything(QDialog *dialog)
{
    // A combo box with fewer than two entries has no other index and is left alone. Otherwise
    // index 0 becomes 1 and any other index becomes 0, so the choice always changes.
    for (QComboBox *box : dialog->findChildren<QComboBox *>())
        if (box->count() > 1)
            box->setCurrentIndex(box->currentIndex() == 0 ? 1 : 0);
    // Each spin box jumps to its maximum, or to its minimum if it is already at the maximum. The
    // value therefore changes unless minimum equals maximum.
    for (QSpinBox *box : dialog->findChildren<QSpinBox *>())
        box->setValue(box->value() == box->maximum() ? box->minimum() : box->maximum());
    // Where a dialog has a pbAdd button, it is clicked once, so a list-type dialog gains a row
    // that Cancel must drop.
    if (auto *add = dialog->findChild<QPushButton *>(QStringLiteral("pbAdd")))
        QTest::mouseClick(add, Qt::LeftButton);
}

// Saves the configuration and reads the file back. It gives an empty array when saveConfigIni
// fails. Comparing a snapshot taken before an action with one taken after shows whether any saved
// field changed, including fields the counts do not show.
QByteArray savedBytes(const Vorna3Device &device, const QString &path)
{
    // The file is removed first, so bytes left from an earlier write cannot be read back as this
    // save.
    QFile::remove(path);
    if (!device.saveConfigIni(path))
        return QByteArray();
    QFile file(path);
    // The open result is not checked: a file that cannot be opened reads as an empty array.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Fills a table to its capacity with records named by their number.
void fillTable(Vorna3Device &device, RecordKind kind)
{
    // Each loop runs only when its kind matches, so at most one table is filled and KindNone fills
    // none. Constants get the names C1, C2, … and the values 0, 1, 2, ….
    for (int i = 0; i < MaxPrimCh && kind == KindPrimCh; ++i) {
        QString name = QStringLiteral("C%1").arg(i + 1);
        device.addConstant(7, name, float(i));
    }
    // Every formula node uses the formula K1 and is named S1, S2, … up to the site capacity.
    for (int i = 0; i < MaxSiteCh && kind == KindSite; ++i)
        formulaNode(device, QStringLiteral("K1"), QStringLiteral("S%1").arg(i + 1));
    for (int i = 0; i < MaxPipeCh && kind == KindPipe; ++i)
        steamPipe(device);
    for (int i = 0; i < MaxControlCh && kind == KindControl; ++i)
        control(device, 0, 0, 1);
}

// `count` more constant channels, named by their number.
void addConstants(Vorna3Device &device, int count)
{
    // Names start again at C1 on each call, so constants added after a filled primary table, or
    // added by a second call, repeat earlier names. Each constant has the value 1.
    for (int i = 0; i < count; ++i) {
        QString name = QStringLiteral("C%1").arg(i + 1);
        device.addConstant(7, name, 1);
    }
}

} // namespace

// Registers Counts with the meta-type system. This lets it be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Counts)

class TestRecordActions : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each slot once for every row of the _data slot with the matching name, and
    // fetches that row's columns with QFETCH.
    void addAcceptedOrCancelled_data();
    void addAcceptedOrCancelled();
    void addOnFullTable_data();
    void addOnFullTable();
    void sensorRecreatedFromChoice_data();
    void sensorRecreatedFromChoice();
    void pipeDefaultsKeptTakeEditedValues();
    void pipeRecreatedForAnotherMedium();
    void editPipeAsksForAtmosphere_data();
    void editPipeAsksForAtmosphere();
    void siteOfType5BringsItsGroupSite();
    void siteRecreatedKeepsEditedValues();
    void siteRecreateWithoutRoomIsRefused();
    void formulaNodeTakesDialogValues();

    void editRecord_data();
    void editRecord();
    void editIgnoresRecordOutsideTable_data();
    void editIgnoresRecordOutsideTable();
    void editVorna4FormulaShowsStoredAccumulation();

    void settingCancelLeavesFileUnchanged_data();
    void settingCancelLeavesFileUnchanged();
    void settingAcceptWritesCopyBack();

    void checkMessage();
    void russianTexts();
    void addNeedsMatchTheAdd_data();
    void addNeedsMatchTheAdd();

    void insertOnFullTable_data();
    void insertOnFullTable();
    void insertRefusedInRussian();
};

void TestRecordActions::addAcceptedOrCancelled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<Counts>("added");

    // A default heat site: two cold-source channels and two water pipelines of three.
    const struct {
        const char *action, *dialog;
        Counts added;
    } rows[] = {
        {"actionTbtSensor", "DlgChan", {1, 0, 0, 0}},
        {"actionTbtPipe", "DlgPipe", {3, 1, 0, 0}},
        {"actionTbtSite", "DlgSite", {8, 2, 1, 0}},
        {"actionTbtFormul", "dlgFormul", {0, 0, 1, 0}},
        {"actionTbtControl", "dlgChControl", {0, 0, 0, 1}},
    };
    // Each action gets an accepted row and a cancelled row. The cancelled row also carries added,
    // but only the accepted branch reads it.
    for (const auto &r : rows) {
        QTest::addRow("%s accepted", r.action) << r.action << r.dialog << true << r.added;
        QTest::addRow("%s cancelled", r.action) << r.action << r.dialog << false << r.added;
    }
}

// On a configuration with records, so that an add appends after them.
void TestRecordActions::addAcceptedOrCancelled()
{
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    QFETCH(bool, accept);
    QFETCH(Counts, added);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    // modified is cleared after the builder has run, so any later 1 comes from the action alone.
    device->modified = 0;
    const Counts before = countsOf(*device);
    QTemporaryDir dir;
    const QByteArray saved = savedBytes(*device, dir.filePath(QStringLiteral("a.vn3")));

    DialogAnswer answer(accept);
    trigger(window, action);

    QCOMPARE(answer.opened(), 1);
    // The class name checks that the toolbar action opened the dialog class expected for that
    // record kind.
    QCOMPARE(answer.className, dialog);
    // On Cancel the counts, the modified flag and the saved bytes must all match the snapshot. The
    // byte comparison also catches changes that leave every count the same.
    if (!accept) {
        QCOMPARE(countsOf(*device), before);
        QCOMPARE(int(device->modified), 0);
        QCOMPARE(savedBytes(*device, dir.filePath(QStringLiteral("b.vn3"))), saved);
        return;
    }
    // The additions are relative to the typical configuration. For example, an accepted heat site
    // expects primCh+8, pipes+2, sites+1 and controls+0.
    const Counts expected{before.primCh + added.primCh, before.pipes + added.pipes,
                          before.sites + added.sites, before.controls + added.controls};
    QCOMPARE(countsOf(*device), expected);
    QCOMPARE(int(device->modified), 1);
}

void TestRecordActions::addOnFullTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("fullKind");
    QTest::addColumn<int>("channelsBefore");

    // fullKind names the table that fillTable fills to capacity, and channelsBefore constants are
    // added afterwards. With 32 channel slots, 30 constants leave 2 free slots for a pipeline that
    // needs 3, and 25 leave 7 for a site that needs 8. Both are refused even though no table is
    // full.
    QTest::newRow("sensor, 32 channels") << "actionTbtSensor" << int(KindPrimCh) << 0;
    QTest::newRow("formula node, 16 sites") << "actionTbtFormul" << int(KindSite) << 0;
    QTest::newRow("control, 16 channels") << "actionTbtControl" << int(KindControl) << 0;
    QTest::newRow("pipeline, 8 pipelines") << "actionTbtPipe" << int(KindPipe) << 0;
    // A default pipeline needs three channels.
    QTest::newRow("pipeline, room for 2 channels") << "actionTbtPipe" << int(KindNone) << 30;
    QTest::newRow("heat site, 16 sites") << "actionTbtSite" << int(KindSite) << 0;
    // A default heat site needs eight channels.
    QTest::newRow("heat site, room for 7 channels") << "actionTbtSite" << int(KindNone) << 25;
}

// The add would write the last record again and Cancel would drop it: refused before.
void TestRecordActions::addOnFullTable()
{
    QFETCH(QString, action);
    QFETCH(int, fullKind);
    QFETCH(int, channelsBefore);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    fillTable(*device, RecordKind(fullKind));
    addConstants(*device, channelsBefore);
    device->modified = 0;
    const Counts before = countsOf(*device);
    QTemporaryDir dir;
    const QByteArray saved = savedBytes(*device, dir.filePath(QStringLiteral("a.vn3")));

    // The answer cancels in case a dialog does open, but the test expects none.
    DialogAnswer answer(false);
    trigger(window, action);
    // Gives the event loop 50 ms, so a dialog opened later from a queued call would still be
    // counted before opened() is read.
    QTest::qWait(50);

    QCOMPARE(answer.opened(), 0);
    QCOMPARE(countsOf(*device), before);
    QCOMPARE(savedBytes(*device, dir.filePath(QStringLiteral("b.vn3"))), saved);
    QCOMPARE(int(device->modified), 0);
    // The refusal is explained only in the status bar: no dialog and no message box appear.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No room in the tables for the new record and the channels it needs"));
}

void TestRecordActions::sensorRecreatedFromChoice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("feat");
    QTest::addColumn<int>("typesens"); // -1: what the characteristic chose
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("expectedFeat");
    QTest::addColumn<int>("expectedTypesens");
    QTest::addColumn<bool>("hasInput");

    // typesens -1 leaves the sensor-type combo as the characteristic set it. expectedTypesens -2
    // skips the typesens comparison. Both rows that use -2 are constants: they type a value into
    // leData and expect no input.
    QTest::newRow("absolute pressure, default kept") << 1 << 1 << -1 << "" << 1 << 2 << true;
    QTest::newRow("flow volume on 4-20 mA") << 4 << 1 << 2 << "" << 1 << 2 << true;
    QTest::newRow("mass flow, quadratic, 0-20 mA") << 5 << 2 << 1 << "" << 2 << 1 << true;
    QTest::newRow("flow volume, pulsed") << 4 << 1 << 5 << "" << 1 << 5 << true;
    QTest::newRow("temperature, TCP 3910") << 0 << 3 << -1 << "" << 3 << 3 << true;
    QTest::newRow("overpressure on 4-20 mA") << 2 << 1 << -1 << "" << 1 << 2 << true;
    QTest::newRow("constant density") << 8 << 0 << -1 << "0.75" << 0 << -2 << false;
    QTest::newRow("frequently changed constant") << 1 << 8 << -1 << "12.5" << 8 << -2 << false;
}

// A channel of another kind than the added one is appended anew: it keeps the type,
// name and characteristic chosen, and a measured one the input type on a fitting input.
void TestRecordActions::sensorRecreatedFromChoice()
{
    QFETCH(int, type);
    QFETCH(int, feat);
    QFETCH(int, typesens);
    QFETCH(QString, data);
    QFETCH(int, expectedFeat);
    QFETCH(int, expectedTypesens);
    QFETCH(bool, hasInput);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    steamPipe(*device); // channels 1-3 hold inputs already
    // The new channel is appended after the existing ones, so it sits at index inputsBefore.
    const int inputsBefore = device->CntPrimCh;

    DialogAnswer answer(true, [&](QDialog *dialog) {
        choose(dialog, "cbxType", type);
        choose(dialog, "cbxFeat", feat);
        if (typesens >= 0)
            choose(dialog, "cbxTypeSensor", typesens);
        if (!data.isEmpty())
            typeInto(dialog, "leData", data);
        typeInto(dialog, "leName", QStringLiteral("Chosen"));
    });
    trigger(window, QStringLiteral("actionTbtSensor"));

    QCOMPARE(device->CntPrimCh, inputsBefore + 1);
    const PrimCh &r = device->primCh[inputsBefore];
    QCOMPARE(r.type, type);
    QCOMPARE(r.name, QStringLiteral("Chosen"));
    // The typed name reaches both the name field and the Latin-1 devName buffer.
    QCOMPARE(QString::fromLatin1(r.devName), QStringLiteral("Chosen"));
    QCOMPARE(r.featsens, expectedFeat);
    if (expectedTypesens != -2)
        QCOMPARE(r.typesens, expectedTypesens);
    if (!data.isEmpty())
        QCOMPARE(r.data, data.toFloat());
    // A measured channel gets a nonzero input and a constant gets none.
    QCOMPARE(r.Channel != 0, hasInput);
    // A measured channel's input must differ from each input already taken by the three steamPipe
    // channels.
    for (int i = 0; i < inputsBefore && hasInput; ++i)
        QVERIFY(device->primCh[i].Channel != r.Channel);
    QCOMPARE(int(device->modified), 1);
}

void TestRecordActions::pipeDefaultsKeptTakeEditedValues()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);

    DialogAnswer answer(true, [](QDialog *dialog) {
        typeInto(dialog, "leName", QStringLiteral("Steam"));
        typeInto(dialog, "leTMax", QStringLiteral("500"));
    });
    trigger(window, QStringLiteral("actionTbtPipe"));

    // On an empty configuration a default pipeline brings three channels. It keeps the default
    // medium 1, takes the edited name and upper temperature, and is marked changed.
    QCOMPARE(countsOf(*device), (Counts{3, 1, 0, 0}));
    const PipeCh &p = device->pipeCh[0];
    QCOMPARE(p.tmedium, 1);
    QCOMPARE(p.TRange_max, 500.f);
    QCOMPARE(p.name, QStringLiteral("Steam"));
    QCOMPARE(QString::fromLatin1(p.devName), QStringLiteral("Steam"));
    QCOMPARE(int(p.changed), 1);
}

// Natural gas on an orifice with two drops: appended anew with its constants and
// transmitters, keeping the name and the ranges edited.
void TestRecordActions::pipeRecreatedForAnotherMedium()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    steamPipe(*device);

    DialogAnswer answer(true, [](QDialog *dialog) {
        typeInto(dialog, "leName", QStringLiteral("Gas"));
        choose(dialog, "cbxMedium", NaturalGas);
        choose(dialog, "cbxFlow", OrificeMethod);
        spin(dialog, "spbCntSensor", 2);
        typeInto(dialog, "leTMax", QStringLiteral("80"));
    });
    trigger(window, QStringLiteral("actionTbtPipe"));

    // The steam pipe from the builder is pipeline 1, so the recreated one is at index 1.
    QCOMPARE(device->CntPipeCh, 2);
    const PipeCh &p = device->pipeCh[1];
    QCOMPARE(p.tmedium, NaturalGas);
    QCOMPARE(int(p.metod), OrificeMethod);
    QCOMPARE(p.name, QStringLiteral("Gas"));
    QCOMPARE(p.TRange_max, 80.f);
    // 3 steam channels, five constants, pressure, two drops and temperature.
    QCOMPARE(device->CntPrimCh, 3 + 5 + 4);
    // Channel numbers are 1-based. chPnom above 3 puts the nominal pressure after the three steam
    // channels. Two drops fill chQ2 and leave chQ3 at 0, and primCh[chQ2 - 1] is the second drop's
    // channel.
    QVERIFY(p.chPnom > 3 && p.chQ2 != 0 && p.chQ3 == 0);
    QCOMPARE(device->primCh[p.chQ2 - 1].type, 3);
}

void TestRecordActions::editPipeAsksForAtmosphere_data()
{
    QTest::addColumn<int>("chP");
    QTest::addColumn<int>("pressureType");
    QTest::addColumn<bool>("asked");

    // chP is the pipeline's 1-based pressure channel, so chP 1 points at primCh[0], whose type the
    // row sets. Only overpressure on that channel expects the atmospheric-pressure field.
    QTest::newRow("absolute pressure") << 1 << 1 << false;
    QTest::newRow("overpressure") << 1 << 2 << true;
    QTest::newRow("no pressure channel") << 0 << 2 << false;
    // Channel 21 is past the 20 in use, 40 past the table: no channel, no read beyond.
    QTest::newRow("past the channels") << 21 << 2 << false;
    QTest::newRow("past the table") << 40 << 2 << false;
}

void TestRecordActions::editPipeAsksForAtmosphere()
{
    QFETCH(int, chP);
    QFETCH(int, pressureType);
    QFETCH(bool, asked);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    device->pipeCh[0].chP = quint8(chP);
    device->primCh[0].type = pressureType;
    // With chP 21 this record would be read if the count were not checked. A visible field in that
    // row would show that the read went past the count.
    device->primCh[20].type = 2; // beyond the count, as a file may leave it

    bool shown = false;
    // Visibility is read inside the edit while the dialog is open, and the dialog is then
    // cancelled. isVisibleTo(dialog) works even though the dialog is never shown on screen.
    DialogAnswer answer(false, [&](QDialog *dialog) {
        shown = widget<QLineEdit>(dialog, "lePAtmosph")->isVisibleTo(dialog);
    });
    // Emitting editch directly opens the edit dialog for pipeline 0 without going through the
    // device screen.
    emit device->editch(KindPipe, 0);

    QCOMPARE(answer.opened(), 1);
    QCOMPARE(shown, asked);
}

void TestRecordActions::siteOfType5BringsItsGroupSite()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);

    DialogAnswer answer(true, [](QDialog *dialog) {
        choose(dialog, "cbxTypeSite", 4); // the entry of type 5
        typeInto(dialog, "leName", QStringLiteral("Line"));
    });
    trigger(window, QStringLiteral("actionTbtSite"));

    // Choosing a type-5 site appends a second site of type 6 as well, with its own default name,
    // marked changed.
    QCOMPARE(device->CntSiteCh, 2);
    QCOMPARE(device->siteCh[0].type_site, 5);
    QCOMPARE(device->siteCh[0].name, QStringLiteral("Line"));
    QCOMPARE(device->siteCh[1].type_site, 6);
    QCOMPARE(device->siteCh[1].name, QStringLiteral("Магистраль 1"));
    QCOMPARE(int(device->siteCh[1].changed), 1);
    // Type 5 has a cold source, its group site has none: 2 + 6 and 0 + 6 channels.
    QCOMPARE(device->CntPipeCh, 4);
    QCOMPARE(device->CntPrimCh, 14);
    // The group site has no cold-source channel. Its supply and return are pipelines 3 and 4, the
    // pair appended after the first site's two.
    QCOMPARE(int(device->siteCh[1].chPCh_xb), 0);
    QCOMPARE(int(device->siteCh[1].TrGive1), 3);
    QCOMPARE(int(device->siteCh[1].TrReturn1), 4);
}

// Type 3 is above 2: appended anew with a steam supply, keeping the thresholds set.
void TestRecordActions::siteRecreatedKeepsEditedValues()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);

    DialogAnswer answer(true, [](QDialog *dialog) {
        choose(dialog, "cbxTypeSite", 3);
        widget<QAbstractButton>(dialog, "cbxErrDT")->setChecked(true);
        typeInto(dialog, "leErrDT", QStringLiteral("42"));
        spin(dialog, "spbFeedPipe", 1);
    });
    trigger(window, QStringLiteral("actionTbtSite"));

    // Only one site is appended this time; type 3 brings no group site.
    QCOMPARE(device->CntSiteCh, 1);
    const SiteCh &s = device->siteCh[0];
    QCOMPARE(s.type_site, 3);
    QCOMPARE(int(s.typeerr_DTLMIN), 1);
    QCOMPARE(s.dog_DTLMIN, 42.f);
    QCOMPARE(device->CntPipeCh, 3);
    // TrGive1 is 1-based, and the supply pipeline it points at has medium 1.
    QCOMPARE(device->pipeCh[s.TrGive1 - 1].tmedium, 1);
    // The one feed pipeline set in the spin box becomes pipeline 3, after the supply and return.
    QCOMPARE(int(s.TrFeed1), 3);
    QCOMPARE(int(s.changed), 1);
}

// 22 channels: the default site fits (30), one with two supply pipelines would not (33).
void TestRecordActions::siteRecreateWithoutRoomIsRefused()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    addConstants(*device, 22);
    const Counts before = countsOf(*device);

    // Setting two supply pipelines adds one more pipeline of three channels: 22 + 8 + 3 = 33,
    // which exceeds the 32 slots.
    DialogAnswer answer(true, [](QDialog *dialog) { spin(dialog, "spbGivePipe", 2); });
    trigger(window, QStringLiteral("actionTbtSite"));

    // The default site fits, so the dialog opens. The refusal comes only after Accept, once the
    // edited values raise the need.
    QCOMPARE(answer.opened(), 1);
    QCOMPARE(countsOf(*device), before);
    // The last slot of the primary table stays unnamed, so the refused add wrote nothing there,
    // not even partly.
    QCOMPARE(device->primCh[MaxPrimCh - 1].name, QString());
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No room in the tables for the new record and the channels it needs"));
}

void TestRecordActions::formulaNodeTakesDialogValues()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    // n is the 1-based number the new site will have, one past the sites of the typical
    // configuration.
    const int n = device->CntSiteCh + 1;

    DialogAnswer answer(true, [](QDialog *dialog) {
        // If this QCOMPARE fails, it returns from the lambda only: the edits below are skipped and
        // the dialog is still accepted with its defaults.
        QCOMPARE(widget<QLineEdit>(dialog, "leFormula")->text(), QStringLiteral("K1"));
        typeInto(dialog, "leFormula", QStringLiteral("K1+K2"));
        typeInto(dialog, "leName", QStringLiteral("Both"));
        // The Average button maps to type_Acc 1 in the stored site.
        widget<QAbstractButton>(dialog, "rbtAver")->setChecked(true);
    });
    trigger(window, QStringLiteral("actionTbtFormul"));

    QCOMPARE(device->CntSiteCh, n);
    const SiteCh &s = device->siteCh[n - 1];
    // A node added through the formula action is stored as site type 4.
    QCOMPARE(s.type_site, 4);
    QCOMPARE(s.name, QStringLiteral("Both"));
    QCOMPARE(QString::fromLatin1(s.formul), QStringLiteral("K1+K2"));
    QCOMPARE(int(s.type_Acc), 1);
    QCOMPARE(int(s.changed), 1);
}

void TestRecordActions::editRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accept");

    const struct {
        RecordKind kind;
        int index;
        const char *dialog, *title;
    } rows[] = {
        {KindPrimCh, 4, "DlgChan", "Edit sensor properties"},
        {KindPipe, 1, "DlgPipe", "Edit pipeline properties"},
        {KindSite, 0, "dlgedsite", "Edit site properties"},
        {KindSite, 1, "dlgFormul", "Edit custom node properties (formulas)"},
        {KindControl, 2, "dlgChControl", "Edit control channel properties"},
    };
    for (const auto &r : rows) {
        QTest::addRow("%s accepted", r.dialog)
            << int(r.kind) << r.index << r.dialog << r.title << true;
        QTest::addRow("%s cancelled", r.dialog)
            << int(r.kind) << r.index << r.dialog << r.title << false;
    }
}

// The dialog edits a copy: the name typed reaches the record only on Accept.
void TestRecordActions::editRecord()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(bool, accept);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    device->modified = 0;
    QTemporaryDir dir;
    const QByteArray saved = savedBytes(*device, dir.filePath(QStringLiteral("a.vn3")));

    // Every edit dialog in the rows has a leName field, so one edit serves all five kinds.
    DialogAnswer answer(accept,
                        [](QDialog *d) { typeInto(d, "leName", QStringLiteral("Edited")); });
    emit device->editch(kind, index);

    QCOMPARE(answer.opened(), 1);
    QCOMPARE(answer.className, dialog);
    QCOMPARE(answer.title, title);
    if (!accept) {
        QCOMPARE(savedBytes(*device, dir.filePath(QStringLiteral("b.vn3"))), saved);
        QCOMPARE(int(device->modified), 0);
        return;
    }
    // Each record type converts to RecordHeader, where the name is checked. Any kind other than
    // the first three falls to the control table.
    const RecordHeader *header =
        kind == KindPrimCh ? static_cast<RecordHeader *>(&device->primCh[index])
        : kind == KindPipe ? static_cast<RecordHeader *>(&device->pipeCh[index])
        : kind == KindSite ? static_cast<RecordHeader *>(&device->siteCh[index])
                           : static_cast<RecordHeader *>(&device->controlCh[index]);
    QCOMPARE(header->name, QStringLiteral("Edited"));
    // devName is read from each record type, so the choice of table is repeated here.
    const char *devName = kind == KindPrimCh ? device->primCh[index].devName
                          : kind == KindPipe ? device->pipeCh[index].devName
                          : kind == KindSite ? device->siteCh[index].devName
                                             : device->controlCh[index].devName;
    QCOMPARE(QString::fromLatin1(devName), QStringLiteral("Edited"));
    QCOMPARE(int(device->modified), 1);
}

void TestRecordActions::editIgnoresRecordOutsideTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");

    // Indices are 0-based. With 20 channels in use, 20 is the first past the end, and -1 is one
    // before the start. MaxSiteCh is past the site capacity. The last two rows give kinds that
    // must not open any dialog.
    QTest::newRow("channel past the table") << int(KindPrimCh) << 20;
    QTest::newRow("channel -1") << int(KindPrimCh) << -1;
    QTest::newRow("pipeline past the table") << int(KindPipe) << 4;
    QTest::newRow("site past the table") << int(KindSite) << 3;
    QTest::newRow("site past the capacity") << int(KindSite) << int(MaxSiteCh);
    QTest::newRow("control past the table") << int(KindControl) << 3;
    QTest::newRow("kind 4") << 4 << 0;
    QTest::newRow("no kind") << int(KindNone) << 0;
}

void TestRecordActions::editIgnoresRecordOutsideTable()
{
    QFETCH(int, kind);
    QFETCH(int, index);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    device->modified = 0;

    DialogAnswer answer(true);
    emit device->editch(kind, index);
    // Waits as in addOnFullTable, so a dialog opened through the event loop would still be
    // counted.
    QTest::qWait(50);

    QCOMPARE(answer.opened(), 0);
    QCOMPARE(int(device->modified), 0);
}

// The Vorna 4 family keeps the result kind in the archive rules.
void TestRecordActions::editVorna4FormulaShowsStoredAccumulation()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    device->model = 65;
    formulaNode(*device, QStringLiteral("K1"));
    // The accumulation is stored through setFormulaSite with the model set first. The dialog's
    // Average button must show what was stored for this model. The dialog is then cancelled, so
    // nothing is written back.
    device->setFormulaSite(0, QStringLiteral("N"), QStringLiteral("K1"), 1, 7);

    bool averaged = false;
    DialogAnswer answer(false, [&](QDialog *dialog) {
        averaged = widget<QAbstractButton>(dialog, "rbtAver")->isChecked();
    });
    emit device->editch(KindSite, 0);

    QCOMPARE(answer.opened(), 1);
    QVERIFY(averaged);
}

void TestRecordActions::settingCancelLeavesFileUnchanged_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("serial ports") << "actionTbtRS232"
                                  << "dlgComSet";
    QTest::newRow("Ethernet") << "actionTbtEthernet"
                              << "dlgEth";
    QTest::newRow("system") << "actionTbtSystem"
                            << "dlgGlobal";
    QTest::newRow("user area") << "actionTbtUserArea"
                               << "dlgEditUserArea";
}

void TestRecordActions::settingCancelLeavesFileUnchanged()
{
    QFETCH(QString, action);
    QFETCH(QString, dialog);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    typicalConfig(*device);
    // Two words in the user area give its dialog rows to change and then discard.
    device->userArea.cnt = 2;
    device->userArea.UsData[0] = 0x0100;
    device->userArea.UsData[1] = 0x0231;
    device->modified = 0;
    QTemporaryDir dir;
    const QByteArray saved = savedBytes(*device, dir.filePath(QStringLiteral("a.vn3")));
    // A non-empty snapshot guards against two failed saves comparing equal.
    QVERIFY(!saved.isEmpty());

    DialogAnswer answer(false, changeEverything);
    trigger(window, action);

    QCOMPARE(answer.opened(), 1);
    QCOMPARE(answer.className, dialog);
    QCOMPARE(savedBytes(*device, dir.filePath(QStringLiteral("b.vn3"))), saved);
    QCOMPARE(int(device->modified), 0);
    // The system settings' own flag must also stay clear after Cancel.
    QCOMPARE(int(device->sysChanged), 0);
}

void TestRecordActions::settingAcceptWritesCopyBack()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    device->modified = 0;
    // The third port is copied first to check that Accept changes only the address and keeps the
    // baud rate.
    const SettingCom port3 = device->settingCom[2];

    {
        // Each DialogAnswer lives in its own block, so only one is alive when the next action
        // fires.
        DialogAnswer answer(true, [](QDialog *d) { spin(d, "spbCom3Adr", 77); });
        trigger(window, QStringLiteral("actionTbtRS232"));
    }
    QCOMPARE(int(device->settingCom[2].NetAdr), 77);
    QCOMPARE(device->settingCom[2].baudrate, port3.baudrate);
    QCOMPARE(int(device->modified), 1);

    device->modified = 0;
    {
        DialogAnswer answer(true,
                            [](QDialog *d) { typeInto(d, "leIP", QStringLiteral("10.0.0.5")); });
        trigger(window, QStringLiteral("actionTbtEthernet"));
    }
    QCOMPARE(device->settingEth.IPadr, 0x0500000Au);
    QCOMPARE(int(device->modified), 1);

    device->modified = 0;
    {
        DialogAnswer answer(true, [](QDialog *d) { spin(d, "spbTonContr", 9); });
        trigger(window, QStringLiteral("actionTbtSystem"));
    }
    QCOMPARE(int(device->sysConf.t_on_dogovor), 9);
    // An accepted system dialog sets sysChanged as well as modified.
    QCOMPARE(int(device->sysChanged), 1);
    QCOMPARE(int(device->modified), 1);

    device->modified = 0;
    device->CntPrimCh = 2;
    {
        DialogAnswer answer(true, [](QDialog *d) {
            QTest::mouseClick(widget<QPushButton>(d, "pbAdd"), Qt::LeftButton);
        });
        trigger(window, QStringLiteral("actionTbtUserArea"));
    }
    // One click on Add in the user area dialog leaves one entry once accepted.
    QCOMPARE(int(device->userArea.cnt), 1);
    QCOMPARE(int(device->modified), 1);
}

void TestRecordActions::checkMessage()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    {
        // On the empty configuration the check reports no errors in one message box. The box has
        // only an OK button and no parent, and the check leaves modified clear.
        MessageBoxAnswers boxes;
        trigger(window, QStringLiteral("actionTestConfig"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("<html><body><p>No found errors</p></body>"));
        QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!boxes.seen[0].hasParent);
        QCOMPARE(int(device->modified), 0);
    }

    typicalConfig(*device);
    // A temperature channel number past the table gives the check something to report and to
    // correct.
    device->pipeCh[0].chT = 40; // past the table
    device->modified = 0;
    MessageBoxAnswers boxes;
    trigger(window, QStringLiteral("actionTestConfig"));
    QCOMPARE(boxes.seen.size(), 1);
    const QString text = boxes.seen[0].text;
    QVERIFY(text.startsWith(QStringLiteral("<html><body><p>")));
    QVERIFY(text.endsWith(QStringLiteral("</p></body>")));
    QVERIFY(!text.contains(QStringLiteral("No found errors")));
    // The wrapper alone is 26 characters ("<html><body><p>" is 15, "</p></body>" is 11), so more
    // than 40 means at least 15 characters of report.
    QVERIFY(text.size() > 40);
    QCOMPARE(int(device->modified), 1); // what the check corrected is not lost unasked
}

// The check's verdict and the refusal in the engineer's language.
void TestRecordActions::russianTexts()
{
    // The translation object is created before the window and kept alive for the whole test, so
    // both texts come out in Russian.
    RussianTranslation russian;
    QVERIFY(russian.isLoaded());
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    {
        MessageBoxAnswers boxes;
        trigger(window, QStringLiteral("actionTestConfig"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("<html><body><p>Ошибок не обнаружено</p></body>"));
    }
    fillTable(*device, KindControl);
    // The control table is full, so the action is refused before any dialog opens and the reason
    // appears in the status bar.
    trigger(window, QStringLiteral("actionTbtControl"));
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("В таблицах нет места для новой записи и нужных ей каналов"));
}

void TestRecordActions::addNeedsMatchTheAdd_data()
{
    QTest::addColumn<int>("medium"); // -1: a heat site
    QTest::addColumn<int>("metod");  // for a heat site its type
    QTest::addColumn<int>("dpCount");

    // Plain numbers are used for media that have no named constant here. Every row stays within
    // the free room of the typical configuration, as checked below.
    QTest::newRow("superheated steam") << SuperheatedSteam << VolumeFlowMethod << 1;
    QTest::newRow("saturated steam, orifice, 3 drops") << SaturatedSteam << OrificeMethod << 3;
    QTest::newRow("natural gas, 2 drops") << NaturalGas << OrificeMethod << 2;
    QTest::newRow("gas mixture") << GasMixture << MassFlowMethod << 1;
    QTest::newRow("wet gas mixture") << 18 << MassFlowMethod << 1;
    QTest::newRow("medium 12") << 12 << VolumeFlowMethod << 1;
    QTest::newRow("medium 13") << 13 << VolumeFlowMethod << 1;
    QTest::newRow("open tray") << 14 << 0 << 1;
    QTest::newRow("heat site type 3") << -1 << HeatSiteSteam << 1;
    QTest::newRow("heat site type 6") << -1 << HeatSiteMainLine << 1;
}

// The needs come from the add's own steps: on a configuration whose constants an add
// partly finds, they are what the add then appends.
void TestRecordActions::addNeedsMatchTheAdd()
{
    QFETCH(int, medium);
    QFETCH(int, metod);
    QFETCH(int, dpCount);

    // A bare device with no window, because only the model's counting is tested.
    Vorna3Device device;
    typicalConfig(device);
    const Counts before = countsOf(device);
    Vorna3Device::AddNeeds needs;
    if (medium >= 0) {
        // The needs are computed before the add, on the same configuration, so constants the add
        // finds already are not counted.
        needs = device.pipeNeeds(medium, metod, dpCount);
        pipe(device, medium, metod, dpCount);
    } else {
        needs = device.heatSiteNeeds(metod, dpCount, 1, 1);
        heatSite(device, metod, dpCount, 1, 1);
    }
    // The add must have fitted whole; a truncated add would make the differences smaller than the
    // real needs.
    QVERIFY(device.CntPrimCh < MaxPrimCh);
    const Counts after = countsOf(device);
    QCOMPARE(after.primCh - before.primCh, needs.primCh);
    QCOMPARE(after.pipes - before.pipes, needs.pipes);
    QCOMPARE(after.sites - before.sites, needs.sites);
}

void TestRecordActions::insertOnFullTable_data()
{
    QTest::addColumn<int>("fullKind");
    QTest::addColumn<int>("channelsBefore"); // constants added after the full table
    QTest::addColumn<int>("selectKind");

    // selectKind names the table whose first record is right-clicked.
    QTest::newRow("primary channel, 32 channels") << int(KindPrimCh) << 0 << int(KindPrimCh);
    QTest::newRow("pipeline, 8 pipelines") << int(KindPipe) << 0 << int(KindPipe);
    // The inserted pipeline brings three channels: 30 leave room for two.
    QTest::newRow("pipeline, room for 2 channels") << int(KindNone) << 27 << int(KindPipe);
    QTest::newRow("site, 16 sites") << int(KindSite) << 0 << int(KindSite);
    QTest::newRow("control channel, 16 channels") << int(KindControl) << 0 << int(KindControl);
}

// "Insert channel" on the device screen that the model refuses changes nothing, leaves
// the configuration counted as saved and says why in the status line.
void TestRecordActions::insertOnFullTable()
{
    QFETCH(int, fullKind);
    QFETCH(int, channelsBefore);
    QFETCH(int, selectKind);

    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    // The pipeline row needs an existing pipeline to click. steamPipe brings three channels, and
    // 27 constants make 30 of 32, which leaves two slots for a pipeline that needs three.
    if (selectKind == KindPipe && fullKind == KindNone)
        steamPipe(*device);
    fillTable(*device, RecordKind(fullKind));
    addConstants(*device, channelsBefore);
    device->modified = 0;
    const Counts before = countsOf(*device);
    QTemporaryDir dir;
    const QByteArray saved = savedBytes(*device, dir.filePath(QStringLiteral("a.vn3")));
    QVERIFY(!saved.isEmpty());

    // The window is shown and exposed so that the device screen lays out its records.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const RecordHeader *first = DeviceScreen::recordAt(*device, selectKind, 0);
    QVERIFY(first);
    // Waits until the first record is drawn, so its x and y are valid for the click.
    QVERIFY(QTest::qWaitFor([first] { return first->shown != 0; }));
    QSignalSpy changed(device, &Vorna3Device::configChanged);
    // The click lands 19 pixels inside the record's corner. The menu's entries are returned so the
    // test can check that the insert was offered and not missing.
    const QStringList offered = chooseFromContextMenu(*device, QPoint(first->x + 19, first->y + 19),
                                                      QStringLiteral("Insert channel"));
    QVERIFY(offered.contains(QStringLiteral("Insert channel")));

    // The spy shows that no configChanged signal was emitted by the refused insert.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(countsOf(*device), before);
    QCOMPARE(int(device->modified), 0);
    QCOMPARE(savedBytes(*device, dir.filePath(QStringLiteral("b.vn3"))), saved);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No room in the tables for the new record and the channels it needs"));
}

void TestRecordActions::insertRefusedInRussian()
{
    RussianTranslation russian;
    QVERIFY(russian.isLoaded());
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    fillTable(*device, KindSite);
    // Selects the first site directly and calls insertSelected, without the screen or its context
    // menu.
    device->selKind = KindSite;
    device->selIndex = 0;
    device->insertSelected();
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("В таблицах нет места для новой записи и нужных ей каналов"));
}

// Runs the slots in declaration order under an application object. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecordActions)
#include "tst_recordactions.moc"
