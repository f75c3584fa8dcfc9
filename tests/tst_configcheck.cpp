/*
 * Tests Vorna3Device::testConfig through row tables, checking both the finding text it appends and
 * the fields it corrects. Six tables share three columns: a build Edit, the expected findings and
 * a verify Edit. All six run through checkRow on a new device for each row. The helpers in the
 * anonymous namespace add channels, pipelines, sites and control channels through the model and
 * ConfigBuilder, and turn the 1-based numbers these return into array references. Separate tables
 * call checkPipeMethod directly for orifice and nominal sizes, and one table checks how device
 * names that fill their field are ended.
 */
#include "model/vorna3device.h"
#include "support/configbuilder.h"
#include "support/findings.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <limits>

// Each row builds a configuration through the model's own operations, seeds it with the
// fault one step looks for, runs the whole check and compares the whole list of
// findings; then it looks at the fields the step corrects.

using Edit = std::function<void(Vorna3Device &)>;
// Registering Edit as a metatype lets QTest columns and QFETCH carry lambdas.
Q_DECLARE_METATYPE(Edit)

namespace {

using namespace Findings;

// Used by rows whose findings say everything; it checks nothing after testConfig.
const Edit nothingMore = [](Vorna3Device &) {};
// NaN plus anything is NaN, so rows seed fields with NaN, sum them afterwards and compare with 0,
// which shows that each one was replaced by 0.
const float NaN = std::numeric_limits<float>::quiet_NaN();

PrimCh &measured(Vorna3Device &d, int type, int sensorKind = 100)
{
    QString name;
    // addPrimCh returns the new channel's 1-based number, and the name it writes is not used.
    return d.primCh[d.addPrimCh(type, name, sensorKind) - 1];
}

PrimCh &constant(Vorna3Device &d, int type, float value)
{
    QString name;
    // addConstant numbers its channel the same way, and the value ends up in the channel's data
    // field, as the constant row checks.
    return d.primCh[d.addConstant(type, name, value) - 1];
}

// A pipeline with its channels; with the defaults a water pipeline on a volume-flow
// meter: channels pressure n, flow n + 1, temperature n + 2.
PipeCh &newPipe(Vorna3Device &d, int medium = ConfigBuilder::Water, int metod = 9, int dpCount = 1)
{
    // dpCount sets how many pressure-drop channels follow the pressure channel for methods that
    // use them, as the drop rows show.
    return d.pipeCh[ConfigBuilder::pipe(d, medium, metod, dpCount) - 1];
}

// A heat site of type 0 with one supply and one return pipeline: channels 1 and 2 its
// cold source, pipelines 1 and 2 (channels 3 to 8), and a make-up pipeline 3 when asked.
SiteCh &newHeatSite(Vorna3Device &d, int type = 0, int feedCount = 0)
{
    return d.siteCh[ConfigBuilder::heatSite(d, type, 1, 1, feedCount) - 1];
}

ControlCh &newControl(Vorna3Device &d, int type, int kind, int number, int param = 0)
{
    // The output type, source kind, source number and parameter go to ConfigBuilder::control, and
    // its 1-based number gives the reference.
    return d.controlCh[ConfigBuilder::control(d, type, kind, number, param) - 1];
}

} // namespace

class TestConfigCheck : public QObject
{
    Q_OBJECT

private slots:
    void emptyConfigurationPasses();
    void fullConfigurationPasses();
    void reportsSectionsInOrder();

    void primaryChannels_data();
    void primaryChannels() { checkRow(); }
    void pipelines_data();
    void pipelines() { checkRow(); }
    void sites_data();
    void sites() { checkRow(); }
    void controlChannels_data();
    void controlChannels() { checkRow(); }
    void quantityRules_data();
    void quantityRules() { checkRow(); }
    void pipelineMedia_data();
    void pipelineMedia() { checkRow(); }

    void orifice_data();
    void orifice();
    void nominalSize_data();
    void nominalSize();

    void endsDeviceNames_data();
    void endsDeviceNames();

private:
    // Each checkRow table declares these three columns, so checkRow can fetch them by name.
    static void addColumns();
    static void checkRow();
};

void TestConfigCheck::addColumns()
{
    QTest::addColumn<Edit>("build");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<Edit>("verify");
}

void TestConfigCheck::checkRow()
{
    QFETCH(Edit, build);
    QFETCH(QString, findings);
    QFETCH(Edit, verify);

    // A new device for each row keeps the rows independent of each other.
    Vorna3Device dev;
    build(dev);
    QString text;
    // testConfig appends its findings to text and corrects fields in place, so verify must run
    // after it.
    dev.testConfig(text);
    QCOMPARE(text, findings);
    verify(dev);
}

void TestConfigCheck::emptyConfigurationPasses()
{
    Vorna3Device dev;
    QString text;
    dev.testConfig(text);
    // A default device has nothing to report.
    QCOMPARE(text, QString());
}

// The typical configuration, with serial port 3 as Modbus master for its module input
// and its analog outputs on a module.
void TestConfigCheck::fullConfigurationPasses()
{
    Vorna3Device dev;
    ConfigBuilder::typicalConfig(dev);
    // Index 2 is port 3, because the settings array counts from 0.
    dev.settingCom[2].protokol = 1;
    // Channels 101 and 102 put control channels 1 and 3 on module outputs, which the Modbus master
    // on port 3 allows.
    dev.controlCh[0].Channel = 101;
    dev.controlCh[2].Channel = 102;

    QString text;
    dev.testConfig(text);
    QCOMPARE(text, QString());

    // A checked configuration stays as it is on the next check.
    QByteArray before;
    // Only the PrimChImage and PipeChImage base parts are copied, byte by byte. Comparing bytes
    // also handles NaN and -0 fields exactly, where a float comparison would not.
    for (const PrimCh &ch : dev.primCh)
        before.append(reinterpret_cast<const char *>(static_cast<const PrimChImage *>(&ch)),
                      sizeof(PrimChImage));
    for (const PipeCh &p : dev.pipeCh)
        before.append(reinterpret_cast<const char *>(static_cast<const PipeChImage *>(&p)),
                      sizeof(PipeChImage));
    // A second pass that corrected anything would change these bytes.
    dev.testConfig(text);
    QCOMPARE(text, QString());
    QByteArray after;
    for (const PrimCh &ch : dev.primCh)
        after.append(reinterpret_cast<const char *>(static_cast<const PrimChImage *>(&ch)),
                     sizeof(PrimChImage));
    for (const PipeCh &p : dev.pipeCh)
        after.append(reinterpret_cast<const char *>(static_cast<const PipeChImage *>(&p)),
                     sizeof(PipeChImage));
    QCOMPARE(after, before);
}

