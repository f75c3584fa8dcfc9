#ifndef CONFIGFILEKEYS_H
#define CONFIGFILEKEYS_H

#include "model/records.h"
#include "model/vorna3device.h"

#include <cstddef>

// The keys of a configuration file as tables: one row per key, in writing order, naming
// the field it carries by its offset in the device image. The writer, the reader and the
// comparison walk the same tables, so a key is spelled, typed and defaulted in one place.

// How a key is stored in the file and which field it carries.
enum class KeyType : quint8 {
    U8,         // int: decimal integer text of an unsigned byte
    I8,         // int: a signed byte, written with its sign
    U16,        // int: unsigned 16 bits
    I16,        // int: signed 16 bits
    I32,        // int: signed 32 bits
    U32,        // uint: the 32-bit unsigned value
    FloatText,  // float written by floatToText, read by textToFloat
    TypedFloat, // float as the settings class's typed value, exact both ways
    Flag,       // bool: a byte that is 1 or 0
    Name,       // text: the display name of the record head
    Formula,    // text: the 48-byte formula field, UTF-8 in the file
    ArhBit,     // bool: one bit (mask) of arhFlags
    ArhType,    // int: the low nibble of the archive value-kind byte
};

enum KeyFlag : quint8 {
    OnlyForConstant = 0x01,   // compared only for a constant primary channel
    NeverCompared = 0x02,     // written and read, never compared
    ComparedForVorna4 = 0x04, // compared only for a Vorna 4 family model
    DefaultIsGroup = 0x08,    // a missing key reads as the group's number
};

struct ConfigKey {
    const char *name;
    KeyType type;
    quint16 offset;        // of the field in the device image or setting block
    quint8 mask;           // ArhBit: the bit of arhFlags
    quint8 flags;          // KeyFlag bits
    double readDefault;    // what the reader takes for a missing key
    double compareDefault; // what the comparison takes for a missing key
};

// A key table seen as a range.
struct KeyTable {
    const ConfigKey *first;
    int size;
    template <std::size_t N>
    constexpr KeyTable(const ConfigKey (&keys)[N]) : first(keys), size(int(N))
    {
    }
    const ConfigKey *begin() const { return first; }
    const ConfigKey *end() const { return first + size; }
};

