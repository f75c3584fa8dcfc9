// The heat site, site edit, formula node and control channel dialogs, driven as a user
// would: what each shows, what lands in the record, and what an untouched OK leaves.
#include "dialogs/dlgchcontrol.h"
#include "dialogs/dlgedsite.h"
#include "dialogs/dlgformul.h"
#include "dialogs/dlgsite.h"
#include "dialogs/sitefields.h"
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCodec>
#include <QtTest>

#include <cstring>
#include <memory>

namespace
{

// Looks a widget up by object name. A missing name ends the whole run through qFatal, so a renamed
// widget fails at once and no null pointer is used.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Types into a field as a user would and leaves it, so that its editingFinished runs.
void type(QLineEdit *edit, const QString &text)
{
    // Clearing by keyboard sends the same edit signals a user's keys would.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Emits the signal directly, because no focus change happens in the test to raise it.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// The site's record as bytes, name included, to see that nothing else moved.
QByteArray bytesOf(const SiteCh &site)
{
    // SiteCh derives from SiteChImage. Its name is a QString held outside the image, so it is
    // appended as UTF-8 before a separator, and the image is taken as raw bytes.
    return site.name.toUtf8() + '|' +
           QByteArray(reinterpret_cast<const char *>(static_cast<const SiteChImage *>(&site)),
                      int(sizeof(SiteChImage)));
}

QByteArray bytesOf(const ControlCh &ch)
{
    return ch.name.toUtf8() + '|' +
           QByteArray(reinterpret_cast<const char *>(static_cast<const ControlChImage *>(&ch)),
                      int(sizeof(ControlChImage)));
}

// A Vorna 3 device with one new heat site, as the add action appends it.
struct NewSite {
    Vorna3Device device;
    SiteCh *site = nullptr;
    explicit NewSite(int model = 3)
    {
        device.model = quint16(model);
        QString name;
        const int n = device.addHeatSite(0, name, 1, 1, 0);
        site = &device.siteCh[n - 1];
    }
};

} // namespace

class TstSiteDialogs : public QObject
{
    Q_OBJECT

private slots:
    void siteTypeEntries_data();
    void siteTypeEntries();

    void newSiteOpensWithDefaults();
    void heatSiteTypeChoice_data();
    void heatSiteTypeChoice();
    void feedCountKeptWhileHidden();
    void contractValue_data();
    void contractValue();
    void emergencyFlagsAndName();
    void archiveRulesOnlyForVorna4_data();
    void archiveRulesOnlyForVorna4();

    void editOpensOnReferences();
    void editKeepsValuesBeyondLimits();
    void editMainlineHidesFeedAndColdSource();
    void editUnknownTypeLeftAsItIs_data();
    void editUnknownTypeLeftAsItIs();

    void formulaOpensAndCuts();
    void formulaKindSwitches();
    void formulaValuesFromRecord_data();
    void formulaValuesFromRecord();
    void faultyFormulaTakenForTheCheck();

    void controlOutputTypes_data();
    void controlOutputTypes();
    void controlTypedValues_data();
    void controlTypedValues();
    void controlSourceLimits();
    void controlUntouchedKeepsRecord();