void TestConfigCheck::reportsSectionsInOrder()
{
    Vorna3Device dev;
    ConfigBuilder::typicalConfig(dev);
    // A varErr of 2 on the second pipeline is out of range and gives a pipeline finding, and K99
    // names a channel that is not in use and gives a site finding.
    dev.pipeCh[1].varErr = 2;
    QString name = QStringLiteral("Sum");
    dev.setFormulaSite(1, name, QStringLiteral("K99"), 0, 7);

    // Starting from text that is already set proves that findings are appended after it rather
    // than replacing it.
    QString text = QStringLiteral("kept<br>");
    // The expected list runs primary channels, pipelines, sites, then control channels.
    dev.testConfig(text);
    // Channel 20, the return temperature, went to a module input for want of base ones;
    // control channels 1 and 3 are analog outputs on the base unit.
    QCOMPARE(text, QStringLiteral("kept<br>") + lines({{5, 86, Prim, 19, 1},
                                                        {9, 60, Pipe, 1, 8},
                                                        {5, 96, Site, 1, 0},
                                                        {9, 104, Ctrl, 0, 1},
                                                        {9, 104, Ctrl, 2, 1},
                                                        {9, 104, Ctrl, 2, 4}}));
}

void TestConfigCheck::primaryChannels_data()
{
    addColumns();

    // Four measured types on the inputs they were added with give no findings.
    QTest::newRow("measured channels as added")
        << Edit([](Vorna3Device &d) {
               measured(d, 1);
               measured(d, 0);
               measured(d, 4);
               measured(d, 11);
           })
        << QString() << nothingMore;

    // Inputs of the base unit: 1-8 current, 9-12 resistance, 13-16 frequency.
    QTest::newRow("4-20 mA on input 12 moves to 8")
        << Edit([](Vorna3Device &d) { measured(d, 1).Channel = 12; })
        << lines({{5, 64, Prim, 0, 3}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.primCh[0].Channel), 8); });
    // As in the row above, where the current channel on input 12, a resistance input, went to 8, a
    // channel on an input outside its group moves to the last input of its group: here 3 goes to
    // 12, then 20 goes to 16.
    QTest::newRow("resistance thermometer on input 3 moves to 12")
        << Edit([](Vorna3Device &d) { measured(d, 0).Channel = 3; })
        << lines({{5, 64, Prim, 0, 3}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.primCh[0].Channel), 12); });
    QTest::newRow("frequency input on 20 moves to 16")
        << Edit([](Vorna3Device &d) { measured(d, 4).Channel = 20; })
        << lines({{5, 64, Prim, 0, 3}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.primCh[0].Channel), 16); });
    // With no input at all, the resistance thermometer still gets the last resistance input.
    QTest::newRow("resistance thermometer without input goes to 12")
        << Edit([](Vorna3Device &d) { measured(d, 0).Channel = 0; })
        << lines({{5, 64, Prim, 0, 3}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.primCh[0].Channel), 12); });
    // Input 101 lies on a module, which needs port 3 set to protocol 1, as the next row does.
    QTest::newRow("module input without Modbus master")
        << Edit([](Vorna3Device &d) { measured(d, 1).Channel = 101; })
        << lines({{5, 86, Prim, 0, 1}}) << nothingMore;
    QTest::newRow("module input with Modbus master")
        << Edit([](Vorna3Device &d) {
               d.settingCom[2].protokol = 1;
               measured(d, 1).Channel = 101;
           })
        << QString() << nothingMore;
    QTest::newRow("module without input number")
        << Edit([](Vorna3Device &d) { measured(d, 1).Channel = 200; })
        << lines({{5, 61, Prim, 0, 2}}) << nothingMore;
    // Three channels on one input give two identical findings.
    QTest::newRow("two channels on input 5")
        << Edit([](Vorna3Device &d) {
               measured(d, 1).Channel = 5;
               measured(d, 2).Channel = 5;
               measured(d, 3).Channel = 5;
           })
        << lines({{9, 81, Prim, 0, 6}, {9, 81, Prim, 0, 6}}) << nothingMore;
    // A constant's input is not counted against a measured channel; the constant row shows it is
    // cleared to 0.
    QTest::newRow("constants share no input")
        << Edit([](Vorna3Device &d) {
               measured(d, 1).Channel = 5;
               constant(d, 1, 100).Channel = 5;
           })
        << QString() << nothingMore;

    // Ranges that an input type fixes.
    QTest::newRow("0-5 mA range")
        << Edit([](Vorna3Device &d) { measured(d, 1, 0); }) << QString()
        << Edit([](Vorna3Device &d) {
               QCOMPARE(d.primCh[0].minsens, 0.f);
               QCOMPARE(d.primCh[0].maxsens, 5.f);
           });
    QTest::newRow("0-20 mA range")
        << Edit([](Vorna3Device &d) { measured(d, 1, 1); }) << QString()
        << Edit([](Vorna3Device &d) {
               QCOMPARE(d.primCh[0].minsens, 0.f);
               QCOMPARE(d.primCh[0].maxsens, 20.f);
           });
    // The 4-20 mA type overwrites the given 0-5 range and sets the break to 3.75.
    QTest::newRow("4-20 mA range and break 3.75")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 1, 2);
               ch.minsens = 0;
               ch.maxsens = 5;
           })
        << QString() << Edit([](Vorna3Device &d) {
               QCOMPARE(d.primCh[0].minsens, 4.f);
               QCOMPARE(d.primCh[0].maxsens, 20.f);
               QCOMPARE(d.primCh[0].breaksens, 3.75f);
           });
    // A break of 5 lies inside 4-20 and is reported rather than corrected.
    QTest::newRow("4-20 mA break 5")
        << Edit([](Vorna3Device &d) { measured(d, 1, 2).breaksens = 5; })
        << lines({{9, 63, Prim, 0, 5}}) << nothingMore;
    QTest::newRow("resistance break 80")
        << Edit([](Vorna3Device &d) { measured(d, 0).breaksens = 80; })
        << lines({{9, 63, Prim, 0, 5}}) << nothingMore;
    // An R0 of 50 is accepted and copied into maxsens, while 60 is reported.
    QTest::newRow("resistance R0 50")
        << Edit([](Vorna3Device &d) { measured(d, 0).minsens = 50; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].maxsens, 50.f); });
    QTest::newRow("resistance R0 60")
        << Edit([](Vorna3Device &d) { measured(d, 0).minsens = 60; })
        << lines({{9, 68, Prim, 0, 4}}) << nothingMore;
    QTest::newRow("frequency minimum above maximum")
        << Edit([](Vorna3Device &d) { measured(d, 4).minsens = 2000; })
        << lines({{5, 79, Prim, 0, 4}}) << nothingMore;
    QTest::newRow("impulses minimum not 0")
        << Edit([](Vorna3Device &d) { measured(d, 11).minsens = 1; })
        << lines({{9, 66, Prim, 0, 4}}) << nothingMore;
    // The reversed range gives two findings, minimum not 0 and minimum above maximum, which the
    // rows above give one at a time.
    QTest::newRow("physical quantity minimum above maximum")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 4, 6);
               ch.minsens = 30;
               ch.maxsens = 20;
           })
        << lines({{9, 66, Prim, 0, 4}, {5, 79, Prim, 0, 4}}) << nothingMore;

    // Fields out of their ranges; signed ones are out of range below 0 too.
    QTest::newRow("input type above 6")
        << Edit([](Vorna3Device &d) { measured(d, 4).typesens = 9; })
        << lines({{9, 60, Prim, 0, 0}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].typesens, 6); });
    // typesens is signed, so -1 is out of range too and, like 9, falls to the top value 6.
    QTest::newRow("negative input type")
        << Edit([](Vorna3Device &d) { measured(d, 4).typesens = -1; })
        << lines({{9, 60, Prim, 0, 0}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].typesens, 6); });
    QTest::newRow("quantity above 13")
        << Edit([](Vorna3Device &d) { measured(d, 1).type = 20; })
        << lines({{9, 60, Prim, 0, 0}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].type, 13); });
    // Unlike typesens and type, which fall to their top values, an out-of-range characteristic
    // falls to 0.
    QTest::newRow("characteristic above 8")
        << Edit([](Vorna3Device &d) { measured(d, 1).featsens = 9; })
        << lines({{9, 60, Prim, 0, 6}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].featsens, 0); });
    // A constant is forced to type 2, no input and discrT 1, with all five sensor fields zeroed,
    // while its value 100 stays in data.
    QTest::newRow("constant")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = constant(d, 1, 100);
               ch.Channel = 5;
               ch.typesens = 0;
               ch.minsens = ch.maxsens = ch.breaksens = ch.cut = ch.corrPfromH = 7;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PrimCh &ch = d.primCh[0];
               QCOMPARE(ch.typesens, 2);
               QCOMPARE(int(ch.Channel), 0);
               QCOMPARE(int(ch.discrT), 1);
               QCOMPARE(ch.minsens + ch.maxsens + ch.breaksens + ch.cut + ch.corrPfromH, 0.f);
               QCOMPARE(ch.data, 100.f);
           });
    // Even type 6 with characteristic 8 loses its input.
    QTest::newRow("frequently changed constant")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = constant(d, 6, 3);
               ch.featsens = 8;
               ch.Channel = 40;
           })
        << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.primCh[0].Channel), 0); });
    QTest::newRow("values not a number")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 1);
               ch.data = ch.min = ch.max = ch.cut = NaN;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PrimCh &ch = d.primCh[0];
               QCOMPARE(ch.data + ch.min + ch.max + ch.cut, 0.f);
           });

    // Quantity against input type.
    QTest::newRow("pressure on a resistance input")
        << Edit([](Vorna3Device &d) {
               // Each quantity below is refused on the given input type with the same finding.
               PrimCh &ch = measured(d, 1);
               ch.typesens = 3;
               ch.Channel = 9;
               ch.minsens = 100;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    QTest::newRow("flow on a resistance input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 4);
               ch.typesens = 3;
               ch.Channel = 9;
               ch.minsens = 100;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    QTest::newRow("temperature on a frequency input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 0);
               ch.typesens = 4;
               ch.Channel = 13;
               ch.minsens = 0;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    // A temperature channel on a 4-20 mA current input passes.
    QTest::newRow("temperature on a current input") << Edit([](Vorna3Device &d) {
        measured(d, 0, 2);
    }) << QString() << nothingMore;

    // Height correction of a pressure sensor.
    QTest::newRow("pressure sensor too high")
        << Edit([](Vorna3Device &d) { measured(d, 2).corrPfromH = 60; })
        << lines({{9, 83, Prim, 0, 11}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].corrPfromH, 60.f); });
    // A pressure sensor's height correction of 60 is reported but kept, whereas a temperature
    // channel loses any correction and reduced flow keeps its own.
    QTest::newRow("temperature has no height correction")
        << Edit([](Vorna3Device &d) { measured(d, 0).corrPfromH = 5; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].corrPfromH, 0.f); });
    QTest::newRow("reduced flow keeps its correction")
        << Edit([](Vorna3Device &d) { measured(d, 13).corrPfromH = 5; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].corrPfromH, 5.f); });
}

