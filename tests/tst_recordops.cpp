/*
 * Qt Test suite that drives the device model's record tables (primary channels, pipelines, sites
 * and control channels) through add, set, delete, insert and renumber operations, then checks the
 * fields each leaves behind. Records are built through ConfigBuilder helpers and the model's own
 * add methods. A reference map renders every reference as the name of its target, so a delete or
 * insert scenario can compare the map before and after instead of comparing raw numbers.
 * withoutRecords derives the expected map after a delete, and insertScenario drops the new
 * record's own entries before it compares. Each slot builds its own device, so no state passes
 * between slots; namesAreTranslated installs a translator only around its builders.
 */
#include "model/vorna3device.h"
#include "support/configbuilder.h"

#include <QTest>
#include <QTextCodec>
#include <QTranslator>

#include <cstring>

using namespace ConfigBuilder;

namespace
{

QByteArray devName(const char *field)
{
    // Device name fields may lack a terminator. qstrnlen stops at the first NUL or at DevNameSize,
    // so a full field yields DevNameSize bytes and the read never runs past the array.
    return QByteArray(field, int(qstrnlen(field, DevNameSize)));
}
QByteArray formula(const SiteCh &s)
{
    // Same bounded read for the formula field. renumberFormula fills the bytes after the
    // terminator with 'X', and this read must stop at the terminator so those bytes stay out of
    // the text.
    return QByteArray(s.formul, int(qstrnlen(s.formul, FormulaSize)));
}

QString constant(Vorna3Device &dev, int type, const QString &name, float value = 0)
{
    QString text = name;
    dev.addConstant(type, text, value);
    return text;
}

int measured(Vorna3Device &dev, int type)
{
    // Empty name and sensor kind 100, which the primChByTypeAndSensor rows label as measured: the
    // channel's type alone then picks the sensor fields and the input. Returns the 1-based record
    // number.
    QString name;
    return dev.addPrimCh(type, name, 100);
}

// ---- A reference map that names records instead of numbering them -------------------
// Deleting or inserting renumbers references; naming every target shows whether each
// reference still means the record it meant before.

QString recordName(const Vorna3Device &dev, int kind, int number)
{
    // Numbers are 1-based, so number n reads slot n-1. Zero, negative and past-the-count numbers
    // all fall through to "-", which is how a dangling or cleared reference appears in the map.
    // The kind prefix keeps names from different tables apart, so "ch:1" and "pipe:1" differ.
    switch (kind) {
    case KindPrimCh:
        if (number >= 1 && number <= dev.CntPrimCh)
            return QLatin1String("ch:") + dev.primCh[number - 1].name;
        break;
    case KindPipe:
        if (number >= 1 && number <= dev.CntPipeCh)
            return QLatin1String("pipe:") + dev.pipeCh[number - 1].name;
        break;
    case KindSite:
        if (number >= 1 && number <= dev.CntSiteCh)
            return QLatin1String("site:") + dev.siteCh[number - 1].name;
        break;
    case KindControl:
        if (number >= 1 && number <= dev.CntControlCh)
            return QLatin1String("ctl:") + dev.controlCh[number - 1].name;
        break;
    }
    return QStringLiteral("-");
}

bool isDigitAt(const QByteArray &text, int i)
{
    // Bounds-checked, so namedFormula can probe i-1 and i+1 at either end of the text without a
    // separate length test.
    return i >= 0 && i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// A formula with each K, T and U number replaced by the name of its record.
QString namedFormula(const Vorna3Device &dev, const QByteArray &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Letters match in either case, so "k2" and "t4q" count as references too. This matches
        // the renumberFormula row where "k2" is renumbered to "k3".
        const char u = char(toupper(c));
        const int kind = u == 'K'   ? KindPrimCh
                         : u == 'T' ? KindPipe
                         : u == 'U' ? KindSite
                                    : KindNone;
        // A T right after a digit is a pipeline parameter letter, not a reference. In "T1T2Q" the
        // second T follows the 1 and is copied as it is, so "2Q" is never read as pipeline 2.
        const bool parameterLetter = u == 'T' && isDigitAt(text, i - 1);
        // Anything that is not a reference letter followed by a digit is copied unchanged. This
        // covers "C2", operators and a trailing parameter letter such as the P in "T2P".
        if (kind == KindNone || parameterLetter || !isDigitAt(text, i + 1)) {
            out += QLatin1Char(c);
            continue;
        }
        // Takes the whole digit run, so "K12" names channel 12 rather than channel 1 followed by a
        // 2. toInt ignores leading zeros, so "K05" names channel 5.
        int end = i + 1;
        while (isDigitAt(text, end))
            ++end;
        // The letter keeps its case and the number becomes the target's name in brackets. For
        // example, "K3" where channel 3 is named "X" becomes "K[ch:X]". withoutRecords later
        // matches these bracketed names.
        out += QString(QLatin1Char(c)) + QLatin1Char('[') +
               recordName(dev, kind, text.mid(i + 1, end - i - 1).toInt()) + QLatin1Char(']');
        // Points at the last digit, so the loop's ++i resumes on the first character after the
        // number.
        i = end - 1;
    }
    return out;
}

using ReferenceMap = QMap<QString, QString>; // "owner.field" -> target name or "-"

ReferenceMap references(const Vorna3Device &dev)
{
    // Keys are "owner.field", with the owner's record name in place of its number, so an entry
    // keeps its key after renumbering. QMap::insert overwrites, so two owners with the same name
    // would share entries.
    ReferenceMap map;
    // Resolves a numeric reference field to its target's name, or "-" when the number names no
    // record.
    auto put = [&](const QString &owner, const char *field, int kind, int number) {
        map.insert(owner + QLatin1Char('.') + QLatin1String(field), recordName(dev, kind, number));
    };
    for (int i = 0; i < dev.CntPipeCh; ++i) {
        const PipeCh &p = dev.pipeCh[i];
        const QString owner = recordName(dev, KindPipe, i + 1);
        put(owner, "chT", KindPrimCh, p.chT);
        put(owner, "chP", KindPrimCh, p.chP);
        put(owner, "chQ1", KindPrimCh, p.chQ1);
        put(owner, "chQ2", KindPrimCh, p.chQ2);
        put(owner, "chQ3", KindPrimCh, p.chQ3);
        put(owner, "chPatm", KindPrimCh, p.chPatm);
        put(owner, "ch_h", KindPrimCh, p.ch_h);
        put(owner, "chPnom", KindPrimCh, p.chPnom);
        put(owner, "chN2", KindPrimCh, p.chN2);
        put(owner, "chCO2", KindPrimCh, p.chCO2);
        put(owner, "chFi", KindPrimCh, p.chFi);
    }
    for (int i = 0; i < dev.CntSiteCh; ++i) {
        const SiteCh &s = dev.siteCh[i];
        const QString owner = recordName(dev, KindSite, i + 1);
        // type_site 4 marks a formula node, as formulaSites shows for addFormulaSite. Its
        // references live only inside the formula text, so its pipe and channel fields are not
        // recorded.
        if (s.type_site == 4) {
            map.insert(owner + QLatin1String(".formul"), namedFormula(dev, formula(s)));
            continue;
        }
        put(owner, "TrGive1", KindPipe, s.TrGive1);
        put(owner, "TrGive2", KindPipe, s.TrGive2);
        put(owner, "TrReturn1", KindPipe, s.TrReturn1);
        put(owner, "TrReturn2", KindPipe, s.TrReturn2);
        put(owner, "TrFeed1", KindPipe, s.TrFeed1);
        put(owner, "TrFeed2", KindPipe, s.TrFeed2);
        put(owner, "chPCh_xb", KindPrimCh, s.chPCh_xb);
        put(owner, "chTCh_xb", KindPrimCh, s.chTCh_xb);
        put(owner, "chLost", KindPrimCh, s.chLost);
    }
    for (int i = 0; i < dev.CntControlCh; ++i) {
        // packch packs the source kind, number and a parameter. The kind selects the table the
        // number refers to, so a control may point at a channel, pipeline or site.
        const quint16 source = dev.controlCh[i].packch;
        const QString owner = recordName(dev, KindControl, i + 1);
        put(owner, "packch", sourceKind(source), sourceNumber(source));
        // The parameter names no record and is stored as a plain number, so it must come through a
        // renumber unchanged.
        map.insert(owner + QLatin1String(".param"), QString::number(sourceParam(source)));
    }
    return map;
}

QStringList recordNames(const Vorna3Device &dev)
{
    QStringList names;
    // Walks kind values from KindPrimCh to KindControl, so it relies on those constants being
    // consecutive. Names come out in kind order, then table order, which lets tests compare whole
    // lists to see that nothing moved after a refused operation.
    for (int kind = KindPrimCh; kind <= KindControl; ++kind) {
        const int count = kind == KindPrimCh ? dev.CntPrimCh
                          : kind == KindPipe ? dev.CntPipeCh
                          : kind == KindSite ? dev.CntSiteCh
                                             : dev.CntControlCh;
        for (int n = 1; n <= count; ++n)
            names << recordName(dev, kind, n);
    }
    return names;
}

// What the map must read after the records were deleted: their own references are
// gone and references to them name no record.
ReferenceMap withoutRecords(ReferenceMap map, const QStringList &deleted)
{
    // Each entry owned by a deleted record is dropped. A plain reference to a deleted record
    // becomes "-", and a bracketed name inside a formula becomes "[-]". This matches how
    // namedFormula renders a reference renumbered to 0, e.g. "K3" turned into "K0".
    for (auto it = map.begin(); it != map.end();) {
        // section with end -2 keeps everything before the last dot, so an owner name that itself
        // contains a dot stays whole.
        const QString owner = it.key().section(QLatin1Char('.'), 0, -2);
        if (deleted.contains(owner)) {
            it = map.erase(it);
            continue;
        }
        if (deleted.contains(it.value()))
            it.value() = QStringLiteral("-");
        for (const QString &name : deleted)
            it.value().replace(QLatin1Char('[') + name + QLatin1Char(']'), QStringLiteral("[-]"));
        ++it;
    }
    return map;
}

int countOf(const Vorna3Device &dev, int kind)
{
    // Any kind other than the first three counts as a control, the same fallback deleteRecord and
    // insertRecord use.
    switch (kind) {
    case KindPrimCh:
        return dev.CntPrimCh;
    case KindPipe:
        return dev.CntPipeCh;
    case KindSite:
        return dev.CntSiteCh;
    default:
        return dev.CntControlCh;
    }
}

// The number of the record at a position of its table.
int positionNumber(const Vorna3Device &dev, int kind, const QString &position)
{
    // "middle" rounds up: a table of 5 gives 3, a table of 4 gives 2. Any other text is parsed as
    // a number, and text that is not a number gives 0.
    if (position == QLatin1String("first"))
        return 1;
    if (position == QLatin1String("last"))
        return countOf(dev, kind);
    if (position == QLatin1String("middle"))
        return (countOf(dev, kind) + 1) / 2;
    return position.toInt();
}

void deleteRecord(Vorna3Device &dev, int kind, int number)
{
    // Dispatch by kind; any value other than the first three deletes a control.
    switch (kind) {
    case KindPrimCh:
        dev.deletePrimCh(number);
        break;
    case KindPipe:
        dev.deletePipe(number);
        break;
    case KindSite:
        dev.deleteSite(number);
        break;
    default:
        dev.deleteControl(number);
        break;
    }
}

Vorna3Device::InsertResult insertRecord(Vorna3Device &dev, int kind, int number)
{
    // Returns the model's result code unchanged, so a test can check Inserted, InsertRefused or
    // InsertFormulaKept.
    switch (kind) {
    case KindPrimCh:
        return dev.insertPrimCh(number);
    case KindPipe:
        return dev.insertPipe(number);
    case KindSite:
        return dev.insertSite(number);
    default:
        return dev.insertControl(number);
    }
}

} // namespace

