#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

bool Vorna3Device::requestField(int kind, int index, int number, int size)
{
    ioLength = 0;
    putWord(quint16(kind));
    putWord(quint16(index + 1));
    putWord(quint16(number));
    putWord(quint16(size));
    return !writeRegisters(RegisterMap::FieldHeader, RegisterMap::FieldHeaderRegisters);
}

namespace
{

// Clears the bytes of a block that a Vorna 3 read fills, so that a field the device
// does not give keeps zero. Ports keep their address and character time-out,
// Ethernet its address, the system block its contractual-values delay.
void clearBeforeFields(Vorna3Device &d, FieldMapKind map, int index)
{
    char *base = d.imageOf(map, index);
    auto clearRange = [base](size_t from, size_t to) { std::memset(base + from, 0, to - from); };
    switch (map) {
    case MapPrimCh:
        clearRange(0, sizeof(PrimChImage));
        break;
    case MapPipe:
        clearRange(0, sizeof(PipeChImage));
        break;
    case MapSite:
        clearRange(0, sizeof(SiteChImage));
        break;
    case MapControl:
        clearRange(0, sizeof(ControlChImage));
        break;
    case MapSettingCom:
        clearRange(offsetof(SettingCom, responseDelay), offsetof(SettingCom, SymTimeout));
        break;
    case MapSettingEth: {
        const quint8 address = d.settingEth.NetAdr;
        clearRange(0, sizeof(SettingEth));
        d.settingEth.NetAdr = address;
        break;
    }
    case MapSysConf: {
        const quint16 delay = d.sysConf.t_on_dogovor;
        clearRange(0, sizeof(SysConf));
        d.sysConf.t_on_dogovor = delay;
        break;
    }
    default:
        break;
    }
}

} // namespace

void Vorna3Device::readRecordFields(int kind, int index)
{
    const FieldMapKind map = fieldMapOf(kind, index);
    if (map == FieldMapCount || map == MapGroup || !imageOf(map, index))
        return;
    clearBeforeFields(*this, map, index);
    char *base = imageOf(map, index);
    for (const FieldMapEntry &e : fieldMaps[map].fields) {
        if (e.sizeV3 == 0 || requestField(kind, index, e.number, e.sizeV3))
            continue;
        // A field whose data did not come keeps its zero rather than the buffer's bytes.
        if (readRegisters(RegisterMap::FieldData, std::max(1, e.sizeV3 / 2)))
            std::memcpy(base + e.offset, ioBuffer, e.sizeV3);
    }
}
