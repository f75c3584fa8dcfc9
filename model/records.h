#ifndef RECORDS_H
#define RECORDS_H

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <type_traits>

// Table capacities of a configuration.
enum : int {
    MaxPrimCh = 32,
    MaxPipeCh = 8,
    MaxSiteCh = 16,
    MaxControlCh = 16,
    MaxSettingCom = 3,
    MaxGroups = 6,
    MaxGroupItems = 15,
    MaxUserArea = 32,
    DevNameSize = 32,
    FormulaSize = 48,
    MediumCount = 22
};

// Record kinds, the same code everywhere a record is named by kind.
enum RecordKind : int { KindNone = -1, KindPrimCh = 0, KindPipe = 1, KindSite = 2, KindControl = 3 };

// Bits of ArchiveRules::arhFlags.
enum ArhFlag : quint8 { ArhSaveHour = 0x01, ArhSaveDay = 0x02, ArhSaveMonth = 0x04, ArhSaveSec = 0x08 };

// The 4-byte archive-rules field of primary channels, pipelines and sites. The dialog
// edits it as one 32-bit word; only the low nibble of the second byte (ArhType) has a
// meaning of ours, the other bits are the device's and are carried as they are.
struct ArchiveRules {
    quint8 arhFlags;
    quint8 arhKind;
    quint8 carried[2];

    int ArhType() const { return arhKind & 0x0F; }
    void setArhType(int type) { arhKind = quint8((arhKind & 0xF0) | (type & 0x0F)); }
    quint32 word() const
    {
        return quint32(arhFlags) | quint32(arhKind) << 8 | quint32(carried[0]) << 16 |
               quint32(carried[1]) << 24;
    }
    void setWord(quint32 w)
    {
        arhFlags = quint8(w);
        arhKind = quint8(w >> 8);
        carried[0] = quint8(w >> 16);
        carried[1] = quint8(w >> 24);
    }
};

// The part of every record that only the program keeps.
struct RecordHeader {
    QString name;        // display name
    quint8 changed = 0;  // set by the set operations; read by nothing
    quint8 shown = 0;    // placed by the current paint of the device screen
    qint32 screenIndex = 0;
    qint32 x = 0;
    qint32 y = 0;
};

// Device images: the fields the device stores, fixed-width and little-endian in memory
// on every platform we build for. The exchange addresses them by offset (FieldMap).

struct PrimChImage {
    qint32 type;
    char devName[DevNameSize];
    float data;
    quint16 Channel;
    float cut;
    float min;
    float max;
    qint32 featsens;
    qint32 typesens;
    float value2;
    float minsens;
    float maxsens;
    float breaksens;
    float corrPfromH;
    ArchiveRules arh;
    quint8 discrT;
};

struct PipeChImage {
    qint32 tmedium;
    char devName[DevNameSize];
    float current[5];
    quint8 chT;
    quint8 chP;
    float TRange_min;
    float TRange_max;
    float TRange_dog;
    float PRange_min;
    float PRange_max;
    float PRange_dog;
    float QRange_min;
    float QRange_max;
    float QRange_dog;
    float PatmDog;
    quint8 chQ1;
    quint8 chQ2;
    quint8 chQ3;
    quint8 metod;
    quint8 mat_pl;
    quint8 mat_d;
    float dia__D20;
    float dia_d20;
    float Ksh;
    float Kan;
    float Kkr;
    quint8 chPatm;
    quint8 ch_h;
    quint8 chPnom;
    quint8 chN2;
    quint8 chCO2;
    quint8 chFi;
    quint8 LeadSens;
    quint8 calced;
    quint8 varErr;
    quint8 bAutoSteam;
    ArchiveRules arh;
};

struct SiteChImage {
    qint32 type_site;
    char devName[DevNameSize];
    float current[2];
    quint8 TrGive1;
    quint8 TrGive2;
    quint8 TrReturn1;
    quint8 TrReturn2;
    quint8 TrFeed1;
    quint8 TrFeed2;
    quint8 chPCh_xb;
    quint8 chTCh_xb;
    quint8 chLost;
    quint8 typeerr_AVARTR;
    quint8 typeerr_DTLMIN;
    quint8 typeerr_ABSW;
    quint8 typeerr_REVW;
    quint8 typeerr_spare;
    float dog_AVARTR;
    float dog_DTLMIN;
    float dog_ABSW;
    float dog_REVW;
    float dog_spare;
    float mindT;
    char formul[FormulaSize];
    qint32 scale;
    quint8 type_Acc;
    qint32 tokens[24];
    ArchiveRules arh;
};

struct ControlChImage {
    qint32 typecontrol;
    char devName[DevNameSize];
    float current;
    quint16 Channel;
    qint8 polar;
    quint16 packch;
    float teleon;
    float teleoff;
    quint8 light;
};

struct PrimCh : RecordHeader, PrimChImage {
};