// Each *_data slot fills the rows that its same-named slot reads through QFETCH and QTEST. Qt Test
// runs private slots in declaration order, and every slot creates its own device.
class TestRecordOps : public QObject
{
    Q_OBJECT

private slots:
    void primChByTypeAndSensor_data();
    void primChByTypeAndSensor();
    void measuringInputs_data();
    void measuringInputs();
    void primChNameAndSlot();
    void addConstant();
    void fullTablesReuseTheLastSlot();
    void findPrimChByType();
    void setPrimCh();
    void waterPipeWithThreePressureDrops();
    void naturalGasPipe();
    void secondGasPipeReusesConstants();
    void gasComponentsAreCheckedBeforeLinking();
    void gasMixtures_data();
    void gasMixtures();
    void pipeMediaSpecials();
    void setPipe();
    void heatSites_data();
    void heatSites();
    void heatSiteFields();
    void formulaSites();
    void setSite();
    void controlChannels();
    void namesAreTranslated();

    void renumberFormula_data();
    void renumberFormula();
    void renumberControlSources();
    void userAreaAndScreenSignalsKeepNumbers();
    void deleteScenario_data();
    void deleteScenario();
    void insertScenario_data();
    void insertScenario();
    void insertRefusedOnFullTable_data();
    void insertRefusedOnFullTable();
    void insertKeepsFormulaThatWouldOutgrowItsField();
    void insertedBlankSiteIsCleared();
    void insertedControlKeepsItsOutput();
    void freeChecks();
    void sharedConstantsStayWhileUsed();
    void outOfRangeDoesNothing();
};

// ---- Adding and setting primary channels ----------------------------------------------

void TestRecordOps::primChByTypeAndSensor_data()
{
    // Each row gives the type and sensor kind passed to addPrimCh, and the sensor fields and input
    // number the added channel must carry.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sensorKind");
    QTest::addColumn<int>("featsens");
    QTest::addColumn<int>("typesens");
    QTest::addColumn<float>("minsens");
    QTest::addColumn<float>("maxsens");
    QTest::addColumn<float>("breaksens");
    QTest::addColumn<float>("cut");
    QTest::addColumn<int>("channel");

    QTest::newRow("temperature on a current loop")
        << 0 << 2 << 1 << 2 << 4.f << 20.f << 3.75f << 4.f << 1;
    QTest::newRow("measured temperature: resistance")
        << 0 << 100 << 4 << 3 << 100.f << 100.f << 30.f << 0.f << 9;
    QTest::newRow("pressure keeps a current kind")
        << 1 << 1 << 1 << 1 << 4.f << 20.f << 3.75f << 4.f << 1;
    QTest::newRow("measured pressure: 4-20 mA")
        << 2 << 100 << 1 << 2 << 4.f << 20.f << 3.75f << 4.f << 1;
    QTest::newRow("level: 4-20 mA") << 12 << 100 << 1 << 2 << 4.f << 20.f << 3.75f << 4.f << 1;
    QTest::newRow("measured volume flow: frequency")
        << 4 << 100 << 1 << 4 << 0.f << 1000.f << 0.f << 0.f << 13;
    QTest::newRow("mass flow on impulses") << 5 << 5 << 1 << 5 << 0.f << 1000.f << 0.f << 0.f << 13;
    QTest::newRow("measured logic: impulses")
        << 11 << 100 << 1 << 5 << 0.f << 1000.f << 0.f << 0.f << 13;
    QTest::newRow("flow on a current loop has no input")
        << 4 << 2 << 0 << 1 << 4.f << 20.f << 3.75f << 4.f << 0;
    QTest::newRow("density: no sensor") << 8 << 100 << 0 << 1 << 0.f << 0.f << 0.f << 0.f << 0;
    QTest::newRow("type above 13: no sensor") << 14 << 2 << 0 << 1 << 0.f << 0.f << 0.f << 0.f << 0;
}

void TestRecordOps::primChByTypeAndSensor()
{
    QFETCH(int, type);
    QFETCH(int, sensorKind);
    Vorna3Device dev;
    // A slot that held another record: the add must not keep its values.
    std::memset(static_cast<PrimChImage *>(&dev.primCh[0]), 0x5A, sizeof(PrimChImage));
    QString name;
    // The first add on an empty table returns 1 and writes slot 0, the slot poisoned above.
    QCOMPARE(dev.addPrimCh(type, name, sensorKind), 1);
    const PrimCh &r = dev.primCh[0];
    QCOMPARE(r.type, type);
    QTEST(r.featsens, "featsens");
    QTEST(r.typesens, "typesens");
    QTEST(r.minsens, "minsens");
    QTEST(r.maxsens, "maxsens");
    QTEST(r.breaksens, "breaksens");
    QTEST(r.cut, "cut");
    QTEST(int(r.Channel), "channel");
    // These fields do not depend on the sensor, so every row checks them: range 0 to 1000, zero
    // data, discrT 1 and the hourly plus daily archive bits.
    QCOMPARE(r.min, 0.f);
    QCOMPARE(r.max, 1000.f);
    QCOMPARE(r.corrPfromH, 0.f);
    QCOMPARE(r.data, 0.f);
    QCOMPARE(r.value2, 0.f);
    QCOMPARE(int(r.discrT), 1);
    QCOMPARE(r.arh.word(), quint32(ArhSaveHour | ArhSaveDay));
}