    void textsFit_data();
    void textsFit();
};

// Entries of the type combo: types 0–3 map to themselves, 5 and 6 map to entries 4 and 5, and type
// 4 (formula node), type 7 and negative types have none. Only types that have an entry are checked
// both ways.
void TstSiteDialogs::siteTypeEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("formula node") << 4 << -1;
    QTest::newRow("5") << 5 << 4;
    QTest::newRow("6") << 6 << 5;
    QTest::newRow("7 unknown") << 7 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TstSiteDialogs::siteTypeEntries()
{
    QFETCH(int, type);
    QFETCH(int, entry);
    QCOMPARE(SiteFields::entryOfType(type), entry);
    if (entry >= 0)
        QCOMPARE(SiteFields::typeOfEntry(entry), type);
}

// Six entries cover types 0, 1, 2, 3, 5 and 6. Accepting without a single edit must leave the
// record's bytes, name included, unchanged.
void TstSiteDialogs::newSiteOpensWithDefaults()
{
    NewSite fixture;
    const QByteArray before = bytesOf(*fixture.site);
    DlgSite d(fixture.site, 3);
    QCOMPARE(d.windowTitle(), QStringLiteral("Add heat unit"));
    QCOMPARE(child<QComboBox>(&d, "cbxTypeSite")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&d, "cbxTypeSite")->count(), 6);
    QCOMPARE(child<QLineEdit>(&d, "leName")->text(), QString());
    for (const char *name : {"cbxErrPipe", "cbxErrDT", "cbxErrAbs", "cbxErrRev"})
        QVERIFY(!child<QCheckBox>(&d, name)->isChecked());
    for (const char *name : {"leErrPipe", "leErrDT", "leErrAbs", "leErrRev"})
        QCOMPARE(child<QLineEdit>(&d, name)->text(), QStringLiteral("100"));
    QCOMPARE(child<QDoubleSpinBox>(&d, "dsbDT")->value(), 3.0);
    QCOMPARE(child<QSpinBox>(&d, "spbGivePipe")->value(), 1);
    QCOMPARE(child<QSpinBox>(&d, "spbRetPipe")->value(), 1);
    QCOMPARE(child<QSpinBox>(&d, "spbFeedPipe")->value(), 0);
    QCOMPARE(d.cntGivePipe, 1);
    QCOMPARE(d.cntRetPipe, 1);
    QCOMPARE(d.cntFeedPipe, 0);
    d.accept();
    QCOMPARE(bytesOf(*fixture.site), before);
}

void TstSiteDialogs::heatSiteTypeChoice_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("feedShown");
    QTest::newRow("individual fed line 6.2") << 1 << 1 << true;
    QTest::newRow("individual fed line 6.3") << 2 << 2 << true;
    QTest::newRow("steam") << 3 << 3 << true;
    QTest::newRow("group feed") << 4 << 5 << true;
    QTest::newRow("highway") << 5 << 6 << false;
}

// show() is needed because isVisible is false for any widget whose window is not shown. Returning
// to entry 0 must show the feed box again.
void TstSiteDialogs::heatSiteTypeChoice()
{
    QFETCH(int, entry);
    QFETCH(int, type);
    QFETCH(bool, feedShown);
    NewSite fixture;
    DlgSite d(fixture.site, 3);
    d.show();
    child<QComboBox>(&d, "cbxTypeSite")->setCurrentIndex(entry);
    QCOMPARE(fixture.site->type_site, type);
    QCOMPARE(child<QSpinBox>(&d, "spbFeedPipe")->isVisible(), feedShown);
    QCOMPARE(child<QLabel>(&d, "lblFeed")->isVisible(), feedShown);
    child<QComboBox>(&d, "cbxTypeSite")->setCurrentIndex(0);
    QVERIFY(child<QSpinBox>(&d, "spbFeedPipe")->isVisible());
}

// Entry 5 is type 6, which hides the feed box, yet its count of 2 stays in the dialog.
void TstSiteDialogs::feedCountKeptWhileHidden()
{
    NewSite fixture;
    DlgSite d(fixture.site, 3);
    child<QSpinBox>(&d, "spbFeedPipe")->setValue(2);
    child<QSpinBox>(&d, "spbGivePipe")->setValue(2);
    child<QComboBox>(&d, "cbxTypeSite")->setCurrentIndex(5);
    QCOMPARE(d.cntFeedPipe, 2);
    QCOMPARE(d.cntGivePipe, 2);
    QCOMPARE(d.cntRetPipe, 1);
}

// A comma and a point are both taken as the decimal sign. Text that does not parse, or an empty
// field, stores 100 and shows "100", whatever the field held before (7 here).
void TstSiteDialogs::contractValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal comma") << "1,5" << 1.5f << "1,5";
    QTest::newRow("decimal point") << "2.25" << 2.25f << "2.25";
    QTest::newRow("letters") << "abc" << 100.0f << "100";
    QTest::newRow("cleared") << "" << 100.0f << "100";
}

void TstSiteDialogs::contractValue()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    NewSite fixture;
    fixture.site->dog_REVW = 7;
    {
        DlgSite d(fixture.site, 3);
        type(child<QLineEdit>(&d, "leErrRev"), typed);
        QCOMPARE(fixture.site->dog_REVW, stored);
        QCOMPARE(child<QLineEdit>(&d, "leErrRev")->text(), shown);
    }
    // Same check in the edit dialog on a copy of the record.
    SiteCh copy = *fixture.site;
    copy.dog_DTLMIN = 7;
    dlgedsite e(&copy, 3, 4, 4);
    type(child<QLineEdit>(&e, "leErrDT"), typed);
    QCOMPARE(copy.dog_DTLMIN, stored);
    QCOMPARE(child<QLineEdit>(&e, "leErrDT")->text(), shown);
}