void TestConfigCheck::pipelines_data()
{
    addColumns();

    // The default water pipeline on a flow meter needs no correction.
    QTest::newRow("water pipeline as added") << Edit([](Vorna3Device &d) { newPipe(d); })
                                              << QString() << nothingMore;

    // A medium out of range on either side becomes 21.
    QTest::newRow("medium above 21")
        << Edit([](Vorna3Device &d) { newPipe(d).tmedium = 30; }) << lines({{9, 60, Pipe, 0, 0}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.pipeCh[0].tmedium, 21); });
    QTest::newRow("negative medium")
        << Edit([](Vorna3Device &d) { newPipe(d).tmedium = -1; }) << lines({{9, 60, Pipe, 0, 0}})
        << Edit([](Vorna3Device &d) { QCOMPARE(d.pipeCh[0].tmedium, 21); });

    // An open tray: a level channel, no pressure and no flow channels. Without a flow
    // channel its coefficients and mat_pl are cleared; its type stays 1.
    QTest::newRow("tray as added")
        << Edit([](Vorna3Device &d) { newPipe(d, 14, 4).chP = 1; }) << QString()
        << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(int(p.chP), 0);
               QCOMPARE(int(p.metod), 1);
               QCOMPARE(p.Ksh + p.Kkr, 0.f);
               QCOMPARE(int(p.mat_pl), 0);
               QCOMPARE(p.dia__D20, 50.f);
           });
    // For a tray, chT names its level channel.
    QTest::newRow("tray without level channel")
        << Edit([](Vorna3Device &d) { newPipe(d, 14).chT = 0; }) << lines({{9, 69, Pipe, 0, 1}})
        << nothingMore;
    QTest::newRow("tray on a temperature channel")
        << Edit([](Vorna3Device &d) {
               // The tray's level channel is 1, so the temperature channel added next is 2.
               PipeCh &p = newPipe(d, 14);
               measured(d, 0);
               p.chT = 2;
           })
        << lines({{9, 102, Pipe, 0, 1}}) << nothingMore;

    // Channel 1 is the pressure channel, and channel 4 is past the three that newPipe added.
    QTest::newRow("temperature channel of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d).chT = 1; }) << lines({{9, 69, Pipe, 0, 1}})
        << nothingMore;
    QTest::newRow("temperature channel not in use")
        << Edit([](Vorna3Device &d) { newPipe(d).chT = 4; }) << lines({{9, 69, Pipe, 0, 1}})
        << nothingMore;
    QTest::newRow("no temperature channel")
        << Edit([](Vorna3Device &d) { newPipe(d).chT = 0; }) << lines({{9, 69, Pipe, 0, 1}})
        << nothingMore;
    QTest::newRow("saturated steam led by pressure, without pressure")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, 0);
               p.chT = 0;
               p.LeadSens = 1;
           })
        << lines({{9, 70, Pipe, 0, 2}}) << nothingMore;
    QTest::newRow("pressure channel of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d).chP = 3; }) << lines({{9, 70, Pipe, 0, 2}})
        << nothingMore;
    QTest::newRow("no pressure channel")
        << Edit([](Vorna3Device &d) { newPipe(d).chP = 0; }) << lines({{9, 70, Pipe, 0, 2}})
        << nothingMore;
    // Type 2 on the pressure channel makes it overpressure, which needs an atmospheric pressure
    // channel; the next row adds one as channel 4.
    QTest::newRow("overpressure without atmospheric pressure")
        << Edit([](Vorna3Device &d) {
               newPipe(d);
               d.primCh[0].type = 2;
           })
        << lines({{9, 71, Pipe, 0, 2}}) << nothingMore;
    QTest::newRow("overpressure with atmospheric pressure")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d);
               d.primCh[0].type = 2;
               measured(d, 1);
               p.chPatm = 4;
           })
        << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].chPatm), 4); });
    // Absolute pressure clears a set chPatm without a finding.
    QTest::newRow("absolute pressure needs no atmospheric pressure")
        << Edit([](Vorna3Device &d) { newPipe(d).chPatm = 3; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].chPatm), 0); });

    // An unused humidity channel is reported and cleared.
    QTest::newRow("humidity channel not in use")
        << Edit([](Vorna3Device &d) { newPipe(d).chFi = 9; }) << lines({{9, 72, Pipe, 0, 3}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].chFi), 0); });
    QTest::newRow("superheated steam humidity of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d, 1).chFi = 3; }) << lines({{5, 72, Pipe, 0, 3}})
        << nothingMore;
    // A LeadSens above 1 is reset to 0.
    QTest::newRow("leading sensor above 1")
        << Edit([](Vorna3Device &d) { newPipe(d).LeadSens = 2; }) << lines({{9, 60, Pipe, 0, 4}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].LeadSens), 0); });

    // Natural gas: constants 1-5 (density, heat of combustion, N2, CO2, humidity), then
    // pressure 6, two pressure drops 7 and 8, temperature 9.
    QTest::newRow("natural gas as added")
        << Edit([](Vorna3Device &d) { ConfigBuilder::naturalGasPipe(d); }) << QString()
        << nothingMore;
    // Channel 9 is the temperature, not an N2 share, so the reference is cleared.
    QTest::newRow("natural gas N2 share on a temperature channel")
        << Edit([](Vorna3Device &d) { d.pipeCh[ConfigBuilder::naturalGasPipe(d) - 1].chN2 = 9; })
        << lines({{9, 75, Pipe, 0, 6}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].chN2), 0); });
    // Using channel 9 as heat of combustion and as density gives one finding each.
    QTest::newRow("natural gas heat of combustion and density wrong")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = d.pipeCh[ConfigBuilder::naturalGasPipe(d) - 1];
               p.ch_h = 9;
               p.chPnom = 9;
           })
        << lines({{9, 73, Pipe, 0, 5}, {9, 74, Pipe, 0, 5}}) << nothingMore;

    // Gas mixture: heat content 1, components 2-19 summing to 100, then pressure 20,
    // mass flow 21, temperature 22.
    QTest::newRow("gas mixture summing to 100.3")
        << Edit([](Vorna3Device &d) {
               ConfigBuilder::gasMixturePipe(d);
               // primCh[1] is channel 2, the first component. Raising it by 0.3 to a total of
               // 100.3 passes, while lowering it by 2 to 98 is reported, so the tolerance is at
               // least 0.3 and below 2.
               d.primCh[1].max += 0.3f;
           })
        << QString() << nothingMore;
    QTest::newRow("gas mixture summing to 98")
        << Edit([](Vorna3Device &d) {
               ConfigBuilder::gasMixturePipe(d);
               d.primCh[1].max -= 2;
           })
        << lines({{5, 5, Pipe, 0, 2}}) << nothingMore;
    QTest::newRow("gas mixture without component channels")
        << Edit([](Vorna3Device &d) { d.pipeCh[ConfigBuilder::gasMixturePipe(d) - 1].chN2 = 0; })
        << lines({{5, 75, Pipe, 0, 6}}) << nothingMore;
    QTest::newRow("gas mixture with a component of another quantity")
        << Edit([](Vorna3Device &d) {
               ConfigBuilder::gasMixturePipe(d);
               // Turning component primCh[10] into type 8 gives the component finding and also the
               // same finding as the row summing to 98.
               d.primCh[10].type = 8;
           })
        << lines({{5, 75, Pipe, 0, 6}, {5, 5, Pipe, 0, 2}}) << nothingMore;
    QTest::newRow("gas mixture components past the last channel")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = d.pipeCh[ConfigBuilder::gasMixturePipe(d) - 1];
               // chN2 points one past the last channel, and the array is then filled with
               // constants up to MaxPrimCh, so the components would run past the end of primCh.
               p.chN2 = quint8(d.CntPrimCh + 1);
               while (d.CntPrimCh < MaxPrimCh)
                   constant(d, 7, 10);
           })
        << lines({{5, 75, Pipe, 0, 6}}) << nothingMore;

    // Nitric acid: its concentration constant 1, then pressure 2, flow 3, temperature 4.
    QTest::newRow("nitric acid concentration of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d, 12).chN2 = 4; }) << lines({{9, 75, Pipe, 0, 6}})
        << nothingMore;
    // Nitric acid keeps only its concentration constant, so ch_h and chCO2 are cleared without a
    // finding.
    QTest::newRow("nitric acid keeps no other constants")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, 12);
               p.ch_h = 4;
               p.chCO2 = 4;
           })
        << QString() << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.pipeCh[0].ch_h), 0);
               QCOMPARE(int(d.pipeCh[0].chCO2), 0);
           });
    // Nitric acid refuses method 11, which is off a flow meter, while water accepts it.
    QTest::newRow("nitric acid off a flow meter")
        << Edit([](Vorna3Device &d) { newPipe(d, 12, 11); }) << lines({{5, 108, Pipe, 0, 6}})
        << nothingMore;
    // Gas-constant references on a water pipeline are cleared.
    QTest::newRow("water keeps no gas constants")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d);
               p.ch_h = p.chPnom = p.chN2 = p.chCO2 = 2;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(p.ch_h + p.chPnom + p.chN2 + p.chCO2, 0);
           });

    // Flow method and flow channels; newPipe(d, Water, 5, n): pressure 1, drops 2 to n + 1.
    QTest::newRow("method above 23 becomes a flow meter")
        << Edit([](Vorna3Device &d) { newPipe(d, ConfigBuilder::Water, 5).metod = 30; })
        << QString() << Edit([](Vorna3Device &d) { QCOMPARE(int(d.pipeCh[0].metod), 9); });
    // A method above 23 falls back to 9, the flow meter. With method 0, materials above 60 are
    // cleared along with both coefficients, while D stays 50.
    QTest::newRow("materials above 60")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, ConfigBuilder::Water, 0);
               p.mat_d = 61;
               p.mat_pl = 70;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(int(p.mat_d), 0);
               QCOMPARE(int(p.mat_pl), 0);
               QCOMPARE(p.Ksh + p.Kkr, 0.f);
               QCOMPARE(p.dia__D20, 50.f);
           });
    // Without a flow channel, the method, the materials, the further flow channels and all sizes
    // are cleared.
    QTest::newRow("no flow channel")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, ConfigBuilder::Water, 5, 2);
               p.chQ1 = 0;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(p.chQ2 + p.chQ3 + p.metod + p.mat_d + p.mat_pl, 0);
               QCOMPARE(p.dia__D20 + p.dia_d20 + p.Ksh + p.Kkr, 0.f);
           });
    // Channel 3 is the temperature.
    QTest::newRow("flow channel of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d).chQ1 = 3; }) << lines({{5, 76, Pipe, 0, 7}})
        << nothingMore;
    // Method 9 uses one flow channel and no element, so chQ2, chQ3, the materials and the sizes
    // are cleared.
    QTest::newRow("flow meter drops further flow channels and element")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d);
               p.chQ2 = p.chQ3 = 2;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(p.chQ2 + p.chQ3 + p.mat_d + p.mat_pl, 0);
               QCOMPARE(p.dia__D20 + p.dia_d20 + p.Ksh + p.Kkr, 0.f);
           });
    // With two drops, the pipeline has pressure 1, drops 2 and 3 and temperature 4, so setting
    // chQ2 to 4 points at the temperature.
    QTest::newRow("second drop of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d, ConfigBuilder::Water, 5, 2).chQ2 = 4; })
        << lines({{5, 76, Pipe, 0, 7}}) << nothingMore;
    // primCh[2] is the second drop, and a max of 2000, above the first drop's range, is reported;
    // the third drop gives a finding with a different code.
    QTest::newRow("second drop with the larger range")
        << Edit([](Vorna3Device &d) {
               newPipe(d, ConfigBuilder::Water, 5, 2);
               d.primCh[2].max = 2000;
           })
        << lines({{5, 80, Pipe, 0, 7}}) << nothingMore;
    QTest::newRow("third drop with the larger range")
        << Edit([](Vorna3Device &d) {
               newPipe(d, ConfigBuilder::Water, 5, 3);
               d.primCh[3].max = 2000;
           })
        << lines({{5, 106, Pipe, 0, 7}}) << nothingMore;
    // Channel 7 is past the four channels that were added.
    QTest::newRow("third drop not in use")
        << Edit([](Vorna3Device &d) { newPipe(d, ConfigBuilder::Water, 5, 2).chQ3 = 7; })
        << lines({{5, 76, Pipe, 0, 7}}) << nothingMore;

    // Out-of-range service flags give one finding: calced and bAutoSteam go to 1 and varErr to 0.
    QTest::newRow("service flags above 1")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d);
               p.calced = 5;
               p.varErr = 2;
               p.bAutoSteam = 7;
           })
        << lines({{9, 60, Pipe, 0, 8}}) << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(int(p.calced), 1);
               QCOMPARE(int(p.varErr), 0);
               QCOMPARE(int(p.bAutoSteam), 1);
           });
    QTest::newRow("values not a number")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d);
               p.current[4] = p.QRange_dog = p.PatmDog = p.Kan = NaN;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(p.current[4] + p.QRange_dog + p.PatmDog + p.Kan, 0.f);
           });
}