void TestRecordOps::measuringInputs_data()
{
    // inUse lists inputs already taken, each put on its own added channel; expected is the input
    // the next channel of the row's type receives. The last row shows the allocator continuing
    // after the highest used input instead of filling gaps: inputs 1 and 3 in use give 4.
    QTest::addColumn<QList<int>>("inUse");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");

    QTest::newRow("current inputs 1-8 used: module 1")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 1 << 101;
    QTest::newRow("module 1 current 1 used: 102") << QList<int>{8, 101} << 3 << 102;
    QTest::newRow("module 1 currents used: module 2") << QList<int>{101, 102} << 1 << 201;
    QTest::newRow("module 1 in use: base unit no longer filled") << QList<int>{101} << 0 << 103;
    QTest::newRow("input 150 counts as a frequency input") << QList<int>{150} << 4 << 204;
    QTest::newRow("after frequency 16: module 1") << QList<int>{16} << 5 << 104;
    QTest::newRow("deleted middle input is not reused") << QList<int>{1, 3} << 1 << 4;
}

void TestRecordOps::measuringInputs()
{
    QFETCH(QList<int>, inUse);
    QFETCH(int, type);
    Vorna3Device dev;
    for (int input : inUse) {
        const int n = measured(dev, 1);
        // Channel is overwritten after each add, so the model only sees these inputs when it picks
        // the input for the next channel.
        dev.primCh[n - 1].Channel = quint16(input);
    }
    const int n = measured(dev, type);
    QTEST(int(dev.primCh[n - 1].Channel), "expected");
}

void TestRecordOps::primChNameAndSlot()
{
    Vorna3Device dev;
    QString name;
    QCOMPARE(dev.addPrimCh(1, name, 100), 1);
    QCOMPARE(name, QStringLiteral("1")); // the caller's variable gets the number too
    QCOMPARE(dev.primCh[0].name, QStringLiteral("1"));
    QCOMPARE(devName(dev.primCh[0].devName), QByteArray("1"));

    // A name longer than the device field keeps its field length less one byte.
    QString longName = QStringLiteral("A pressure sensor name");
    QCOMPARE(dev.addPrimCh(1, longName, 100), 2);
    QCOMPARE(dev.primCh[1].name, longName);
    QCOMPARE(devName(dev.primCh[1].devName), longName.toLatin1().left(15));
    // A second channel of the same type takes the next input, 2.
    QCOMPARE(int(dev.primCh[1].Channel), 2);
    QCOMPARE(dev.CntPrimCh, 2);
}

void TestRecordOps::addConstant()
{
    Vorna3Device dev;
    // Poisons slot 0, so each field checked below proves that addConstant wrote it.
    std::memset(static_cast<PrimChImage *>(&dev.primCh[0]), 0x5A, sizeof(PrimChImage));
    QString name;
    QCOMPARE(dev.addConstant(8, name, 0.75f), 1);
    const PrimCh &r = dev.primCh[0];
    QCOMPARE(name, QStringLiteral("1"));
    QCOMPARE(r.type, 8);
    QCOMPARE(r.data, 0.75f);
    // For a constant, max equals the stored value, and sensor, input, archive and discrT are all
    // zero.
    QCOMPARE(r.max, 0.75f);
    QCOMPARE(r.featsens, 0);
    QCOMPARE(int(r.Channel), 0);
    QCOMPARE(r.arh.word(), 0u);
    QCOMPARE(int(r.discrT), 0);
    QCOMPARE(r.min, 0.f);
    QCOMPARE(devName(r.devName), QByteArray("1"));
}

void TestRecordOps::fullTablesReuseTheLastSlot()
{
    Vorna3Device dev;
    // After MaxPrimCh adds the table is full. One more add overwrites the last slot: it returns 32
    // and the count stays 32.
    for (int i = 0; i < MaxPrimCh; ++i)
        constant(dev, 7, QString());
    QString name;
    QCOMPARE(dev.addConstant(9, name, 1), 32);
    QCOMPARE(name, QStringLiteral("32"));
    QCOMPARE(dev.CntPrimCh, 32);
    QCOMPARE(dev.primCh[31].type, 9);

    Vorna3Device pipes;
    for (int i = 0; i < MaxPipeCh; ++i)
        steamPipe(pipes);
    // Each steam pipe adds three channels, so eight pipes give 24. A ninth pipe replaces pipe 8
    // but appends three new channels, which gives 27, with its pressure on channel 25.
    QCOMPARE(pipes.CntPrimCh, 24);
    QCOMPARE(steamPipe(pipes), 8);
    QCOMPARE(pipes.CntPipeCh, 8);
    // The replacement brings channels of its own.
    QCOMPARE(pipes.CntPrimCh, 27);
    QCOMPARE(int(pipes.pipeCh[7].chP), 25);

    Vorna3Device controls;
    for (int i = 0; i < MaxControlCh + 1; ++i)
        QCOMPARE(control(controls, 2, KindPrimCh, 1), std::min(i + 1, 16));
    QCOMPARE(controls.CntControlCh, 16);
}

void TestRecordOps::findPrimChByType()
{
    Vorna3Device dev;
    constant(dev, 7, QString());
    constant(dev, 8, QString());
    constant(dev, 7, QString());
    // The search starts after the given number. A negative start scans from the beginning, start 1
    // finds 3, and nothing after 3 gives -1. primChNumberByType returns the first match, or 0 when
    // there is none.
    QCOMPARE(dev.findPrimChByType(-5, 7), 1);
    QCOMPARE(dev.findPrimChByType(1, 7), 3);
    QCOMPARE(dev.findPrimChByType(3, 7), -1);
    QCOMPARE(dev.findPrimChByType(0, 9), -1);
    QCOMPARE(dev.primChNumberByType(8), 2);
    QCOMPARE(dev.primChNumberByType(9), 0);
}

void TestRecordOps::setPrimCh()
{
    Vorna3Device dev;
    measured(dev, 1);
    PrimChImage copy = dev.primCh[0];
    copy.type = 2;
    copy.Channel = 7;
    std::strcpy(copy.devName, "stale");
    dev.primCh[0].name = QStringLiteral("Edited");
    dev.primCh[0].changed = 0;
    // setPipe and setSite set changed to 1, but here it stays 0. The stale devName in the image is
    // replaced by text taken from the record's name.
    dev.setPrimCh(0, &copy);
    QCOMPARE(dev.primCh[0].type, 2);
    QCOMPARE(int(dev.primCh[0].Channel), 7);
    QCOMPARE(devName(dev.primCh[0].devName), QByteArray("Edited"));
    QCOMPARE(int(dev.primCh[0].changed), 0);

    dev.primCh[0].name = QStringLiteral("Again");
    // A null image only refreshes devName from name. The other fields keep what the last copy
    // wrote.
    dev.setPrimCh(0, nullptr);
    QCOMPARE(devName(dev.primCh[0].devName), QByteArray("Again"));
    QCOMPARE(dev.primCh[0].type, 2);
}

// ---- Pipelines --------------------------------------------------------------------------

void TestRecordOps::waterPipeWithThreePressureDrops()
{
    Vorna3Device dev;
    // Three pressure drops give pressure, three flow channels with L and LL suffixes, then
    // temperature, on inputs 1 to 4 and 9, and pipe links to the channels in that order.
    QCOMPARE(pipe(dev, Water, OrificeMethod, 3), 1);
    const QStringList names = {"Pressure 1", "Consump.1", "Consump.1L", "Consump.1LL",
                               "Temperat.1"};
    const int types[] = {1, 3, 3, 3, 0};
    const int inputs[] = {1, 2, 3, 4, 9};
    QCOMPARE(dev.CntPrimCh, 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(dev.primCh[i].name, names[i]);
        QCOMPARE(dev.primCh[i].type, types[i]);
        QCOMPARE(int(dev.primCh[i].Channel), inputs[i]);
    }
    const PipeCh &p = dev.pipeCh[0];
    QCOMPARE(p.name, QStringLiteral("1"));
    QCOMPARE(int(p.chP), 1);
    QCOMPARE(int(p.chQ1), 2);
    QCOMPARE(int(p.chQ2), 3);
    QCOMPARE(int(p.chQ3), 4);
    QCOMPARE(int(p.chT), 5);
    // The unused links are summed so one compare proves they are all zero.
    QCOMPARE(int(p.chPatm) + p.ch_h + p.chPnom + p.chN2 + p.chCO2 + p.chFi, 0);
    QCOMPARE(p.TRange_dog, 160.f);
    QCOMPARE(p.PRange_dog, 2600.f);
    QCOMPARE(p.QRange_dog, 0.f);
    QCOMPARE(p.TRange_max, 1000.f);
    QCOMPARE(p.PRange_min, 100.f);
    QCOMPARE(int(p.mat_d), 31);
    QCOMPARE(int(p.metod), 5);
    QCOMPARE(int(p.calced), 1);
    QCOMPARE(p.Kan, 0.627569f);
}