// Leaving the field without typing must not write back the rounded text. A typed name is cut to 15
// characters, and the field then shows the cut text.
void TstSiteDialogs::emergencyFlagsAndName()
{
    NewSite fixture;
    fixture.site->dog_AVARTR = 1234567.0f; // shown rounded; a mere focus change keeps it
    DlgSite d(fixture.site, 3);
    QMetaObject::invokeMethod(child<QLineEdit>(&d, "leErrPipe"), "editingFinished");
    QCOMPARE(fixture.site->dog_AVARTR, 1234567.0f);
    child<QCheckBox>(&d, "cbxErrRev")->setChecked(true);
    QCOMPARE(int(fixture.site->typeerr_REVW), 1);
    child<QCheckBox>(&d, "cbxErrRev")->setChecked(false);
    QCOMPARE(int(fixture.site->typeerr_REVW), 0);
    type(child<QLineEdit>(&d, "leName"), QStringLiteral("Boiler house number 12"));
    QCOMPARE(fixture.site->name, QStringLiteral("Boiler house nu"));
    QCOMPARE(child<QLineEdit>(&d, "leName")->text(), fixture.site->name);
    child<QDoubleSpinBox>(&d, "dsbDT")->setValue(12.5);
    QCOMPARE(fixture.site->mindT, 12.5f);
}

// The archive rules button is shown only for models 64 to 79; 63 and 80 check both edges.
void TstSiteDialogs::archiveRulesOnlyForVorna4_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("shown");
    QTest::newRow("3") << 3 << false;
    QTest::newRow("63") << 63 << false;
    QTest::newRow("64") << 64 << true;
    QTest::newRow("79") << 79 << true;
    QTest::newRow("80") << 80 << false;
}

void TstSiteDialogs::archiveRulesOnlyForVorna4()
{
    QFETCH(int, model);
    QFETCH(bool, shown);
    NewSite fixture;
    SiteCh copy = *fixture.site;
    DlgSite site(fixture.site, model);
    dlgedsite edit(&copy, model, 3, 3);
    dlgFormul formula(model, QString(), QStringLiteral("K1"), 0, 7);
    for (QDialog *d : {static_cast<QDialog *>(&site), static_cast<QDialog *>(&edit),
                       static_cast<QDialog *>(&formula)}) {
        d->show();
        QCOMPARE(child<QPushButton>(d, "pbArhRules")->isVisible(), shown);
    }
}

// At opening, a second box is shown only when its first reference is non-zero: TrGive1 = 1 shows
// Supply2, and TrFeed1 = 0 hides Recharge2. Pipeline boxes take their maximum from the last
// constructor argument (3), and the cold source and heat loss boxes take theirs from the one
// before (10).
void TstSiteDialogs::editOpensOnReferences()
{
    NewSite fixture;
    SiteCh copy = *fixture.site;
    copy.TrGive1 = 1;
    copy.TrGive2 = 0;
    copy.TrReturn1 = 2;
    copy.TrReturn2 = 0;
    copy.TrFeed1 = 0;
    copy.TrFeed2 = 0;
    copy.chPCh_xb = 4;
    dlgedsite d(&copy, 3, 10, 3);
    d.show();
    QCOMPARE(child<QSpinBox>(&d, "spbSupply1")->value(), 1);
    QCOMPARE(child<QSpinBox>(&d, "spbRet1")->value(), 2);
    QVERIFY(child<QSpinBox>(&d, "spbSupply2")->isVisible());
    QCOMPARE(child<QSpinBox>(&d, "spbSupply2")->value(), 0);
    QVERIFY(!child<QSpinBox>(&d, "spbRecharge2")->isVisible());
    for (const char *name : {"spbSupply1", "spbSupply2", "spbRet1", "spbRet2", "spbRecharge1", "spbRecharge2"})
        QCOMPARE(child<QSpinBox>(&d, name)->maximum(), 3);
    for (const char *name : {"spbColdP", "spbColdT", "spbHeatLoss"})
        QCOMPARE(child<QSpinBox>(&d, name)->maximum(), 10);
    QCOMPARE(child<QSpinBox>(&d, "spbColdP")->value(), 4);
    // The second box's visibility is decided on opening only.
    child<QSpinBox>(&d, "spbRecharge1")->setValue(3);
    QCOMPARE(int(copy.TrFeed1), 3);
    QVERIFY(!child<QSpinBox>(&d, "spbRecharge2")->isVisible());
    child<QSpinBox>(&d, "spbHeatLoss")->setValue(7);
    QCOMPARE(int(copy.chLost), 7);
}

