/*
 * Provides several CRCs: CRC-16/MODBUS, reflected with polynomial 0xA001 and table-driven; CRC-8
 * with polynomial 0x31, in table and bitwise forms; CRC-16 with polynomial 0x1021, bitwise; and
 * CRC-32 with polynomial 0x04C11DB7, unreflected and table-driven. Each CRC has a per-byte step
 * and a buffer form that folds the step over the bytes, starting from a value the caller gives. A
 * long message can therefore be checked in pieces by passing one call's result into the next. No
 * final XOR or reflection is applied anywhere.
 */
#include "comm/crc.h"

#include <array>

namespace
{

// The tables are computed by the compiler from their polynomials, so they cannot
// differ from the bitwise definitions that the tests check them against.

constexpr std::array<quint16, 256> makeCrc16ModbusTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint8, 256> makeCrc8Table()
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint8 crc = quint8(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x31) : quint8(crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint32, 256> makeCrc32Table()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        // This CRC shifts left, so the byte enters at the register's top eight bits.
        quint32 crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}

constexpr auto crc16ModbusTable = makeCrc16ModbusTable();
constexpr auto crc8Table = makeCrc8Table();
constexpr auto crc32Table = makeCrc32Table();

// For i = 1 every step has its low bit set, so the register runs 0xA001, 0xF001, 0xD801, 0xCC01,
// 0xC601, 0xC301, 0xC181 and ends at 0xC0C1.
static_assert(crc16ModbusTable[1] == 0xC0C1 && crc16ModbusTable[2] == 0xC181,
              "CRC-16/MODBUS table");

// A length of zero or less returns crc unchanged.
template <typename T, T (*step)(T, quint8)> T run(const char *data, int length, T crc)
{
    for (int i = 0; i < length; ++i)
        crc = step(crc, quint8(data[i]));
    return crc;
}

} // namespace

quint16 crc16ModbusByte(quint16 crc, quint8 byte)
{
    // The register's low byte XOR the input picks the entry, while the register's high byte shifts
    // down into the low byte.
    return quint16((crc >> 8) ^ crc16ModbusTable[(crc ^ byte) & 0xFF]);
}

quint16 crc16Modbus(const char *data, int length, quint16 crc)
{
    return run<quint16, crc16ModbusByte>(data, length, crc);
}

quint8 crc8Byte(quint8 crc, quint8 byte)
{
    return crc8Table[crc ^ byte];
}

quint8 crc8(const char *data, int length, quint8 crc)
{
    return run<quint8, crc8Byte>(data, length, crc);
}

quint8 crc8BitwiseByte(quint8 crc, quint8 byte)
{
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x80) ? quint8((crc << 1) ^ 0x31) : quint8(crc << 1);
    return crc;
}

quint8 crc8Bitwise(const char *data, int length, quint8 crc)
{
    return run<quint8, crc8BitwiseByte>(data, length, crc);
}

quint16 crc16CcittByte(quint16 crc, quint8 byte)
{
    crc ^= quint16(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    return crc;
}

quint16 crc16Ccitt(const char *data, int length, quint16 crc)
{
    return run<quint16, crc16CcittByte>(data, length, crc);
}

quint32 crc32Byte(quint32 crc, quint8 byte)
{
    return (crc << 8) ^ crc32Table[((crc >> 24) ^ byte) & 0xFF];
}

quint32 crc32(const char *data, int length, quint32 crc)
{
    return run<quint32, crc32Byte>(data, length, crc);
}