void TestRecordOps::naturalGasPipe()
{
    Vorna3Device dev;
    // The five constants come first, then the measured pressure, volume flow and temperature.
    pipe(dev, NaturalGas, VolumeFlowMethod);
    const QStringList names = {"r_nom",    "Wсгор",      "N2",        "CO2",
                               "Humidity", "Pressure 1", "Consump.1", "Temperat.1"};
    QCOMPARE(dev.CntPrimCh, 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(dev.primCh[i].name, names[i]);
    QCOMPARE(dev.primCh[0].data, 0.678f);
    QCOMPARE(dev.primCh[1].data, 34578.f);
    QCOMPARE(dev.primCh[3].data, 0.07f);
    QCOMPARE(dev.primCh[6].type, 4);
    QCOMPARE(int(dev.primCh[5].Channel), 1);
    // The volume flow channel is type 4 and takes input 13, the same input the frequency row of
    // primChByTypeAndSensor expects.
    QCOMPARE(int(dev.primCh[6].Channel), 13);
    QCOMPARE(int(dev.primCh[7].Channel), 9);
    const PipeCh &p = dev.pipeCh[0];
    QCOMPARE(int(p.chPnom), 1);
    QCOMPARE(int(p.ch_h), 2);
    QCOMPARE(int(p.chN2), 3);
    QCOMPARE(int(p.chCO2), 4);
    QCOMPARE(int(p.chFi), 5);
    QCOMPARE(int(p.chP), 6);
    QCOMPARE(int(p.chQ1), 7);
    QCOMPARE(int(p.chT), 8);
    QCOMPARE(p.TRange_dog, 10.f);
    QCOMPARE(p.PRange_dog, 400.f);
}

void TestRecordOps::secondGasPipeReusesConstants()
{
    Vorna3Device dev;
    pipe(dev, NaturalGas, VolumeFlowMethod);
    pipe(dev, NaturalGas, VolumeFlowMethod);
    // The second pipeline adds only its three measured channels (8 + 3 = 11) and links the five
    // existing constants.
    QCOMPARE(dev.CntPrimCh, 11);
    const PipeCh &p = dev.pipeCh[1];
    QCOMPARE(int(p.chPnom), 1);
    QCOMPARE(int(p.ch_h), 2);
    QCOMPARE(int(p.chN2), 3);
    QCOMPARE(int(p.chCO2), 4);
    QCOMPARE(int(p.chFi), 5);
    QCOMPARE(int(p.chP), 9);
}

// A concentration channel is taken as the first of a pair only when the channel after it
// is a concentration channel too.
void TestRecordOps::gasComponentsAreCheckedBeforeLinking()
{
    Vorna3Device gas;
    constant(gas, 7, QStringLiteral("Share")); // 1, followed by a channel of another type
    measured(gas, 0);                          // 2
    pipe(gas, NaturalGas, VolumeFlowMethod);
    const PipeCh &g = gas.pipeCh[0];
    // Channel 1 is type 7 but channel 2 is not, so channel 1 is linked as N2 while CO2 gets a new
    // type 7 constant.
    QCOMPARE(int(g.chN2), 1);
    QCOMPARE(gas.primCh[g.chCO2 - 1].type, 7);
    QCOMPARE(gas.primCh[g.chCO2 - 1].name, QStringLiteral("CO2"));

    Vorna3Device mixture;
    constant(mixture, 9, QStringLiteral("Heat value"));
    constant(mixture, 7, QStringLiteral("Lone")); // the last channel: nothing after it
    gasMixturePipe(mixture);
    const PipeCh &m = mixture.pipeCh[0];
    // Only pressure, flow and temperature are added (2 + 3 = 5). The heat constant and channel 2
    // are reused, with chN2 and chCO2 both linked to channel 2.
    QCOMPARE(int(m.ch_h), 1);
    QCOMPARE(int(m.chN2), 2);
    QCOMPARE(int(m.chCO2), 2);
    QCOMPARE(mixture.CntPrimCh, 5);
}

void TestRecordOps::gasMixtures_data()
{
    // components is the number of component constants the medium adds; first and last are the
    // first and last component names, and firstShare is the first one's value.
    QTest::addColumn<int>("medium");
    QTest::addColumn<int>("components");
    QTest::addColumn<QString>("first");
    QTest::addColumn<float>("firstShare");
    QTest::addColumn<QString>("last");

    QTest::newRow("gas mixture") << 16 << 18 << "Methane" << 89.9f << "Hydrogen sulfide";
    QTest::newRow("natural gas extended") << 17 << 12 << "CH4" << 96.5f << "H2";
    QTest::newRow("wet gas mixture") << 18 << 15 << "Methane" << 50.f << "Oxygen";
}

void TestRecordOps::gasMixtures()
{
    QFETCH(int, medium);
    QFETCH(int, components);
    Vorna3Device dev;
    dev.pipeCh[0].chPnom = 7; // what the slot held
    pipe(dev, medium, MassFlowMethod);
    // Heat content, the components, then pressure, mass flow and temperature.
    QCOMPARE(dev.CntPrimCh, 1 + components + 3);
    QCOMPARE(dev.primCh[0].name, QStringLiteral("Wсгор"));
    QTEST(dev.primCh[1].name, "first");
    QTEST(dev.primCh[1].data, "firstShare");
    QTEST(dev.primCh[components].name, "last");
    for (int i = 1; i <= components; ++i)
        QCOMPARE(dev.primCh[i].type, 7);
    // Index components + 2 is the second measured channel after the components, here expected as
    // type 5.
    QCOMPARE(dev.primCh[components + 2].type, 5);
    const PipeCh &p = dev.pipeCh[0];
    QCOMPARE(int(p.ch_h), 1);
    QCOMPARE(int(p.chN2), 2);
    QCOMPARE(int(p.chCO2), 2);
    QCOMPARE(int(p.chFi), 0);
    // Medium 16 clears chPnom. The other two media leave the value the slot held before.
    QCOMPARE(int(p.chPnom), medium == 16 ? 0 : 7);

    // A second pipeline of the medium links the existing components.
    pipe(dev, medium, MassFlowMethod);
    // The second pipeline links two existing components, 2 and 3, where the first pipeline links
    // both fields to 2.
    QCOMPARE(int(dev.pipeCh[1].chN2), 2);
    QCOMPARE(int(dev.pipeCh[1].chCO2), 3);
}

void TestRecordOps::pipeMediaSpecials()
{
    Vorna3Device dev;
    QCOMPARE(pipe(dev, SaturatedSteam), 1);
    // Saturated steam: the pressure channel exists but is not linked; humidity is.
    QCOMPARE(dev.primCh[0].name, QStringLiteral("Humidity"));
    QCOMPARE(dev.primCh[1].name, QStringLiteral("Pressure 1"));
    QCOMPARE(int(dev.pipeCh[0].chP), 0);
    QCOMPARE(int(dev.pipeCh[0].chFi), 1);

    // Medium 12 adds a concentration constant with value 1, named after the pipe's number, and
    // links it through chN2.
    QCOMPARE(pipe(dev, 12), 2);
    QCOMPARE(dev.primCh[dev.pipeCh[1].chN2 - 1].name, QStringLiteral("Conc 2"));
    QCOMPARE(dev.primCh[dev.pipeCh[1].chN2 - 1].data, 1.f);
    QCOMPARE(dev.pipeCh[1].TRange_dog, 60.f);

    // Medium 13 links a density constant (type 8, no sensor) through chPnom.
    QCOMPARE(pipe(dev, 13), 3);
    const PrimCh &density = dev.primCh[dev.pipeCh[2].chPnom - 1];
    QCOMPARE(density.name, QStringLiteral("Density 3"));
    QCOMPARE(density.type, 8);
    QCOMPARE(density.featsens, 0);

    const int primBefore = dev.CntPrimCh;
    // Medium 14 with method 3 adds a single level channel linked as chT; the pressure and flow
    // links stay zero.
    QCOMPARE(pipe(dev, 14, 3), 4);
    const PipeCh &tray = dev.pipeCh[3];
    QCOMPARE(dev.CntPrimCh, primBefore + 1);
    QCOMPARE(dev.primCh[tray.chT - 1].name, QStringLiteral("Level.4"));
    QCOMPARE(dev.primCh[tray.chT - 1].type, 12);
    QCOMPARE(int(tray.chP) + tray.chQ1 + tray.chQ2 + tray.chQ3 + tray.chPatm, 0);
    QCOMPARE(int(tray.metod), 3);
    QCOMPARE(tray.TRange_min, 2.f);
    QCOMPARE(tray.TRange_max, 18.f);
    QCOMPARE(tray.TRange_dog, 18.f);
    QCOMPARE(tray.PRange_dog, 1000.f);
    QCOMPARE(tray.QRange_dog, 1000.f);
    QCOMPARE(int(tray.mat_d), 0);

    // Archives: hourly, daily, monthly averages; the bits that are not ours stay.
    dev.pipeCh[4].arh.setWord(0xA1B2F8u);
    pipe(dev, Water);
    // The add leaves changed at 0 on the preset slot.
    QCOMPARE(dev.pipeCh[4].arh.word(), 0xA1B0F7u);
    QCOMPARE(int(dev.pipeCh[4].changed), 0);
}

void TestRecordOps::setPipe()
{
    Vorna3Device dev;
    steamPipe(dev);
    PipeChImage copy = dev.pipeCh[0];
    copy.tmedium = 2;
    copy.PatmDog = 99;
    copy.chT = 9;
    copy.calced = 0;
    dev.pipeCh[0].name = QStringLiteral("Steam");
    // With the last argument false, chT and calced keep the record's values (3 and 1) while the
    // rest of the image is copied. The record is marked changed and devName is written from name.
    dev.setPipe(0, &copy, false);
    QCOMPARE(dev.pipeCh[0].tmedium, 2);
    QCOMPARE(dev.pipeCh[0].PatmDog, 99.f);
    QCOMPARE(int(dev.pipeCh[0].chT), 3);
    QCOMPARE(int(dev.pipeCh[0].calced), 1);
    QCOMPARE(int(dev.pipeCh[0].changed), 1);
    QCOMPARE(devName(dev.pipeCh[0].devName), QByteArray("Steam"));

    // With true, the links and calced are copied from the image as well.
    dev.setPipe(0, &copy, true);
    QCOMPARE(int(dev.pipeCh[0].chT), 9);
    QCOMPARE(int(dev.pipeCh[0].calced), 0);
}

// ---- Sites, formula nodes, control channels -------------------------------------------

void TestRecordOps::heatSites_data()
{
    QTest::addColumn<int>("siteType");
    QTest::addColumn<QList<int>>("counts"); // supply, return, make-up
    QTest::addColumn<QStringList>("pipes"); // in reference order, "" for none
    QTest::addColumn<int>("supplyMedium");
    QTest::addColumn<bool>("coldSource");

    // The pipes column follows the order TrGive1, TrGive2, TrReturn1, TrReturn2, TrFeed1, TrFeed2,
    // the order heatSites reads the links in.
    QTest::newRow("closed, supply and return")
        << 0 << QList<int>{1, 1, 0} << QStringList{"Innings", "", "The return", "", "", ""} << 2
        << true;
    QTest::newRow("steam system: steam supply, water return")
        << 3 << QList<int>{2, 2, 2} << QStringList{"Innings",       "Innings ex", "The return",
                                                   "The return ex", "Makeup",     "Makeup ex"}
        << 1 << true;
    QTest::newRow("no supply asked: supply all the same")
        << 1 << QList<int>{0, 0, 1} << QStringList{"Innings", "", "", "", "Makeup", ""} << 2
        << true;
    QTest::newRow("main line group: no cold source")
        << 6 << QList<int>{1, 0, 0} << QStringList{"Innings", "", "", "", "", ""} << 2 << false;
}

void TestRecordOps::heatSites()
{
    QFETCH(int, siteType);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, pipes);
    QFETCH(int, supplyMedium);
    QFETCH(bool, coldSource);
    Vorna3Device dev;
    QCOMPARE(heatSite(dev, siteType, counts[0], counts[1], counts[2]), 1);
    const SiteCh &s = dev.siteCh[0];
    QCOMPARE(s.name, QString()); // a heat site keeps an empty name
    const quint8 refs[] = {s.TrGive1, s.TrGive2, s.TrReturn1, s.TrReturn2, s.TrFeed1, s.TrFeed2};
    int created = 0;
    // A zero link must match an empty expected name. A set link must equal the running count of
    // created pipes, so pipes are numbered in link order with no gaps. The two supply links carry
    // the row's medium, the others medium 2, and all use method 9.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(refs[i] ? dev.pipeCh[refs[i] - 1].name : QString(), pipes[i]);
        if (!refs[i])
            continue;
        QCOMPARE(int(refs[i]), ++created); // pipelines are created in reference order
        QCOMPARE(dev.pipeCh[refs[i] - 1].tmedium, i < 2 ? supplyMedium : 2);
        QCOMPARE(int(dev.pipeCh[refs[i] - 1].metod), 9);
    }
    QCOMPARE(dev.CntPipeCh, created);
    const int cold = coldSource ? 2 : 0;
    // Each created pipeline brings three channels, plus two for a cold source. The steam row with
    // six pipes expects 2 + 18 = 20.
    QCOMPARE(dev.CntPrimCh, cold + 3 * created);
    if (coldSource) {
        QCOMPARE(int(s.chPCh_xb), 1);
        QCOMPARE(int(s.chTCh_xb), 2);
        QCOMPARE(dev.primCh[0].name, QStringLiteral("Press.cs 1"));
        QCOMPARE(int(dev.primCh[0].Channel), 1);
        QCOMPARE(dev.primCh[1].name, QStringLiteral("Temp.cs 1"));
        QCOMPARE(int(dev.primCh[1].Channel), 9);
    } else {
        QCOMPARE(int(s.chPCh_xb) + s.chTCh_xb, 0);
    }
    QCOMPARE(int(s.chLost), 0);
}