struct PipeCh : RecordHeader, PipeChImage {
    float currentExt[2]; // sixth and seventh current values; not part of the image
};

// The flow-element block of a pipeline, chQ1 to Kkr: the pipeline dialog hands a copy
// to the flow-element and tray dialogs and takes it back whole when they are accepted.
// For waste water (medium 14) mat_d is the tray type and the floats hold its data.
struct PipeFlowParams {
    quint8 chQ1;
    quint8 chQ2;
    quint8 chQ3;
    quint8 metod;
    quint8 mat_pl;
    quint8 mat_d;
    float dia__D20;
    float dia_d20;
    float Ksh;
    float Kan;
    float Kkr;
};

inline PipeFlowParams flowParamsOf(const PipeChImage &p)
{
    return {p.chQ1, p.chQ2, p.chQ3, p.metod, p.mat_pl, p.mat_d, p.dia__D20, p.dia_d20, p.Ksh, p.Kan, p.Kkr};
}

inline void setFlowParams(PipeChImage &p, const PipeFlowParams &f)
{
    p.chQ1 = f.chQ1, p.chQ2 = f.chQ2, p.chQ3 = f.chQ3, p.metod = f.metod;
    p.mat_pl = f.mat_pl, p.mat_d = f.mat_d;
    p.dia__D20 = f.dia__D20, p.dia_d20 = f.dia_d20, p.Ksh = f.Ksh, p.Kan = f.Kan, p.Kkr = f.Kkr;
}

struct SiteCh : RecordHeader, SiteChImage {
};

struct ControlCh : RecordHeader, ControlChImage {
};

struct SettingCom {
    quint8 NetAdr;
    quint8 responseDelay;
    quint16 baudrate; // index into the speed table
    qint32 nbits;     // data bits minus 8
    qint32 parity;    // 0 none, 1 odd, 2 even
    qint32 stopbits;  // stop bits minus 1
    qint32 protokol;
    quint32 SymTimeout;
};

// IPv4 addresses hold the first octet in the lowest byte.
struct SettingEth {
    quint8 NetAdr;
    quint32 IPadr;
    quint32 NetMask;
    quint32 IPgtw;
    quint16 DHCP;
    quint16 protokol; // bit 0 TCP/Modbus, 1 UDP/Modbus, 2 HTTP, 3 NTP
    quint32 IPNTP1;
    quint32 IPNTP2;
};

struct SysConf {
    quint16 t_on_dogovor;
    quint8 devText[20];
    quint8 ndigaftercomma;
    quint8 unitW;
    quint8 unitV;
    quint8 unitP;
    quint8 frmtTime;
    qint8 timezone;
    qint8 daylight;
    qint8 cyclT;
    qint8 contract;
    quint16 lightT;
    qint16 SlideEn;
    quint16 SoundEn;
    quint8 Locale;
    quint16 UserArhT;
};

struct UserArea {
    quint16 cnt;
    quint16 UsData[MaxUserArea];
};

struct gui_data_item_t {
    float min;
    float max;
    float lvl_LL;
    float lvl_LH;
    float lvl_HL;
    float lvl_HH;
    quint16 color; // RGB565
    quint8 row;
    quint8 column;
    quint8 row_span;
    quint8 column_span;
    quint16 packch;
    quint16 idUnits;
};

struct gui_data_content_t {
    gui_data_item_t items[MaxGroupItems];
    qint16 count;
    qint16 TKey;
    quint8 isChart;
};

// A packed source reference: kind nibble, parameter nibble, 1-based record number.
inline int sourceKind(quint16 packed) { return packed & 0x0F; }
inline int sourceParam(quint16 packed) { return (packed >> 4) & 0x0F; }
inline int sourceNumber(quint16 packed) { return packed >> 8; }
inline quint16 packSource(int kind, int param, int number)
{
    return quint16((kind & 0x0F) | (param & 0x0F) << 4 | (number & 0xFF) << 8);
}

#define VX_DEVICE_IMAGE(T, size)                                                                   \
    static_assert(std::is_trivially_copyable<T>::value && std::is_standard_layout<T>::value,       \
                  #T " must be a plain image");                                                    \
    static_assert(sizeof(T) == (size), #T " changed size")

VX_DEVICE_IMAGE(ArchiveRules, 4);
VX_DEVICE_IMAGE(PrimChImage, 92);
VX_DEVICE_IMAGE(PipeChImage, 144);
VX_DEVICE_IMAGE(SiteChImage, 240);
VX_DEVICE_IMAGE(ControlChImage, 60);
VX_DEVICE_IMAGE(SettingCom, 24);
VX_DEVICE_IMAGE(SettingEth, 28);
VX_DEVICE_IMAGE(SysConf, 42);
VX_DEVICE_IMAGE(UserArea, 66);
VX_DEVICE_IMAGE(gui_data_item_t, 36);
VX_DEVICE_IMAGE(gui_data_content_t, 548);

#undef VX_DEVICE_IMAGE

#endif // RECORDS_H
