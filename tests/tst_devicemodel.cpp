/*
 * Unit tests for Vorna3Device's defaults and helper methods, using QtTest without any link, window
 * or file. Each slot builds a fresh device on the stack, so no state carries between tests. Slots
 * ending in _data fill a table of rows, and QtTest runs the matching slot once per row; that slot
 * reads the row through QFETCH, or compares against it directly with QTEST. The tests cover four
 * things: the constructor's state, the model families and their name fields, the clamping of
 * record counts, and the default* methods that fill record images while a configuration is parsed
 * or edited.
 */
#include "model/vorna3device.h"

#include <QTest>
#include <QTextCodec>

// A QObject with Q_OBJECT, so moc exposes the private slots that QtTest runs as test functions.
class TestDeviceModel : public QObject
{
    Q_OBJECT

private slots:
    void newObjectDefaults();
    void modelFamilies_data();
    void modelFamilies();
    void countsInUse_data();
    void countsInUse();
    void mediumFlags();
    void screenGroupDefaults();
    void settingDefaults();
    void nextInput_data();
    void nextInput();
    void defaultPrimCh_data();
    void defaultPrimCh();
    void defaultPipeSteam();
    void defaultPipeGas();
    void defaultPipeTray();
    void defaultPipeByMedium_data();
    void defaultPipeByMedium();
    void defaultSiteAndControl();
};

// Checks the constructor's state. The hover and selection fields use -1 for nothing under the
// pointer and nothing selected, and every name in the primary and site tables starts empty.
void TestDeviceModel::newObjectDefaults()
{
    Vorna3Device dev;
    QCOMPARE(int(dev.model), 3);
    QCOMPARE(int(dev.nameLength), 16);
    QVERIFY(!dev.isVorna4());
    QCOMPARE(dev.CntPrimCh, 0);
    QCOMPARE(dev.CntPipeCh, 0);
    QCOMPARE(dev.CntSiteCh, 0);
    QCOMPARE(dev.CntControlCh, 0);
    QCOMPARE(int(dev.userArea.cnt), 0);
    QCOMPARE(int(dev.modified), 0);
    QCOMPARE(dev.configSignature, 0u);
    QCOMPARE(dev.hoverKind, -1);
    QCOMPARE(dev.hoverIndex, -1);
    QCOMPARE(dev.selKind, -1);
    QCOMPARE(dev.selIndex, -1);
    QCOMPARE(dev.typeConnection, 0);
    QCOMPARE(int(dev.netAddr), 1);
    QCOMPARE(dev.portName, QStringLiteral("COM1"));
    QCOMPARE(dev.baudRate, 115200);
    QCOMPARE(dev.timeout, 1000);
    QCOMPARE(dev.repeat, 3);
    QVERIFY(dev.codec);
    // The codec is compared by its name, so the constructor must have found the windows-1251
    // codec.
    QCOMPARE(dev.codec->name(), QByteArray("windows-1251"));
    QVERIFY(dev.hasMouseTracking());
    for (const PrimCh &r : dev.primCh)
        QVERIFY(r.name.isEmpty());
    for (const SiteCh &r : dev.siteCh)
        QVERIFY(r.name.isEmpty());
}

// The rows sit on the family edges: 63 is the last Vorna 3 code, 64 the first Vorna 4, 79 the last
// Vorna 4, and 80 belongs to neither family. Name length follows the name encoding, 16 without
// UTF-8 names and 32 with them. Among these rows, only model 3 keeps the user area in files.
void TestDeviceModel::modelFamilies_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("vorna3");
    QTest::addColumn<bool>("vorna4");
    QTest::addColumn<bool>("utf8Names");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("userAreaInFiles");
    QTest::newRow("2, no user area in files") << 2 << true << false << false << 16 << false;
    QTest::newRow("3, the new object's code") << 3 << true << false << false << 16 << true;
    QTest::newRow("63, last Vorna 3") << 63 << true << false << false << 16 << false;
    QTest::newRow("64, first Vorna 4") << 64 << false << true << true << 32 << false;
    QTest::newRow("79, last Vorna 4") << 79 << false << true << true << 32 << false;
    QTest::newRow("80, neither family, UTF-8 names") << 80 << false << false << true << 32 << false;
}

