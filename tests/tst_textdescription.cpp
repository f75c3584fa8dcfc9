/*
 * Tests the plain-text description that a Vorna3Device writes of its configuration, and how the
 * save picks that writer. Helpers in the anonymous namespace build a device in memory: emptyConfig
 * comes first because it zeroes the record counts. The add helpers then append records at those
 * counts, and the family builders layer their channels on top. describe saves the device into a
 * temporary folder and reads the bytes back. Each test then compares those bytes against a fixture
 * file or checks chosen substrings. Data-driven rows hand a Setup function object through QFETCH,
 * which is why the std::function alias is registered as a metatype.
 */
#include "files/localcodec.h"
#include "model/vorna3device.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

#include <climits>
#include <cstring>
#include <functional>

namespace
{

// Every field a description reads is set here, so the fixtures do not depend on the
// defaults of a new device.
void setPort(SettingCom &port, int address, int speed, int bits, int stop, int parity, int protocol,
             int delay, quint32 symbolTimeout)
{
    // The casts wrap out-of-range arguments rather than rejecting them: a speed of -1 stores 65535
    // in baudrate, and an address of 255 is the largest NetAdr that survives unchanged.
    port.NetAdr = quint8(address);
    port.baudrate = quint16(speed);
    port.nbits = bits;
    port.stopbits = stop;
    port.parity = parity;
    port.protokol = protocol;
    port.responseDelay = quint8(delay);
    port.SymTimeout = symbolTimeout;
}

void setEthernet(SettingEth &eth, quint32 ip, quint32 gateway, quint32 mask, int protocol, int dhcp)
{
    // Reset to a value-initialized block first, so fields not assigned below do not carry over
    // from whatever the device held before.
    eth = SettingEth{};
    eth.NetAdr = 1;
    eth.IPadr = ip;
    eth.IPgtw = gateway;
    eth.NetMask = mask;
    eth.protokol = quint16(protocol);
    eth.DHCP = quint16(dhcp);
}

// Appends by taking the slot at the current count and then incrementing it, so records are
// numbered in call order: the first call after emptyConfig fills index 0, which descriptions
// report as channel 1.
PrimCh &addPrimCh(Vorna3Device &d, const QString &name, int type, int curve, int input)
{
    PrimCh &c = d.primCh[d.CntPrimCh++];
    // Only the PrimChImage base subobject is reset, so a slot left over from earlier use starts
    // from default field values before the assignments below.
    static_cast<PrimChImage &>(c) = PrimChImage{};
    c.name = name;
    c.type = type;
    c.featsens = curve;
    c.typesens = input;
    return c;
}

PipeCh &addPipe(Vorna3Device &d, const QString &name, int medium)
{
    PipeCh &p = d.pipeCh[d.CntPipeCh++];
    static_cast<PipeChImage &>(p) = PipeChImage{};
    p.name = name;
    p.tmedium = medium;
    return p;
}

SiteCh &addSite(Vorna3Device &d, const QString &name, int type)
{
    SiteCh &s = d.siteCh[d.CntSiteCh++];
    static_cast<SiteChImage &>(s) = SiteChImage{};
    s.name = name;
    s.type_site = type;
    return s;
}

ControlCh &addControl(Vorna3Device &d, const QString &name, int type, int channel, quint16 source)
{
    ControlCh &c = d.controlCh[d.CntControlCh++];
    static_cast<ControlChImage &>(c) = ControlChImage{};
    c.name = name;
    c.typecontrol = type;
    c.Channel = quint16(channel);
    c.packch = source;
    return c;
}

// At most sizeof formul - 1 bytes are copied, so the final byte is never written; a shorter
// formula is terminated by the zero padding strncpy adds.
void setFormula(SiteCh &s, const char *formula, int scale, int typeAcc)
{
    std::strncpy(s.formul, formula, sizeof s.formul - 1);
    s.scale = scale;
    s.type_Acc = quint8(typeAcc);
}

// Each quantity takes min, max and then the value the description prints as negotiable, e.g.
// temperature 5, 150, 70 is written as "5/ 150/ 70".
void setRanges(PipeCh &p, float pMin, float pMax, float pDog, float tMin, float tMax, float tDog,
               float qMin, float qMax, float qDog)
{
    p.PRange_min = pMin;
    p.PRange_max = pMax;
    p.PRange_dog = pDog;
    p.TRange_min = tMin;
    p.TRange_max = tMax;
    p.TRange_dog = tDog;
    p.QRange_min = qMin;
    p.QRange_max = qMax;
    p.QRange_dog = qDog;
}

// The setting blocks of an otherwise empty configuration.
void emptyConfig(Vorna3Device &d, int model)
{
    d.model = quint16(model);
    // The add helpers index by these counts, so they must be zero before any record is appended.
    d.CntPrimCh = d.CntPipeCh = d.CntSiteCh = d.CntControlCh = 0;
    for (SettingCom &port : d.settingCom)
        setPort(port, 1, 7, 0, 0, 0, 0, 0, 3);
    setEthernet(d.settingEth, 0x0200000A, 0x0100000A, 0x000000FF, 0x4, 1);
    // The system block is value-initialized first, so only the fields set below differ from the
    // defaults.
    d.sysConf = SysConf{};
    d.sysConf.t_on_dogovor = 600;
    d.sysConf.lightT = 6;
    d.sysConf.ndigaftercomma = 2;
    d.sysConf.unitP = 2;
    d.sysConf.unitW = 1;
    d.sysConf.timezone = 2;
    d.sysConf.daylight = 1;
    d.userArea = UserArea{};
    for (gui_data_content_t &g : d.groups)
        g.count = g.TKey = g.isChart = 0;
}

// Vorna 3: channels of every reading, a steam and a tray pipeline, a heat site and a
// formula node, a signalling and an analog output.
void vorna3Config(Vorna3Device &d)
{
    // Model 3 is the one the tests expect to be named "Vorna 3".
    emptyConfig(d, 3);

    // Records are referenced 1-based elsewhere, so P1 is primary channel 1 and the translation
    // test reads its type line under that header.
    PrimCh &p1 = addPrimCh(d, "P1", 1, 1, 2);
    p1.Channel = 3;
    p1.min = 0;
    p1.max = 1600;
    p1.cut = 0.5f;
    p1.minsens = 4;
    p1.maxsens = 20;
    p1.breaksens = 3.5f;
    p1.corrPfromH = 120;
    PrimCh &t1 = addPrimCh(d, "T1", 0, 0, 3);
    // The present value is printed as written; the translation test expects 20.5 to appear
    // unchanged.
    t1.data = 20.5f;
    PrimCh &q1 = addPrimCh(d, "Q1", 4, 1, 5);
    q1.Channel = 7;
    q1.max = 1e6f;
    q1.cut = 1e-5f;
    q1.maxsens = 1000;
    q1.discrT = 10;
    // A type 2 primary channel is the one the overpressure row pairs with the atmospheric line,
    // and Steam's chP = 4 points at it.
    PrimCh &pg = addPrimCh(d, "Pg", 2, 8, 0);
    pg.max = 1000;
    pg.data = 250;

    PipeCh &steam = addPipe(d, "Steam", 1);
    // chT = 2 and chP = 4 select T1 and Pg by 1-based position among the four primary channels
    // added above.
    steam.chT = 2;
    steam.chP = 4;
    steam.LeadSens = 1;
    steam.bAutoSteam = 1;
    steam.chQ1 = 3;
    steam.metod = 5;
    steam.mat_pl = 10;
    steam.mat_d = 3;
    steam.dia__D20 = 200;
    steam.dia_d20 = 100;
    steam.Kan = 0.6f;
    steam.Ksh = 0.1f;
    steam.Kkr = 7;
    setRanges(steam, 100, 1600, 500, 150, 400, 250, 0, 1e6f, 100);
    steam.PatmDog = 101.325f;
    steam.calced = 1;
    PipeCh &drain = addPipe(d, "Drain", 14);
    drain.chT = 5;
    // chP = 40 stays within the table, but no primary channel was added there, so the description
    // must cope with a reference to an empty slot.
    drain.chP = 40; // a reference past the primary channels
    drain.mat_d = 19;
    drain.metod = 3;
    drain.dia__D20 = 1.5f;
    drain.dia_d20 = 2;
    drain.varErr = 1;
    setRanges(drain, 1, 2, 3, 0, 120, 60, 4, 5, 6);

    SiteCh &heat = addSite(d, "Heat", 0);
    heat.TrGive1 = 1;
    heat.TrReturn1 = 2;
    heat.typeerr_AVARTR = 1;
    heat.dog_AVARTR = 5;
    heat.typeerr_DTLMIN = 1;
    heat.dog_DTLMIN = 3;
    heat.mindT = 2;
    heat.dog_ABSW = 9;
    heat.typeerr_REVW = 1;
    heat.dog_REVW = 0.5f;
    // Type 4 makes this a formula node; its scale selects the printed factor word.
    SiteCh &sum = addSite(d, "Sum", 4);
    setFormula(sum, "K1+T1t", 3, 1);

    // The packed source word selects the analyzed record; the translation test expects this one to
    // name pipeline 1 and its temperature parameter.
    ControlCh &alarm = addControl(d, "Alarm", 0, 2, 0x0131);
    alarm.polar = 1;
    alarm.teleon = 10;
    alarm.teleoff = 5;
    alarm.light = 1;
    // Type 2 is the analog output, whose section runs straight into the next header without a
    // blank line.
    addControl(d, "Out", 2, 1, 0x0202);

    setPort(d.settingCom[0], 1, 7, 0, 0, 0, 1, 5, 3);
    // Bits of -1 and a timeout near the quint32 limit check that out-of-range and large values are
    // printed rather than rejected.
    setPort(d.settingCom[1], 2, 9, -1, 1, 2, 1, 0, 4000000000u);
    setPort(d.settingCom[2], 247, 3, 0, 0, 3, 0, 10, 0);
    // Overwrites the default from emptyConfig, here with DHCP off.
    setEthernet(d.settingEth, 0x010200C0, 0xFE0200C0, 0x00FFFFFF, 0x3, 0);
    d.sysConf.contract = 10;
    d.sysConf.SlideEn = 1;
    d.sysConf.cyclT = 2;
    d.sysConf.timezone = -3;
    d.sysConf.daylight = 0;
    d.sysConf.ndigaftercomma = 3;
    d.sysConf.unitP = 1;
    d.sysConf.unitV = 1;
    d.sysConf.unitW = 0;
    d.sysConf.frmtTime = 1;
    // Only the first two user words are set; each is a packed reference like the control sources.
    d.userArea.cnt = 2;
    d.userArea.UsData[0] = 0x0300;
    d.userArea.UsData[1] = 0x0111;
}

// Vorna 4 (7-inch): archive rules in every record and one screen group with an item.
void vorna4Config(Vorna3Device &d)
{
    // Model 65 selects the seven-inch Vorna 4, whose description adds archive rules and screen
    // groups.
    emptyConfig(d, 65);

    // A Cyrillic name is what the encoding test looks for, written through the locale codec.
    PrimCh &h = addPrimCh(d, QString::fromUtf8("Влажность"), 6, 2, 4);
    h.Channel = 1;
    h.max = 100;
    h.cut = 1;
    h.minsens = 10;
    h.maxsens = 1000;
    h.breaksens = 5;
    // The flags choose which archive periods are allowed; setArhType picks the value written to
    // the archive.
    h.arh.arhFlags = ArhSaveDay | ArhSaveMonth;
    h.arh.setArhType(2);

    PipeCh &w = addPipe(d, "W", 2);
    w.chT = 1;
    setRanges(w, 0, 1000, 500, 5, 150, 70, 0, 50, 10);
    w.PatmDog = 101.325f;
    w.calced = 1;
    w.arh.arhFlags = ArhSaveSec | ArhSaveHour;
    w.arh.setArhType(0);

    SiteCh &q = addSite(d, "Q", 4);
    setFormula(q, "T1q*2", 7, 0);
    q.arh.arhFlags = ArhSaveSec | ArhSaveHour | ArhSaveDay | ArhSaveMonth;
    q.arh.setArhType(3);

    // One group with one item is enough to cover every item field the description prints.
    gui_data_content_t &g = d.groups[0];
    g.count = 1;
    g.isChart = 1;
    g.TKey = 5;
    gui_data_item_t &item = g.items[0];
    item.min = 0;
    item.max = 100;
    item.lvl_LL = 10;
    item.lvl_LH = 20;
    item.lvl_HL = 80;
    item.lvl_HH = 90;
    item.color = 0xF800;
    item.row = 1;
    item.row_span = 2;
    item.column = 3;
    item.column_span = 1;
    item.packch = 0x0231;
    item.idUnits = 4;
}

// Returns an empty array when the file cannot be opened, which callers treat as a failure through
// their isEmpty checks.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Always writes to the same file name, so a second call in one folder overwrites the first; a
// failed save returns an empty array rather than stale bytes.
QByteArray describe(const Vorna3Device &d, const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("description.txt"));
    if (!d.saveConfigText(path))
        return QByteArray();
    return readFile(path);
}

} // namespace

