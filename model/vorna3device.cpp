/*
 * Gives a new configuration its defaults and fills single record images with the defaults of their
 * type or medium. The constructor zeroes every table slot and then fills the screen groups, serial
 * ports, Ethernet and system blocks, link settings and per-medium flags. The record-image defaults
 * take channel and pipeline numbers from the tables as they stand. The primary-channel default
 * expects CntPrimCh to already count the record it fills. The pipeline default reads the types of
 * the primary channels from its first channel on, so those channels must exist before it runs.
 */
#include "model/vorna3device.h"
#include "model/codedvalues.h"
#include "model/recordops.h"

#include <QTextCodec>

#include <cstring>
#include <iterator>

namespace {

// Low four bits of the per-medium flags, media 0 to 21.
constexpr quint32 mediumFlagDefaults[MediumCount] = {6, 6, 6, 1, 1,  1,  1, 1, 1, 2, 1,
                                                     1, 15, 15, 8, 6, 1, 1, 1, 6, 6, 6};

// Default device name of a record image: two decimal digits and a NUL.
void twoDigitName(char *devName, int number)
{
    // The double modulo keeps n within 0..99 for any sign: -1 gives (-1 + 100) % 100 = 99, so
    // "99", and 123 gives "23". The field needs room for three bytes.
    const int n = ((number % 100) + 100) % 100;
    devName[0] = char('0' + n / 10);
    devName[1] = char('0' + n % 10);
    devName[2] = '\0';
}

// A screen item spanning 0..1000, with both low levels at the bottom and both high levels at the
// top, placed in row 1, column 1 and one cell in size.
void defaultItem(gui_data_item_t &item)
{
    item.min = 0;
    item.max = 1000;
    item.lvl_LL = 0;
    item.lvl_LH = 0;
    item.lvl_HL = 1000;
    item.lvl_HH = 1000;
    item.color = 0;
    item.row = 1;
    item.column = 1;
    item.row_span = 1;
    item.column_span = 1;
    item.packch = 0x0100; // primary channel 1, parameter 0
    item.idUnits = 0;
}

} // namespace

Vorna3Device::Vorna3Device(QWidget *parent) : QWidget(parent)
{
    // Slots beyond the counts are never read before they are written; zero them anyway
    // so that a configuration never carries bytes of an earlier run.
    for (PrimCh &r : primCh)
        static_cast<PrimChImage &>(r) = PrimChImage{};
    // currentExt lies outside the image part of the record, so the image assignment leaves it as
    // it was; it is cleared on its own.
    for (PipeCh &r : pipeCh) {
        static_cast<PipeChImage &>(r) = PipeChImage{};
        r.currentExt[0] = r.currentExt[1] = 0;
    }
    for (SiteCh &r : siteCh)
        static_cast<SiteChImage &>(r) = SiteChImage{};
    for (ControlCh &r : controlCh)
        static_cast<ControlChImage &>(r) = ControlChImage{};

    // Every item is defaulted, not just the first count of them, because the header sets count to
    // 0 and later additions reuse these slots as they stand.
    for (int g = 0; g < MaxGroups; ++g) {
        groups[g] = gui_data_content_t{};
        defaultGroupHeader(g);
        for (gui_data_item_t &item : groups[g].items)
            defaultItem(item);
    }

    // Port p gets network address p + 1, so port 0 answers as 1 and port 2 as 3.
    for (int p = 0; p < MaxSettingCom; ++p) {
        settingCom[p] = SettingCom{};
        settingCom[p].NetAdr = quint8(p + 1);
        settingCom[p].responseDelay = 5;
        settingCom[p].baudrate = 7; // 115200
        settingCom[p].SymTimeout = 3; // the character time-out of that speed
    }
    std::memset(ExtDev, 0, sizeof ExtDev);

    settingEth = SettingEth{};
    settingEth.NetAdr = 1;
    settingEth.IPadr = DeviceDefaults::ethAddress;
    settingEth.NetMask = DeviceDefaults::ethNetMask;
    settingEth.IPgtw = DeviceDefaults::ethGateway;
    settingEth.DHCP = 0;
    settingEth.protokol = 1; // TCP/Modbus

    sysConf = SysConf{};
    sysConf.t_on_dogovor = 600;
    sysConf.ndigaftercomma = 3;
    sysConf.timezone = 2;
    sysConf.cyclT = 0;
    sysConf.lightT = 6;
    sysConf.SlideEn = 1;
    sysConf.SoundEn = 1;
    sysConf.Locale = 1;
    sysConf.UserArhT = 1200;

    portName = QStringLiteral("COM1");
    ipAddr = QString::fromLatin1(DeviceDefaults::linkIpAddress);
    userArea = UserArea{};
    codec = QTextCodec::codecForName("Windows-1251");

    buildFieldMaps();
    for (int m = 0; m < MediumCount; ++m)
        mediumFlags[m] = mediumFlagDefaults[m];

    // Mouse tracking delivers move events with no button held, which is what keeps hoverKind and
    // hoverIndex current as the pointer moves.
    setMouseTracking(true);
}