void TestDeviceModel::modelFamilies()
{
    QFETCH(int, model);
    QFETCH(bool, vorna3);
    QFETCH(bool, vorna4);
    QFETCH(bool, utf8Names);
    QFETCH(int, nameLength);
    QFETCH(bool, userAreaInFiles);
    // userAreaInFiles is checked on the bare code, without a device; setFamily then has to switch
    // the family flags, the name encoding and the name length together.
    QCOMPARE(ModelFamily::userAreaInFiles(model), userAreaInFiles);
    Vorna3Device dev;
    dev.setFamily(quint16(model));
    QCOMPARE(dev.isVorna3(), vorna3);
    QCOMPARE(dev.isVorna4(), vorna4);
    QCOMPARE(dev.hasUtf8Names(), utf8Names);
    QCOMPARE(int(dev.nameLength), nameLength);
}

// The clamped values give the table sizes: 32 primary channels, 8 pipelines, 16 sites and 16
// control channels. A negative count is in use as 0.
void TestDeviceModel::countsInUse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("used");
    QTest::newRow("primary channels within the table") << int(KindPrimCh) << 5 << 5;
    QTest::newRow("primary channels past the table") << int(KindPrimCh) << 40 << 32;
    QTest::newRow("pipelines past the table") << int(KindPipe) << 9 << 8;
    QTest::newRow("sites past the table") << int(KindSite) << 17 << 16;
    QTest::newRow("control channels past the table") << int(KindControl) << 17 << 16;
    QTest::newRow("a negative count") << int(KindSite) << -1 << 0;
}

// A count set from outside stays as it is; what is in use never leaves the table.
void TestDeviceModel::countsInUse()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(int, used);
    Vorna3Device dev;
    // The array's order must match the Kind values, because each row's kind is used directly as an
    // index here: KindPrimCh selects CntPrimCh, and so on through KindControl.
    qint32 *const counts[] = {&dev.CntPrimCh, &dev.CntPipeCh, &dev.CntSiteCh, &dev.CntControlCh};
    *counts[kind] = count;
    QCOMPARE(dev.inUse(kind), used);
    QCOMPARE(*counts[kind], count);
    // KindNone is not one of the four tables, so nothing of it is in use.
    QCOMPARE(dev.inUse(KindNone), 0);
}

void TestDeviceModel::mediumFlags()
{
    // One entry per medium, holding the low four bits the constructor must set for it. The loop
    // reads MediumCount entries, so the list must be at least that long.
    const quint32 expected[] = {6, 6, 6, 1, 1, 1, 1, 1, 1, 2, 1, 1, 15, 15, 8, 6, 1, 1, 1, 6, 6, 6};
    Vorna3Device dev;
    for (int m = 0; m < MediumCount; ++m) {
        QCOMPARE(dev.mediumFlags[m] & 0xF, expected[m]);
        // These middle bits must start clear for every medium.
        QCOMPARE(dev.mediumFlags[m] & 0x3FFF0000u, 0u);
    }
}