void TestRecordOps::heatSiteFields()
{
    Vorna3Device dev;
    // Poisons the slot and presets the archive bits, so the checks below show which fields
    // heatSite writes and which bits it keeps.
    std::memset(static_cast<SiteChImage *>(&dev.siteCh[0]), 0x5A, sizeof(SiteChImage));
    dev.siteCh[0].arh.setWord(0xA1B2F8u);
    heatSite(dev, 0, 1, 1, 0, QStringLiteral("Boiler"));
    const SiteCh &s = dev.siteCh[0];
    QCOMPARE(int(s.typeerr_AVARTR) + s.typeerr_DTLMIN + s.typeerr_ABSW + s.typeerr_REVW +
                 s.typeerr_spare,
             0);
    QCOMPARE(s.dog_AVARTR, 100.f);
    QCOMPARE(s.dog_REVW, 100.f);
    QCOMPARE(s.dog_spare, 0.f);
    QCOMPARE(s.mindT, 3.f);
    QCOMPARE(formula(s), QByteArray());
    QCOMPARE(s.tokens[0], 0);
    QCOMPARE(s.scale, 3);
    QCOMPARE(int(s.type_Acc), 0x5A); // not written
    QCOMPARE(s.arh.word(), 0xA1B0F7u);
    QCOMPARE(devName(s.devName), QByteArray("Boiler"));
}

void TestRecordOps::formulaSites()
{
    Vorna3Device dev;
    std::memset(static_cast<SiteChImage *>(&dev.siteCh[0]), 0x5A, sizeof(SiteChImage));
    QString name, text = QStringLiteral("K1+K2");
    // addFormulaSite takes name and text by reference, returns the site number and fills name with
    // "1".
    QCOMPARE(dev.addFormulaSite(name, text), 1);
    const SiteCh &s = dev.siteCh[0];
    QCOMPARE(name, QStringLiteral("1"));
    QCOMPARE(s.type_site, 4);
    QCOMPARE(s.scale, 3);
    QCOMPARE(s.arh.word(), 7u);
    QCOMPARE(int(s.type_Acc), 0);
    QCOMPARE(int(s.TrGive1), 0);
    QCOMPARE(formula(s), QByteArray("K1+K2"));

    // The result kind: in type_Acc for the Vorna 3 family, in the archive rules for the 4.
    dev.setFormulaSite(0, QStringLiteral("Avg"), QStringLiteral("K1"), 1, 0x0307);
    QCOMPARE(int(s.type_Acc), 1);
    QCOMPARE(s.arh.word(), 0x0307u);
    // With model 64 the archive word is stored differently from the argument, and type_Acc keeps
    // the 1 written before even though 0 is passed.
    dev.model = 64;
    dev.nameLength = 32;
    dev.setFormulaSite(0, QStringLiteral("Avg"), QStringLiteral("K1"), 0, 0x3507);
    QCOMPARE(int(s.type_Acc), 1);
    QCOMPARE(s.arh.word(), 0x3007u);
    QCOMPARE(s.name, QStringLiteral("Avg"));
    QCOMPARE(devName(s.devName), QByteArray("Avg"));

    const QString sixty = QString(60, QLatin1Char('K'));
    dev.setFormulaSite(0, QStringLiteral("Long"), sixty, 0, 7);
    // A 60-character formula is cut to its first 47 characters.
    QCOMPARE(formula(s), sixty.toLatin1().left(47));

    dev.setFormulaSite(1, QStringLiteral("None"), QStringLiteral("K2"), 0, 7); // beyond the count
    // Slot 1 lies past CntSiteCh, so setFormulaSite leaves it untouched.
    QCOMPARE(dev.siteCh[1].name, QString());
}