void TestConfigCheck::sites_data()
{
    addColumns();

    // Both sites as built give no findings.
    QTest::newRow("heat site as added") << Edit([](Vorna3Device &d) { newHeatSite(d, 0, 1); })
                                         << QString() << nothingMore;
    QTest::newRow("steam site as added") << Edit([](Vorna3Device &d) { newHeatSite(d, 3); })
                                          << QString() << nothingMore;

    // A type_site of 9 becomes 0 without a finding.
    QTest::newRow("type above 7")
        << Edit([](Vorna3Device &d) { newHeatSite(d).type_site = 9; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(d.siteCh[0].type_site, 0); });
    QTest::newRow("heat site has no averaging flag")
        << Edit([](Vorna3Device &d) { newHeatSite(d).type_Acc = 1; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.siteCh[0].type_Acc), 0); });
    // Channel 1 belongs to the cold source and is not a heat-loss quantity; the next row adds a
    // type 10 constant as channel 9, after the site's eight, and it is accepted.
    QTest::newRow("heat-loss channel of another quantity")
        << Edit([](Vorna3Device &d) { newHeatSite(d).chLost = 1; }) << lines({{9, 84, Site, 0, 0}})
        << nothingMore;
    QTest::newRow("heat-loss channel")
        << Edit([](Vorna3Device &d) {
               SiteCh &s = newHeatSite(d);
               constant(d, 10, 5);
               s.chLost = 9;
           })
        << QString() << nothingMore;

    // pipeCh[0] is the supply. A steam supply on a water site, a water supply on a steam site and
    // a supply not in use each give the same finding, whose last value is 4 for the supply and 5
    // for the return.
    QTest::newRow("steam supply of a water site")
        << Edit([](Vorna3Device &d) {
               newHeatSite(d);
               d.pipeCh[0].tmedium = 1;
           })
        << lines({{5, 85, Site, 0, 4}}) << nothingMore;
    QTest::newRow("water supply of a steam site")
        << Edit([](Vorna3Device &d) { newHeatSite(d, 3).TrGive2 = 2; })
        << lines({{5, 85, Site, 0, 4}}) << nothingMore;
    QTest::newRow("supply not in use")
        << Edit([](Vorna3Device &d) { newHeatSite(d).TrGive2 = 3; }) << lines({{5, 85, Site, 0, 4}})
        << nothingMore;
    // A thermal oil return (medium 15) is accepted.
    QTest::newRow("thermal oil return")
        << Edit([](Vorna3Device &d) {
               newHeatSite(d);
               d.pipeCh[1].tmedium = 15;
           })
        << QString() << nothingMore;
    QTest::newRow("return not in use")
        << Edit([](Vorna3Device &d) { newHeatSite(d).TrReturn2 = 200; })
        << lines({{5, 85, Site, 0, 5}}) << nothingMore;
    // pipeCh[2] is the make-up pipeline.
    QTest::newRow("steam make-up")
        << Edit([](Vorna3Device &d) {
               newHeatSite(d, 0, 1);
               d.pipeCh[2].tmedium = 1;
           })
        << lines({{5, 85, Site, 0, 3}}) << nothingMore;
    // Cold-source channels are checked only when the site has a make-up pipeline, as the last row
    // of this group shows.
    QTest::newRow("make-up without cold-source temperature")
        << Edit([](Vorna3Device &d) { newHeatSite(d, 0, 1).chTCh_xb = 0; })
        << lines({{5, 91, Site, 0, 0}}) << nothingMore;
    QTest::newRow("make-up with cold-source pressure of another quantity")
        << Edit([](Vorna3Device &d) { newHeatSite(d, 0, 1).chPCh_xb = 2; })
        << lines({{5, 90, Site, 0, 0}}) << nothingMore;
    QTest::newRow("cold source unchecked without make-up")
        << Edit([](Vorna3Device &d) {
               SiteCh &s = newHeatSite(d);
               s.chPCh_xb = 2;
               s.chTCh_xb = 0;
           })
        << QString() << nothingMore;

    // Each out-of-range handling byte gives its own finding and is reset to 0.
    QTest::newRow("handling bytes above 1")
        << Edit([](Vorna3Device &d) {
               SiteCh &s = newHeatSite(d);
               s.typeerr_ABSW = 2;
               s.typeerr_spare = 3;
           })
        << lines({{9, 60, Site, 0, 0}, {9, 60, Site, 0, 0}}) << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.siteCh[0].typeerr_ABSW), 0);
               QCOMPARE(int(d.siteCh[0].typeerr_spare), 0);
           });
    QTest::newRow("values not a number")
        << Edit([](Vorna3Device &d) {
               SiteCh &s = newHeatSite(d);
               s.mindT = s.dog_REVW = s.current[1] = NaN;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const SiteCh &s = d.siteCh[0];
               QCOMPARE(s.mindT + s.dog_REVW + s.current[1], 0.f);
           });

    // Grouped node (type 5) and main line (type 6); each finding names its site.
    QTest::newRow("main line without grouped node")
        << Edit([](Vorna3Device &d) { newHeatSite(d, 6, 1); })
        << lines({{5, 91, Site, 0, 0}, {5, 114, Site, 0, 0}}) << nothingMore;
    // A main line alone and a grouped node alone are each reported, and the main line also draws
    // the make-up cold-source finding. Here the grouped node is site 1, because the formula node
    // is added first.
    QTest::newRow("grouped node without main line")
        << Edit([](Vorna3Device &d) {
               ConfigBuilder::formulaNode(d, QStringLiteral("C1"));
               newHeatSite(d, 5);
           })
        << lines({{5, 110, Site, 1, 0}}) << nothingMore;
    // Several sites run out of base-unit inputs: their last channels go to a module.
    QTest::newRow("two grouped nodes")
        << Edit([](Vorna3Device &d) {
               // The finding names site 2, the second grouped node; the port setting lets the
               // channels moved to a module pass.
               d.settingCom[2].protokol = 1;
               newHeatSite(d, 5);
               newHeatSite(d, 6);
               newHeatSite(d, 5);
           })
        << lines({{5, 109, Site, 2, 0}}) << nothingMore;
    QTest::newRow("grouped node with its main line")
        << Edit([](Vorna3Device &d) {
               d.settingCom[2].protokol = 1;
               newHeatSite(d, 6);
               newHeatSite(d, 5);
           })
        << QString() << nothingMore;

    // Formula nodes: the formula, the scale and the accumulate flag, nothing else.
    QTest::newRow("formula node")
        << Edit([](Vorna3Device &d) {
               newPipe(d);
               // With a pipeline present, K1, T1Q and C2 are all accepted.
               ConfigBuilder::formulaNode(d, QStringLiteral("K1+T1Q*C2"));
           })
        << QString() << nothingMore;
    QTest::newRow("formula naming a channel not in use")
        << Edit([](Vorna3Device &d) {
               newHeatSite(d);
               ConfigBuilder::formulaNode(d, QStringLiteral("K99"));
           })
        << lines({{5, 96, Site, 1, 0}}) << nothingMore;
    QTest::newRow("formula node scale and flag out of range")
        << Edit([](Vorna3Device &d) {
               // "(C1" is reported as a formula finding; scale 9 becomes 6, and type_Acc 3 becomes
               // 0 with a range finding.
               SiteCh &s = d.siteCh[ConfigBuilder::formulaNode(d, QStringLiteral("(C1")) - 1];
               s.scale = 9;
               s.type_Acc = 3;
           })
        << lines({{5, 94, Site, 0, 0}, {9, 60, Site, 0, 0}}) << Edit([](Vorna3Device &d) {
               QCOMPARE(d.siteCh[0].scale, 6);
               QCOMPARE(int(d.siteCh[0].type_Acc), 0);
           });
    QTest::newRow("formula node has no pipelines to check")
        << Edit([](Vorna3Device &d) {
               SiteCh &s = d.siteCh[ConfigBuilder::formulaNode(d, QStringLiteral("C1")) - 1];
               // Pipeline, heat-loss and handling fields far out of range are ignored on a formula
               // node.
               s.TrGive1 = s.TrFeed1 = s.chLost = 200;
               s.typeerr_ABSW = 7;
           })
        << QString() << nothingMore;
}