// Every item of every screen group starts with the range 0..1000. The low alarm levels sit at the
// minimum and the high ones at the maximum, and the item fills one cell at row 1, column 1.
void TestDeviceModel::screenGroupDefaults()
{
    Vorna3Device dev;
    for (const gui_data_content_t &g : dev.groups) {
        QCOMPARE(int(g.count), 0);
        QCOMPARE(int(g.isChart), 0);
        for (const gui_data_item_t &item : g.items) {
            QCOMPARE(item.min, 0.0f);
            QCOMPARE(item.max, 1000.0f);
            QCOMPARE(item.lvl_LL, 0.0f);
            QCOMPARE(item.lvl_LH, 0.0f);
            QCOMPARE(item.lvl_HL, 1000.0f);
            QCOMPARE(item.lvl_HH, 1000.0f);
            QCOMPARE(int(item.row), 1);
            QCOMPARE(int(item.column), 1);
            QCOMPARE(int(item.row_span), 1);
            QCOMPARE(int(item.column_span), 1);
            QCOMPARE(int(item.packch), 0x0100);
            QCOMPARE(int(item.idUnits), 0);
        }
    }
}

void TestDeviceModel::settingDefaults()
{
    Vorna3Device dev;
    // Serial port p gets network address p + 1, so port 0 answers at 1.
    for (int p = 0; p < MaxSettingCom; ++p) {
        QCOMPARE(int(dev.settingCom[p].NetAdr), p + 1);
        QCOMPARE(int(dev.settingCom[p].responseDelay), 5);
        QCOMPARE(int(dev.settingCom[p].baudrate), 7);
        QCOMPARE(dev.settingCom[p].parity, 0);
    }
    QCOMPARE(int(dev.settingEth.NetAdr), 1);
    QCOMPARE(dev.settingEth.NetMask, 0x00FFFFFFu);
    // The gateway is the .1 address of the device's own /24 network.
    QCOMPARE(dev.settingEth.IPgtw & 0x00FFFFFFu, dev.settingEth.IPadr & 0x00FFFFFFu);
    // Addresses keep the last octet in the top byte: the mask 0x00FFFFFF holds the first three
    // octets, so NetMask 0x00FFFFFF is a /24.
    QCOMPARE(dev.settingEth.IPgtw >> 24, 1u);
    QCOMPARE(int(dev.settingEth.protokol), 1);
    QCOMPARE(int(dev.sysConf.t_on_dogovor), 600);
    QCOMPARE(int(dev.sysConf.ndigaftercomma), 3);
    QCOMPARE(int(dev.sysConf.timezone), 2);
    QCOMPARE(int(dev.sysConf.cyclT), 0);
    QCOMPARE(int(dev.sysConf.lightT), 6);
    QCOMPARE(int(dev.sysConf.UserArhT), 1200);

    // The record-image defaults differ from the constructor's on purpose.
    const quint32 ownAddress = dev.settingEth.IPadr;
    // Each default* method rewrites one record image in place, with the values a parsed record
    // starts from.
    dev.defaultSysConf();
    QCOMPARE(int(dev.sysConf.timezone), 3);
    QCOMPARE(int(dev.sysConf.cyclT), 2);
    dev.defaultSettingEth();
    QVERIFY(dev.settingEth.IPadr != ownAddress);
    // defaultSettingEth gives a different host on the same /24 as the constructor's address.
    QCOMPARE(dev.settingEth.IPadr & 0x00FFFFFFu, ownAddress & 0x00FFFFFFu);
    dev.defaultSettingCom(1);
    QCOMPARE(int(dev.settingCom[1].NetAdr), 2);
    // The address keeps the p + 1 rule (port 1 gets 2), but the baud code becomes 5 where the
    // constructor set 7.
    QCOMPARE(int(dev.settingCom[1].baudrate), 5);
    dev.defaultSettingCom(3); // outside the table: nothing happens
    dev.defaultGroupHeader(4);
    QCOMPARE(int(dev.groups[4].TKey), 6);
}

