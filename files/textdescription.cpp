/*
 * Builds a plain-text description of one device configuration and saves it in the computer's local
 * encoding. TextDescription walks the device's counts and tables in a fixed order: structure,
 * primary channels, pipelines, sites, control channels, ports, Ethernet, system data, and then the
 * user area or the screen groups. Each part appends bracketed headings and "label = value" lines
 * to one shared string. Labels go through the Vorna3Device translation context, and tables of
 * member pointers turn repeated field lists into loops. saveConfigText encodes the finished text
 * with localCodec, hands the bytes to saveWholeFile and passes its error code on through errno.
 */
#include "files/localcodec.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"
#include "save/filesave.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <type_traits>

namespace
{

// Must match the context named in every QT_TRANSLATE_NOOP marker below; otherwise translated()
// finds none of those labels.
constexpr const char *context = "Vorna3Device";

QString translated(const char *text)
{
    // The markers only register a text for translation; the lookup in the user's language happens
    // here, at run time.
    return QCoreApplication::translate(context, text);
}

// A unit word and whether it is translated; the symbols read the same in every language.
struct Unit {
    // Taken as UTF-8 when translate is false, which keeps symbols such as the degree sign intact.
    const char *text;
    bool translate;
};

// The fallback for any code outside a table; it is also the twelfth entry of channelUnits (type
// 11).
constexpr Unit otherUnit = {QT_TRANSLATE_NOOP("Vorna3Device", "unit"), true};

// The unit of a primary channel's value, by PrimCh::type.
constexpr Unit channelUnits[] = {
    {"\u00B0C", false},
    {QT_TRANSLATE_NOOP("Vorna3Device", "kPa"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "kPa"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "kPa"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "m3/h"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "t/h"), true},
    {"%", false},
    {"%", false},
    {"kg/m3", false},
    {"kJ/m3", false},
    {"kJ", false},
    otherUnit,
    {"sm", false},
    {QT_TRANSLATE_NOOP("Vorna3Device", "m3/h"), true},
};

// The unit of a measuring input's signal, by PrimCh::typesens.
constexpr Unit sensorUnits[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "mA"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "mA"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "mA"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Om"), true},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hz"), true},
};

// A negative code, or one at or past the table's N entries, falls back to otherUnit. For example,
// unitText(sensorUnits, 7) on the five-entry table gives the translated "unit".
template <std::size_t N> QString unitText(const Unit (&units)[N], qint64 code)
{
    const Unit &u = code >= 0 && code < qint64(N) ? units[code] : otherUnit;
    return u.translate ? translated(u.text) : QString::fromUtf8(u.text);
}

// The references of a heat site that are written when set, in this order.
struct SiteReference {
    const char *label;
    // A member pointer, so one loop in heatSite reads every reference from any SiteCh; a zero
    // value there counts as not set.
    quint8 SiteChImage::*field;
};

// The order of this table is the order of the reference lines in each heat site's section.
constexpr SiteReference siteReferences[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "feed pipe number 1"), &SiteChImage::TrFeed1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "feed pipe number 2"), &SiteChImage::TrFeed2},
    {QT_TRANSLATE_NOOP("Vorna3Device", "give pipe number 1"), &SiteChImage::TrGive1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "give pipe number 2"), &SiteChImage::TrGive2},
    {QT_TRANSLATE_NOOP("Vorna3Device", "return pipe number 1"), &SiteChImage::TrReturn1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "return pipe number 2"), &SiteChImage::TrReturn2},
    {QT_TRANSLATE_NOOP("Vorna3Device", "cold source pressure channel number"),
     &SiteChImage::chPCh_xb},
    {QT_TRANSLATE_NOOP("Vorna3Device", "cold source temperature channel number"),
     &SiteChImage::chTCh_xb},
    {QT_TRANSLATE_NOOP("Vorna3Device", "heat loss channel number"), &SiteChImage::chLost},
};