void TestConfigCheck::controlChannels_data()
{
    addColumns();
    // Sources: a water pipeline (channels 1-3) and a formula node.
    auto sources = [](Vorna3Device &d) {
        newPipe(d);
        ConfigBuilder::formulaNode(d, QStringLiteral("K1"));
    };

    QTest::newRow("remote signalling and control outputs")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // A type 0 output on channel 3 and a type 3 output on site 1 both pass.
               newControl(d, 0, KindPrimCh, 3);
               newControl(d, 3, KindSite, 1);
           })
        << QString() << nothingMore;
    QTest::newRow("analog output on output 3 of the base unit")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // Output 3 for type 2 is reported twice and moved to output 1.
               newControl(d, 2, KindPipe, 1).Channel = 3;
           })
        << lines({{9, 104, Ctrl, 0, 1}, {9, 104, Ctrl, 0, 4}})
        << Edit([](Vorna3Device &d) { QCOMPARE(int(d.controlCh[0].Channel), 1); });
    QTest::newRow("module output without Modbus master")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // Output 101 is on a module, which needs port 3 as Modbus master, as the next row
               // sets.
               newControl(d, 1, KindPipe, 1).Channel = 101;
           })
        << lines({{9, 86, Ctrl, 0, 2}}) << nothingMore;
    QTest::newRow("module output with Modbus master")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               d.settingCom[2].protokol = 1;
               newControl(d, 1, KindPipe, 1).Channel = 101;
           })
        << QString() << nothingMore;

    QTest::newRow("fields out of range")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               ControlCh &c = newControl(d, 0, KindPrimCh, 1);
               c.typecontrol = 7;
               c.polar = -1;
               c.light = 4;
               c.teleon = NaN;
               // Only the kind 9 is reset to 0, while 5 and 77 stay, since type 0 sources are not
               // checked against their counts.
               c.packch = packSource(9, 5, 77);
           })
        << QString() << Edit([](Vorna3Device &d) {
               const ControlCh &c = d.controlCh[0];
               QCOMPARE(c.typecontrol, 0);
               QCOMPARE(int(c.polar), 0);
               QCOMPARE(int(c.light), 0);
               QCOMPARE(c.teleon, 0.f);
               QCOMPARE(int(c.packch), int(packSource(0, 5, 77)));
           });
    QTest::newRow("channel source above the count")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // Source 9 is past the three channels and is lowered to 3, the last one.
               newControl(d, 3, KindPrimCh, 9);
           })
        << lines({{9, 105, Ctrl, 0, 7}}) << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.controlCh[0].packch), int(packSource(KindPrimCh, 0, 3)));
           });
    QTest::newRow("pipeline source and parameter above their ranges")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // Pipeline 2 of one and parameter 9 each give a finding, and the source becomes
               // pipeline 1 with parameter 0. Setting the port after newControl still counts,
               // because the check runs later.
               newControl(d, 1, KindPipe, 2, 9).Channel = 150;
               d.settingCom[2].protokol = 1;
           })
        << lines({{9, 105, Ctrl, 0, 7}, {9, 105, Ctrl, 0, 7}}) << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.controlCh[0].packch), int(packSource(KindPipe, 0, 1)));
           });
    QTest::newRow("site source above the count")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // Site 255 becomes site 1, the only formula node.
               newControl(d, 3, KindSite, 255);
           })
        << lines({{9, 105, Ctrl, 0, 7}}) << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.controlCh[0].packch), int(packSource(KindSite, 0, 1)));
           });
    QTest::newRow("remote signalling source is not checked")
        << Edit([sources](Vorna3Device &d) {
               sources(d);
               // A type 0 control keeps source 99 with no finding.
               newControl(d, 0, KindPrimCh, 99);
           })
        << QString() << Edit([](Vorna3Device &d) {
               QCOMPARE(int(d.controlCh[0].packch), int(packSource(KindPrimCh, 0, 99)));
           });
}