namespace configkeys
{

constexpr ConfigKey key(const char *name, KeyType type, std::size_t offset, double def = 0,
                        quint8 flags = 0)
{
    return {name, type, quint16(offset), 0, flags, def, def};
}

// The comparison takes a missing archive flag as cleared, the reader by its own default.
constexpr ConfigKey archiveFlag(const char *name, std::size_t arh, quint8 mask, bool def)
{
    ConfigKey k = key(name, KeyType::ArhBit, arh + offsetof(ArchiveRules, arhFlags),
                      def ? 1.0 : 0.0, ComparedForVorna4);
    k.mask = mask;
    k.compareDefault = 0;
    return k;
}

constexpr ConfigKey archiveType(std::size_t arh)
{
    return key("ArhType", KeyType::ArhType, arh + offsetof(ArchiveRules, arhKind), 0,
               NeverCompared);
}

// The comparison's default for a missing key where it differs from the reader's.
constexpr ConfigKey comparedAs(ConfigKey k, double compareDefault)
{
    k.compareDefault = compareDefault;
    return k;
}

#define VX_ARCHIVE_KEYS(Image)                                                                     \
    configkeys::archiveFlag("ArhSaveSec", offsetof(Image, arh), ArhSaveSec, false),                \
        configkeys::archiveFlag("ArhSaveHour", offsetof(Image, arh), ArhSaveHour, true),           \
        configkeys::archiveFlag("ArhSaveDay", offsetof(Image, arh), ArhSaveDay, true),             \
        configkeys::archiveFlag("ArhSaveMonth", offsetof(Image, arh), ArhSaveMonth, true),         \
        configkeys::archiveType(offsetof(Image, arh))

using T = KeyType;

inline constexpr ConfigKey primChKeys[] = {
    key("type", T::I32, offsetof(PrimChImage, type)),
    key("name", T::Name, 0),
    key("Channel", T::U16, offsetof(PrimChImage, Channel)),
    key("min", T::FloatText, offsetof(PrimChImage, min)),
    key("max", T::FloatText, offsetof(PrimChImage, max)),
    key("data", T::FloatText, offsetof(PrimChImage, data), 0, OnlyForConstant),
    key("featsens", T::I32, offsetof(PrimChImage, featsens)),
    key("typesens", T::I32, offsetof(PrimChImage, typesens)),
    key("cut", T::FloatText, offsetof(PrimChImage, cut)),
    key("minsens", T::FloatText, offsetof(PrimChImage, minsens)),
    key("maxsens", T::FloatText, offsetof(PrimChImage, maxsens)),
    key("breaksens", T::FloatText, offsetof(PrimChImage, breaksens)),
    key("corrPfromH", T::FloatText, offsetof(PrimChImage, corrPfromH)),
    key("discrT", T::U8, offsetof(PrimChImage, discrT), 1),
    VX_ARCHIVE_KEYS(PrimChImage),
};

inline constexpr ConfigKey pipeChKeys[] = {
    key("tmedium", T::I32, offsetof(PipeChImage, tmedium)),
    key("name", T::Name, 0),
    key("chT", T::U8, offsetof(PipeChImage, chT)),
    key("chP", T::U8, offsetof(PipeChImage, chP)),
    key("TRange_min", T::FloatText, offsetof(PipeChImage, TRange_min)),
    key("TRange_max", T::FloatText, offsetof(PipeChImage, TRange_max)),
    key("TRange_dog", T::FloatText, offsetof(PipeChImage, TRange_dog)),
    key("PRange_min", T::FloatText, offsetof(PipeChImage, PRange_min)),
    key("PRange_max", T::FloatText, offsetof(PipeChImage, PRange_max)),
    key("PRange_dog", T::FloatText, offsetof(PipeChImage, PRange_dog)),
    key("QRange_min", T::FloatText, offsetof(PipeChImage, QRange_min)),
    key("QRange_max", T::FloatText, offsetof(PipeChImage, QRange_max)),
    key("QRange_dog", T::FloatText, offsetof(PipeChImage, QRange_dog)),
    key("PatmDog", T::FloatText, offsetof(PipeChImage, PatmDog)),
    key("chQ1", T::U8, offsetof(PipeChImage, chQ1)),
    key("chQ2", T::U8, offsetof(PipeChImage, chQ2)),
    key("chQ3", T::U8, offsetof(PipeChImage, chQ3)),
    key("metod", T::U8, offsetof(PipeChImage, metod)),
    key("mat_pl", T::U8, offsetof(PipeChImage, mat_pl)),
    key("mat_d", T::U8, offsetof(PipeChImage, mat_d)),
    key("dia__D20", T::FloatText, offsetof(PipeChImage, dia__D20)),
    key("dia_d20", T::FloatText, offsetof(PipeChImage, dia_d20)),
    key("Ksh", T::FloatText, offsetof(PipeChImage, Ksh)),
    key("Kan", T::FloatText, offsetof(PipeChImage, Kan)),
    key("Kkr", T::FloatText, offsetof(PipeChImage, Kkr)),
    key("chPatm", T::U8, offsetof(PipeChImage, chPatm)),
    key("ch_h", T::U8, offsetof(PipeChImage, ch_h)),
    key("chPnom", T::U8, offsetof(PipeChImage, chPnom)),
    key("chN2", T::U8, offsetof(PipeChImage, chN2)),
    key("chCO2", T::U8, offsetof(PipeChImage, chCO2)),
    key("chFi", T::U8, offsetof(PipeChImage, chFi)),
    key("LeadSens", T::U8, offsetof(PipeChImage, LeadSens)),
    key("calced", T::U8, offsetof(PipeChImage, calced)),
    key("varErr", T::U8, offsetof(PipeChImage, varErr)),
    key("bAutoSteam", T::U8, offsetof(PipeChImage, bAutoSteam)),
    VX_ARCHIVE_KEYS(PipeChImage),
};

inline constexpr ConfigKey siteChKeys[] = {
    key("type_site", T::I32, offsetof(SiteChImage, type_site)),
    key("name", T::Name, 0),
    key("TrGive1", T::U8, offsetof(SiteChImage, TrGive1)),
    key("TrGive2", T::U8, offsetof(SiteChImage, TrGive2)),
    key("TrFeed1", T::U8, offsetof(SiteChImage, TrFeed1)),
    key("TrFeed2", T::U8, offsetof(SiteChImage, TrFeed2)),
    key("TrReturn1", T::U8, offsetof(SiteChImage, TrReturn1)),
    key("TrReturn2", T::U8, offsetof(SiteChImage, TrReturn2)),
    key("chPCh_xb", T::U8, offsetof(SiteChImage, chPCh_xb)),
    key("chTCh_xb", T::U8, offsetof(SiteChImage, chTCh_xb)),
    key("chLost", T::U8, offsetof(SiteChImage, chLost)),
    key("typeerr_AVARTR", T::U8, offsetof(SiteChImage, typeerr_AVARTR)),
    key("typeerr_DTLMIN", T::U8, offsetof(SiteChImage, typeerr_DTLMIN)),
    key("typeerr_ABSW", T::U8, offsetof(SiteChImage, typeerr_ABSW)),
    key("typeerr_REVW", T::U8, offsetof(SiteChImage, typeerr_REVW)),
    key("dog_AVARTR", T::FloatText, offsetof(SiteChImage, dog_AVARTR)),
    key("dog_DTLMIN", T::FloatText, offsetof(SiteChImage, dog_DTLMIN)),
    key("dog_ABSW", T::FloatText, offsetof(SiteChImage, dog_ABSW)),
    key("dog_REVW", T::FloatText, offsetof(SiteChImage, dog_REVW)),
    key("mindT", T::FloatText, offsetof(SiteChImage, mindT), 3),
    key("formul", T::Formula, offsetof(SiteChImage, formul)),
    key("scale", T::I32, offsetof(SiteChImage, scale)),
    key("type_Acc", T::U8, offsetof(SiteChImage, type_Acc)),
    VX_ARCHIVE_KEYS(SiteChImage),
};

inline constexpr ConfigKey controlChKeys[] = {
    key("typecontrol", T::I32, offsetof(ControlChImage, typecontrol)),
    key("name", T::Name, 0),
    key("Channel", T::U16, offsetof(ControlChImage, Channel)),
    key("polar", T::I8, offsetof(ControlChImage, polar)),
    key("packch", T::U16, offsetof(ControlChImage, packch)),
    key("teleon", T::FloatText, offsetof(ControlChImage, teleon)),
    key("teleoff", T::FloatText, offsetof(ControlChImage, teleoff), 1000),
    key("light", T::U8, offsetof(ControlChImage, light)),
};

inline constexpr ConfigKey settingComKeys[] = {
    key("NetAdr", T::U8, offsetof(SettingCom, NetAdr), 0, DefaultIsGroup),
    key("baudrate", T::U16, offsetof(SettingCom, baudrate), 3),
    key("nbits", T::I32, offsetof(SettingCom, nbits)),
    key("stopbits", T::I32, offsetof(SettingCom, stopbits)),
    key("parity", T::I32, offsetof(SettingCom, parity)),
    key("protokol", T::I32, offsetof(SettingCom, protokol)),
    key("responseDelay", T::U8, offsetof(SettingCom, responseDelay), 5),
    // Read with 0; the reader then puts the character time-out of the speed in place.
    key("SymTimeout", T::U32, offsetof(SettingCom, SymTimeout), 0, NeverCompared),
};

inline constexpr ConfigKey settingEthKeys[] = {
    key("NetAdr", T::U8, offsetof(SettingEth, NetAdr), 1),
    key("IPadr", T::U32, offsetof(SettingEth, IPadr), DeviceDefaults::ethAddress),
    key("IPgtw", T::U32, offsetof(SettingEth, IPgtw), DeviceDefaults::ethGateway),
    key("NetMask", T::U32, offsetof(SettingEth, NetMask), DeviceDefaults::ethNetMask),
    key("protokol", T::U16, offsetof(SettingEth, protokol), 1),
    key("DHCP", T::U16, offsetof(SettingEth, DHCP)),
};

inline constexpr ConfigKey sysConfKeys[] = {
    key("contract", T::I8, offsetof(SysConf, contract)),
    key("SlideEn", T::I16, offsetof(SysConf, SlideEn), 1),
    key("t_on_dogovor", T::U16, offsetof(SysConf, t_on_dogovor), 600),
    key("cyclT", T::I8, offsetof(SysConf, cyclT)),
    key("timezone", T::I8, offsetof(SysConf, timezone), 2),
    key("daylight", T::I8, offsetof(SysConf, daylight)),
    key("lightT", T::U16, offsetof(SysConf, lightT), 300),
    key("ndigaftercomma", T::U8, offsetof(SysConf, ndigaftercomma), 3),
    key("unitP", T::U8, offsetof(SysConf, unitP)),
    key("unitV", T::U8, offsetof(SysConf, unitV)),
    key("unitW", T::U8, offsetof(SysConf, unitW)),
    key("frmtTime", T::U8, offsetof(SysConf, frmtTime)),
};

// A screen group's keys after its item count, which governs the items and is kept apart.
inline constexpr ConfigKey groupKeys[] = {
    key("isChart", T::Flag, offsetof(gui_data_content_t, isChart)),
    key("TKey", T::I16, offsetof(gui_data_content_t, TKey), 2),
};

inline constexpr ConfigKey itemKeys[] = {
    key("min", T::TypedFloat, offsetof(gui_data_item_t, min)),
    comparedAs(key("max", T::TypedFloat, offsetof(gui_data_item_t, max), 100), 0),
    key("lvl_LL", T::TypedFloat, offsetof(gui_data_item_t, lvl_LL)),
    key("lvl_LH", T::TypedFloat, offsetof(gui_data_item_t, lvl_LH)),
    key("lvl_HL", T::TypedFloat, offsetof(gui_data_item_t, lvl_HL)),
    key("lvl_HH", T::TypedFloat, offsetof(gui_data_item_t, lvl_HH)),
    key("color", T::U16, offsetof(gui_data_item_t, color), 65535),
    key("row", T::U8, offsetof(gui_data_item_t, row), 1),
    key("row_span", T::U8, offsetof(gui_data_item_t, row_span), 1),
    key("column", T::U8, offsetof(gui_data_item_t, column), 1),
    key("column_span", T::U8, offsetof(gui_data_item_t, column_span), 1),
    key("packch", T::U16, offsetof(gui_data_item_t, packch)),
    comparedAs(key("idUnits", T::U16, offsetof(gui_data_item_t, idUnits)), 1),
};

#undef VX_ARCHIVE_KEYS

} // namespace configkeys