using Setup = std::function<void(Vorna3Device &)>;
// Needed so QTest::addColumn<Setup> and QFETCH can carry the builder function as a row value.
Q_DECLARE_METATYPE(Setup)

class TestTextDescription : public QObject
{
    Q_OBJECT

private slots:
    void describesEachFamily_data();
    void describesEachFamily();
    void emptyConfiguration();
    void sections_data();
    void sections();
    void missingFolderFailsTheSave();
    void writesTheLocalEncoding();
    void saveChoosesTheWriter_data();
    void saveChoosesTheWriter();
    void usesTheTranslationInForce();
};

// Each family row pairs a builder with the fixture file holding the exact expected description.
void TestTextDescription::describesEachFamily_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("Vorna 3") << Setup(vorna3Config) << "description_vorna3.txt";
    QTest::newRow("Vorna 4") << Setup(vorna4Config) << "description_vorna4.txt";
}

void TestTextDescription::describesEachFamily()
{
    QFETCH(Setup, setup);
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Vorna3Device d;
    setup(d);

    const QByteArray written = describe(d, dir);
    // VX_FIXTURES_DIR comes from the build; the non-empty check stops a missing fixture from
    // matching an empty or failed save.
    const QByteArray expected = readFile(QStringLiteral(VX_FIXTURES_DIR "/") + fixture);
    QVERIFY(!expected.isEmpty());
    const QList<QByteArray> writtenLines = written.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    // Compares only the shared prefix first, so a mismatch reports the first differing line with
    // its 1-based number instead of one unreadable byte dump.
    for (int i = 0; i < std::min(writtenLines.size(), expectedLines.size()); ++i)
        QVERIFY2(writtenLines[i] == expectedLines[i],
                 qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                                .arg(i + 1)
                                .arg(QString::fromUtf8(writtenLines[i]),
                                     QString::fromUtf8(expectedLines[i]))));
    // Checked after the line loop, so extra or missing trailing lines are reported only once every
    // shared line matches.
    QCOMPARE(writtenLines.size(), expectedLines.size());
    // No byte-order mark and no carriage returns: the bytes are the fixture's own.
    QCOMPARE(written, expected);
}