// The quantities that the rows above leave out, on the inputs that they refuse or keep.
void TestConfigCheck::quantityRules_data()
{
    addColumns();

    // Overpressure on a frequency input, a drop on an impulse input and reduced flow on a
    // resistance input are refused; mass flow and humidity below pass.
    QTest::newRow("overpressure on a frequency input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 2);
               ch.typesens = 4;
               ch.Channel = 13;
               ch.minsens = 0;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    QTest::newRow("pressure drop on an impulse input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 3);
               ch.typesens = 5;
               ch.Channel = 13;
               ch.minsens = 0;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    QTest::newRow("reduced flow on a resistance input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 13);
               ch.typesens = 3;
               ch.Channel = 9;
               ch.minsens = 100;
           })
        << lines({{9, 82, Prim, 0, 6}}) << nothingMore;
    QTest::newRow("mass flow on a frequency input")
        << Edit([](Vorna3Device &d) { measured(d, 5); }) << QString() << nothingMore;
    QTest::newRow("humidity on a resistance input")
        << Edit([](Vorna3Device &d) {
               PrimCh &ch = measured(d, 6);
               ch.typesens = 3;
               ch.Channel = 9;
               ch.minsens = 100;
           })
        << QString() << nothingMore;
    // Absolute pressure placed too high is reported like overpressure, while a pressure drop loses
    // its correction.
    QTest::newRow("absolute pressure sensor too high")
        << Edit([](Vorna3Device &d) { measured(d, 1).corrPfromH = 60; })
        << lines({{9, 83, Prim, 0, 11}}) << nothingMore;
    QTest::newRow("pressure drop has no height correction")
        << Edit([](Vorna3Device &d) { measured(d, 3).corrPfromH = 60; }) << QString()
        << Edit([](Vorna3Device &d) { QCOMPARE(d.primCh[0].corrPfromH, 0.f); });
}

// The media that the pipeline rows above leave out, where the rules differ by medium.
void TestConfigCheck::pipelineMedia_data()
{
    addColumns();

    // Saturated steam led by temperature needs chT, and superheated steam needs it even when led
    // by pressure.
    QTest::newRow("saturated steam led by temperature, without temperature")
        << Edit([](Vorna3Device &d) { newPipe(d, ConfigBuilder::SaturatedSteam).chT = 0; })
        << lines({{9, 69, Pipe, 0, 1}}) << nothingMore;
    QTest::newRow("superheated steam led by pressure, without temperature")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, ConfigBuilder::SuperheatedSteam);
               p.chT = 0;
               p.LeadSens = 1;
           })
        << lines({{9, 69, Pipe, 0, 1}}) << nothingMore;
    // For water a wrong humidity channel is not reported, unlike for natural gas and air.
    QTest::newRow("water humidity of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d).chFi = 3; }) << QString() << nothingMore;
    QTest::newRow("natural gas humidity of another quantity")
        << Edit([](Vorna3Device &d) { d.pipeCh[ConfigBuilder::naturalGasPipe(d) - 1].chFi = 9; })
        << lines({{5, 72, Pipe, 0, 3}}) << nothingMore;
    QTest::newRow("air humidity of another quantity")
        << Edit([](Vorna3Device &d) { newPipe(d, 4).chFi = 2; })
        << lines({{5, 72, Pipe, 0, 3}}) << nothingMore;
    // Carbamide (13) and thermal oil (15) refuse method 11, while water accepts it.
    QTest::newRow("carbamide off a flow meter")
        << Edit([](Vorna3Device &d) { newPipe(d, 13, 11); }) << lines({{5, 108, Pipe, 0, 6}})
        << nothingMore;
    QTest::newRow("thermal oil off a flow meter")
        << Edit([](Vorna3Device &d) { newPipe(d, 15, 11); }) << lines({{5, 108, Pipe, 0, 6}})
        << nothingMore;
    QTest::newRow("water off a flow meter")
        << Edit([](Vorna3Device &d) { newPipe(d, ConfigBuilder::Water, 11); }) << QString()
        << nothingMore;
    // Media 17 and 18 need their component channels, as the gas mixture does.
    QTest::newRow("natural gas extended without component channels")
        << Edit([](Vorna3Device &d) { newPipe(d, 17).chN2 = 0; })
        << lines({{5, 75, Pipe, 0, 6}}) << nothingMore;
    QTest::newRow("wet gas mixture without component channels")
        << Edit([](Vorna3Device &d) { newPipe(d, 18).chN2 = 0; })
        << lines({{5, 75, Pipe, 0, 6}}) << nothingMore;
    // Medium 19 drops its gas-constant references as water does.
    QTest::newRow("composition CG 501 keeps no gas constants")
        << Edit([](Vorna3Device &d) {
               PipeCh &p = newPipe(d, 19);
               p.ch_h = p.chPnom = p.chN2 = p.chCO2 = 2;
           })
        << QString() << Edit([](Vorna3Device &d) {
               const PipeCh &p = d.pipeCh[0];
               QCOMPARE(p.ch_h + p.chPnom + p.chN2 + p.chCO2, 0);
           });
}