// Out-of-range values are clamped only on screen: TrGive1 5 shows as 3, and mindT 2 shows as 3.0.
// Accepting keeps them. The flag 2 is the one exception: the check box writes back 1.
void TstSiteDialogs::editKeepsValuesBeyondLimits()
{
    NewSite fixture;
    SiteCh copy = *fixture.site;
    copy.TrGive1 = 5;
    copy.mindT = 2.0f;
    copy.typeerr_ABSW = 2;
    SiteCh expected = copy;
    expected.typeerr_ABSW = 1; // the box writes back what it shows
    const QByteArray before = bytesOf(expected);
    dlgedsite d(&copy, 3, 10, 3);
    QCOMPARE(child<QSpinBox>(&d, "spbSupply1")->value(), 3);
    QCOMPARE(child<QDoubleSpinBox>(&d, "dsbMinDT")->value(), 3.0);
    QVERIFY(child<QCheckBox>(&d, "cbxErrAbs")->isChecked());
    d.accept();
    QCOMPARE(int(copy.TrGive1), 5);
    QCOMPARE(copy.mindT, 2.0f);
    QCOMPARE(bytesOf(copy), before);
}

// Type 6 hides the feed and cold source rows. Recharge2 is still shown, because TrFeed1 is 1. The
// edit dialog's combo is named cbxTypesite.
void TstSiteDialogs::editMainlineHidesFeedAndColdSource()
{
    NewSite fixture;
    SiteCh copy = *fixture.site;
    copy.type_site = 6;
    copy.TrFeed1 = 1;
    dlgedsite d(&copy, 3, 10, 3);
    d.show();
    const char *rows[] = {"lblFeed", "lblFeedD", "lblColdP", "lblColdT", "spbRecharge1", "spbColdP", "spbColdT"};
    for (const char *name : rows)
        QVERIFY2(!child<QWidget>(&d, name)->isVisible(), name);
    QVERIFY(child<QSpinBox>(&d, "spbRecharge2")->isVisible()); // on its own, by TrFeed1
    QVERIFY(child<QSpinBox>(&d, "spbHeatLoss")->isVisible());
    // Entry 0 is type 0, which brings every hidden row back.
    child<QComboBox>(&d, "cbxTypesite")->setCurrentIndex(0);
    QCOMPARE(copy.type_site, 0);
    for (const char *name : rows)
        QVERIFY2(child<QWidget>(&d, name)->isVisible(), name);
    QVERIFY(child<QSpinBox>(&d, "spbRecharge2")->isVisible());
}

void TstSiteDialogs::editUnknownTypeLeftAsItIs_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("7") << 7;
    QTest::newRow("200") << 200;
    QTest::newRow("negative") << -3;
}

// Types with no combo entry survive an accept as they were.
void TstSiteDialogs::editUnknownTypeLeftAsItIs()
{
    QFETCH(int, type);
    NewSite fixture;
    SiteCh copy = *fixture.site;
    copy.type_site = type;
    dlgedsite d(&copy, 3, 10, 3);
    d.accept();
    QCOMPARE(copy.type_site, type);
}

