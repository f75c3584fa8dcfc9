#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <cstring>

namespace
{

// Appends one image entry: number, size and the field's bytes.
int putEntry(char *out, int length, int number, const char *data, int size)
{
    out[length] = char(number);
    out[length + 1] = char(size);
    std::memcpy(out + length + 2, data, size_t(size));
    return length + 2 + size;
}

} // namespace

int Vorna3Device::buildRecordImage(int kind, int index, char *out)
{
    const FieldMapKind map = fieldMapOf(kind, index);
    const char *base = imageOf(map, index);
    int length = 0;
    if (base && map == MapGroup) {
        // The count goes out as it is used: a count beyond the signals is cut here.
        const qint16 count = qint16(std::clamp<int>(groups[index].count, 0, MaxGroupItems));
        for (int n = 1; n < GroupSignalBase; ++n) {
            const FieldMapEntry &e = fieldMaps[map].fields[size_t(n)];
            if (e.sizeV4 != 0)
                length = putEntry(out, length, n,
                                  n == 1 ? reinterpret_cast<const char *>(&count) : base + e.offset,
                                  e.sizeV4);
        }
        for (int k = 0; k < count; ++k) {
            for (int j = 0; j < GroupSignalFields; ++j) {
                const int number = GroupSignalBase * (k + 1) + j;
                const FieldMapEntry *e = nullptr;
                const char *field = fieldAddress(map, index, number, &e);
                length = putEntry(out, length, number, field, e->sizeV4);
            }
        }
    } else if (base) {
        for (const FieldMapEntry &e : fieldMaps[map].fields)
            if (e.sizeV4 != 0)
                length = putEntry(out, length, e.number, base + e.offset, e.sizeV4);
    }
    out[length] = char(0xFF);
    out[length + 1] = 0;
    return length + 2;
}

void Vorna3Device::writeRecordImage(int kind, int index)
{
    ioLength = 0;
    putWord(quint16(kind));
    putWord(quint16(index + 1));
    const int length = buildRecordImage(kind, index, ioBuffer + ioLength);
    // An image of odd length goes out without its final zero byte.
    writeRegisters(RegisterMap::RecordRequest, (length + 4) / 2);
}

// A group image goes out in pieces of at most 125 registers, one register more in all
// than the data when its length is even; the bytes past the image are zero.
void Vorna3Device::writeGroup(int index)
{
    ioLength = 0;
    putWord(DevGroup);
    putWord(quint16(index + 1));
    const int length = buildRecordImage(DevGroup, index, ioBuffer + ioLength);
    const int total = (length + 4) / 2 + 1;
    std::memset(ioBuffer + 4 + length, 0, size_t(2 * total - 4 - length));
    for (int piece = 0, done = 0; done < total; ++piece) {
        const int count = std::min(RegisterMap::MaxRegisters, total - done);
        writeRegisters(RegisterMap::imageWritePiece(piece), count, 2 * done);
        done += count;
    }
}