void TestConfigCheck::orifice_data()
{
    QTest::addColumn<int>("metod");
    QTest::addColumn<float>("D");
    QTest::addColumn<float>("d");
    QTest::addColumn<QString>("findings");

    // D 100 and d 50 give a ratio of 0.5, which passes.
    QTest::newRow("in range") << 1 << 100.f << 50.f << QString();
    // D 40 and D 1200 fall outside the pipe range, d 12 is too small, and d/D of 15/200 = 0.075
    // and 80/100 = 0.8 fall outside 0.1 to 0.75.
    QTest::newRow("pipe too narrow") << 2 << 40.f << 20.f << lines({{5, 77, Pipe, 0, 8}});
    QTest::newRow("pipe too wide") << 3 << 1200.f << 600.f << lines({{5, 77, Pipe, 0, 8}});
    QTest::newRow("element too small") << 1 << 100.f << 12.f << lines({{5, 78, Pipe, 0, 8}});
    QTest::newRow("ratio below 0.1") << 1 << 200.f << 15.f << lines({{5, 88, Pipe, 0, 8}});
    QTest::newRow("ratio above 0.75") << 1 << 100.f << 80.f << lines({{5, 88, Pipe, 0, 8}});
    // D 1200 with d 12 breaks all three rules, with a ratio of 0.01.
    QTest::newRow("all three") << 1 << 1200.f << 12.f
                               << lines({{5, 77, Pipe, 0, 8}, {5, 78, Pipe, 0, 8},
                                         {5, 88, Pipe, 0, 8}});
    // With D 0 only the diameter is reported, and no ratio finding follows.
    QTest::newRow("no pipe diameter") << 1 << 0.f << 30.f << lines({{5, 77, Pipe, 0, 8}});
}

