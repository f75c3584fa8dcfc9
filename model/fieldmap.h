#ifndef FIELDMAP_H
#define FIELDMAP_H

#include <QtGlobal>

#include <vector>

// One field number of a record kind: where the field lies in the record's device image
// and how many of its bytes each family exchanges (0: not exchanged by that family).
// In the screen-group map the numbers below 16 lie in the group and the numbers from 16
// in one of its signals (gui_data_item_t); the offset is taken from that base.
struct FieldMapEntry {
    quint8 number;
    quint16 offset;
    quint8 sizeV3;
    quint8 sizeV4;

    int size(bool vorna4) const { return vorna4 ? sizeV4 : sizeV3; }
};

// The device field numbers of one record kind or setting block: one entry for every
// number from 0 up to the map's length, so that a number read from the device is
// looked up by index; a number without a field has both sizes 0.
struct FieldMap {
    int deviceKind = 0;
    std::vector<FieldMapEntry> fields;

    int length() const { return int(fields.size()); }
    // The entry of a number, or none for a number outside the map.
    const FieldMapEntry *entry(int number) const
    {
        return number >= 0 && number < length() ? &fields[size_t(number)] : nullptr;
    }
};

// The maps the device object builds, one per kind.
enum FieldMapKind : int {
    MapPrimCh,
    MapPipe,
    MapSite,
    MapControl,
    MapSettingCom,
    MapSettingEth,
    MapSysConf,
    MapGroup,
    FieldMapCount
};

// Signal fields of a screen group: signal k carries map number n as 16 * (k + 1) + (n - 16).
enum : int { GroupSignalBase = 16, GroupSignalFields = 10 };

#endif // FIELDMAP_H