// Each kind of input has its own range on the base unit: current from 1 to 8, resistance from 9 to
// 12, frequency from 13 to 16. Module n numbers its inputs from n*100+1: current at 101–102,
// resistance at 103, frequency at 104. The next input is one past the highest used input of its
// kind, so {1,2,9,13} gives 3, 10 and 14, and {3} gives 4 rather than filling the gap at 1.
void TestDeviceModel::nextInput_data()
{
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("resistance");
    QTest::addColumn<int>("frequency");
    QTest::newRow("empty base unit") << QList<int>{} << 1 << 9 << 13;
    QTest::newRow("after used inputs") << QList<int>{1, 2, 9, 13} << 3 << 10 << 14;
    QTest::newRow("gap is not reused") << QList<int>{3} << 4 << 9 << 13;
    QTest::newRow("base unit full moves to module 1") << QList<int>{8, 12, 16} << 101 << 103 << 104;
    QTest::newRow("on module 1") << QList<int>{101} << 102 << 103 << 104;
    QTest::newRow("module 1 full") << QList<int>{102, 103, 104} << 201 << 203 << 204;
    // Once module 2 holds input 201, the next current input is 202 even though input 5 on the base
    // unit is also used.
    QTest::newRow("module ignores base unit") << QList<int>{5, 201} << 202 << 203 << 204;
}

void TestDeviceModel::nextInput()
{
    QFETCH(QList<int>, inputs);
    Vorna3Device dev;
    for (int i = 0; i < inputs.size(); ++i)
        dev.primCh[i].Channel = quint16(inputs[i]);
    // The second argument of nextInput is the number of records to scan, so only the inputs set
    // above count as used.
    dev.CntPrimCh = inputs.size();
    QTEST(dev.nextInput(Vorna3Device::CurrentInput, dev.CntPrimCh), "current");
    QTEST(dev.nextInput(Vorna3Device::ResistanceInput, dev.CntPrimCh), "resistance");
    QTEST(dev.nextInput(Vorna3Device::FrequencyInput, dev.CntPrimCh), "frequency");
}

// The type code alone chooses the sensor fields, the input and the ranges. The record's own input
// 7 is not counted as used: the current rows still get input 1, the resistance row 9 and the
// frequency row 13, each the first free input of its kind.
void TestDeviceModel::defaultPrimCh_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("featsens");
    QTest::addColumn<int>("typesens");
    QTest::addColumn<int>("channel");
    QTest::addColumn<float>("minsens");
    QTest::addColumn<float>("maxsens");
    QTest::addColumn<float>("max");
    QTest::newRow("temperature: resistance") << 0 << 4 << 3 << 9 << 100.f << 100.f << 1000.f;
    QTest::newRow("pressure: current") << 1 << 1 << 2 << 1 << 4.f << 20.f << 1000.f;
    QTest::newRow("level: current") << 12 << 1 << 2 << 1 << 4.f << 20.f << 1000.f;
    QTest::newRow("volume flow: frequency") << 4 << 1 << 4 << 13 << 0.f << 1000.f << 100.f;
    QTest::newRow("reduced flow: current") << 13 << 1 << 4 << 1 << 0.f << 1000.f << 100.f;
    QTest::newRow("logic keeps its input") << 11 << 1 << 5 << 7 << 0.f << 1000.f << 1.f;
    QTest::newRow("density: no input") << 8 << 0 << 1 << 0 << 0.f << 20.f << 1000.f;
}

void TestDeviceModel::defaultPrimCh()
{
    QFETCH(int, type);
    Vorna3Device dev;
    dev.CntPrimCh = 1; // the record being parsed is already counted
    PrimChImage &image = dev.primCh[0];
    image.Channel = 7;
    image.cut = 55;
    // These are set to values other than the defaults, so that the checks below show defaultPrimCh
    // resetting cut and the archive flags rather than finding them zero already.
    image.arh.arhFlags = 0xFF;
    dev.defaultPrimCh(image, type, -1);
    QCOMPARE(image.type, type);
    QTEST(image.featsens, "featsens");
    QTEST(image.typesens, "typesens");
    QTEST(int(image.Channel), "channel");
    QTEST(image.minsens, "minsens");
    QTEST(image.maxsens, "maxsens");
    QTEST(image.max, "max");
    QCOMPARE(image.cut, 0.0f);
    QCOMPARE(int(image.arh.arhFlags), 0);
    QCOMPARE(int(image.discrT), 1);
    // Only type 13 sets corrPfromH to 1; every other type leaves it at 0.
    QCOMPARE(image.corrPfromH, type == 13 ? 1.0f : 0.0f);
}

