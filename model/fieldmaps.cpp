/*
 * Builds the per-kind field maps from constant tables and resolves a field named by the device
 * (map, record index, field number) to its address in this object's record images. Each map says
 * where a numbered field lies and how many bytes each family exchanges. buildFieldMaps must run
 * before fieldAddress, which reads fieldMaps. fieldMapOf turns a device kind into a map, imageOf
 * picks the record slot, and fieldAddress adds the field's offset, first moving the base onto the
 * named signal for screen-group numbers. imageOf and fieldAddress return null for an index, number
 * or field outside the maps.
 */
#include "model/vorna3device.h"

#include <cstddef>
#include <iterator>

namespace
{

// A map as its table gives it: the rows (number, field, Vorna 3 size, Vorna 4 size) of
// the numbers that have a field, and the map's length.
struct MapTable {
    // The device kind that fieldMapOf maps back to this table; the serial-port and Ethernet tables
    // share kind 8 and are told apart by record index.
    int deviceKind;
    // Must exceed every row's number, because buildFieldMaps stores each row at the index of its
    // number without a bounds check.
    int length; // numbers 0 .. length - 1
    const FieldMapEntry *rows;
    size_t rowCount;
};

// The rows read like the protocol tables they come from.
// clang-format off
#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(PrimChImage, field)), v3, v4}
// Offsets are taken within PrimChImage, the part of a slot that imageOf returns; devName's 16 and
// 32 bytes match nameLength of each family, and arh, size 0 for Vorna 3, is exchanged by Vorna 4
// only.
constexpr FieldMapEntry primChRows[] = {
    P(1, type, 1, 1),     P(2, devName, 16, 32),   P(4, Channel, 2, 2),    P(5, cut, 4, 4),
    P(6, min, 4, 4),      P(7, max, 4, 4),         P(9, featsens, 1, 1),   P(10, typesens, 1, 1),
    P(11, minsens, 4, 4), P(12, maxsens, 4, 4),    P(13, breaksens, 4, 4), P(14, discrT, 1, 1),
    P(15, data, 4, 4),    P(18, corrPfromH, 4, 4), P(19, arh, 0, 4),
};
#undef P

// Each table redefines P with its own image type, so every offset is relative to the struct that
// imageOf returns for that map.
#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(PipeChImage, field)), v3, v4}
// The pipeline numbers have gaps, such as 3 to 6 and 9, which become zero-size entries in the
// built map.
constexpr FieldMapEntry pipeRows[] = {
    P(1, tmedium, 1, 1),     P(2, devName, 16, 32),   P(7, chT, 1, 1),
    P(8, chP, 1, 1),         P(10, TRange_min, 4, 4), P(11, TRange_max, 4, 4),
    P(12, TRange_dog, 4, 4), P(15, PRange_min, 4, 4), P(16, PRange_max, 4, 4),
    P(17, PRange_dog, 4, 4), P(20, QRange_min, 4, 4), P(21, QRange_max, 4, 4),
    P(22, QRange_dog, 4, 4), P(25, PatmDog, 4, 4),    P(30, chQ1, 1, 1),
    P(31, chQ2, 1, 1),       P(32, chQ3, 1, 1),       P(33, metod, 1, 1),
    P(34, mat_pl, 1, 1),     P(35, mat_d, 1, 1),      P(36, dia__D20, 4, 4),
    P(37, dia_d20, 4, 4),    P(38, Ksh, 4, 4),        P(39, Kan, 4, 4),
    P(40, Kkr, 4, 4),        P(45, chPatm, 1, 1),     P(47, ch_h, 1, 1),
    P(48, chPnom, 1, 1),     P(49, chN2, 1, 1),       P(50, chCO2, 1, 1),
    P(60, chFi, 1, 1),       P(61, LeadSens, 1, 1),   P(65, calced, 1, 1),
    P(66, varErr, 1, 1),     P(67, bAutoSteam, 1, 1), P(68, arh, 0, 4),
};
#undef P

#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(SiteChImage, field)), v3, v4}
// formul is the formula text that compileFormula reads; its 48 bytes travel whole in both
// families.
constexpr FieldMapEntry siteRows[] = {
    P(1, type_site, 1, 1),       P(2, devName, 16, 32),     P(5, TrGive1, 1, 1),
    P(6, TrGive2, 1, 1),         P(7, TrReturn1, 1, 1),     P(8, TrReturn2, 1, 1),
    P(9, TrFeed1, 1, 1),         P(10, TrFeed2, 1, 1),      P(11, chPCh_xb, 1, 1),
    P(12, chTCh_xb, 1, 1),       P(13, chLost, 1, 1),       P(15, typeerr_AVARTR, 1, 1),
    P(16, typeerr_DTLMIN, 1, 1), P(17, typeerr_ABSW, 1, 1), P(18, typeerr_REVW, 1, 1),
    P(22, dog_AVARTR, 4, 4),     P(23, dog_DTLMIN, 4, 4),   P(24, dog_ABSW, 4, 4),
    P(25, dog_REVW, 4, 4),       P(30, mindT, 4, 4),        P(33, formul, 48, 48),
    P(34, scale, 1, 1),          P(35, type_Acc, 1, 1),     P(36, arh, 0, 4),
};
#undef P

#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(ControlChImage, field)), v3, v4}
constexpr FieldMapEntry controlRows[] = {
    P(1, typecontrol, 1, 1), P(2, devName, 16, 32), P(4, Channel, 2, 2),  P(5, polar, 1, 1),
    P(7, packch, 2, 2),      P(11, teleon, 4, 4),   P(12, teleoff, 4, 4), P(13, light, 1, 1),
};
#undef P

#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(SettingCom, field)), v3, v4}
// nbits and SymTimeout have size 0 for Vorna 4: only the Vorna 3 family exchanges them.
constexpr FieldMapEntry settingComRows[] = {
    P(1, responseDelay, 1, 1), P(2, baudrate, 2, 2), P(3, nbits, 1, 0),      P(4, parity, 1, 1),
    P(5, stopbits, 1, 1),      P(6, protokol, 1, 1), P(9, SymTimeout, 4, 0), P(10, NetAdr, 1, 1),
};
#undef P

// The Ethernet block exchanges the same sizes in both families, so this P takes a single size.
#define P(n, field, size) FieldMapEntry{n, quint16(offsetof(SettingEth, field)), size, size}
constexpr FieldMapEntry settingEthRows[] = {
    P(1, IPadr, 4),    P(2, NetMask, 4), P(3, IPgtw, 4),   P(4, DHCP, 2),
    P(7, protokol, 2), P(10, NetAdr, 1), P(11, IPNTP1, 4), P(12, IPNTP2, 4),
};
#undef P

#define P(n, field, v3, v4) FieldMapEntry{n, quint16(offsetof(SysConf, field)), v3, v4}
// lightT and SlideEn are exchanged by Vorna 3 only; SoundEn, Locale and UserArhT by Vorna 4 only.
constexpr FieldMapEntry sysConfRows[] = {
    P(1, t_on_dogovor, 2, 2), P(2, devText, 20, 20), P(3, ndigaftercomma, 1, 1),
    P(4, unitW, 1, 1),        P(5, unitV, 1, 1),     P(6, unitP, 1, 1),
    P(7, lightT, 2, 0),       P(8, timezone, 1, 1),  P(9, daylight, 1, 1),
    P(10, cyclT, 1, 1),       P(11, contract, 1, 1), P(12, SlideEn, 2, 0),
    P(13, frmtTime, 1, 1),    P(16, SoundEn, 0, 2),  P(17, Locale, 0, 1),
    P(18, UserArhT, 0, 2),
};
#undef P

// Numbers 1 to 3 lie in the group, 16 to 25 in a signal; only the Vorna 4 family has groups.
#define G(n, field, size) FieldMapEntry{n, quint16(offsetof(gui_data_content_t, field)), 0, size}
// Signal offsets are relative to one gui_data_item_t; fieldAddress moves the base to the addressed
// signal before adding them.
#define S(n, field, size) FieldMapEntry{n, quint16(offsetof(gui_data_item_t, field)), 0, size}
// lvl_LL with 16 bytes covers lvl_LL through lvl_HH in one field, which the static_assert below
// keeps contiguous.
constexpr FieldMapEntry groupRows[] = {
    G(1, count, 2),    G(2, TKey, 2),      G(3, isChart, 1),      S(16, min, 4),
    S(17, max, 4),     S(18, lvl_LL, 16),  S(19, color, 2),       S(20, row, 1),
    S(21, column, 1),  S(22, row_span, 1), S(23, column_span, 1), S(24, packch, 2),
    S(25, idUnits, 2),
};
#undef G
#undef S

// clang-format on

constexpr MapTable mapTables[FieldMapCount] = {
    {0, 20, primChRows, std::size(primChRows)},
    {1, 69, pipeRows, std::size(pipeRows)},
    {2, 37, siteRows, std::size(siteRows)},
    {3, 14, controlRows, std::size(controlRows)},
    {8, 11, settingComRows, std::size(settingComRows)},
    {8, 13, settingEthRows, std::size(settingEthRows)},
    {16, 19, sysConfRows, std::size(sysConfRows)},
    {17, GroupSignalBase + GroupSignalFields, groupRows, std::size(groupRows)},
};

// The four levels of a signal travel as one 16-byte field.
static_assert(offsetof(gui_data_item_t, lvl_HH) - offsetof(gui_data_item_t, lvl_LL) == 12,
              "the signal levels must lie together");

} // namespace

