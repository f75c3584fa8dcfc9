/*
 * Builds and judges Modbus RTU frames. Each request's unit is laid out in request by the shared
 * Modbus helpers and closed with a CRC. Each answer must have its exact RTU length, the unit plus
 * two CRC bytes, before its data is copied out. While an answer comes in, updateAnswerSize shrinks
 * the awaited length to 5 for an exception and reads it from the byte count for a 0x11 answer.
 */
#include "comm/modbusrtu.h"

#include "comm/connectionserial.h"
#include "comm/crc.h"

ModbusRtu::ModbusRtu(Connection *link) : Modbus(link)
{
    setTimeout(10000);
    setTries(3);
}

int ModbusRtu::appendCrc(int length)
{
    // The low CRC byte goes out first, so a 6-byte read unit becomes an 8-byte frame.
    const quint16 value = crc16Modbus(request, length, 0xFFFF);
    request[length] = char(value & 0xFF);
    request[length + 1] = char(value >> 8);
    return length + 2;
}

void ModbusRtu::configure(const SerialSettings *settings)
{
    // Only a serial link is cast to SerialPortConnection; any other link keeps its settings.
    if (connection->type() == Connection::SerialLink)
        static_cast<SerialPortConnection *>(connection)->configure(settings);
}

int ModbusRtu::makeRead(quint8 function, quint8 slave, quint16 start, quint16 count)
{
    return appendCrc(putRangeRequest(request, slave, function, start, count));
}

int ModbusRtu::makeReadHoldingRegisters(quint8 slave, quint16 start, quint16 count)
{
    return makeRead(ReadHolding, slave, start, count);
}

int ModbusRtu::makeReadInputRegisters(quint8 slave, quint16 start, quint16 count)
{
    return makeRead(ReadInput, slave, start, count);
}

int ModbusRtu::makeWriteMultipleRegisters(quint8 slave, quint16 start, quint16 count,
                                          const char *data)
{
    return appendCrc(putWriteRequest(request, slave, start, count, data));
}

int ModbusRtu::makeReportSlaveId(quint8 slave)
{
    return appendCrc(putReportSlaveIdRequest(request, slave));
}

Error *ModbusRtu::checkRead(quint8 function, quint8 slave, quint16 count, char *data)
{
    // An answer is address, function, byte count, 2 x count data bytes and the CRC, so count 10
    // needs exactly 25 bytes.
    if (received != 2 * count + 5 || !readAnswerMatches(answer, slave, function, count))
        return protocolError(ProtocolError::InvalidResponse);
    getBytes(answer + 3, data, 2 * count);
    return nullptr;
}

Error *ModbusRtu::checkReadHoldingAnswer(quint8 slave, quint16 count, char *data)
{
    return checkRead(ReadHolding, slave, count, data);
}

Error *ModbusRtu::checkReadInputAnswer(quint8 slave, quint16 count, char *data)
{
    return checkRead(ReadInput, slave, count, data);
}

Error *ModbusRtu::checkWriteMultipleAnswer(quint8 slave, quint16 start, quint16 count)
{
    if (received != 8 || !writeAnswerMatches(answer, slave, start, count))
        return protocolError(ProtocolError::InvalidResponse);
    return nullptr;
}

Error *ModbusRtu::checkReportSlaveIdAnswer(quint8 slave, char *data, int *byteCount)
{
    // The 0x11 answer's own byte count fixes its length: 12 data bytes make a 17-byte frame.
    const int count = takeReportSlaveId(answer, slave, data, byteCount);
    if (count < 0 || received != count + 5)
        return protocolError(ProtocolError::InvalidResponse);
    return nullptr;
}

bool ModbusRtu::addToChecksum(const char *data, int n)
{
    // The CRC carries over between calls, so the answer can be fed in pieces as it arrives.
    crc = crc16Modbus(data, n, crc);
    return true;
}

int ModbusRtu::updateAnswerSize(int expected)
{
    if (received < 2)
        return expected;
    // A set high bit in the function marks an exception: address, function, code and CRC make 5
    // bytes.
    if (quint8(answer[1]) & 0x80)
        return 5;
    if (expected == UnknownLength && received >= 3 && quint8(answer[1]) == ReportSlaveIdFunction)
        return quint8(answer[2]) + 5;
    return expected;
}

int ModbusRtu::exceptionCode()
{
    return (quint8(answer[1]) & 0x80) ? quint8(answer[2]) : 0;
}