void TestTextDescription::emptyConfiguration()
{
    QTemporaryDir dir;
    Vorna3Device d;
    emptyConfig(d, 3);
    // An empty configuration must still produce the full skeleton, from the structure header
    // through the user area.
    const QString text = QString::fromUtf8(describe(d, dir));
    QVERIFY(text.startsWith(QStringLiteral("[Structure]\n"
                                           "Device = Vorna 3\n"
                                           "The number of primary channels = 0\n"
                                           "The number of pipelines = 0\n"
                                           "The number of nodes = 0\n"
                                           "The number of control channels = 0\n"
                                           "\n\n\n\n"
                                           "[Port settings 1]\n")));
    // The last section of this model is the user area, ending with one blank line.
    QVERIFY(text.endsWith(QStringLiteral("[User Area]\nnumber of variables = 0\n\n")));
}

// Each row names text that must appear and text that must not; an empty absent string skips the
// second check.
void TestTextDescription::sections_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");

    // Model 4 is still described as Vorna 3, but with screen groups in place of the user area.
    QTest::newRow("model 4 shows the first family and screen groups")
        << Setup([](Vorna3Device &d) { emptyConfig(d, 4); }) << "Device = Vorna 3\n"
        << "[User Area]";
    QTest::newRow("model 4 has screen groups")
        << Setup([](Vorna3Device &d) { emptyConfig(d, 4); }) << "\n[Groupes]\n[Group0]\n"
        << "Recording of";
    QTest::newRow("model 64") << Setup([](Vorna3Device &d) { emptyConfig(d, 64); })
                              << "Device = Vorna 4 Model 4.3\"\n"
                              << "";
    QTest::newRow("model 69") << Setup([](Vorna3Device &d) { emptyConfig(d, 69); })
                              << "Device = Vorna 4 Model 10\"\n"
                              << "";
    // Model 70 has no family name, yet its primary channels carry archive lines.
    QTest::newRow("model 70 has no name but archive lines")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 70);
               addPrimCh(d, "C", 0, 0, 0).arh.arhFlags = ArhSaveHour;
           })
        << "Device = ?????\n"
           "The number of primary channels = 1\n"
        << "";
    QTest::newRow("model 70 archive lines of a primary channel")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 70);
               addPrimCh(d, "C", 0, 0, 0).arh.arhFlags = ArhSaveHour;
           })
        << "present value, \u00B0C = 0\n"
           "Recording of second archives is prohibited\n"
           "Recording of hourly archives is allowed\n"
           "Recording of daily archives is prohibited\n"
           "Recording of monthly archives is prohibited\n"
           "The following value is written to the archive: Average\n\n"
        << "";

    // For saturated steam (medium 0) LeadSens picks the lines: 1 prints only the pressure channel,
    // 0 only the temperature channel, and 2 both with temperature as the lead.
    QTest::newRow("saturated steam led by pressure") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPipe(d, "S", 0).LeadSens = 1;
    }) << "name = S\npressure channel number = 0\nlead sensor = pressure sensor\n\n"
                                                     << "number channel temperature";
    QTest::newRow("saturated steam led by temperature") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPipe(d, "S", 0).LeadSens = 0;
    }) << "name = S\nnumber channel temperature = 0\nlead sensor = temperature sensor\n\n"
                                                        << "pressure channel number";
    QTest::newRow("saturated steam with both channels")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 3);
               addPipe(d, "S", 0).LeadSens = 2;
           })
        << "name = S\nnumber channel temperature = 0\npressure channel number = 0\n"
           "lead sensor = temperature sensor\n\n"
        << "";
    // Without a first flow channel, no flow method or flow channel lines are written even though
    // metod is set.
    QTest::newRow("no flow channel, no flow lines") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPipe(d, "W", 2).metod = 1;
    }) << "pressure channel number = 0\n\nabnormal handling = standard\n"
                                                    << "flow method";
    // Flow channels are listed only as far as they are contiguous: with channels 1 and 3 set but
    // not 2, only channel 1 appears.
    QTest::newRow("three flow channels need the second") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        PipeCh &p = addPipe(d, "W", 2);
        p.chQ1 = 1;
        p.chQ3 = 3;
        p.metod = 9;
    }) << "flow method = Volume flow meter\nflow channel number 1 = 1\n\nabnormal handling"
                                                         << "flow channel number 3";
    // With all three flow channels and metod 1 the aperture lines appear; material 0 is expected
    // to read "Steel 35L" for both pipeline and tapering.
    QTest::newRow("angle aperture lines")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 3);
               PipeCh &p = addPipe(d, "W", 2);
               p.chQ1 = 1;
               p.chQ2 = 2;
               p.chQ3 = 3;
               p.metod = 1;
               p.dia_d20 = 50;
               p.Ksh = 0.25f;
               p.Kkr = 1.5f;
           })
        << "flow channel number 1 = 1\nflow channel number 2 = 2\nflow channel number 3 = 3\n"
           "pipeline material = Steel 35L\ntapering material = Steel 35L\n"
           "pipeline diameter, mm = 0\naperture diameter, mm = 50\n"
           "equivalent roughness = 0.25\nedge blunting coefficient = 1.5\n\n"
        << "averaging pressure tube";
    // chP = 1 points at a type 2 primary channel, which brings in the atmospheric channel line
    // with chPatm's value.
    QTest::newRow("overpressure channel brings the atmospheric line") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPrimCh(d, "Pg", 2, 0, 0);
        PipeCh &p = addPipe(d, "W", 2);
        p.chP = 1;
        p.chPatm = 7;
    }) << "pressure channel number = 1\natmospheric pressure channel number = 7\n"
                                                                      << "";
    // The type 2 record sits at index 1 but the count is 1, so chP = 2 must not pick it up and no
    // atmospheric line is written.
    QTest::newRow("reference past the primary channels") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPrimCh(d, "T", 0, 0, 0);
        d.primCh[1].type = 2; // a stale record past the count
        addPipe(d, "W", 2).chP = 2;
    }) << "pressure channel number = 2\n"
                                                         << "atmospheric pressure channel";
    // 255 is printed as given; the lookup must not read past the table.
    QTest::newRow("reference past the table") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPipe(d, "W", 2).chP = 255;
    }) << "pressure channel number = 255\n"
                                              << "atmospheric pressure channel";
    // Natural gas (medium 3) lists its composition channels and has no lead sensor line.
    QTest::newRow("natural gas channels")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 3);
               addPipe(d, "G", 3);
           })
        << "pressure channel number = 0\nhumidity channel number = 0\n"
           "heat content channel number = 0\ndensity channel number = 0\n"
           "concentration 1(N2) channel number = 0\nconcentration 2(CO2) channel number = 0\n\n"
        << "lead sensor";
    // For medium 13 PatmDog is printed as a minimum density instead of an atmospheric pressure.
    QTest::newRow("carbamide has a density limit") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addPipe(d, "C", 13).PatmDog = 1.5f;
    }) << "limiting minimum density, kg/m3 = 1.5\n"
                                                   << "contractual value of atmospheric pressure";

    // Scale 4 is printed as factor 1000; scale 7 leaves the factor word empty.
    QTest::newRow("formula factor 1000") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        setFormula(addSite(d, "F", 4), "K1", 4, 0);
    }) << "formula = K1\nfactor = 1000\ntype of archive values = accumulation\n\n"
                                         << "contingency";
    QTest::newRow("formula factor without a word") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        setFormula(addSite(d, "F", 4), "K1", 7, 0);
    }) << "factor = \n"
                                                   << "";
    // A site of type 3 with no pipeline references still prints its header and accident line,
    // without contractual values.
    QTest::newRow("heat site without references")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 3);
               addSite(d, "H", 3);
           })
        << "type site = Steam system\nname = H\n"
           "contingency treatment optionon pipeline accident = standart\n"
        << "contractual valueon";

    QTest::newRow("analog output runs into the next head") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        addControl(d, "A", 2, 1, 0x0100);
        addControl(d, "B", 1, 2, 0x0100);
    }) << "analyzed = Primary channel 1\n[Control channel 2]\n"
                                                           << "polar";

    // The expected values fit 250 × 2^cyclT: -1 gives 125, 54 gives 4503599627370496000, and 100
    // gives about 3.16913e+32, printed in floating form.
    QTest::newRow("negative measuring cycle") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.sysConf.cyclT = -1;
    }) << "measurement cycle = 125\n"
                                              << "";
    QTest::newRow("largest shifted measuring cycle") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.sysConf.cyclT = 54;
    }) << "measurement cycle = 4503599627370496000\n"
                                                     << "";
    QTest::newRow("measuring cycle past a shift") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.sysConf.cyclT = 100;
    }) << "measurement cycle = 3.16913e+32\n"
                                                  << "";
    // Expected lines show speed -1 as 1200, bits INT_MAX as 2147483655 and stop bits INT_MAX as
    // 2147483648, pinning the printed values for fields outside their usual range.
    QTest::newRow("port fields at their limits")
        << Setup([](Vorna3Device &d) {
               emptyConfig(d, 3);
               setPort(d.settingCom[0], 255, -1, INT_MAX, INT_MAX, 0, 0, 255, 0xFFFFFFFFu);
           })
        << "modbus adress = 255\nbaudrate = 1200\nnumber of bits = 2147483655\n"
           "number of stop bits = 2147483648\n"
        << "";

    // A count of 40 still prints only variable0 through variable31.
    QTest::newRow("user area never runs past its words") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.userArea.cnt = 40;
    }) << "number of variables = 40\n"
                                                         << "variable32";
    // Word 31 is the last one described; 0x0202 is expected to read as Site 2.
    QTest::newRow("user area's last word") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.userArea.cnt = 40;
        d.userArea.UsData[31] = 0x0202;
    }) << "variable31 = Site 2\n\n"
                                           << "";
    // A group count of 20 prints items only up to Item14, fifteen in all.
    QTest::newRow("screen group never runs past its items") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 65);
        d.groups[5].count = 20;
    }) << "[Item14]\n"
                                                            << "[Item15]";
    // A negative count prints the group's own lines and no items.
    QTest::newRow("negative item count") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 65);
        d.groups[0].count = -1;
    }) << "[Group0]\ncount = -1\nisChart = switched-off\nTKey = 0\n\n[Group1]"
                                         << "[Item";
    // The count line shows 9, but no ninth pipeline section is written.
    QTest::newRow("record count past the table") << Setup([](Vorna3Device &d) {
        emptyConfig(d, 3);
        d.CntPipeCh = 9;
    }) << "The number of pipelines = 9\n"
                                                 << "[Pipeline 9]";
}