Vorna3Device::~Vorna3Device() = default;

int Vorna3Device::inUse(int kind) const
{
    switch (kind) {
    case KindPrimCh:
        return RecordOps::withinTable(CntPrimCh, MaxPrimCh);
    case KindPipe:
        return RecordOps::withinTable(CntPipeCh, MaxPipeCh);
    case KindSite:
        return RecordOps::withinTable(CntSiteCh, MaxSiteCh);
    case KindControl:
        return RecordOps::withinTable(CntControlCh, MaxControlCh);
    default:
        return 0;
    }
}

// Indices 0..2 get control type 0, bound to the channel of the same number. Any other index gets
// type 2, and its Channel field is left as it was. The name follows the index, so index 5 is named
// "05".
void Vorna3Device::defaultControl(ControlChImage &image, int index)
{
    if (index >= 0 && index <= 2) {
        image.typecontrol = 0;
        image.Channel = quint16(index);
    } else {
        image.typecontrol = 2;
    }
    image.polar = 0;
    image.packch = 0;
    image.teleon = 0;
    image.teleoff = 100;
    image.light = 0;
    twoDigitName(image.devName, index);
}

// A port outside the table is ignored. Only these six fields are reset, so SymTimeout and the
// other fields keep their values.
void Vorna3Device::defaultSettingCom(int port)
{
    if (port < 0 || port >= MaxSettingCom)
        return;
    SettingCom &s = settingCom[port];
    s.NetAdr = quint8(port + 1);
    s.responseDelay = 5;
    s.baudrate = 5;
    s.parity = 0;
    s.stopbits = 0;
    s.protokol = 0;
}

void Vorna3Device::defaultGroupHeader(int group)
{
    if (group < 0 || group >= MaxGroups)
        return;
    groups[group].count = 0;
    // The key follows the group index with an offset of 2, so group 0 gets 2 and group 3 gets 5.
    groups[group].TKey = qint16(group + 2);
    groups[group].isChart = 0;
}

// Only the listed fields are reset; every other system setting keeps its value.
void Vorna3Device::defaultSysConf()
{
    sysConf.t_on_dogovor = 600;
    sysConf.ndigaftercomma = 3;
    sysConf.unitW = 0;
    sysConf.unitV = 0;
    sysConf.unitP = 0;
    sysConf.timezone = 3;
    sysConf.daylight = 0;
    sysConf.cyclT = 2;
    sysConf.SoundEn = 1;
    sysConf.Locale = 1;
}

void Vorna3Device::defaultSettingEth()
{
    settingEth.NetAdr = 1;
    settingEth.IPadr = DeviceDefaults::ethImageAddress;
    settingEth.NetMask = DeviceDefaults::ethNetMask;
    settingEth.IPgtw = DeviceDefaults::ethGateway;
    settingEth.DHCP = 0;
    settingEth.protokol = 1;
}

// The three supply-side references name consecutive pipelines from firstPipe on. With firstPipe 4
// they are supply 4, return 5 and feed 6, and the name is "07" (a + 3). The second set of
// references is cleared. The quint8 casts keep only the low byte of larger numbers.
void Vorna3Device::defaultSite(SiteChImage &image, int type, int firstPipe)
{
    const int a = firstPipe;
    image.type_site = type;
    image.TrGive1 = quint8(a);
    image.TrReturn1 = quint8(a + 1);
    image.TrFeed1 = quint8(a + 2);
    image.TrGive2 = image.TrReturn2 = image.TrFeed2 = 0;
    image.chPCh_xb = image.chTCh_xb = image.chLost = 0;
    image.typeerr_AVARTR = image.typeerr_DTLMIN = image.typeerr_ABSW = image.typeerr_REVW = 0;
    image.typeerr_spare = 0;
    image.dog_AVARTR = image.dog_DTLMIN = image.dog_ABSW = image.dog_REVW = 0;
    image.dog_spare = 0;
    image.mindT = 0;
    std::memset(image.formul, 0, sizeof image.formul);
    image.scale = 3;
    image.type_Acc = 0;
    // A zero first token leaves the compiled formula empty.
    image.tokens[0] = 0;
    twoDigitName(image.devName, a + 3);
}