void Vorna3Device::buildFieldMaps()
{
    // mapTables is indexed by FieldMapKind, so its rows must stay in the enum's order.
    for (int k = 0; k < FieldMapCount; ++k) {
        const MapTable &t = mapTables[k];
        FieldMap &map = fieldMaps[k];
        map.deviceKind = t.deviceKind;
        // Every number first gets an entry with both sizes 0, so a number the table leaves out
        // reads as no field.
        map.fields.assign(size_t(t.length), FieldMapEntry{0, 0, 0, 0});
        // Blank entries carry their own number too, so a looked-up entry's number always equals
        // its index.
        for (size_t n = 0; n < map.fields.size(); ++n)
            map.fields[n].number = quint8(n);
        // A row overwrites the blank entry at its number; with a duplicate number, the later row
        // wins.
        for (size_t r = 0; r < t.rowCount; ++r)
            map.fields[t.rows[r].number] = t.rows[r];
    }
}

// Returns FieldMapCount, one past the last map, for an unknown device kind; imageOf turns that
// into null.
FieldMapKind Vorna3Device::fieldMapOf(int deviceKind, int index)
{
    switch (deviceKind) {
    case 0:
        return MapPrimCh;
    case 1:
        return MapPipe;
    case 2:
        return MapSite;
    case 3:
        return MapControl;
    case 8:
        // Kind 8 covers the serial ports and the Ethernet block: indexes below MaxSettingCom are
        // serial ports, and any higher index falls to the Ethernet map.
        return index < MaxSettingCom ? MapSettingCom : MapSettingEth;
    case 16:
        return MapSysConf;
    case 17:
        return MapGroup;
    default:
        return FieldMapCount;
    }
}