void TestTextDescription::sections()
{
    QFETCH(Setup, setup);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    QTemporaryDir dir;
    Vorna3Device d;
    setup(d);
    const QString text = QString::fromUtf8(describe(d, dir));
    QVERIFY(!text.isEmpty());
    // On failure the whole description is printed, so the surrounding lines are visible.
    QVERIFY2(text.contains(present), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
}

void TestTextDescription::missingFolderFailsTheSave()
{
    QTemporaryDir dir;
    Vorna3Device d;
    vorna3Config(d);
    const QString path = dir.filePath(QStringLiteral("missing/description.txt"));
    // The save must fail when the parent folder does not exist, and must leave no file behind.
    QVERIFY(!d.saveConfigText(path));
    QVERIFY(!QFile::exists(path));
}

// The description follows the locale's encoding; names are not forced into UTF-8.
void TestTextDescription::writesTheLocalEncoding()
{
    // Saved only to restore the process-wide locale codec afterwards.
    QTextCodec *const utf8 = QTextCodec::codecForLocale();
    QTextCodec *const cp1251 = QTextCodec::codecForName("Windows-1251");
    QVERIFY(cp1251);
    QTemporaryDir dir;
    Vorna3Device d;
    vorna4Config(d);

    QTextCodec::setCodecForLocale(cp1251);
    // localCodec is expected to follow the locale codec set just above.
    QCOMPARE(localCodec(), cp1251);
    const QByteArray written = describe(d, dir);
    // Restored before any assertion, so a failing check does not leave later tests writing
    // Windows-1251.
    QTextCodec::setCodecForLocale(utf8);

    QVERIFY(
        written.contains("name = " + cp1251->fromUnicode(QString::fromUtf8("Влажность")) + "\n"));
    // In Windows-1251 the degree sign is the single byte 0xB0.
    QVERIFY(written.contains("temperature range min / max / negotiable, \xB0"
                             "C = 5/ 150/ 70\n"));
    // The UTF-8 bytes of the name must not appear, so the name is not written as UTF-8.
    QVERIFY(!written.contains(QString::fromUtf8("Влажность").toUtf8()));
}

// Only a last suffix of lowercase "txt" selects the text description; any other name gets a
// non-empty file that does not start with the structure header.
void TestTextDescription::saveChoosesTheWriter_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("description");
    QTest::newRow("txt") << "config.txt" << true;
    QTest::newRow("only the last suffix counts") << "config.vn3.txt" << true;
    QTest::newRow("TXT in capitals") << "config.TXT" << false;
    QTest::newRow("vn3") << "config.vn3" << false;
    QTest::newRow("no suffix") << "config" << false;
    QTest::newRow("txt before the last dot") << "config.txt.bak" << false;
}