// After two heat sites the formula node is the third, so its default name is "3". Accepting
// without edits returns the values the dialog was opened with.
void TstSiteDialogs::formulaOpensAndCuts()
{
    Vorna3Device device;
    ConfigBuilder::heatSite(device);
    ConfigBuilder::heatSite(device);
    QString name;
    QString formula = QStringLiteral("K1");
    const int n = device.addFormulaSite(name, formula);
    QCOMPARE(n, 3);
    const FormulaNodeValues values = formulaNodeValues(device, device.siteCh[n - 1]);
    QCOMPARE(values.name, QStringLiteral("3"));
    QCOMPARE(values.formula, QStringLiteral("K1"));
    dlgFormul d(device.model, values.name, values.formula, values.typeAcc, values.arhRules);
    QCOMPARE(d.windowTitle(), QStringLiteral("Add node individual (formula)"));
    QCOMPARE(child<QLineEdit>(&d, "leFormula")->text(), QStringLiteral("K1"));
    QCOMPARE(child<QLineEdit>(&d, "leName")->text(), QStringLiteral("3"));
    QVERIFY(child<QRadioButton>(&d, "rbtAcc")->isChecked());
    d.accept();
    QCOMPARE(d.formula, QStringLiteral("K1"));
    QCOMPARE(d.name, QStringLiteral("3"));
    QCOMPARE(d.typeAcc, 0);
    QCOMPARE(d.arhRules, 7);

    // A typed formula is cut to 47 characters in both the dialog value and the field. Typing the
    // cut text again keeps it at 47. A 40-character name is cut to 31.
    const QString sixty = QStringLiteral("K1+K2+K3+K4+K5+K6+K7+K8+K9+K10+K11+K12+K13+K14+K15+K1");
    type(child<QLineEdit>(&d, "leFormula"), sixty);
    QCOMPARE(d.formula, sixty.left(47));
    QCOMPARE(child<QLineEdit>(&d, "leFormula")->text(), sixty.left(47));
    type(child<QLineEdit>(&d, "leFormula"), sixty.left(47));
    QCOMPARE(d.formula.size(), 47);
    type(child<QLineEdit>(&d, "leName"), QString(40, QLatin1Char('n')));
    QCOMPARE(d.name, QString(31, QLatin1Char('n')));
}

// The kind passed in (3) shows the average button but is kept as is. A click stores 0 for
// accumulation and 1 for average.
void TstSiteDialogs::formulaKindSwitches()
{
    dlgFormul d(3, QStringLiteral("x"), QStringLiteral("K1"), 3, 7);
    QVERIFY(child<QRadioButton>(&d, "rbtAver")->isChecked());
    QCOMPARE(d.typeAcc, 3); // kept until the user switches
    child<QRadioButton>(&d, "rbtAcc")->click();
    QCOMPARE(d.typeAcc, 0);
    child<QRadioButton>(&d, "rbtAver")->click();
    QCOMPARE(d.typeAcc, 1);
}

void TstSiteDialogs::formulaValuesFromRecord_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("formula");
    QTest::newRow("Vorna 3, Cyrillic") << 3 << QStringLiteral("K1+Ж");
    QTest::newRow("Vorna 4, Cyrillic") << 64 << QStringLiteral("K1+Ж");
    QTest::newRow("plain") << 64 << QStringLiteral("T1Q/2");
}

// What the setter stores is read back the same, so an edit that changes nothing keeps
// the node's formula.
void TstSiteDialogs::formulaValuesFromRecord()
{
    // The field is 32 bytes for models from 64 and 16 below. setFormulaSite takes the 0-based
    // index, n − 1. Only the low byte of the archive rules, 0x07 of 0x0307, is compared.
    QFETCH(int, model);
    QFETCH(QString, formula);
    Vorna3Device device;
    device.model = quint16(model);
    device.nameLength = model >= 64 ? 32 : 16;
    QString name;
    QString start = QStringLiteral("K1");
    const int n = device.addFormulaSite(name, start);
    device.setFormulaSite(n - 1, QStringLiteral("Node"), formula, 1, 0x0307);
    const FormulaNodeValues values = formulaNodeValues(device, device.siteCh[n - 1]);
    QCOMPARE(values.formula, formula);
    QCOMPARE(values.name, QStringLiteral("Node"));
    QCOMPARE(values.typeAcc, 1);
    QCOMPARE(values.arhRules & 0xFF, 0x07);
}