void TestDeviceModel::defaultPipeSteam()
{
    Vorna3Device dev;
    // Saturated steam from channel 1: pressure (type 1), flow (type 3 with a second dP).
    const int types[] = {1, 3, 3, 0};
    for (int i = 0; i < 4; ++i)
        dev.primCh[i].type = types[i];
    dev.CntPrimCh = 4;
    // The image is value-initialised, so any field defaultPipe leaves alone reads as zero.
    PipeChImage image{};
    // Medium 0 with first channel 1. Pipe channels are assigned from the channel types in table
    // order: pressure takes 1, and the two flow entries take 2 and 3.
    dev.defaultPipe(image, 0, 1);
    QCOMPARE(int(image.chP), 1);
    QCOMPARE(int(image.chQ1), 2);
    QCOMPARE(int(image.chQ2), 3);
    QCOMPARE(int(image.chT), 0); // steam on pressure has no temperature channel
    QCOMPARE(image.TRange_dog, 150.0f);
    QCOMPARE(image.PRange_dog, 1000.0f);
    QCOMPARE(int(image.mat_d), 31);
    QCOMPARE(image.dia__D20, 50.0f);
}

void TestDeviceModel::defaultPipeGas()
{
    Vorna3Device dev;
    // Natural gas: overpressure, flow, temperature, atmospheric pressure, constants.
    const int types[] = {2, 4, 0, 1, 8, 9, 7, 7, 6};
    for (int i = 0; i < 9; ++i)
        dev.primCh[i].type = types[i];
    dev.CntPrimCh = 9;
    PipeChImage image{};
    // Medium 3. The nine types are laid out so that each role takes the next channel, from chP at
    // 1 through chFi at 9.
    dev.defaultPipe(image, 3, 1);
    QCOMPARE(int(image.chP), 1);
    QCOMPARE(int(image.chQ1), 2);
    QCOMPARE(int(image.chQ2), 0);
    QCOMPARE(int(image.chT), 3);
    QCOMPARE(int(image.chPatm), 4);
    QCOMPARE(int(image.chPnom), 5);
    QCOMPARE(int(image.ch_h), 6);
    QCOMPARE(int(image.chN2), 7);
    QCOMPARE(int(image.chCO2), 8);
    QCOMPARE(int(image.chFi), 9);
    QCOMPARE(image.TRange_dog, 10.0f);
    QCOMPARE(image.PRange_dog, 400.0f);
}

void TestDeviceModel::defaultPipeTray()
{
    Vorna3Device dev;
    dev.primCh[0].type = 12;
    dev.CntPrimCh = 1;
    PipeChImage image{};
    image.chQ2 = 9; // the tray sets no second flow channel: left as it was
    // Medium 14: the only primary channel goes to temperature, and no pressure channel is set.
    dev.defaultPipe(image, 14, 1);
    QCOMPARE(int(image.chT), 1);
    QCOMPARE(int(image.chP), 0);
    QCOMPARE(image.TRange_max, 18.0f);
    QCOMPARE(image.PRange_dog, 100.0f);
    QCOMPARE(int(image.mat_pl), 10);
    QCOMPARE(int(image.mat_d), 0);
    QCOMPARE(int(image.calced), 1);
}

