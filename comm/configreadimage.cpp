#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr int ImageEndNumber = 0xFF;
constexpr int GroupNumberLimit = 250; // until the group's count has been read
constexpr int BlockMinBytes = 50;
constexpr int BlockMaxBytes = 240;

} // namespace

bool Vorna3Device::requestRecord(int kind, int index)
{
    ioLength = 0;
    putWord(quint16(kind));
    putWord(quint16(index + 1));
    return !writeRegisters(RegisterMap::RecordRequest, 2);
}

// -1 when the size could not be read: the record is then left as it was.
int Vorna3Device::readBlockSize(bool check)
{
    if (!readRegisters(RegisterMap::BlockSize, 1))
        return -1;
    const int bytes = bufferWord(0);
    if (check && (bytes < BlockMinBytes || bytes > BlockMaxBytes))
        return RegisterMap::MaxRegisters;
    return (bytes + 1) / 2;
}

namespace
{

// Resets a record to the defaults of its kind before an image's fields apply to it.
// The defaults take the first entry's data byte (the record's type or medium) and
// the image's 24th byte as their arguments.
void resetForImage(Vorna3Device &d, FieldMapKind map, int index, quint8 type, quint8 byte23)
{
    switch (map) {
    case MapPrimCh:
        d.defaultPrimCh(d.primCh[index], type, qint8(byte23));
        break;
    case MapPipe:
        d.defaultPipe(d.pipeCh[index], type, byte23);
        break;
    case MapSite:
        d.defaultSite(d.siteCh[index], type, byte23);
        break;
    case MapControl: {
        ControlCh &c = d.controlCh[index];
        const quint16 parameter = c.packch & 0x00F0;
        d.defaultControl(c, byte23);
        c.packch = quint16((c.packch & ~0x00F0) | parameter);
        break;
    }
    case MapSettingCom:
        d.defaultSettingCom(index);
        break;
    case MapSettingEth:
        d.defaultSettingEth();
        break;
    case MapSysConf:
        d.defaultSysConf();
        break;
    case MapGroup:
        d.defaultGroupHeader(index);
        break;
    case FieldMapCount:
        break;
    }
}

} // namespace

int Vorna3Device::parseRecordImage(int kind, int index, const char *image, int length)
{
    const FieldMapKind map = fieldMapOf(kind, index);
    if (map == FieldMapCount || !imageOf(map, index))
        return -1;
    auto byteAt = [image, length](int i) { return i < length ? quint8(image[i]) : quint8(0); };
    resetForImage(*this, map, index, byteAt(2), byteAt(23));

    int limit = map == MapGroup ? GroupNumberLimit : fieldMaps[map].length();
    int skipped = 0;
    for (int pos = 0;;) {
        if (pos + 2 > length)
            return -1; // the data ended before the end mark
        const int n = quint8(image[pos]);
        const int s = quint8(image[pos + 1]);
        if (n == 0)
            return -1;
        const FieldMapEntry *entry = nullptr;
        char *field = n < limit ? fieldAddress(map, index, n, &entry) : nullptr;
        const bool signalOutsideMap =
            map == MapGroup && n >= GroupSignalBase && (n & 15) >= GroupSignalFields;
        const bool inMap = n < limit && !signalOutsideMap;
        const int mapSize = field ? entry->sizeV4 : 0;
        if (inMap && s == mapSize) {
            if (pos + 2 + s > length)
                return -1;
            if (s != 0)
                std::memcpy(field, image + pos + 2, size_t(s));
            if (map == MapGroup && n == 1) {
                gui_data_content_t &g = groups[index];
                g.count = qint16(std::clamp<int>(g.count, 0, MaxGroupItems));
                limit = GroupSignalBase * g.count + GroupSignalFields;
            }
        } else if (inMap && s == 0) {
            return -1;
        } else if (n == ImageEndNumber && s == 0) {
            return skipped;
        } else if (n == ImageEndNumber && s == 0xFF) {
            return -1;
        } else {
            ++skipped;
        }
        pos += 2 + s;
    }
}

bool Vorna3Device::readRecordImage(int kind, int index)
{
    if (requestRecord(kind, index))
        return false;
    const int registers = readBlockSize(true);
    if (registers >= 0 && readRegisters(RegisterMap::RecordImage, registers))
        parseRecordImage(kind, index, ioBuffer, 2 * registers);
    return true;
}

// A group image comes in up to four pieces of 125 registers. The block size is cut
// to what four pieces and the I/O buffer hold, and a group whose pieces did not all
// come is left as it was rather than filled from a part of its image.
void Vorna3Device::readGroup(int index)
{
    if (requestRecord(DevGroup, index))
        return;
    const int size = readBlockSize(false);
    if (size < 0)
        return;
    // The first three pieces are read whole; the fourth carries what remains.
    constexpr int piece = RegisterMap::MaxRegisters;
    constexpr int lastPiece = (RegisterMap::ImagePieces - 1) * piece;
    const int total = size > lastPiece ? std::min(size, RegisterMap::ImagePieces * piece)
                                       : std::max(1, (size + piece - 1) / piece) * piece;
    for (int p = 0, done = 0; done < total; ++p) {
        const int count = std::min(piece, total - done);
        if (!readRegisters(RegisterMap::imageReadPiece(p), count, 2 * done))
            return;
        done += count;
    }
    parseRecordImage(DevGroup, index, ioBuffer, 2 * total);
}