// A field filled to its end with no NUL is read no further than its own bytes.
void TstSiteDialogs::faultyFormulaTakenForTheCheck()
{
    Vorna3Device device;
    QString name;
    QString start = QStringLiteral("K1");
    const int n = device.addFormulaSite(name, start);
    SiteCh &site = device.siteCh[n - 1];
    // Fills the formula bytes with 'K' and leaves no terminator; the read must stop at the field's
    // size.
    std::memset(site.formul, 'K', sizeof site.formul);
    QCOMPARE(formulaNodeValues(device, site).formula, QString(int(sizeof site.formul), QLatin1Char('K')));

    dlgFormul d(device.model, QStringLiteral("x"), QStringLiteral("K1"), 0, 7);
    type(child<QLineEdit>(&d, "leFormula"), QStringLiteral("K1+"));
    d.accept();
    QCOMPARE(d.formula, QStringLiteral("K1+"));
    // The dialog accepts a formula ending in an operator. testConfig is the step that must report
    // it.
    device.setFormulaSite(n - 1, d.name, d.formula, d.typeAcc, d.arhRules);
    QString findings;
    device.testConfig(findings);
    QVERIFY2(!findings.isEmpty(), "a dangling operator is the check's to report");
}

namespace
{
// counts holds the primary, pipeline, site and control channel counts in that order, as
// dlgChControl takes them. rec is the first control channel of the typical configuration.
struct Control {
    Vorna3Device device;
    ControlCh *rec = nullptr;
    std::array<int, 4> counts{};
    Control()
    {
        ConfigBuilder::typicalConfig(device);
        rec = &device.controlCh[0];
        counts = {device.CntPrimCh, device.CntPipeCh, device.CntSiteCh, device.CntControlCh};
    }
};
} // namespace

// Remote signalling shows only the light box. The analog outputs show the range fields with range
// labels. Digital control shows everything, with switching labels.
void TstSiteDialogs::controlOutputTypes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("values");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("polarity");
    QTest::addColumn<bool>("light");
    QTest::newRow("remote signalling") << 0 << false << "" << "" << false << true;
    QTest::newRow("analog 0-20") << 1 << true << "Minimum range:" << "Maximum range:" << false << false;
    QTest::newRow("analog 4-20") << 2 << true << "Minimum range:" << "Maximum range:" << false << false;
    QTest::newRow("digital control")
        << 3 << true << "Included if more than... :" << "Off if less than... :" << true << true;
}

void TstSiteDialogs::controlOutputTypes()
{
    QFETCH(int, index);
    QFETCH(bool, values);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, polarity);
    QFETCH(bool, light);
    Control c;
    c.rec->light = 1;
    c.rec->polar = 1;
    dlgChControl d(c.rec, c.counts);
    d.show();
    // Choosing 3 first makes the later choice a change for rows 0–2; row 3 keeps the state entered
    // by choosing 3.
    child<QComboBox>(&d, "cbxTypeOutput")->setCurrentIndex(3);
    child<QComboBox>(&d, "cbxTypeOutput")->setCurrentIndex(index);
    QCOMPARE(c.rec->typecontrol, index);
    QCOMPARE(child<QLineEdit>(&d, "leMin")->isVisible(), values);
    QCOMPARE(child<QLineEdit>(&d, "leMax")->isVisible(), values);
    if (values) {
        QCOMPARE(child<QLabel>(&d, "lblMinRange")->text(), first);
        QCOMPARE(child<QLabel>(&d, "lblMaxRage")->text(), second);
    }
    QCOMPARE(child<QComboBox>(&d, "cbxPolarity")->isVisible(), polarity);
    QCOMPARE(child<QCheckBox>(&d, "chbLight")->isVisible(), light);
    QCOMPARE(int(c.rec->light), 1); // hidden widgets keep their fields
    QCOMPARE(int(c.rec->polar), 1);
}

void TstSiteDialogs::controlTypedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("minimum") << "leMin" << "12.5" << 12.5;
    QTest::newRow("minimum, decimal comma") << "leMin" << "12,5" << 12.5;
    QTest::newRow("maximum, letters") << "leMax" << "abc" << 0.0;
    QTest::newRow("output number") << "leNumberOutpCh" << "7" << 7.0;
    QTest::newRow("output number, letters") << "leNumberOutpCh" << "x" << 0.0;
    QTest::newRow("output number, 70000") << "leNumberOutpCh" << "70000" << 4464.0;
    QTest::newRow("output number, -1") << "leNumberOutpCh" << "-1" << 65535.0;
}

// No editingFinished is sent here, so each value must be stored as the text changes. The output
// number is stored in 16 bits: 70000 becomes 70000 − 65536 = 4464, and −1 becomes 65535. The field
// keeps the typed text either way.
void TstSiteDialogs::controlTypedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    Control c;
    c.rec->typecontrol = 3;
    dlgChControl d(c.rec, c.counts);
    QLineEdit *edit = child<QLineEdit>(&d, field.toLatin1().constData());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    const double value = field == QLatin1String("leMin")   ? double(c.rec->teleon)
                         : field == QLatin1String("leMax") ? double(c.rec->teleoff)
                                                           : double(c.rec->Channel);
    QCOMPARE(value, stored);
    QCOMPARE(edit->text(), typed);
}