void Vorna3Device::defaultPrimCh(PrimChImage &image, int type, int input)
{
    // The record being parsed is already counted: choose among the channels before it.
    const int before = CntPrimCh - 1;
    // -1 asks for the input to be chosen here. Types 1, 2, 3, 12 and 13 take the next current
    // input, 4 and 5 the next frequency input, and 0 the next resistance input. Type 11 keeps the
    // image's Channel, which is read before the clearing below. Any other type gets 0.
    if (input == -1) {
        switch (type) {
        case 1: case 2: case 3: case 12: case 13:
            input = nextInput(CurrentInput, before);
            break;
        case 4: case 5:
            input = nextInput(FrequencyInput, before);
            break;
        case 0:
            input = nextInput(ResistanceInput, before);
            break;
        case 11:
            input = image.Channel;
            break;
        default:
            input = 0;
        }
    }

    image.type = type;
    image.data = 0;
    // Every byte from cut to the end of the image is zeroed. Before cut, only type and data are
    // set, and the other fields stay as they were.
    const size_t from = offsetof(PrimChImage, cut);
    std::memset(reinterpret_cast<char *>(&image) + from, 0, sizeof(PrimChImage) - from);
    image.Channel = quint16(input);
    image.min = 0;
    image.max = 1000;
    image.minsens = 0;
    image.maxsens = 20;
    image.breaksens = 0;
    image.value2 = 0;
    image.discrT = 1;

    // Each group of types gets its own sensor settings over the common defaults. Type 1, for
    // example, gets a 4..20 range with a break level of 3.75. Type 0 gets 100 at both ends and a
    // break level of 30. Unlisted types also lose their input.
    switch (type) {
    case 0:
        image.featsens = 4;
        image.typesens = 3;
        image.minsens = 100;
        image.maxsens = 100;
        image.breaksens = 30;
        break;
    case 1: case 2: case 3: case 12:
        image.featsens = 1;
        image.typesens = 2;
        image.minsens = 4;
        image.breaksens = 3.75f;
        break;
    case 4: case 5: case 13:
        image.featsens = 1;
        image.typesens = 4;
        image.maxsens = 1000;
        image.max = 100;
        if (type == 13)
            image.corrPfromH = 1;
        break;
    case 11:
        image.featsens = 1;
        image.typesens = 5;
        image.maxsens = 1000;
        image.max = 1;
        break;
    default:
        image.featsens = 0;
        image.typesens = 1;
        image.Channel = 0;
    }
}

namespace {

// How a pipeline image finds its channels among the primary channels made for it, one
// after another from its first channel on.
enum PipeChannels : quint8 {
    PressureFlowTemperature = 0, // the pressure, the flow channels, the temperature
    SteamChannels = 0x01,        // the same, the pressure only when the first is one
    LevelOnly = 0x02,            // an open tray: the level channel alone
    WithHumidity = 0x04,         // also the first humidity channel
    WithGasConstants = 0x08,     // also the first density, heat-content and share channels
};

// The defaults of a pipeline image that differ by medium.
struct PipeDefaults {
    float TRange_min, TRange_max, TRange_dog, PRange_dog;
    quint8 mat_d;
    quint8 channels;
};
// One row per medium, in medium-number order; the static_assert below checks the row count.
constexpr PipeDefaults pipeDefaults[] = {
    // TRange_min, TRange_max, TRange_dog, PRange_dog, mat_d, channels
    {-100, 1000, 150, 1000, 31, SteamChannels | WithHumidity},  // saturated steam
    {-100, 1000, 260, 2000, 31, PressureFlowTemperature},       // superheated steam
    {-100, 1000, 160, 2600, 31, PressureFlowTemperature},       // water
    {-100, 1000, 10, 400, 31, WithHumidity | WithGasConstants}, // natural gas
    {-100, 1000, 10, 400, 31, WithHumidity},                    // air
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // nitrogen
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // acetylene
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // oxygen
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // carbon dioxide
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // ammonia
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // argon
    {-100, 1000, 0, 200, 31, PressureFlowTemperature},          // hydrogen
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // nitric acid
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // carbamide
    {2, 18, 18, 100, 0, LevelOnly},                             // open tray
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // thermal oil
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // gas mixtures
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // natural gas extended
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // wet gas mixture
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // CG 501
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // CG 502
    {-100, 1000, 60, 150, 31, PressureFlowTemperature},         // CG 503
};
static_assert(std::size(pipeDefaults) == MediumCount, "one row per medium");

// A medium outside the table, as an image may carry one, has the defaults of the last.
const PipeDefaults &pipeDefaultsOf(int medium)
{
    // A medium of -1 or 25, for example, takes row 21.
    return pipeDefaults[medium >= 0 && medium < MediumCount ? medium : MediumCount - 1];
}

} // namespace