void TestRecordOps::setSite()
{
    Vorna3Device dev;
    heatSite(dev);
    SiteChImage copy = dev.siteCh[0];
    copy.type_site = 5;
    copy.mindT = 7;
    copy.dog_spare = 1;
    copy.typeerr_REVW = 1;
    copy.TrGive1 = 5;
    copy.scale = 6;
    copy.formul[0] = 'K';
    dev.siteCh[0].name = QStringLiteral("Site");
    // The copy brings type, thresholds and error flags, but the pipe link (TrGive1 stays 1), the
    // scale and the empty formula keep the record's values. changed is set to 1 and devName is
    // written from name.
    dev.setSite(0, &copy);
    const SiteCh &s = dev.siteCh[0];
    QCOMPARE(s.type_site, 5);
    QCOMPARE(s.mindT, 7.f);
    QCOMPARE(s.dog_spare, 1.f);
    QCOMPARE(int(s.typeerr_REVW), 1);
    QCOMPARE(int(s.TrGive1), 1);
    QCOMPARE(s.scale, 3);
    QCOMPARE(formula(s), QByteArray());
    QCOMPARE(int(s.changed), 1);
    QCOMPARE(devName(s.devName), QByteArray("Site"));
}

void TestRecordOps::controlChannels()
{
    Vorna3Device dev;
    control(dev, 0, KindPrimCh, 1);
    control(dev, 0, KindPrimCh, 1);
    QString name;
    // The third control takes number and name 3. Its output, source word, type and thresholds come
    // from addControl, while devName stays empty.
    QCOMPARE(dev.addControl(3, name), 3);
    const ControlCh &c = dev.controlCh[2];
    QCOMPARE(name, QStringLiteral("3"));
    QCOMPARE(int(c.Channel), 2);
    QCOMPARE(int(c.packch), 0x0100);
    QCOMPARE(c.typecontrol, 3);
    QCOMPARE(c.teleon, 100.f);
    QCOMPARE(c.teleoff, 0.f);
    QCOMPARE(int(c.polar) + c.light, 0);
    QCOMPARE(devName(c.devName), QByteArray()); // written when the dialog is accepted

    ControlCh edited = c;
    edited.name = QStringLiteral("Valve");
    edited.x = 40;
    edited.teleon = 5;
    // setControl copies the whole edited record, including name and position, sets changed and
    // writes devName from the new name.
    dev.setControl(2, &edited);
    QCOMPARE(c.name, QStringLiteral("Valve"));
    QCOMPARE(c.x, 40);
    QCOMPARE(c.teleon, 5.f);
    QCOMPARE(int(c.changed), 1);
    QCOMPARE(devName(c.devName), QByteArray("Valve"));
}

void TestRecordOps::namesAreTranslated()
{
    QTranslator translator;
    // The translator is active only while records are built. The checks run after it is removed,
    // so names are fixed when a record is created.
    QVERIFY(translator.load(QStringLiteral(":/vx_ru.qm")));
    QCoreApplication::installTranslator(&translator);
    Vorna3Device dev;
    heatSite(dev, 0, 1, 1, 1);
    pipe(dev, NaturalGas);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(dev.primCh[0].name, QStringLiteral("Давл.хи 1"));
    QCOMPARE(dev.pipeCh[0].name, QStringLiteral("Подача"));
    QCOMPARE(dev.pipeCh[1].name, QStringLiteral("Обратка"));
    QCOMPARE(dev.pipeCh[2].name, QStringLiteral("Подпитка"));
    QCOMPARE(dev.primCh[2].name, QStringLiteral("Давление 1"));
    QCOMPARE(dev.primCh[dev.pipeCh[3].chFi - 1].name, QStringLiteral("Влажность"));
    QCOMPARE(dev.primCh[dev.pipeCh[3].chN2 - 1].name, QStringLiteral("N2"));
    // Windows-1251 on the device.
    QCOMPARE(devName(dev.pipeCh[0].devName), dev.codec->fromUnicode(QStringLiteral("Подача")));
}

// ---- Renumbering ------------------------------------------------------------------------

void TestRecordOps::renumberFormula_data()
{
    // Each row renumbers references of one kind at or after number by delta in a formula node
    // holding before. after is the expected text, and fits is what the renumber call returns.
    QTest::addColumn<QString>("before");
    QTest::addColumn<char>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("fits");

    // With delta -1, a reference equal to number becomes 0 and higher ones drop by one. With +1,
    // references from number upward rise: K9 at number 9 becomes K10.
    QTest::newRow("deleted channel: K0, later ones down")
        << "K5+K3" << 'K' << 3 << -1 << "K4+K0" << true;
    QTest::newRow("two digits become one") << "K10*C2" << 'K' << 9 << -1 << "K9*C2" << true;
    QTest::newRow("one digit becomes two, C untouched")
        << "K9+C1" << 'K' << 9 << 1 << "K10+C1" << true;
    QTest::newRow("K12 names channel 12 only") << "K12+K1" << 'K' << 1 << -1 << "K11+K0" << true;
    QTest::newRow("lower case letters stay") << "k2-t2q" << 'K' << 1 << 1 << "k3-t2q" << true;
    QTest::newRow("pipeline parameter letters stay")
        << "T1T>T2P" << 'T' << 1 << 1 << "T2T>T3P" << true;
    QTest::newRow("a T after a digit is a parameter letter")
        << "T1T2Q" << 'T' << 1 << 1 << "T2T2Q" << true;
    QTest::newRow("K renumbering leaves T and U")
        << "T1Q+U1+K1" << 'K' << 1 << 1 << "T1Q+U1+K2" << true;
    QTest::newRow("deleted site: U0") << "U2-U1" << 'U' << 1 << -1 << "U1-U0" << true;
    QTest::newRow("earlier references unchanged") << "K1+K2" << 'K' << 5 << -1 << "K1+K2" << true;
    // Only rewritten tokens lose their leading zeros. K05 is below the threshold 10 and is left
    // exactly as written, while K20 becomes K19.
    QTest::newRow("untouched token keeps its zeros")
        << "K05+K20" << 'K' << 10 << -1 << "K05+K19" << true;
    // The field takes 47 characters. A 47-character formula may shrink, a 46-character one may
    // grow to 47, but a 47-character one that would grow is left as it is and fits is false.
    QTest::newRow("47 characters shrinking") << "K10+" + QString(43, QLatin1Char('1')) << 'K' << 1
                                             << -1 << "K9+" + QString(43, QLatin1Char('1')) << true;
    QTest::newRow("47 characters that would grow are kept")
        << "K9+" + QString(44, QLatin1Char('1')) << 'K' << 9 << 1
        << "K9+" + QString(44, QLatin1Char('1')) << false;
    QTest::newRow("46 characters may grow to 47")
        << "K9+" + QString(43, QLatin1Char('1')) << 'K' << 9 << 1
        << "K10+" + QString(43, QLatin1Char('1')) << true;
}

void TestRecordOps::renumberFormula()
{
    QFETCH(QString, before);
    QFETCH(char, kind);
    QFETCH(int, number);
    QFETCH(int, delta);
    Vorna3Device dev;
    formulaNode(dev, before);
    SiteCh &s = dev.siteCh[0];
    // Fills everything after the terminator with 'X', so the byte compare below catches any write,
    // even past the text, when a rewrite is refused.
    std::memset(s.formul + before.size() + 1, 'X', size_t(FormulaSize - before.size() - 1));
    const QByteArray field(s.formul, FormulaSize);
    // The letter picks which table's renumber runs. The call returns false when a formula could
    // not take its new text.
    const bool fits = kind == 'K'   ? dev.renumberPrimRefs(number, delta)
                      : kind == 'T' ? dev.renumberPipeRefs(number, delta)
                                    : dev.renumberSiteRefs(number, delta);
    QTEST(fits, "fits");
    QTEST(QString::fromLatin1(formula(s)), "after");
    if (!fits)
        QCOMPARE(QByteArray(s.formul, FormulaSize), field); // nothing written
}