// packch holds the source number in bits 8–15, the parameter in bits 4–7 and the source kind in
// bits 0–3.
void TstSiteDialogs::controlSourceLimits()
{
    Control c;
    c.rec->packch = quint16(5 << 8 | 2 << 4 | 0); // primary channel 5, parameter 2
    dlgChControl d(c.rec, c.counts);
    d.show();
    QVERIFY(!child<QComboBox>(&d, "cbxParametr")->isVisible());
    // Kind 1 is a pipeline: the number's maximum becomes the pipeline count, and the number 5 is
    // lowered to it. The parameter 2 is kept and now shown.
    child<QComboBox>(&d, "cbxTypeCh")->setCurrentIndex(1);
    QCOMPARE(child<QSpinBox>(&d, "spbNumberCh")->maximum(), c.counts[1]);
    QCOMPARE(c.rec->packch >> 8, c.counts[1]); // lowered to the pipelines in use
    QCOMPARE(c.rec->packch & 0xF, 1);
    QCOMPARE((c.rec->packch >> 4) & 0xF, 2);
    QVERIFY(child<QComboBox>(&d, "cbxParametr")->isVisible());
    child<QComboBox>(&d, "cbxParametr")->setCurrentIndex(8);
    QCOMPARE((c.rec->packch >> 4) & 0xF, 8);
    child<QComboBox>(&d, "cbxTypeCh")->setCurrentIndex(2);
    QCOMPARE((c.rec->packch >> 4) & 0xF, 8); // kept, though hidden
    QVERIFY(!child<QComboBox>(&d, "cbxParametr")->isVisible());

    // No record of the chosen kind: the only number left is 0, no source.
    std::array<int, 4> noPipes = c.counts;
    noPipes[1] = 0;
    // With zero pipelines the number can only be 0.
    dlgChControl empty(c.rec, noPipes);
    child<QComboBox>(&empty, "cbxTypeCh")->setCurrentIndex(1);
    QCOMPARE(c.rec->packch >> 8, 0);
}

// The number is 0 here, yet the box shows 1. The teleon value, the flags and a name longer than
// the field must all stay byte for byte after an untouched accept.
void TstSiteDialogs::controlUntouchedKeepsRecord()
{
    Control c;
    c.rec->packch = quint16(0 << 8 | 1); // pipeline, no source number
    c.rec->teleon = 1234567.0f;
    c.rec->typecontrol = 1;
    c.rec->light = 1;
    c.rec->polar = 1;
    c.rec->name = QStringLiteral("A name longer than any device field holds");
    const QByteArray before = bytesOf(*c.rec);
    dlgChControl d(c.rec, c.counts);
    QCOMPARE(child<QSpinBox>(&d, "spbNumberCh")->value(), 1);
    d.accept();
    QCOMPARE(bytesOf(*c.rec), before);
}

void TstSiteDialogs::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

// The translation object stays installed while translation holds it. Model 64 and control type 3
// bring up all the optional widgets; any texts that cutTexts finds do not fit are listed in the
// failure message.
void TstSiteDialogs::textsFit()
{
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> translation;
    if (russian)
        translation = std::make_unique<RussianTranslation>();
    NewSite fixture(64);
    SiteCh copy = *fixture.site;
    Control c;
    c.rec->typecontrol = 3;
    DlgSite site(fixture.site, 64);
    dlgedsite edit(&copy, 64, 10, 3);
    dlgFormul formula(64, QString(), QStringLiteral("K1"), 0, 7);
    dlgChControl control(c.rec, c.counts);
    for (QDialog *d : {static_cast<QDialog *>(&site), static_cast<QDialog *>(&edit),
                       static_cast<QDialog *>(&formula), static_cast<QDialog *>(&control)}) {
        const QStringList cut = cutTexts(d);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
}

// QTEST_MAIN supplies main(). The moc include is needed for the Q_OBJECT class declared in this
// .cpp.
QTEST_MAIN(TstSiteDialogs)
#include "tst_sitedialogs.moc"