// The start of the image that the map's offsets are taken from. It is null for an index outside
// the record array, or for FieldMapCount.
char *Vorna3Device::imageOf(FieldMapKind map, int index)
{
    auto inRange = [index](int capacity) { return index >= 0 && index < capacity; };
    switch (map) {
    case MapPrimCh:
        // The cast to PrimChImage yields the image part of the slot, the struct whose offsetof
        // gave this map's offsets.
        return inRange(MaxPrimCh)
                   ? reinterpret_cast<char *>(static_cast<PrimChImage *>(&primCh[index]))
                   : nullptr;
    case MapPipe:
        return inRange(MaxPipeCh)
                   ? reinterpret_cast<char *>(static_cast<PipeChImage *>(&pipeCh[index]))
                   : nullptr;
    case MapSite:
        return inRange(MaxSiteCh)
                   ? reinterpret_cast<char *>(static_cast<SiteChImage *>(&siteCh[index]))
                   : nullptr;
    case MapControl:
        return inRange(MaxControlCh)
                   ? reinterpret_cast<char *>(static_cast<ControlChImage *>(&controlCh[index]))
                   : nullptr;
    case MapSettingCom:
        return inRange(MaxSettingCom) ? reinterpret_cast<char *>(&settingCom[index]) : nullptr;
    case MapSettingEth:
        // The Ethernet block and the system settings are single blocks, so the index is not
        // consulted.
        return reinterpret_cast<char *>(&settingEth);
    case MapSysConf:
        return reinterpret_cast<char *>(&sysConf);
    case MapGroup:
        return inRange(MaxGroups) ? reinterpret_cast<char *>(&groups[index]) : nullptr;
    case FieldMapCount:
        break;
    }
    return nullptr;
}

// Sets *entry only when it returns an address; on null, *entry is left as it was.
char *Vorna3Device::fieldAddress(FieldMapKind map, int index, int number,
                                 const FieldMapEntry **entry)
{
    char *base = imageOf(map, index);
    if (!base)
        return nullptr;
    int mapNumber = number;
    // Example: number 35 gives signal 35 / 16 - 1 = 1 and map number 16 + (35 & 15) = 19, the
    // color field of the second signal.
    if (map == MapGroup && number >= GroupSignalBase) {
        const int signal = number / GroupSignalBase - 1;
        mapNumber = GroupSignalBase + (number & 15);
        // The low four bits must name one of the GroupSignalFields signal fields, and the signal
        // must exist in the group; the group index itself was already checked by imageOf.
        if (signal >= MaxGroupItems || (number & 15) >= GroupSignalFields)
            return nullptr;
        base = reinterpret_cast<char *>(&groups[index].items[signal]);
    }
    const FieldMapEntry *e = fieldMaps[map].entry(mapNumber);
    // A number in the map with no field in either family is refused. A field of one family only is
    // still returned, and the entry's size() picks the byte count by family.
    if (!e || (e->sizeV3 == 0 && e->sizeV4 == 0))
        return nullptr;
    *entry = e;
    return base + e->offset;
}