// The emergency cases of a heat site: their handling mode and agreed value.
struct Contingency {
    const char *name;
    // Zero means no handling. heatSite then writes the mode line but skips the agreed value.
    quint8 SiteChImage::*mode;
    float SiteChImage::*agreed;
};

// The pipeline-accident entry is told apart in heatSite by its member pointer and is worded with
// accidentText; the other three use contingencyText.
constexpr Contingency contingencies[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "on pipeline accident"), &SiteChImage::typeerr_AVARTR,
     &SiteChImage::dog_AVARTR},
    {QT_TRANSLATE_NOOP("Vorna3Device", "according to the minimum temperature difference"),
     &SiteChImage::typeerr_DTLMIN, &SiteChImage::dog_DTLMIN},
    {QT_TRANSLATE_NOOP("Vorna3Device", "by the absence of coolant"), &SiteChImage::typeerr_ABSW,
     &SiteChImage::dog_ABSW},
    {QT_TRANSLATE_NOOP("Vorna3Device", "on the reverse of the coolant"), &SiteChImage::typeerr_REVW,
     &SiteChImage::dog_REVW},
};

struct ItemLimit {
    const char *label;
    float gui_data_item_t::*field;
};

// Written in this order for every screen item; even these short field-like labels pass through
// translation.
constexpr ItemLimit itemLimits[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "min"), &gui_data_item_t::min},
    {QT_TRANSLATE_NOOP("Vorna3Device", "max"), &gui_data_item_t::max},
    {QT_TRANSLATE_NOOP("Vorna3Device", "lvl_LL"), &gui_data_item_t::lvl_LL},
    {QT_TRANSLATE_NOOP("Vorna3Device", "lvl_LH"), &gui_data_item_t::lvl_LH},
    {QT_TRANSLATE_NOOP("Vorna3Device", "lvl_HL"), &gui_data_item_t::lvl_HL},
    {QT_TRANSLATE_NOOP("Vorna3Device", "lvl_HH"), &gui_data_item_t::lvl_HH},
};

struct ArchiveFlag {
    const char *label;
    // A mask tested against ArchiveRules::arhFlags; each entry tests only its own bit.
    quint8 bit;
};

// Each entry yields one line: its label followed by " allowed" or " prohibited".
constexpr ArchiveFlag archiveFlags[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "Recording of second archives is"), ArhSaveSec},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Recording of hourly archives is"), ArhSaveHour},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Recording of daily archives is"), ArhSaveDay},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Recording of monthly archives is"), ArhSaveMonth},
};