void TestConfigCheck::orifice()
{
    QFETCH(int, metod);
    QFETCH(float, D);
    QFETCH(float, d);
    QFETCH(QString, findings);

    Vorna3Device dev;
    PipeCh &p = newPipe(dev, ConfigBuilder::Water, metod);
    p.dia__D20 = D;
    p.dia_d20 = d;
    QString text;
    // checkPipeMethod returns true exactly in the rows where it wrote a finding, and it leaves D
    // and d as they were set.
    QCOMPARE(dev.checkPipeMethod(0, text), !findings.isEmpty());
    QCOMPARE(text, findings);
    QCOMPARE(p.dia__D20, D);
    QCOMPARE(p.dia_d20, d);
}

void TestConfigCheck::nominalSize_data()
{
    QTest::addColumn<int>("metod");
    QTest::addColumn<float>("D");
    QTest::addColumn<float>("Ksh");
    QTest::addColumn<float>("d");   // dia_d20 afterwards
    QTest::addColumn<float>("Kkr"); // afterwards
    QTest::addColumn<bool>("found");

    // A new pipeline has d 30.48 and Kkr 1.001; D 50 mm is class 3 (2.5 inches and up).
    QTest::newRow("method 6, D 50, smooth") << 6 << 50.f << 0.41f << 21.0058f << 52.5018f << false;
    QTest::newRow("method 6, D 50, rough") << 6 << 50.f << 0.5f << 34.1376f << 52.5018f << false;
    QTest::newRow("method 5, D 50") << 5 << 50.f << 0.3f << 10.4902f << 52.5018f << false;
    QTest::newRow("method 6, class 0") << 6 << 15.f << 0.3f << 6.3246f << 15.7988f << false;
    // Method 5 in class 0 yields d 0, still without a finding.
    QTest::newRow("method 5, class 0") << 5 << 15.f << 0.5f << 0.f << 15.7988f << false;
    // 19.05 already selects the next class (d 10.668, Kkr 26.6446), while 19.04 stays with D 15's
    // values, so a bound belongs to the class above.
    QTest::newRow("at a bound") << 6 << 19.05f << 0.3f << 10.668f << 26.6446f << false;
    QTest::newRow("just below a bound") << 6 << 19.04f << 0.3f << 6.3246f << 15.7988f << false;
    QTest::newRow("method 6, class 10") << 6 << 300.f << 0.5f << 198.12f << 304.8f << false;
    // 317.5 is past class 10, so nothing is looked up: d and Kkr keep 30.48 and 1.001, and a
    // finding is reported.
    QTest::newRow("method 6, above class 10")
        << 6 << 317.5f << 0.3f << 30.48f << 1.001f << true;
    // Method 7 has no class below 3, so D 40 is reported.
    QTest::newRow("method 7, below class 3") << 7 << 40.f << 0.3f << 30.48f << 1.001f << true;
    // Method 7 picks a column by Ksh, where 0.21, 0.41 and 0.5 give d 5.2578, 10.4902 and 15.748,
    // and it leaves Kkr alone.
    QTest::newRow("method 7, first column") << 7 << 50.f << 0.21f << 5.2578f << 1.001f << false;
    QTest::newRow("method 7, second column") << 7 << 50.f << 0.41f << 10.4902f << 1.001f << false;
    QTest::newRow("method 7, third column") << 7 << 50.f << 0.5f << 15.748f << 1.001f << false;
    QTest::newRow("method 8, class 15") << 8 << 600.f << 0.5f << 186.7662f << 1.001f << false;
    // Method 4 changes neither value and reports nothing.
    QTest::newRow("method 4 is not checked") << 4 << 15.f << 0.5f << 30.48f << 1.001f << false;
}

void TestConfigCheck::nominalSize()
{
    QFETCH(int, metod);
    QFETCH(float, D);
    QFETCH(float, Ksh);
    QFETCH(float, d);
    QFETCH(float, Kkr);
    QFETCH(bool, found);

    Vorna3Device dev;
    PipeCh &p = newPipe(dev, ConfigBuilder::Water, metod);
    p.dia__D20 = D;
    p.Ksh = Ksh;
    QString text;
    // found is checked against both the return value and the text, and D is never changed.
    QCOMPARE(dev.checkPipeMethod(0, text), found);
    QCOMPARE(text, found ? lines({{5, 107, Pipe, 0, 8}}) : QString());
    QCOMPARE(p.dia_d20, d);
    QCOMPARE(p.Kkr, Kkr);
    QCOMPARE(p.dia__D20, D);
}

void TestConfigCheck::endsDeviceNames_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("field"); // all 32 bytes, no NUL
    QTest::addColumn<QByteArray>("name");  // what the field reads afterwards

    const QByteArray latin(32, 'A');
    const QByteArray de = QString(QChar(0x0414)).toUtf8(); // two bytes in UTF-8
    // A Vorna 3 name ends after 15 bytes and a Vorna 4 name after 31, one byte short of their 16-
    // and 32-byte lengths.
    QTest::newRow("Vorna 3 name cut to 15 bytes") << 3 << latin << QByteArray(15, 'A');
    QTest::newRow("Vorna 4 name cut to 31 bytes") << 64 << latin << QByteArray(31, 'A');
    // 30 Latin bytes plus a two-byte letter fill 32 bytes; ending at 31 would split the letter, so
    // the name ends at 30.
    QTest::newRow("Vorna 4 letter across the end")
        << 64 << QByteArray(30, 'A') + de << QByteArray(30, 'A');
    // With 29 + 2 + 1 bytes, the letter ends at byte 31 and is kept, and only B is dropped.
    QTest::newRow("Vorna 4 letter before the end")
        << 64 << QByteArray(29, 'A') + de + 'B' << QByteArray(29, 'A') + de;
    // With 29 + 3 bytes, ending at 31 would keep two of the letter's three bytes, so the name ends
    // at 29.
    QTest::newRow("Vorna 4 three-byte letter across the end")
        << 64 << QByteArray(29, 'A') + QString(QChar(0x20AC)).toUtf8() << QByteArray(29, 'A');
}

// A name that fills its field (as a file or the device may give it) ends where the
// field ends, at a whole character; primary channels and pipelines alike.
void TestConfigCheck::endsDeviceNames()
{
    QFETCH(int, model);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, name);
    // DevNameSize must equal the rows' 32 bytes for them to fill the field exactly.
    QCOMPARE(field.size(), int(DevNameSize));

    Vorna3Device dev;
    dev.model = quint16(model);
    // nameLength is set together with the model: 32 from model 64 on, 16 below it.
    dev.nameLength = model >= 64 ? 32 : 16;
    PipeCh &p = newPipe(dev);
    // memcpy writes all 32 bytes with no NUL, so the name has no end until testConfig writes one.
    std::memcpy(p.devName, field.constData(), DevNameSize);
    std::memcpy(dev.primCh[0].devName, field.constData(), DevNameSize);

    QString text;
    dev.testConfig(text);
    QCOMPARE(text, QString());
    // A QByteArray built from a char pointer reads up to the first NUL, so this checks where the
    // terminator was placed.
    QCOMPARE(QByteArray(dev.primCh[0].devName), name);
    QCOMPARE(QByteArray(p.devName), name);
}

// QTEST_MAIN supplies main(), and the moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestConfigCheck)
#include "tst_configcheck.moc"
