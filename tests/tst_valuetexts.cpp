/*
 * Data-driven Qt tests of the value-to-text lookups of Vorna3Device. Rows name the lookup as a
 * string, and each test maps that string to a member or function pointer. Record and setting tests
 * first build a fresh device with oneRecordOfEachKind. They then apply the row's "name=value"
 * fields through setFields, call the lookup and compare its text. Static lookups that take a raw
 * value, an address or a reference word are called directly. Most rows pair the first and last
 * valid value with the first value past the list, which gives an empty text.
 */
#include "model/vorna3device.h"

#include <QtTest>

#include <functional>

// Each device starts with one record of every kind, all fields zero; a row sets the
// fields it is about by name and asks for the text of a record number.

using RecordText = QString (Vorna3Device::*)(int) const;
using SettingText = QString (Vorna3Device::*)() const;
using ValueText = QString (*)(int);
using FieldSetter = std::function<void(Vorna3Device &, int)>;

namespace
{

// Maps each field name a row may use to a lambda that writes record 0 of the matching table, or a
// setting. The casts narrow the row's int to the field's type, so "LeadSens=-1" would store 255.
// The last three names are aliases: "ethProtokol" writes settingEth.protokol, and
// "com1Protokol"/"com2Protokol" write settingCom[0] and settingCom[1].
const QMap<QString, FieldSetter> &fieldSetters()
{
    // Built once, on the first call, and shared by every row after that.
    static const QMap<QString, FieldSetter> setters = {
        {"tmedium", [](Vorna3Device &d, int v) { d.pipeCh[0].tmedium = v; }},
        {"metod", [](Vorna3Device &d, int v) { d.pipeCh[0].metod = quint8(v); }},
        {"mat_d", [](Vorna3Device &d, int v) { d.pipeCh[0].mat_d = quint8(v); }},
        {"mat_pl", [](Vorna3Device &d, int v) { d.pipeCh[0].mat_pl = quint8(v); }},
        {"varErr", [](Vorna3Device &d, int v) { d.pipeCh[0].varErr = quint8(v); }},
        {"LeadSens", [](Vorna3Device &d, int v) { d.pipeCh[0].LeadSens = quint8(v); }},
        {"calced", [](Vorna3Device &d, int v) { d.pipeCh[0].calced = quint8(v); }},
        {"type_site", [](Vorna3Device &d, int v) { d.siteCh[0].type_site = v; }},
        {"scale", [](Vorna3Device &d, int v) { d.siteCh[0].scale = v; }},
        {"typecontrol", [](Vorna3Device &d, int v) { d.controlCh[0].typecontrol = v; }},
        {"polar", [](Vorna3Device &d, int v) { d.controlCh[0].polar = qint8(v); }},
        {"type", [](Vorna3Device &d, int v) { d.primCh[0].type = v; }},
        {"featsens", [](Vorna3Device &d, int v) { d.primCh[0].featsens = v; }},
        {"typesens", [](Vorna3Device &d, int v) { d.primCh[0].typesens = v; }},
        {"unitP", [](Vorna3Device &d, int v) { d.sysConf.unitP = quint8(v); }},
        {"unitV", [](Vorna3Device &d, int v) { d.sysConf.unitV = quint8(v); }},
        {"unitW", [](Vorna3Device &d, int v) { d.sysConf.unitW = quint8(v); }},
        {"frmtTime", [](Vorna3Device &d, int v) { d.sysConf.frmtTime = quint8(v); }},
        {"ethProtokol", [](Vorna3Device &d, int v) { d.settingEth.protokol = quint16(v); }},
        {"com1Protokol", [](Vorna3Device &d, int v) { d.settingCom[0].protokol = v; }},
        {"com2Protokol", [](Vorna3Device &d, int v) { d.settingCom[1].protokol = v; }},
        {"CntPipeCh", [](Vorna3Device &d, int v) { d.CntPipeCh = v; }},
    };
    return setters;
}

// "name=value name=value": the fields a row sets.
void setFields(Vorna3Device &d, const QString &fields)
{
    // Splitting on single spaces and skipping empty parts lets extra spaces pass. An empty fields
    // string, as in the "third port" row, sets nothing.
    for (const QString &assignment : fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A part without '=' or with two of them gives a size other than 2 and fails the check
        // below.
        const QStringList parts = assignment.split(QLatin1Char('='));
        // On failure QVERIFY2 returns only from this helper. The row is already marked failed, and
        // the caller goes on with whatever fields were set before the bad one.
        QVERIFY2(parts.size() == 2 && fieldSetters().contains(parts[0]), qPrintable(assignment));
        // Base 0 takes C prefixes, so "0xFFFF" is read as hex and a leading 0 as octal. A value
        // that does not parse becomes 0.
        fieldSetters()[parts[0]](d, parts[1].toInt(nullptr, 0));
    }
}

// Resets the device to the state the rows assume, whatever the default-constructed device held.
// Assigning through a reference to the image base resets only the members the image type declares;
// anything the record type adds beyond its image keeps its value.
void oneRecordOfEachKind(Vorna3Device &d)
{
    // With every count at 1, record number 1 is the only valid one. The "record past the count"
    // rows depend on this.
    d.CntPrimCh = d.CntPipeCh = d.CntSiteCh = d.CntControlCh = 1;
    static_cast<PrimChImage &>(d.primCh[0]) = PrimChImage{};
    static_cast<PipeChImage &>(d.pipeCh[0]) = PipeChImage{};
    static_cast<SiteChImage &>(d.siteCh[0]) = SiteChImage{};
    static_cast<ControlChImage &>(d.controlCh[0]) = ControlChImage{};
    d.sysConf = SysConf{};
    d.settingEth = SettingEth{};
    // Both ports are cleared, because the port protocol rows read settingCom[0] and settingCom[1].
    for (SettingCom &port : d.settingCom)
        port = SettingCom{};
}

} // namespace

