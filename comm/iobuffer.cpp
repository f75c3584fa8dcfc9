/*
 * Converts between host values and the register byte layout of the device's I/O buffer, and reads
 * and appends values there. Each access checks its span against IoBufferSize: a read out of range
 * gives zero and a write out of range is dropped. Appends go at ioLength and advance it, so a
 * request is built by clearing ioLength and putting its values in order. Times travel as 32-bit
 * seconds or, while timeAsOleDate is set, as an eight-byte OLE date.
 */
#include "comm/iobuffer.h"
#include "model/vorna3device.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

constexpr double OleUnixEpoch = 25569.0; // 1 January 1970 as an OLE date
constexpr double SecondsPerDay = 86400.0;

template <typename To, typename From> To bitCast(From from)
{
    static_assert(sizeof(To) == sizeof(From), "sizes must match");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

} // namespace

namespace IoCodec
{

quint16 word(const char *p)
{
    return quint16(quint8(p[0]) << 8 | quint8(p[1]));
}

void setWord(char *p, quint16 value)
{
    p[0] = char(value >> 8);
    p[1] = char(value);
}

quint32 dword(const char *p)
{
    // Example: bytes 12 34 56 78 give 0x56781234, since the first register holds the low half.
    return quint32(word(p)) | quint32(word(p + 2)) << 16;
}

void setDword(char *p, quint32 value)
{
    setWord(p, quint16(value));
    setWord(p + 2, quint16(value >> 16));
}

quint64 qword(const char *p)
{
    return quint64(dword(p)) | quint64(dword(p + 4)) << 32;
}

void setQword(char *p, quint64 value)
{
    setDword(p, quint32(value));
    setDword(p + 4, quint32(value >> 32));
}

double oleFromSeconds(quint32 seconds)
{
    return seconds / SecondsPerDay + OleUnixEpoch;
}

quint32 secondsFromOle(double date)
{
    // Example: date 25570.5 lies 1.5 days past the epoch and gives 1.5 * 86400 = 129600 seconds.
    const double seconds = std::round((date - OleUnixEpoch) * SecondsPerDay);
    if (!(seconds > 0)) // also NaN
        return 0;
    if (seconds >= double(std::numeric_limits<quint32>::max()))
        return std::numeric_limits<quint32>::max();
    return quint32(seconds);
}

} // namespace IoCodec

namespace
{

bool fits(int offset, int size)
{
    // Written as offset <= limit minus size rather than offset + size <= limit, so a large offset
    // cannot overflow the sum; a size larger than the buffer fails for every offset.
    return offset >= 0 && offset <= Vorna3Device::IoBufferSize - size;
}

} // namespace

quint16 Vorna3Device::bufferWord(int offset) const
{
    return fits(offset, 2) ? IoCodec::word(ioBuffer + offset) : 0;
}

quint32 Vorna3Device::bufferDword(int offset) const
{
    return fits(offset, 4) ? IoCodec::dword(ioBuffer + offset) : 0;
}

float Vorna3Device::bufferFloat(int offset) const
{
    return bitCast<float>(bufferDword(offset));
}

double Vorna3Device::bufferDouble(int offset) const
{
    return fits(offset, 8) ? bitCast<double>(IoCodec::qword(ioBuffer + offset)) : 0.0;
}

quint32 Vorna3Device::bufferTime(int offset) const
{
    return timeAsOleDate ? IoCodec::secondsFromOle(bufferDouble(offset)) : bufferDword(offset);
}

void Vorna3Device::putByte(quint8 value)
{
    const char byte = char(value);
    putBytes(&byte, 1);
}

void Vorna3Device::putWord(quint16 value)
{
    char bytes[2];
    IoCodec::setWord(bytes, value);
    putBytes(bytes, 2);
}

void Vorna3Device::putDword(quint32 value)
{
    char bytes[4];
    IoCodec::setDword(bytes, value);
    putBytes(bytes, 4);
}

void Vorna3Device::putFloat(float value)
{
    putDword(bitCast<quint32>(value));
}

void Vorna3Device::putBytes(const char *data, int length)
{
    // A put that would run past the buffer writes nothing and leaves ioLength unchanged, so the
    // request comes out shorter than its values.
    if (length <= 0 || !fits(ioLength, length))
        return;
    std::memcpy(ioBuffer + ioLength, data, size_t(length));
    ioLength += length;
}

void Vorna3Device::appendTime(quint32 seconds)
{
    if (!timeAsOleDate) {
        putDword(seconds);
        return;
    }
    char bytes[8];
    IoCodec::setQword(bytes, bitCast<quint64>(IoCodec::oleFromSeconds(seconds)));
    putBytes(bytes, 8);
}