// Group and key names that no table holds.
namespace configname
{
constexpr char structGroup[] = "STRUCT";
constexpr char serviceVer[] = "ServiceVer";
constexpr char device[] = "Device";
// The record counts, in the order primary channels, pipelines, sites, control channels.
constexpr const char *counts[] = {"CntPrimCh", "CntPipeCh", "CntSiteCh", "CntControlCh"};
constexpr int countCapacities[] = {MaxPrimCh, MaxPipeCh, MaxSiteCh, MaxControlCh};
constexpr char settingCom[] = "SettingCom";
constexpr char settingEth[] = "SettingEth";
constexpr char sysConf[] = "SysConf";
constexpr char userArea[] = "UserArea";
constexpr char userAreaCount[] = "cnt";
constexpr char userAreaWord[] = "UsData";
constexpr char groups[] = "Groupes";
constexpr char group[] = "Group";
constexpr char groupCount[] = "count";
constexpr char item[] = "Item";
} // namespace configname

// The group prefix, key table and device image of each record kind.
template <class Record> struct RecordFile;
template <> struct RecordFile<PrimCh> {
    using Image = PrimChImage;
    static constexpr const char *prefix = "PrimCh";
    static constexpr KeyTable keys{configkeys::primChKeys};
};
template <> struct RecordFile<PipeCh> {
    using Image = PipeChImage;
    static constexpr const char *prefix = "PipeCh";
    static constexpr KeyTable keys{configkeys::pipeChKeys};
};
template <> struct RecordFile<SiteCh> {
    using Image = SiteChImage;
    static constexpr const char *prefix = "SiteCh";
    static constexpr KeyTable keys{configkeys::siteChKeys};
};
template <> struct RecordFile<ControlCh> {
    using Image = ControlChImage;
    static constexpr const char *prefix = "ControlCh";
    static constexpr KeyTable keys{configkeys::controlChKeys};
};

template <class Record> const typename RecordFile<Record>::Image *imageOf(const Record &record)
{
    return &record;
}

template <class Record> typename RecordFile<Record>::Image *imageOf(Record &record)
{
    return &record;
}

#endif // CONFIGFILEKEYS_H