// Each test slot has a matching _data slot that fills its rows.
class TestValueTexts : public QObject
{
    Q_OBJECT

private slots:
    void recordTexts_data();
    void recordTexts();
    void settingTexts_data();
    void settingTexts();
    void valueTexts_data();
    void valueTexts();
    void ipText_data();
    void ipText();
    void portProtocolText_data();
    void portProtocolText();
    void archiveValueText_data();
    void archiveValueText();
    void signalRefText_data();
    void signalRefText();
};

// The number column is the 1-based record number passed to the lookup. The fields always go to
// record 0.
void TestValueTexts::recordTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("medium, first") << "mediumText"
                                   << "tmedium=0" << 1 << "Saturated steam";
    QTest::newRow("medium, last") << "mediumText"
                                  << "tmedium=21" << 1 << "CG 503";
    QTest::newRow("medium past the list") << "mediumText"
                                          << "tmedium=22" << 1 << "";
    // tmedium is a plain int, so -1 reaches the lookup unchanged and must give an empty text, not
    // wrap to a valid index.
    QTest::newRow("medium negative") << "mediumText"
                                     << "tmedium=-1" << 1 << "";
    // Record number 0 gives nothing, which shows the numbers are 1-based: number 1 reads index 0.
    QTest::newRow("record number 0") << "mediumText"
                                     << "tmedium=2" << 0 << "";
    // Number 2 is inside the table but past CntPipeCh of 1, so it is refused.
    QTest::newRow("record past the count") << "mediumText"
                                           << "tmedium=2" << 2 << "";
    QTest::newRow("record past the table") << "mediumText"
                                           << "tmedium=2" << 9 << "";
    // Even with the count raised to 20, number 9 (index 8) is refused. The archive rows show index
    // 8 is past the pipeline table, so the lookup checks the table size as well as the count.
    QTest::newRow("count past the table") << "mediumText"
                                          << "CntPipeCh=20" << 9 << "";

    // With tmedium 14 the method text comes from mat_d read as a tray number, and metod is
    // ignored.
    QTest::newRow("tray, first") << "flowMethodText"
                                 << "tmedium=14 mat_d=0 metod=9" << 1 << "Parshall tray P1-1";
    QTest::newRow("tray, last, whatever the method")
        << "flowMethodText"
        << "tmedium=14 mat_d=19 metod=5" << 1 << "Thin wall tray with triangular cutout";
    QTest::newRow("tray past the list") << "flowMethodText"
                                        << "tmedium=14 mat_d=20 metod=5" << 1 << "";
    // For any other medium metod chooses the text, and mat_d (set to 19 here) plays no part.
    QTest::newRow("method, first")
        << "flowMethodText"
        << "tmedium=2 metod=0 mat_d=19" << 1 << "Averaging pressure tube";
    QTest::newRow("method 7") << "flowMethodText"
                              << "tmedium=2 metod=7" << 1 << "Flange diaphragm 1595";
    QTest::newRow("method 8") << "flowMethodText"
                              << "tmedium=2 metod=8" << 1 << "Three-radius diaphragm 1595";
    QTest::newRow("method, last") << "flowMethodText"
                                  << "tmedium=2 metod=23" << 1 << "Venturi tube processed";
    QTest::newRow("method past the list") << "flowMethodText"
                                          << "tmedium=2 metod=24" << 1 << "";

    QTest::newRow("pipe material") << "pipeMaterialText"
                                   << "mat_pl=60" << 1 << "Steel X6SM, X7SM";
    QTest::newRow("pipe material past the list") << "pipeMaterialText"
                                                 << "mat_pl=61" << 1 << "";
    // taperMaterialText does not depend on the medium. With tmedium 14, mat_d is still read as a
    // material number.
    QTest::newRow("tray number read as a material")
        << "taperMaterialText"
        << "tmedium=14 mat_d=3" << 1 << "Steel 12X18H9TL";
    QTest::newRow("restriction material, first") << "taperMaterialText"
                                                 << "mat_d=0" << 1 << "Steel 35L";

    // Only the values 0 and 2 are pinned down here.
    QTest::newRow("abnormal standard") << "varErrText"
                                       << "varErr=0" << 1 << "standard";
    QTest::newRow("abnormal extended") << "varErrText"
                                       << "varErr=2" << 1 << "extended";
    QTest::newRow("lead pressure") << "leadSensorText"
                                   << "LeadSens=1" << 1 << "pressure sensor";
    QTest::newRow("lead temperature") << "leadSensorText"
                                      << "LeadSens=0" << 1 << "temperature sensor";
    // Any LeadSens value other than 1 reads as a temperature sensor.
    QTest::newRow("lead other value") << "leadSensorText"
                                      << "LeadSens=2" << 1 << "temperature sensor";
    QTest::newRow("registered") << "registrationText"
                                << "calced=1" << 1 << "pipeline registered";
    QTest::newRow("not registered") << "registrationText"
                                    << "calced=0" << 1 << "pipeline removed from the register";
    // Even a two-valued text is empty for a record number past the count.
    QTest::newRow("two-way text of no record") << "registrationText"
                                               << "calced=1" << 2 << "";

    QTest::newRow("site type, first") << "siteTypeText"
                                      << "type_site=0" << 1 << "Water system";
    QTest::newRow("site type, last") << "siteTypeText"
                                     << "type_site=4" << 1 << "Custom accounting node";
    QTest::newRow("site type 5") << "siteTypeText"
                                 << "type_site=5" << 1 << "";
    QTest::newRow("site type 7") << "siteTypeText"
                                 << "type_site=7" << 1 << "";
    QTest::newRow("scale, first") << "scaleText"
                                  << "scale=0" << 1 << "10E-9";
    QTest::newRow("scale 4") << "scaleText"
                             << "scale=4" << 1 << "1000";
    QTest::newRow("scale, last") << "scaleText"
                                 << "scale=6" << 1 << "10E+9";
    QTest::newRow("scale 7") << "scaleText"
                             << "scale=7" << 1 << "";
    // scale is an int field, so a negative value reaches the lookup and is refused.
    QTest::newRow("scale negative") << "scaleText"
                                    << "scale=-1" << 1 << "";

    QTest::newRow("control type, first") << "controlTypeText"
                                         << "typecontrol=0" << 1 << "remote signaling output";
    QTest::newRow("control type, last") << "controlTypeText"
                                        << "typecontrol=3" << 1 << "control output";
    QTest::newRow("control type 4") << "controlTypeText"
                                    << "typecontrol=4" << 1 << "";
    QTest::newRow("polarity minus") << "polarityText"
                                    << "polar=0" << 1 << "-";
    // polar is a signed byte. 0 gives "-", and -1 gives "+".
    QTest::newRow("polarity plus") << "polarityText"
                                   << "polar=-1" << 1 << "+";
    QTest::newRow("polarity of no record") << "polarityText"
                                           << "polar=1" << 0 << "";

    QTest::newRow("quantity, first") << "quantityText"
                                     << "type=0" << 1 << "Temperature";
    QTest::newRow("quantity, last") << "quantityText"
                                    << "type=13" << 1 << "Reduced flow rate";
    QTest::newRow("quantity past the list") << "quantityText"
                                            << "type=14" << 1 << "";
    QTest::newRow("curve, first") << "sensorCurveText"
                                  << "featsens=0" << 1 << "Constant";
    QTest::newRow("curve, last") << "sensorCurveText"
                                 << "featsens=8" << 1 << "Frequently changed constant";
    QTest::newRow("curve past the list") << "sensorCurveText"
                                         << "featsens=9" << 1 << "";
    QTest::newRow("input, first") << "inputTypeText"
                                  << "typesens=0" << 1 << "Current 0..5 mA";
    QTest::newRow("input, last") << "inputTypeText"
                                 << "typesens=6" << 1 << "Physical quantity";
    QTest::newRow("input past the list") << "inputTypeText"
                                         << "typesens=7" << 1 << "";
}