void TestRecordOps::renumberControlSources()
{
    Vorna3Device dev;
    // packSource takes kind, parameter and number. Deleting channel 3 turns the source on channel
    // 4 into 3 and keeps its parameter 3, and turns the source on channel 3 into 0, like K0 in a
    // formula. Pipe and site sources ignore a channel renumber.
    control(dev, 2, KindPrimCh, 4, 3);
    control(dev, 2, KindPrimCh, 3, 1);
    control(dev, 2, KindPipe, 4);
    control(dev, 2, KindSite, 3);
    dev.renumberPrimRefs(3, -1);
    QCOMPARE(int(dev.controlCh[0].packch), int(packSource(KindPrimCh, 3, 3)));
    QCOMPARE(int(dev.controlCh[1].packch), int(packSource(KindPrimCh, 1, 0)));
    QCOMPARE(int(dev.controlCh[2].packch), int(packSource(KindPipe, 0, 4)));
    QCOMPARE(int(dev.controlCh[3].packch), int(packSource(KindSite, 0, 3)));
    // Each renumber touches only its own kind: site 3 at +1 goes to 4, and pipe 4 under a shift
    // from 1 goes to 5.
    dev.renumberSiteRefs(3, +1);
    QCOMPARE(int(dev.controlCh[3].packch), int(packSource(KindSite, 0, 4)));
    dev.renumberPipeRefs(1, +1);
    QCOMPARE(int(dev.controlCh[2].packch), int(packSource(KindPipe, 0, 5)));
}

void TestRecordOps::userAreaAndScreenSignalsKeepNumbers()
{
    Vorna3Device dev;
    for (int i = 0; i < 5; ++i)
        constant(dev, 7, QString());
    // The user area and screen groups hold packed sources too, but deleting channel 3 must leave
    // their source on channel 5 at 5.
    dev.userArea.cnt = 1;
    dev.userArea.UsData[0] = packSource(KindPrimCh, 0, 5);
    dev.groups[0].count = 1;
    dev.groups[0].items[0].packch = packSource(KindPrimCh, 0, 5);
    dev.deletePrimCh(3);
    QCOMPARE(int(dev.userArea.UsData[0]), int(packSource(KindPrimCh, 0, 5)));
    QCOMPARE(int(dev.groups[0].items[0].packch), int(packSource(KindPrimCh, 0, 5)));
}

// ---- Deleting and inserting in the typical configuration ------------------------------

void TestRecordOps::deleteScenario_data()
{
    // deleted lists, by recordName, every record the delete must remove from the typical
    // configuration. Deleting a pipeline or site also removes the channels and pipelines only it
    // used, and anything still referenced elsewhere stays.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("position"); // first, middle or last; a number for a channel
    QTest::addColumn<QStringList>("deleted");

    QTest::newRow("first channel") << int(KindPrimCh) << "first" << QStringList{"ch:Pressure 1"};
    QTest::newRow("middle channel, a control source")
        << int(KindPrimCh) << "12" << QStringList{"ch:Temperat.2"};
    QTest::newRow("last channel") << int(KindPrimCh) << "last" << QStringList{"ch:Temperat.4"};
    QTest::newRow("first pipeline: its temperature stays for the formula")
        << int(KindPipe) << "first" << QStringList{"pipe:1", "ch:Pressure 1", "ch:Consump.1"};
    QTest::newRow("middle pipeline: its constants go, a control source stays")
        << int(KindPipe) << "middle"
        << QStringList{"pipe:2",   "ch:Pressure 2", "ch:Consump.2", "ch:Consump.2L", "ch:r_nom",
                       "ch:Wсгор", "ch:N2",         "ch:CO2",       "ch:Humidity"};
    QTest::newRow("last pipeline, used by a site")
        << int(KindPipe) << "last"
        << QStringList{"pipe:The return", "ch:Pressure 4", "ch:Consump.4", "ch:Temperat.4"};
    QTest::newRow("first site: its supply and cold source; its return is in a formula")
        << int(KindSite) << "first"
        << QStringList{"site:Heat",     "pipe:Innings", "ch:Press.cs 1", "ch:Temp.cs 1",
                       "ch:Pressure 3", "ch:Consump.3", "ch:Temperat.3"};
    QTest::newRow("middle site: a formula node used by U2 and a control")
        << int(KindSite) << "middle" << QStringList{"site:Sum"};
    QTest::newRow("last site") << int(KindSite) << "last" << QStringList{"site:Ratio"};
    QTest::newRow("first control") << int(KindControl) << "first" << QStringList{"ctl:1"};
    QTest::newRow("middle control") << int(KindControl) << "middle" << QStringList{"ctl:2"};
    QTest::newRow("last control") << int(KindControl) << "last" << QStringList{"ctl:3"};
}

void TestRecordOps::deleteScenario()
{
    QFETCH(int, kind);
    QFETCH(QString, position);
    QFETCH(QStringList, deleted);
    Vorna3Device dev;
    typicalConfig(dev);
    const ReferenceMap before = references(dev);
    const QStringList namesBefore = recordNames(dev);

    deleteRecord(dev, kind, positionNumber(dev, kind, position));

    // gone holds each name that no longer appears. Both lists are sorted, so only membership
    // counts, not order.
    QStringList gone;
    for (const QString &name : namesBefore)
        if (!recordNames(dev).contains(name))
            gone << name;
    gone.sort();
    deleted.sort();
    QCOMPARE(gone, deleted);
    // The core check: each surviving reference must still name the record it named before, and
    // references to deleted records must read "-" or "[-]".
    QCOMPARE(references(dev), withoutRecords(before, deleted));
}

void TestRecordOps::insertScenario_data()
{
    // inserted is the name the new record gets. Channels, pipes and controls take the next free
    // number, a blank site has an empty name, and a site inserted before a formula node is itself
    // a formula node with formula K1.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expectedFormula"); // of an inserted formula node

    QTest::newRow("first channel") << int(KindPrimCh) << "first"
                                   << "ch:21"
                                   << "";
    QTest::newRow("middle channel") << int(KindPrimCh) << "middle"
                                    << "ch:21"
                                    << "";
    QTest::newRow("last channel") << int(KindPrimCh) << "last"
                                  << "ch:21"
                                  << "";
    QTest::newRow("first pipeline") << int(KindPipe) << "first"
                                    << "pipe:5"
                                    << "";
    QTest::newRow("middle pipeline") << int(KindPipe) << "middle"
                                     << "pipe:5"
                                     << "";
    QTest::newRow("last pipeline") << int(KindPipe) << "last"
                                   << "pipe:5"
                                   << "";
    QTest::newRow("before a heat site: a blank site") << int(KindSite) << "first"
                                                      << "site:"
                                                      << "";
    QTest::newRow("before a formula node: a formula node") << int(KindSite) << "middle"
                                                           << "site:4"
                                                           << "K1";
    QTest::newRow("before the last formula node") << int(KindSite) << "last"
                                                  << "site:4"
                                                  << "K1";
    QTest::newRow("first control") << int(KindControl) << "first"
                                   << "ctl:4"
                                   << "";
    QTest::newRow("middle control") << int(KindControl) << "middle"
                                    << "ctl:4"
                                    << "";
    QTest::newRow("last control") << int(KindControl) << "last"
                                  << "ctl:4"
                                  << "";
}

void TestRecordOps::insertScenario()
{
    QFETCH(int, kind);
    QFETCH(QString, position);
    QFETCH(QString, inserted);
    QFETCH(QString, expectedFormula);
    Vorna3Device dev;
    typicalConfig(dev);
    const ReferenceMap before = references(dev);
    const int number = positionNumber(dev, kind, position);
    const QString displaced = recordName(dev, kind, number);
    const int countBefore = countOf(dev, kind);

    QCOMPARE(insertRecord(dev, kind, number), Vorna3Device::Inserted);

    QCOMPARE(countOf(dev, kind), countBefore + 1);
    QCOMPARE(recordName(dev, kind, number), inserted);
    // The record that held number must now sit at number + 1.
    QCOMPARE(recordName(dev, kind, number + 1), displaced);
    if (!expectedFormula.isEmpty())
        QCOMPARE(QString::fromLatin1(formula(dev.siteCh[number - 1])), expectedFormula);

    // Every earlier reference still names its record; the new record's own are new.
    ReferenceMap after = references(dev);
    // Removes the entries keyed by the new record's name plus a dot. For a blank site that prefix
    // is "site:.", which no named site shares.
    for (auto it = after.begin(); it != after.end();)
        it = it.key().startsWith(inserted + QLatin1Char('.')) ? after.erase(it) : it + 1;
    QCOMPARE(after, before);
}

