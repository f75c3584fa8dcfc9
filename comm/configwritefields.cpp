/*
 * Writes a record to the device one field at a time. Each field with a Vorna 3 size goes out as a
 * header of kind, one-based index, field number and byte size, followed by its bytes padded to
 * whole registers. Group records are never written this way.
 */
#include "comm/registermap.h"
#include "model/vorna3device.h"

void Vorna3Device::writeField(int kind, int index, int number, int size, const char *data)
{
    ioLength = 0;
    putWord(quint16(kind));
    putWord(quint16(index + 1));
    putWord(quint16(number));
    putWord(quint16(size));
    putBytes(data, size);
    // The zero pad keeps the data in whole registers: size 3 sends two data registers.
    if (size % 2)
        putByte(0);
    writeRegisters(RegisterMap::FieldHeader, RegisterMap::FieldHeaderRegisters + (size + 1) / 2);
}

void Vorna3Device::writeRecordFields(int kind, int index)
{
    const FieldMapKind map = fieldMapOf(kind, index);
    const char *base = map == MapGroup ? nullptr : imageOf(map, index);
    if (!base)
        return;
    for (const FieldMapEntry &e : fieldMaps[map].fields)
        if (e.sizeV3 != 0)
            writeField(kind, index, e.number, e.sizeV3, base + e.offset);
}