void Vorna3Device::defaultPipe(PipeChImage &image, int medium, int firstChannel)
{
    const PipeDefaults &row = pipeDefaultsOf(medium);
    image.tmedium = medium;
    // The level channel goes into chT and the other channel references are cleared.
    if (row.channels & LevelOnly) {
        // The level channel alone; the second flow channel is left as it is.
        image.chT = quint8(firstChannel);
        image.chP = image.chPatm = image.chQ1 = image.chQ3 = image.chFi = 0;
    } else {
        defaultPipeChannels(image, row.channels, firstChannel);
    }

    image.TRange_min = row.TRange_min;
    image.TRange_max = row.TRange_max;
    image.TRange_dog = row.TRange_dog;
    image.PRange_min = 0;
    image.PRange_max = 10000;
    image.PRange_dog = row.PRange_dog;
    image.QRange_min = 0;
    image.QRange_max = 10000;
    image.QRange_dog = 0;
    image.calced = 1;
    image.LeadSens = image.varErr = image.bAutoSteam = 0;
    image.metod = 0;
    image.mat_d = row.mat_d;
    RecordOps::defaultFlowElement(image);
    image.chN2 = image.chCO2 = 0;
    image.ch_h = image.chPnom = 0;
    // Each reference takes the first channel of its type, or 0 when there is none. chCO2 is the
    // channel right after chN2, but only when that channel is also a concentration: chN2 7 with
    // channel 8 a concentration gives chCO2 8.
    if (row.channels & WithGasConstants) {
        image.chPnom = quint8(primChNumberByType(Quantity::Density));
        image.ch_h = quint8(primChNumberByType(Quantity::HeatContent));
        image.chN2 = quint8(primChNumberByType(Quantity::Concentration));
        if (image.chN2 != 0 && primTypeOf(image.chN2 + 1) == Quantity::Concentration)
            image.chCO2 = quint8(image.chN2 + 1);
    }
}

// The pressure, flow, temperature, atmospheric-pressure and humidity channels, by the
// types of the channels from the first one on.
void Vorna3Device::defaultPipeChannels(PipeChImage &image, int channels, int firstChannel)
{
    // For a non-steam medium with firstChannel 3: chP is 3 and chQ1 is 4. If channel 4 is a
    // pressure drop, chQ2 is 5 and chT is 6; otherwise chT is 5.
    const int a = firstChannel;
    int flow = a + 1;
    bool withTemperature = true;
    image.chP = quint8(a);
    // For steam, a pressure channel first keeps chP, puts the flow after it and leaves no
    // temperature channel. Any other first channel clears chP and makes that first channel the
    // flow.
    if (channels & SteamChannels) {
        const int t = primTypeOf(a);
        if (t == Quantity::AbsolutePressure || t == Quantity::Overpressure) {
            image.chT = 0;
            withTemperature = false;
        } else {
            image.chP = 0;
            flow = a;
        }
    }
    image.chQ1 = quint8(flow);
    int next = flow + 1;
    image.chQ2 = 0;
    if (primTypeOf(flow) == Quantity::PressureDrop)
        image.chQ2 = quint8(next++);
    image.chQ3 = 0;
    if (withTemperature)
        image.chT = quint8(next);
    const int t = image.chT;
    // The channel two below the temperature is the pressure when there is no second flow channel.
    // With t = 5, channel 3 an overpressure and channel 6 an absolute pressure, chPatm becomes 6.
    // The check stops at t = 0, and numbers not in use have type -1, so they never match.
    const bool overpressure = t != 0 && primTypeOf(t - 2) == Quantity::Overpressure &&
                              primTypeOf(t + 1) == Quantity::AbsolutePressure;
    image.chPatm = quint8(overpressure ? t + 1 : 0);
    // The humidity reference takes the first humidity channel, or 0 when there is none or the
    // medium has no humidity.
    image.chFi = quint8(channels & WithHumidity ? primChNumberByType(Quantity::Humidity) : 0);
}