void TestRecordOps::insertRefusedOnFullTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("channels") << int(KindPrimCh);
    QTest::newRow("pipelines") << int(KindPipe);
    QTest::newRow("sites") << int(KindSite);
    QTest::newRow("controls") << int(KindControl);
}

void TestRecordOps::insertRefusedOnFullTable()
{
    QFETCH(int, kind);
    Vorna3Device dev;
    typicalConfig(dev);
    // Fills the table under test to its maximum, so the insert below can only be refused.
    switch (kind) {
    case KindPrimCh:
        while (dev.CntPrimCh < MaxPrimCh)
            constant(dev, 7, QString());
        break;
    case KindPipe:
        while (dev.CntPipeCh < MaxPipeCh)
            pipe(dev, 5, MassFlowMethod); // nitrogen: no constants
        break;
    case KindSite:
        while (dev.CntSiteCh < MaxSiteCh)
            formulaNode(dev, QStringLiteral("U16"));
        break;
    case KindControl:
        while (dev.CntControlCh < MaxControlCh)
            control(dev, 0, KindSite, 16);
        break;
    }
    const ReferenceMap before = references(dev);
    const QStringList names = recordNames(dev);
    // A refused insert must leave every record name and every reference as it was.
    QCOMPARE(insertRecord(dev, kind, 1), Vorna3Device::InsertRefused);
    QCOMPARE(recordNames(dev), names);
    QCOMPARE(references(dev), before);

    // A pipeline also needs room for its three channels.
    Vorna3Device channels;
    steamPipe(channels);
    // A steam pipe plus constants up to MaxPrimCh - 2 leaves room for two channels only. The
    // insert is refused before any channel is added, so the counts stay at 1 and 30.
    while (channels.CntPrimCh < MaxPrimCh - 2)
        constant(channels, 7, QString());
    QCOMPARE(channels.insertPipe(1), Vorna3Device::InsertRefused);
    QCOMPARE(channels.CntPipeCh, 1);
    QCOMPARE(channels.CntPrimCh, 30);
}

void TestRecordOps::insertKeepsFormulaThatWouldOutgrowItsField()
{
    Vorna3Device dev;
    // Nine channels make K9 a live reference. Inserting at 9 would turn the 47-character K9
    // formula into 48 characters, so that formula is kept and the result is InsertFormulaKept. The
    // channel is still inserted, and the other node's K9 becomes K10.
    for (int i = 0; i < 9; ++i)
        constant(dev, 7, QString());
    const QByteArray full = "K9+" + QByteArray(44, '1');
    formulaNode(dev, QString::fromLatin1(full));
    formulaNode(dev, QStringLiteral("K9*K1"));
    QCOMPARE(dev.insertPrimCh(9), Vorna3Device::InsertFormulaKept);
    QCOMPARE(dev.CntPrimCh, 10);
    QCOMPARE(formula(dev.siteCh[0]), full);
    QCOMPARE(formula(dev.siteCh[1]), QByteArray("K10*K1")); // the others follow
}

void TestRecordOps::insertedBlankSiteIsCleared()
{
    Vorna3Device dev;
    heatSite(dev, 0, 1, 1, 0, QStringLiteral("Old"));
    heatSite(dev, 0, 1, 0, 0, QStringLiteral("Gone"));
    dev.deleteSite(2); // slot 2 still holds what was moved out of the table
    // The blank site inserted at 1 must not inherit what the spare slot held. Its whole image must
    // equal a value-initialised SiteChImage, with changed set and name empty, and the old site 1
    // moves to 2.
    QCOMPARE(dev.insertSite(1), Vorna3Device::Inserted);
    const SiteCh &s = dev.siteCh[0];
    QCOMPARE(s.name, QString());
    QCOMPARE(int(s.changed), 1);
    QCOMPARE(s.type_site, 0);
    QCOMPARE(devName(s.devName), QByteArray());
    const SiteChImage blank{};
    QCOMPARE(std::memcmp(static_cast<const SiteChImage *>(&s), &blank, sizeof blank), 0);
    QCOMPARE(dev.siteCh[1].name, QStringLiteral("Old"));
}

void TestRecordOps::insertedControlKeepsItsOutput()
{
    Vorna3Device dev;
    control(dev, 0, KindPrimCh, 1);
    control(dev, 0, KindPrimCh, 1);
    // The inserted control takes name 3, output 2 and type 2, and the record now at slot 1 shows
    // output 0.
    QCOMPARE(dev.insertControl(1), Vorna3Device::Inserted);
    QCOMPARE(dev.controlCh[0].name, QStringLiteral("3"));
    QCOMPARE(int(dev.controlCh[0].Channel), 2);
    QCOMPARE(dev.controlCh[0].typecontrol, 2);
    QCOMPARE(int(dev.controlCh[1].Channel), 0);
}

void TestRecordOps::freeChecks()
{
    Vorna3Device dev;
    typicalConfig(dev);
    // Number 0 names no record and is reported as not free.
    QVERIFY(!dev.isPrimChFree(0));
    QVERIFY(!dev.isPrimChFree(1));  // pipeline 1
    QVERIFY(!dev.isPrimChFree(3));  // pipeline 1 and the formula K3
    QVERIFY(!dev.isPrimChFree(13)); // site 1's cold source
    QVERIFY(dev.isPrimChFree(21));
    // Clearing pipeline 2's temperature link leaves control 2 as channel 12's only user. Pointing
    // that control at channel 1 frees channel 12.
    dev.pipeCh[1].chT = 0;
    QVERIFY(!dev.isPrimChFree(12)); // control 2
    dev.controlCh[1].packch = packSource(KindPrimCh, 0, 1);
    QVERIFY(dev.isPrimChFree(12));

    QVERIFY(!dev.isPipeFree(1)); // formula T1Q and control 1
    QVERIFY(!dev.isPipeFree(3)); // site 1
    QVERIFY(dev.isPipeFree(2));
    QVERIFY(!dev.isPipeFree(4)); // site 1 and the formula t4q

    QVERIFY(!dev.isSiteFree(1)); // U1
    QVERIFY(!dev.isSiteFree(2)); // U2 and control 3
    QVERIFY(dev.isSiteFree(3));
}

void TestRecordOps::sharedConstantsStayWhileUsed()
{
    Vorna3Device dev;
    ConfigBuilder::naturalGasPipe(dev);
    ConfigBuilder::naturalGasPipe(dev);
    dev.deletePipe(1);
    QCOMPARE(dev.CntPipeCh, 1);
    QCOMPARE(dev.CntPrimCh, 9); // five constants and the second pipeline's four channels
    QCOMPARE(dev.primCh[dev.pipeCh[0].chPnom - 1].name, QStringLiteral("r_nom"));
    QCOMPARE(dev.primCh[dev.pipeCh[0].chP - 1].name, QStringLiteral("Pressure 2"));
    // Deleting the last user of the shared constants removes them too, which leaves no channels at
    // all.
    dev.deletePipe(1);
    QCOMPARE(dev.CntPrimCh, 0);
}

void TestRecordOps::outOfRangeDoesNothing()
{
    Vorna3Device dev;
    typicalConfig(dev);
    const ReferenceMap before = references(dev);
    const QStringList names = recordNames(dev);
    // 0, -1 and 21 all lie outside the channel table, and neither delete nor insert may act on
    // them.
    for (int number : {0, -1, 21}) {
        dev.deletePrimCh(number);
        QCOMPARE(dev.insertPrimCh(number), Vorna3Device::InsertRefused);
    }
    // Pipe 5, site 4 and control 0 are out of range. The inserts at pipe 5, site 0 and control 4
    // must be refused as well.
    dev.deletePipe(5);
    dev.deleteSite(4);
    dev.deleteControl(0);
    QCOMPARE(dev.insertPipe(5), Vorna3Device::InsertRefused);
    QCOMPARE(dev.insertSite(0), Vorna3Device::InsertRefused);
    QCOMPARE(dev.insertControl(4), Vorna3Device::InsertRefused);
    // Setters with out-of-range slots, some with null images, must change nothing.
    dev.setPrimCh(20, nullptr);
    dev.setPipe(-1, nullptr, true);
    dev.setSite(3, nullptr);
    dev.setControl(3, nullptr);
    dev.setFormulaSite(-1, QStringLiteral("X"), QStringLiteral("K1"), 0, 7);
    QCOMPARE(recordNames(dev), names);
    QCOMPARE(references(dev), before);
    // A renumber from 0 or by a delta of 0 reports that it fit and leaves every reference as it
    // was.
    QVERIFY(dev.renumberPrimRefs(0, 1));
    QVERIFY(dev.renumberPrimRefs(1, 0));
    QCOMPARE(references(dev), before);
}

// Generates main() to run every slot. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(TestRecordOps)
#include "tst_recordops.moc"
