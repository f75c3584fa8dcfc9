#ifndef FIELDMAP_H
#define FIELDMAP_H

#include <QtGlobal>

#include <vector>

// One field number of a record kind: where the field lies in the record's device image
// and how many of its bytes each family exchanges (0: not exchanged by that family).
struct FieldMapEntry {
    quint8 number;
    quint16 offset;
    quint8 sizeV3;
    quint8 sizeV4;
};

// The device field numbers of one record kind or setting block.
struct FieldMap {
    int deviceKind = 0;
    std::vector<FieldMapEntry> fields; // ascending by number

    int size(bool vorna4, const FieldMapEntry &e) const { return vorna4 ? e.sizeV4 : e.sizeV3; }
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

#endif // FIELDMAP_H