// Maps each operation name to a const member function taking the record number.
void TestValueTexts::recordTexts()
{
    static const QMap<QString, RecordText> operations = {
        {"mediumText", &Vorna3Device::mediumText},
        {"flowMethodText", &Vorna3Device::flowMethodText},
        {"pipeMaterialText", &Vorna3Device::pipeMaterialText},
        {"taperMaterialText", &Vorna3Device::taperMaterialText},
        {"varErrText", &Vorna3Device::varErrText},
        {"leadSensorText", &Vorna3Device::leadSensorText},
        {"registrationText", &Vorna3Device::registrationText},
        {"siteTypeText", &Vorna3Device::siteTypeText},
        {"scaleText", &Vorna3Device::scaleText},
        {"controlTypeText", &Vorna3Device::controlTypeText},
        {"polarityText", &Vorna3Device::polarityText},
        {"quantityText", &Vorna3Device::quantityText},
        {"sensorCurveText", &Vorna3Device::sensorCurveText},
        {"inputTypeText", &Vorna3Device::inputTypeText},
    };
    QFETCH(QString, operation);
    QFETCH(QString, fields);
    QFETCH(int, number);
    QFETCH(QString, expected);
    // A const QMap returns a default, null pointer for a missing name, so the name is checked
    // before the call below uses it.
    QVERIFY(operations.contains(operation));

    // A new device for each row keeps one row's fields from reaching the next.
    Vorna3Device d;
    oneRecordOfEachKind(d);
    setFields(d, fields);
    // Calls the looked-up member function on d through the pointer-to-member operator.
    QCOMPARE((d.*operations[operation])(number), expected);
}