bool inList(int value, std::initializer_list<int> list)
{
    // Compares against each entry in turn; an empty list gives false.
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Counts come from files and the device; a loop never runs past its table.
int bounded(int count, int capacity)
{
    // For example, a count of -3 gives no passes, and 300 against a capacity of 100 gives 100. The
    // count line itself still prints the raw number.
    return std::clamp(count, 0, capacity);
}

// The measuring cycle is 250 ms doubled per step; a step that cannot be a shift is
// still a number, not an undefined shift.
QString measurementCycle(int step)
{
    // Steps 0 to 54 are shifted exactly, since 250 × 2^54 stays below 2^62 and fits a qint64. For
    // example, step 3 gives "2000".
    if (step >= 0 && step <= 54)
        return QString::number(qint64(250) << step);
    // Negative or larger steps are computed in double and shown to six significant digits; for
    // example, step -1 gives "125".
    return QString::number(std::ldexp(250.0, step), 'g', 6);
}

// Builds the description of one configuration as text.
class TextDescription
{
public:
    // The device must outlive this object. out is never cleared, so calling text() twice returns
    // the description twice over.
    explicit TextDescription(const Vorna3Device &device) : d(device) {}

    QString text();

private:
    // For example, head("Pipeline 2") appends "[Pipeline 2]" on its own line.
    void head(const QString &title) { out += QLatin1Char('[') + title + QLatin1String("]\n"); }
    void setting(const QString &label, const QString &value)
    {
        // Every value line has this form, for example "name = Boiler".
        out += label + QLatin1String(" = ") + value + QLatin1Char('\n');
    }
    // Limited to integral types, so a float goes to the floatToText overload. Any integer is
    // widened to qint64 first, so a quint8 prints as a number rather than a character.
    template <typename Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
    void setting(const QString &label, Int value)
    {
        setting(label, QString::number(qint64(value)));
    }
    void setting(const QString &label, float value) { setting(label, floatToText(value)); }
    void range(const QString &label, float min, float max, float agreed)
    {
        // Minimum, maximum and agreed value, in that order, on one line joined by "/ ".
        setting(label, floatToText(min) + QLatin1String("/ ") + floatToText(max) +
                           QLatin1String("/ ") + floatToText(agreed));
    }
    void blank() { out += QLatin1Char('\n'); }

    void structure();
    void primaryChannel(int n);
    void pipeline(int n);
    void pipelineChannels(const PipeCh &p, int n);
    void flowElement(const PipeCh &p, int n);
    void pipelineRanges(const PipeCh &p);
    void site(int n);
    void heatSite(const SiteCh &s);
    void controlChannel(int n);
    void port(int p);
    void ethernet();
    void systemData();
    void userArea();
    void screenGroups();
    void archiveLines(const ArchiveRules &rules, int kind, int index, bool translateVerdict);
    QString modelName() const;

    // Only read here; the order of the device's tables decides the numbering in the text.
    const Vorna3Device &d;
    QString out;
};

QString TextDescription::text()
{
    structure();
    // Primary channels, pipelines, sites and control channels are numbered from 1 up to the
    // device's in-use count for their kind; each writer reads entry n - 1.
    for (int n = 1; n <= d.inUse(KindPrimCh); ++n)
        primaryChannel(n);
    for (int n = 1; n <= d.inUse(KindPipe); ++n)
        pipeline(n);
    blank();
    for (int n = 1; n <= d.inUse(KindSite); ++n)
        site(n);
    blank();
    for (int n = 1; n <= d.inUse(KindControl); ++n)
        controlChannel(n);
    blank();
    // All MaxSettingCom ports are written, whatever the device uses.
    for (int p = 1; p <= MaxSettingCom; ++p)
        port(p);
    blank();
    ethernet();
    blank();
    systemData();
    blank();
    // Only the first Vorna 3 model has a user area; the other models show screen groups.
    if (ModelFamily::userAreaInFiles(d.model))
        userArea();
    else
        screenGroups();
    return out;
}

QString TextDescription::modelName() const
{
    // Every Vorna 3 model shares one name. Vorna 4 models are told apart by model number, with an
    // inch mark after the screen size; for example, model 65 gives "Vorna 4 Model 7" followed by
    // '"'.
    if (d.isVorna3())
        return Vorna3Device::tr("Vorna 3");
    const QChar inch = QLatin1Char('"');
    switch (d.model) {
    case 64:
        return Vorna3Device::tr("Vorna 4 Model 4.3") + inch;
    case 65:
        return Vorna3Device::tr("Vorna 4 Model 7") + inch;
    case 69:
        return Vorna3Device::tr("Vorna 4 Model 10") + inch;
    // Any other model number prints as question marks rather than stopping the description.
    default:
        return QStringLiteral("?????");
    }
}

void TextDescription::structure()
{
    // This heading is translated whole, brackets included, whereas head() adds brackets around a
    // translated title.
    out += Vorna3Device::tr("[Structure]") + QLatin1Char('\n');
    setting(Vorna3Device::tr("Device"), modelName());
    // These are the raw count fields; the section loops in text() use the device's in-use counts
    // instead.
    setting(Vorna3Device::tr("The number of primary channels"), d.CntPrimCh);
    setting(Vorna3Device::tr("The number of pipelines"), d.CntPipeCh);
    setting(Vorna3Device::tr("The number of nodes"), d.CntSiteCh);
    setting(Vorna3Device::tr("The number of control channels"), d.CntControlCh);
    blank();
}

void TextDescription::primaryChannel(int n)
{
    const PrimCh &c = d.primCh[n - 1];
    head(Vorna3Device::tr("Primary channel ") + QString::number(n));
    setting(Vorna3Device::tr("type"), d.quantityText(n));
    setting(Vorna3Device::tr("name"), c.name);
    setting(Vorna3Device::tr("Sensor output"), d.sensorCurveText(n));

    // Chosen by the channel's quantity type, so an unknown type shows the generic unit.
    const QString unit = unitText(channelUnits, c.type);
    // Sensor types 3 and 6 get no minimum and maximum lines.
    if (c.typesens != 3 && c.typesens != 6) {
        setting(Vorna3Device::tr("minimum ,") + unit, c.min);
        setting(Vorna3Device::tr("maximum ,") + unit, c.max);
    }
    if (c.featsens == 0 || c.featsens == 8) {
        // A constant channel has a value of its own and no sensor.
        setting(Vorna3Device::tr("present value, ") + unit, c.data);
    } else {
        setting(Vorna3Device::tr("input channel"), c.Channel);
        setting(Vorna3Device::tr("Type of sensor output"), d.inputTypeText(n));
        setting(Vorna3Device::tr("cut ,") + unit, c.cut);
        // The unit of the raw signal, chosen by typesens: type 4 gives "Hz", and type 6, past the
        // five entries, gives the generic unit.
        const QString sensorUnit = unitText(sensorUnits, c.typesens);
        // Only sensor types 4 and 5 list the sensor's own range; every sensor-fed channel lists
        // the break value.
        if (c.typesens == 4 || c.typesens == 5) {
            setting(Vorna3Device::tr("minimum sensor ,") + sensorUnit, c.minsens);
            setting(Vorna3Device::tr("maximum sensor ,") + sensorUnit, c.maxsens);
        }
        setting(Vorna3Device::tr("sensor break ,") + sensorUnit, c.breaksens);
        // Channel types 1 and 2 are both kPa quantities in channelUnits and are the only ones that
        // list a pole height.
        if (c.type == 1 || c.type == 2)
            setting(Vorna3Device::tr("The height of the pole in the pulse tube, "),
                    floatToText(c.corrPfromH) + Vorna3Device::tr("mm"));
        if (c.typesens == 5)
            setting(Vorna3Device::tr("Pulse integration time, ") + Vorna3Device::tr("sek"),
                    c.discrT);
    }
    // Only Vorna 4 devices carry archive flags here; primary channels are the one caller that
    // translates the allowed/prohibited words.
    if (d.isVorna4())
        archiveLines(c.arh, KindPrimCh, n - 1, true);
    blank();
}

void TextDescription::pipeline(int n)
{
    const PipeCh &p = d.pipeCh[n - 1];
    head(Vorna3Device::tr("Pipeline ") + QString::number(n));
    setting(Vorna3Device::tr("medium"), d.mediumText(n));
    setting(Vorna3Device::tr("name"), p.name);
    pipelineChannels(p, n);
    blank();
    flowElement(p, n);
    setting(Vorna3Device::tr("abnormal handling"), d.varErrText(n));
    out += Vorna3Device::tr("ranges of normal operation of the pipeline:") + QLatin1Char('\n');
    pipelineRanges(p);
    blank();
    out += d.registrationText(n) + QLatin1Char('\n');
    if (d.isVorna4())
        archiveLines(p.arh, KindPipe, n - 1, false);
    blank();
}

void TextDescription::pipelineChannels(const PipeCh &p, int n)
{
    // The medium code decides which channel numbers are listed: code 14 is handled as a level
    // pipeline and code 0 as steam.
    const int t = p.tmedium;
    const bool level = t == 14;
    const bool steam = t == 0;
    if (level)
        setting(Vorna3Device::tr("level channel number"), p.chT);
    // For steam, LeadSens picks the listed sensor: 1 hides the temperature channel, 0 hides the
    // pressure channel, and any other value shows both.
    if (!level && !(steam && p.LeadSens == 1))
        setting(Vorna3Device::tr("number channel temperature"), p.chT);
    if (!level && !(steam && p.LeadSens == 0))
        setting(Vorna3Device::tr("pressure channel number"), p.chP);
    // An overpressure channel needs the atmospheric pressure; a reference past the
    // primary channels names no channel and has no type to look at.
    if (p.chP != 0 && p.chP <= d.inUse(KindPrimCh) && d.primCh[p.chP - 1].type == 2)
        setting(Vorna3Device::tr("atmospheric pressure channel number"), p.chPatm);
    // Media 1, 3 and 4 have a humidity channel. Medium 3 also lists heat content, density and both
    // concentrations, 13 adds density and 12 adds the first concentration.
    if (inList(t, {1, 3, 4}))
        setting(Vorna3Device::tr("humidity channel number"), p.chFi);
    if (t == 3)
        setting(Vorna3Device::tr("heat content channel number"), p.ch_h);
    if (inList(t, {3, 13}))
        setting(Vorna3Device::tr("density channel number"), p.chPnom);
    if (inList(t, {3, 12}))
        setting(Vorna3Device::tr("concentration 1(N2) channel number"), p.chN2);
    if (t == 3)
        setting(Vorna3Device::tr("concentration 2(CO2) channel number"), p.chCO2);
    if (steam)
        setting(Vorna3Device::tr("lead sensor"), d.leadSensorText(n));
    if (t == 1) {
        // For medium 1 the lead sensor appears only with auto-steam on, while the auto-steam line
        // itself is always written.
        if (p.bAutoSteam != 0)
            setting(Vorna3Device::tr("lead sensor"), d.leadSensorText(n));
        setting(Vorna3Device::tr("auto-steam mode"), Vorna3Device::onOffText(p.bAutoSteam));
    }
}

void TextDescription::flowElement(const PipeCh &p, int n)
{
    // A level pipeline reuses the two diameter fields as its coefficients, and its flow part ends
    // here.
    if (p.tmedium == 14) {
        setting(Vorna3Device::tr("Tray type"), d.flowMethodText(n));
        setting(Vorna3Device::tr("Coefficient lin."), p.dia__D20);
        setting(Vorna3Device::tr("Coefficient exp."), p.dia_d20);
        blank();
        return;
    }
    // Without a first flow channel there is no flow element at all. Channel 3 is listed only when
    // channel 2 is set as well.
    if (p.chQ1 == 0)
        return;
    const QString flowChannel = Vorna3Device::tr("flow channel number");
    setting(Vorna3Device::tr("flow method"), d.flowMethodText(n));
    out += flowChannel + QLatin1String(" 1 = ") + QString::number(p.chQ1) + QLatin1Char('\n');
    if (p.chQ2 != 0)
        out += flowChannel + QLatin1String(" 2 = ") + QString::number(p.chQ2) + QLatin1Char('\n');
    if (p.chQ2 != 0 && p.chQ3 != 0)
        out += flowChannel + QLatin1String(" 3 = ") + QString::number(p.chQ3) + QLatin1Char('\n');

    // Flow meters measure directly and have no restriction device.
    const int m = p.metod;
    if (m != 9 && m != 10) {
        const QString mm = Vorna3Device::tr("mm");
        setting(Vorna3Device::tr("pipeline material"), d.pipeMaterialText(n));
        setting(Vorna3Device::tr("tapering material"), d.taperMaterialText(n));
        setting(Vorna3Device::tr("pipeline diameter, ") + mm, p.dia__D20);
        // The aperture diameter appears for methods 0–4 and 11–17. Methods 5–8 show none and reuse
        // Ksh as the relative diameter.
        if ((m >= 0 && m <= 4) || (m >= 11 && m <= 17))
            setting(Vorna3Device::tr("aperture diameter, ") + mm, p.dia_d20);
        if (m >= 1 && m <= 3) {
            setting(Vorna3Device::tr("equivalent roughness"), p.Ksh);
            setting(Vorna3Device::tr("edge blunting coefficient"), p.Kkr);
        }
        // Method 0 and methods 5–8 list the averaging tube coefficient; only 1–3 list roughness
        // and edge blunting.
        if (m == 0 || (m >= 5 && m <= 8))
            setting(Vorna3Device::tr("coefficient of averaging pressure tube"), p.Kan);
        if (m >= 5 && m <= 8)
            setting(Vorna3Device::tr("relative diameter, ") + mm, p.Ksh);
    }
    blank();
}

void TextDescription::pipelineRanges(const PipeCh &p)
{
    // A level pipeline has a single range, kept in the temperature range fields and shown in the
    // "sm" unit.
    if (p.tmedium == 14) {
        range(Vorna3Device::tr("level range min / max / negotiable, ") + Vorna3Device::tr("sm"),
              p.TRange_min, p.TRange_max, p.TRange_dog);
        return;
    }
    range(Vorna3Device::tr("pressure range min / max / negotiable, ") + Vorna3Device::tr("kPa"),
          p.PRange_min, p.PRange_max, p.PRange_dog);
    // Index 0 of channelUnits gives the degree sign used for temperature.
    range(Vorna3Device::tr("temperature range min / max / negotiable, ") +
              unitText(channelUnits, 0),
          p.TRange_min, p.TRange_max, p.TRange_dog);
    range(Vorna3Device::tr("flow range min / max / negotiable, ") + Vorna3Device::tr("m3/h"),
          p.QRange_min, p.QRange_max, p.QRange_dog);
    // PatmDog means the limiting density for medium 13 and the contractual atmospheric pressure
    // for every other medium.
    if (p.tmedium == 13)
        setting(Vorna3Device::tr("limiting minimum density, ") + Vorna3Device::tr("kg/m3"),
                p.PatmDog);
    else
        setting(Vorna3Device::tr("contractual value of atmospheric pressure, ") +
                    Vorna3Device::tr("kPa"),
                p.PatmDog);
}

void TextDescription::site(int n)
{
    const SiteCh &s = d.siteCh[n - 1];
    head(Vorna3Device::tr("Site ") + QString::number(n));
    setting(Vorna3Device::tr("type site"), d.siteTypeText(n));
    setting(Vorna3Device::tr("name"), s.name);
    // Type 4 sites are written as formula, factor and accumulation type, and every other type as a
    // heat site. qstrnlen stops at the first zero byte or at the array's end, so a formula filling
    // the whole array is still read within it.
    if (s.type_site == 4) {
        // The formula is kept as bytes; each byte stands for one character.
        setting(Vorna3Device::tr("formula"),
                QString::fromLatin1(s.formul, int(qstrnlen(s.formul, sizeof s.formul))));
        setting(Vorna3Device::tr("factor"), d.scaleText(n));
        setting(Vorna3Device::tr("type of archive values"),
                Vorna3Device::accumulationText(s.type_Acc));
    } else {
        heatSite(s);
    }
    if (d.isVorna4())
        archiveLines(s.arh, KindSite, n - 1, false);
    blank();
}

void TextDescription::heatSite(const SiteCh &s)
{
    for (const SiteReference &r : siteReferences) {
        // A zero reference means not set and gives no line.
        if (s.*r.field != 0)
            setting(translated(r.label), s.*r.field);
    }
    const QString option = Vorna3Device::tr("contingency treatment option");
    // Every contingency gets a mode line. The second loop adds the agreed value only for non-zero
    // modes, and for the minimum temperature difference it adds mindT right after.
    for (const Contingency &c : contingencies) {
        const int mode = s.*c.mode;
        // The accident case is recognised by comparing member pointers, so reordering the table
        // keeps its wording.
        setting(option + translated(c.name), c.mode == &SiteChImage::typeerr_AVARTR
                                                 ? Vorna3Device::accidentText(mode)
                                                 : Vorna3Device::contingencyText(mode));
    }
    const QString agreed = Vorna3Device::tr("contractual value");
    for (const Contingency &c : contingencies) {
        if (s.*c.mode == 0)
            continue;
        setting(agreed + translated(c.name), s.*c.agreed);
        if (c.mode == &SiteChImage::typeerr_DTLMIN)
            setting(Vorna3Device::tr("the value of the minimum temperature difference"), s.mindT);
    }
}

void TextDescription::controlChannel(int n)
{
    const ControlCh &c = d.controlCh[n - 1];
    head(Vorna3Device::tr("Control channel ") + QString::number(n));
    setting(Vorna3Device::tr("type control channel"), d.controlTypeText(n));
    setting(Vorna3Device::tr("name"), c.name);
    setting(Vorna3Device::tr("control channel number"), c.Channel);
    setting(Vorna3Device::tr("analyzed"), Vorna3Device::signalRefText(c.packch));
    // Only a signalling output has switching thresholds; the others run on.
    if (c.typecontrol != 0)
        return;
    setting(Vorna3Device::tr("polar"), d.polarityText(n));
    setting(Vorna3Device::tr("enable") + Vorna3Device::tr(" with a value of more"), c.teleon);
    setting(Vorna3Device::tr("disable") + Vorna3Device::tr(" less than"), c.teleoff);
    setting(Vorna3Device::tr("light signaling"), Vorna3Device::onOffText(c.light));
    // Only signalling channels end with a blank line; the others return before it.
    blank();
}

void TextDescription::port(int p)
{
    // Ports are numbered from 1 in the text and read from settingCom[p - 1].
    const SettingCom &s = d.settingCom[p - 1];
    head(Vorna3Device::tr("Port settings ") + QString::number(p));
    setting(Vorna3Device::tr("modbus adress"), s.NetAdr);
    setting(Vorna3Device::tr("baudrate"), Vorna3Device::baudByIndex(s.baudrate));
    // Both fields are stored from a base: nbits 0 prints 8 data bits and stopbits 1 prints 2 stop
    // bits.
    setting(Vorna3Device::tr("number of bits"), qint64(s.nbits) + 8);
    setting(Vorna3Device::tr("number of stop bits"), qint64(s.stopbits) + 1);
    setting(Vorna3Device::tr("parity"), Vorna3Device::parityText(s.parity));
    setting(Vorna3Device::tr("protokol"), d.portProtocolText(p));
    setting(Vorna3Device::tr("response delay"), s.responseDelay);
    setting(Vorna3Device::tr("symbol timeout"), s.SymTimeout);
    blank();
}

void TextDescription::ethernet()
{
    const SettingEth &e = d.settingEth;
    head(Vorna3Device::tr("Ethernet settings"));
    setting(Vorna3Device::tr("modbus adress"), e.NetAdr);
    setting(Vorna3Device::tr("IP adress"), Vorna3Device::ipText(e.IPadr));
    setting(Vorna3Device::tr("IP main gateway address"), Vorna3Device::ipText(e.IPgtw));
    setting(Vorna3Device::tr("network mask"), Vorna3Device::ipText(e.NetMask));
    setting(Vorna3Device::tr("protokol"), d.ethProtocolText());
    // No blank line here; text() adds the one that follows.
    setting(Vorna3Device::tr("DHCP"), Vorna3Device::onOffText(e.DHCP));
}

void TextDescription::systemData()
{
    const SysConf &s = d.sysConf;
    head(Vorna3Device::tr("System data"));
    setting(Vorna3Device::tr("contract time"), s.contract);
    setting(Vorna3Device::tr("slide mode"), Vorna3Device::onOffText(s.SlideEn));
    setting(Vorna3Device::tr("time to contractual values"), s.t_on_dogovor);
    // The stored step becomes milliseconds through measurementCycle; for example, step 2 shows
    // "1000".
    setting(Vorna3Device::tr("measurement cycle"), measurementCycle(s.cyclT));
    setting(Vorna3Device::tr("timezone"), s.timezone);
    setting(Vorna3Device::tr("daylight"), Vorna3Device::onOffText(s.daylight));
    setting(Vorna3Device::tr("display backlight time"), s.lightT);
    setting(Vorna3Device::tr("number of digits after comma"), s.ndigaftercomma);
    setting(Vorna3Device::tr("pressure units"), d.pressureUnitText());
    setting(Vorna3Device::tr("volume units"), d.volumeUnitText());
    setting(Vorna3Device::tr("heat units"), d.heatUnitText());
    setting(Vorna3Device::tr("time format"), d.timeFormatText());
}

void TextDescription::userArea()
{
    const UserArea &u = d.userArea;
    head(Vorna3Device::tr("User Area"));
    setting(Vorna3Device::tr("number of variables"), u.cnt);
    const QString variable = Vorna3Device::tr("variable");
    // Variables are labelled from 0 ("variable0", "variable1"), unlike the sections, which count
    // from 1.
    for (int j = 0; j < bounded(u.cnt, MaxUserArea); ++j)
        setting(variable + QString::number(j), Vorna3Device::signalRefText(u.UsData[j]));
    blank();
}

void TextDescription::screenGroups()
{
    head(Vorna3Device::tr("Groupes"));
    // All MaxGroups groups are written whatever they hold. Group and item headings use the same
    // bracket form as the sections, so only their order shows the nesting.
    for (int j = 0; j < MaxGroups; ++j) {
        const gui_data_content_t &g = d.groups[j];
        head(Vorna3Device::tr("Group") + QString::number(j));
        setting(Vorna3Device::tr("count"), g.count);
        setting(Vorna3Device::tr("isChart"), Vorna3Device::onOffText(g.isChart));
        setting(Vorna3Device::tr("TKey"), g.TKey);
        for (int k = 0; k < bounded(g.count, MaxGroupItems); ++k) {
            const gui_data_item_t &item = g.items[k];
            head(Vorna3Device::tr("Item") + QString::number(k));
            for (const ItemLimit &limit : itemLimits)
                setting(translated(limit.label), item.*limit.field);
            setting(Vorna3Device::tr("color"), item.color);
            setting(Vorna3Device::tr("row"), item.row);
            setting(Vorna3Device::tr("row_span"), item.row_span);
            setting(Vorna3Device::tr("column"), item.column);
            setting(Vorna3Device::tr("column_span"), item.column_span);
            // The packed source reference is split into three lines: kind, number and parameter.
            setting(Vorna3Device::tr("Channel type"), sourceKind(item.packch));
            setting(Vorna3Device::tr("Channel number"), sourceNumber(item.packch));
            setting(Vorna3Device::tr("Channel parametr"), sourceParam(item.packch));
            setting(Vorna3Device::tr("idUnits"), item.idUnits);
            blank();
        }
        blank();
    }
}

void TextDescription::archiveLines(const ArchiveRules &rules, int kind, int index,
                                   bool translateVerdict)
{
    // Marked for translation but used as plain Latin-1 when translateVerdict is false, so only
    // primary channels show translated verdicts.
    const char *allowed = QT_TRANSLATE_NOOP("Vorna3Device", " allowed");
    const char *prohibited = QT_TRANSLATE_NOOP("Vorna3Device", " prohibited");
    for (const ArchiveFlag &flag : archiveFlags) {
        // For example, with only the hourly bit set, the hourly line reads "allowed" and the three
        // others read "prohibited".
        const char *verdict = (rules.arhFlags & flag.bit) ? allowed : prohibited;
        out += translated(flag.label) +
               (translateVerdict ? translated(verdict) : QString::fromLatin1(verdict)) +
               QLatin1Char('\n');
    }
    // Appended as archiveValueText returns it; nothing here adds a line end.
    out += d.archiveValueText(kind, index);
}

} // namespace

// A description that cannot be written whole (a missing folder, a full disk, a folder
// the user cannot write) is a failed save that leaves an older file at the path whole;
// errno then says why (saveWholeFile).
bool Vorna3Device::saveConfigText(const QString &fileName) const
{
    int error = 0;
    // The whole text is built before encoding, so the file receives one buffer, written whole or
    // not at all.
    if (saveWholeFile(fileName, localCodec()->fromUnicode(TextDescription(*this).text()), &error))
        return true;
    // errno is set only on failure; a successful save leaves it as it was.
    errno = error;
    return false;
}