// Media 12, 15 and 21 share the ranges 60 and 150, and so do the codes 200 and -1, which fall
// outside the table. Among these rows, only air (4) takes the humidity constant, on channel 4.
void TestDeviceModel::defaultPipeByMedium_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<float>("TRange_dog");
    QTest::addColumn<float>("PRange_dog");
    QTest::addColumn<int>("chFi");

    QTest::newRow("superheated steam") << 1 << 260.f << 2000.f << 0;
    QTest::newRow("water") << 2 << 160.f << 2600.f << 0;
    QTest::newRow("air") << 4 << 10.f << 400.f << 4;
    QTest::newRow("nitrogen") << 5 << 0.f << 200.f << 0;
    QTest::newRow("hydrogen") << 11 << 0.f << 200.f << 0;
    QTest::newRow("nitric acid") << 12 << 60.f << 150.f << 0;
    QTest::newRow("thermal oil") << 15 << 60.f << 150.f << 0;
    QTest::newRow("composition CG 503") << 21 << 60.f << 150.f << 0;
    QTest::newRow("medium beyond the table") << 200 << 60.f << 150.f << 0;
    QTest::newRow("negative medium") << -1 << 60.f << 150.f << 0;
}

// Pressure, flow, temperature and a humidity constant from channel 1.
void TestDeviceModel::defaultPipeByMedium()
{
    QFETCH(int, medium);
    Vorna3Device dev;
    const int types[] = {1, 4, 0, 6};
    for (int i = 0; i < 4; ++i)
        dev.primCh[i].type = types[i];
    dev.CntPrimCh = 4;
    PipeChImage image{};
    dev.defaultPipe(image, medium, 1);
    QCOMPARE(image.tmedium, medium);
    QCOMPARE(int(image.chP), 1);
    QCOMPARE(int(image.chQ1), 2);
    QCOMPARE(int(image.chQ2), 0);
    QCOMPARE(int(image.chT), 3);
    QTEST(int(image.chFi), "chFi");
    QCOMPARE(image.TRange_min, -100.f);
    QCOMPARE(image.TRange_max, 1000.f);
    QTEST(image.TRange_dog, "TRange_dog");
    QTEST(image.PRange_dog, "PRange_dog");
    QCOMPARE(int(image.mat_d), 31);
    // The sum is zero, so none of these four channels was assigned for these media.
    QCOMPARE(int(image.ch_h) + image.chPnom + image.chN2 + image.chCO2, 0);
}

void TestDeviceModel::defaultSiteAndControl()
{
    Vorna3Device dev;
    SiteChImage site{};
    site.formul[0] = 'K';
    // The last argument, 4, is the first channel. The three temperature channels of the first
    // circuit take 4, 5 and 6 in order, and the formula is cleared.
    dev.defaultSite(site, 1, 4);
    QCOMPARE(site.type_site, 1);
    QCOMPARE(int(site.TrGive1), 4);
    QCOMPARE(int(site.TrReturn1), 5);
    QCOMPARE(int(site.TrFeed1), 6);
    QCOMPARE(site.scale, 3);
    QCOMPARE(site.formul[0], '\0');
    QCOMPARE(QByteArray(site.devName), QByteArray("07"));

    ControlChImage control{};
    // The second argument, 1, gives typecontrol 0 and Channel 1; with 5 below, it gives
    // typecontrol 2. The two-digit devName shows that argument: "01", then "05".
    dev.defaultControl(control, 1);
    QCOMPARE(control.typecontrol, 0);
    QCOMPARE(int(control.Channel), 1);
    QCOMPARE(control.teleoff, 100.0f);
    QCOMPARE(QByteArray(control.devName), QByteArray("01"));
    control.Channel = 9;
    dev.defaultControl(control, 5);
    QCOMPARE(control.typecontrol, 2);
    // A channel that is already set is kept: 9 stays 9.
    QCOMPARE(int(control.Channel), 9);
    QCOMPARE(QByteArray(control.devName), QByteArray("05"));
}

// Creates the application object that the widget-based device needs, then runs every private slot
// in the order it is declared.
QTEST_MAIN(TestDeviceModel)
#include "tst_devicemodel.moc"