// These lookups read the device-wide settings and take no record number.
void TestValueTexts::settingTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pressure, first") << "pressureUnitText"
                                     << "unitP=0"
                                     << "kPa";
    QTest::newRow("pressure, last") << "pressureUnitText"
                                    << "unitP=2"
                                    << "bar";
    // Unlike the record lookups, a pressure unit past the list falls back to "kPa" rather than an
    // empty text, up to the largest byte value.
    QTest::newRow("pressure 3") << "pressureUnitText"
                                << "unitP=3"
                                << "kPa";
    QTest::newRow("pressure 7") << "pressureUnitText"
                                << "unitP=7"
                                << "kPa";
    QTest::newRow("pressure 255") << "pressureUnitText"
                                  << "unitP=255"
                                  << "kPa";
    QTest::newRow("volume m3") << "volumeUnitText"
                               << "unitV=0"
                               << "m3";
    QTest::newRow("volume t.m3") << "volumeUnitText"
                                 << "unitV=9"
                                 << "t.m3";
    QTest::newRow("heat J") << "heatUnitText"
                            << "unitW=0"
                            << "J";
    QTest::newRow("heat Cal") << "heatUnitText"
                              << "unitW=1"
                              << "Cal";
    QTest::newRow("time UTC") << "timeFormatText"
                              << "frmtTime=0"
                              << "UTC";
    QTest::newRow("time MS SQL") << "timeFormatText"
                                 << "frmtTime=3"
                                 << "MS SQL";
    QTest::newRow("eth none") << "ethProtocolText"
                              << "ethProtokol=0"
                              << "";
    // The value is a bit set: 3 has bits 0 and 1, giving the TCP and UDP texts, each followed by
    // ", ".
    QTest::newRow("eth TCP and UDP") << "ethProtocolText"
                                     << "ethProtokol=3"
                                     << "TCP/ModBus, UDP/ModBus, ";
    QTest::newRow("eth only HTTP") << "ethProtocolText"
                                   << "ethProtokol=4"
                                   << "http ";
    // Bit 3 on its own adds no text.
    QTest::newRow("eth only NTP") << "ethProtocolText"
                                  << "ethProtokol=8"
                                  << "";
    // With all 16 bits set, still only the three texts appear. The trailing separators are part of
    // the expected text.
    QTest::newRow("eth every bit") << "ethProtocolText"
                                   << "ethProtokol=0xFFFF"
                                   << "TCP/ModBus, UDP/ModBus, http ";
}