void TestTextDescription::saveChoosesTheWriter()
{
    QFETCH(QString, fileName);
    QFETCH(bool, description);
    QTemporaryDir dir;
    Vorna3Device d;
    vorna3Config(d);
    const QString path = dir.filePath(fileName);
    QVERIFY(d.saveConfig(path));
    const QByteArray written = readFile(path);
    QVERIFY(!written.isEmpty());
    QCOMPARE(written.startsWith("[Structure]\n"), description);
}

// The words are looked up on every save, so a translator installed later takes effect.
void TestTextDescription::usesTheTranslationInForce()
{
    QTranslator russian;
    // The translation is loaded from a compiled-in resource; a failed load stops the test before
    // any text is checked.
    QVERIFY(russian.load(QStringLiteral(":/vx_ru.qm")));
    QVERIFY(QCoreApplication::installTranslator(&russian));
    QTemporaryDir dir;
    Vorna3Device d;
    vorna3Config(d);
    const QString text = QString::fromUtf8(describe(d, dir));
    // Removed right after the save and before the checks, so a failure cannot leave later tests
    // translated.
    QCoreApplication::removeTranslator(&russian);

    QVERIFY(text.startsWith(QString::fromUtf8("[Структура]\nПрибор = Ворна 3\n")));
    QVERIFY(text.contains(QString::fromUtf8("[Первичный канал 1]\nтип = Абсолютное давление\n")));
    QVERIFY(text.contains(QString::fromUtf8("минимум ,КПа = 0\n")));
    QVERIFY(text.contains(QString::fromUtf8("анализируемый = Трубопровод 1Параметр t\n")));
    // Symbols and the plain pieces read the same in every language.
    QVERIFY(text.contains(QString::fromUtf8("текущее значение, \u00B0C = 20.5\n")));
    QVERIFY(text.contains(QString::fromUtf8("чётность = EVEN\n")));
}

// Creates the application object that installTranslator and the locale codec act on, then runs
// every slot.
QTEST_MAIN(TestTextDescription)
#include "tst_textdescription.moc"
