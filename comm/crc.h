#ifndef CRC_H
#define CRC_H

#include <QtGlobal>

// Checksums over (data, length, initial value); none inverts its result, so a
// running check feeds each chunk with the value the previous chunk returned.

// CRC-16/MODBUS: reflected, polynomial 0xA001; Modbus RTU starts it at 0xFFFF.
quint16 crc16Modbus(const char *data, int length, quint16 crc);
quint16 crc16ModbusByte(quint16 crc, quint8 byte);

// CRC-8 with polynomial 0x31, most significant bit first, by table and bit by bit.
quint8 crc8(const char *data, int length, quint8 crc);
quint8 crc8Byte(quint8 crc, quint8 byte);
quint8 crc8Bitwise(const char *data, int length, quint8 crc);
quint8 crc8BitwiseByte(quint8 crc, quint8 byte);

// CRC-16 with polynomial 0x1021, most significant bit first, bit by bit.
quint16 crc16Ccitt(const char *data, int length, quint16 crc);
quint16 crc16CcittByte(quint16 crc, quint8 byte);

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, by table.
quint32 crc32(const char *data, int length, quint32 crc);
quint32 crc32Byte(quint32 crc, quint8 byte);

#endif // CRC_H