void TestValueTexts::settingTexts()
{
    static const QMap<QString, SettingText> operations = {
        {"pressureUnitText", &Vorna3Device::pressureUnitText},
        {"volumeUnitText", &Vorna3Device::volumeUnitText},
        {"heatUnitText", &Vorna3Device::heatUnitText},
        {"timeFormatText", &Vorna3Device::timeFormatText},
        {"ethProtocolText", &Vorna3Device::ethProtocolText},
    };
    QFETCH(QString, operation);
    QFETCH(QString, fields);
    QFETCH(QString, expected);
    QVERIFY(operations.contains(operation));

    Vorna3Device d;
    oneRecordOfEachKind(d);
    setFields(d, fields);
    QCOMPARE((d.*operations[operation])(), expected);
}

// These are static lookups that take the raw value rather than a record field.
void TestValueTexts::valueTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("material, first") << "materialText" << 0 << "Steel 35L";
    QTest::newRow("material, last") << "materialText" << 60 << "Steel X6SM, X7SM";
    QTest::newRow("material 61") << "materialText" << 61 << "";
    QTest::newRow("material negative") << "materialText" << -1 << "";
    QTest::newRow("parity, first") << "parityText" << 0 << "NONE";
    QTest::newRow("parity, last") << "parityText" << 2 << "EVEN";
    QTest::newRow("parity 3") << "parityText" << 3 << "";
    QTest::newRow("parity negative") << "parityText" << -1 << "";
    QTest::newRow("off") << "onOffText" << 0 << "switched-off";
    // A negative value reads as on.
    QTest::newRow("on") << "onOffText" << -5 << "switched-on";
    QTest::newRow("accumulation") << "accumulationText" << 0 << "accumulation";
    QTest::newRow("averaging") << "accumulationText" << 1 << "Averaging";
    QTest::newRow("contingency off") << "contingencyText" << 0 << "do not process";
    QTest::newRow("contingency on") << "contingencyText" << 2 << "contractual by node";
    QTest::newRow("accident standard") << "accidentText" << 0 << "standart";
    QTest::newRow("accident agreed") << "accidentText" << 1 << "contractual by node";
}

// The lookups are static, so plain function pointers hold them.
void TestValueTexts::valueTexts()
{
    static const QMap<QString, ValueText> operations = {
        {"materialText", &Vorna3Device::materialText},
        {"parityText", &Vorna3Device::parityText},
        {"onOffText", &Vorna3Device::onOffText},
        {"accumulationText", &Vorna3Device::accumulationText},
        {"contingencyText", &Vorna3Device::contingencyText},
        {"accidentText", &Vorna3Device::accidentText},
    };
    QFETCH(QString, operation);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QVERIFY(operations.contains(operation));
    QCOMPARE(operations[operation](value), expected);
}

void TestValueTexts::ipText_data()
{
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0u << "0.0.0.0";
    QTest::newRow("lowest byte first") << 0x010200C0u << "192.0.2.1";
    QTest::newRow("all ones") << 0xFFFFFFFFu << "255.255.255.255";
}

void TestValueTexts::ipText()
{
    QFETCH(quint32, address);
    QFETCH(QString, expected);
    QCOMPARE(Vorna3Device::ipText(address), expected);
}

// The port number is 1-based. Only port 1 reads its protocol field, and ports 0 and 3 give an
// empty text.
void TestValueTexts::portProtocolText_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first port, Modbus") << "com1Protokol=0" << 1 << "Modbus Slave";
    QTest::newRow("first port, printer") << "com1Protokol=1" << 1 << "Printer";
    QTest::newRow("second port ignores its protocol") << "com2Protokol=1" << 2 << "Modbus Slave";
    QTest::newRow("third port") << "" << 3 << "";
    QTest::newRow("port 0") << "com1Protokol=1" << 0 << "";
}

void TestValueTexts::portProtocolText()
{
    QFETCH(QString, fields);
    QFETCH(int, port);
    QFETCH(QString, expected);
    Vorna3Device d;
    oneRecordOfEachKind(d);
    setFields(d, fields);
    QCOMPARE(d.portProtocolText(port), expected);
}

// The kind column is a raw number, 0 to 3 in these rows, and index is 0-based. arhType is written
// into the record's archive setting before the lookup.
void TestValueTexts::archiveValueText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("arhType");
    QTest::addColumn<QString>("expected");

    const QString prefix = QStringLiteral("The following value is written to the archive: ");
    QTest::newRow("primary channel, average") << 0 << 0 << 0 << prefix + "Average\n";
    QTest::newRow("pipeline, minimal") << 1 << 7 << 1 << prefix + "Minimal\n";
    QTest::newRow("site, maximum") << 2 << 15 << 2 << prefix + "Maximum\n";
    QTest::newRow("weighted average") << 2 << 0 << 3 << prefix + "Weighted average\n";
    QTest::newRow("value kind without a word") << 0 << 0 << 4 << prefix + "\n";
    // Index 31 is past the count of 1 and still gives a text, so only the table size, not the
    // count, limits the archive lookup.
    QTest::newRow("record past the count") << 0 << 31 << 1 << prefix + "Minimal\n";
    QTest::newRow("control channel") << 3 << 0 << 0 << "";
    QTest::newRow("no kind") << -1 << 0 << 0 << "";
    QTest::newRow("index past the table") << 1 << 8 << 0 << "";
    QTest::newRow("negative index") << 0 << -1 << 0 << "";
}

void TestValueTexts::archiveValueText()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, arhType);
    QFETCH(QString, expected);

    Vorna3Device d;
    oneRecordOfEachKind(d);
    // The guards keep out-of-range indexes from writing outside the tables. A kind that matches
    // none of the three named kinds writes nothing, and the lookup then gets the unchanged device.
    if (kind == KindPrimCh && index >= 0 && index < MaxPrimCh)
        d.primCh[index].arh.setArhType(arhType);
    if (kind == KindPipe && index >= 0 && index < MaxPipeCh)
        d.pipeCh[index].arh.setArhType(arhType);
    if (kind == KindSite && index >= 0 && index < MaxSiteCh)
        d.siteCh[index].arh.setArhType(arhType);
    QCOMPARE(d.archiveValueText(kind, index), expected);
}

// The low nibble of the reference is the kind, the high nibble of the low byte the parameter, and
// the high byte the record number. For 0x0131 that is kind 1 (a pipeline), parameter 3 ("t") and
// record 1.
void TestValueTexts::signalRefText_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("expected");

    // The record byte is the record's own 1-based number.
    QTest::newRow("pipeline 1, parameter t") << 0x0131 << "Pipeline 1Parameter t";
    QTest::newRow("pipeline, first parameter") << 0x0201 << "Pipeline 2Parameter q";
    QTest::newRow("pipeline, last lettered parameter") << 0x0881 << "Pipeline 8Parameter m";
    // Parameter 9 and parameter 15 (0x01F1) have no letter, so the text ends after "Parameter ".
    // No space is put between the record number and "Parameter".
    QTest::newRow("pipeline, parameter without letter") << 0x0191 << "Pipeline 1Parameter ";
    QTest::newRow("pipeline, top parameter") << 0x01F1 << "Pipeline 1Parameter ";
    // For kind 0 the parameter nibble (5 here) is ignored, and the high byte 0x0C gives 12.
    QTest::newRow("primary channel ignores the parameter") << 0x0C50 << "Primary channel 12";
    QTest::newRow("site") << 0x1002 << "Site 16";
    // Kind 3 and kind 15 give an empty text.
    QTest::newRow("control channel kind") << 0x0103 << "";
    QTest::newRow("kind 15") << 0xFF0F << "";
}

void TestValueTexts::signalRefText()
{
    QFETCH(int, reference);
    QFETCH(QString, expected);
    // The row stores the reference as an int, and the lookup takes 16 bits.
    QCOMPARE(Vorna3Device::signalRefText(quint16(reference)), expected);
}

// The test class is declared in this source file, so its moc output is included at the end.
QTEST_MAIN(TestValueTexts)
#include "tst_valuetexts.moc"
