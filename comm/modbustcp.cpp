#include "comm/modbustcp.h"

#include "comm/connection.h"

namespace
{
quint16 wordAt(const char *at)
{
    return quint16(quint8(at[0]) << 8 | quint8(at[1]));
}
} // namespace

ModbusTcp::ModbusTcp(Connection *link) : Modbus(link)
{
    setTimeout(10000);
    setTries(3);
}

void ModbusTcp::startHeader()
{
    ++transactionId;
    unanswered.forget(transactionId);
    request[0] = char(transactionId >> 8);
    request[1] = char(transactionId & 0xFF);
    request[2] = 0;
    request[3] = 0;
}

int ModbusTcp::setLength(int unitLength)
{
    request[4] = char(unitLength >> 8);
    request[5] = char(unitLength & 0xFF);
    return HeaderSize + unitLength;
}

int ModbusTcp::makeRead(quint8 function, quint8 slave, quint16 start, quint16 count)
{
    startHeader();
    return setLength(putRangeRequest(request + HeaderSize, slave, function, start, count));
}

int ModbusTcp::makeReadHoldingRegisters(quint8 slave, quint16 start, quint16 count)
{
    return makeRead(ReadHolding, slave, start, count);
}

int ModbusTcp::makeReadInputRegisters(quint8 slave, quint16 start, quint16 count)
{
    return makeRead(ReadInput, slave, start, count);
}

int ModbusTcp::makeWriteMultipleRegisters(quint8 slave, quint16 start, quint16 count,
                                          const char *data)
{
    startHeader();
    return setLength(putWriteRequest(request + HeaderSize, slave, start, count, data));
}

int ModbusTcp::makeReportSlaveId(quint8 slave)
{
    startHeader();
    return setLength(putReportSlaveIdRequest(request + HeaderSize, slave));
}

bool ModbusTcp::headerMatches() const
{
    // The protocol number is not judged.
    return wordAt(answer) == transactionId && received == wordAt(answer + 4) + HeaderSize;
}

int ModbusTcp::frameLength() const
{
    // The protocol number is 0, and the length field's high byte too, as no frame is
    // longer than MaxFrameSize.
    for (int i = 2; i < qMin(received, int(HeaderSize) - 1); ++i)
        if (answer[i] != 0)
            return -1;
    if (received < HeaderSize)
        return 0;
    const int length = HeaderSize + wordAt(answer + 4);
    return length >= HeaderSize + 2 && length <= MaxFrameSize ? length : -1;
}

int ModbusTcp::lateAnswerLength()
{
    if (received < 2 || !unanswered.contains(wordAt(answer)))
        return 0;
    // A header no answer can have says it is no answer at all: it is judged as it stands.
    const int length = frameLength();
    if (length < 0)
        return 0;
    // A datagram is all there is of it: one shorter than a header is no answer either.
    if (length == 0)
        return connection->datagrams() ? 0 : int(UnknownLength);
    return length;
}

void ModbusTcp::giveUpFrame()
{
    // An answer that carried the frame's number came, whatever was wrong with it: the
    // device will not answer that frame again.
    if (received >= 2 && wordAt(answer) == transactionId)
        return;
    unanswered.remember(transactionId);
}

Error *ModbusTcp::checkRead(quint8 function, quint8 slave, quint16 count, char *data)
{
    if (!headerMatches() || !readAnswerMatches(answerUnit(), slave, function, count))
        return protocolError(ProtocolError::InvalidResponse);
    getBytes(answerUnit() + 3, data, 2 * count);
    return nullptr;
}

Error *ModbusTcp::checkReadHoldingAnswer(quint8 slave, quint16 count, char *data)
{
    return checkRead(ReadHolding, slave, count, data);
}

Error *ModbusTcp::checkReadInputAnswer(quint8 slave, quint16 count, char *data)
{
    return checkRead(ReadInput, slave, count, data);
}

Error *ModbusTcp::checkWriteMultipleAnswer(quint8 slave, quint16 start, quint16 count)
{
    if (!headerMatches() || !writeAnswerMatches(answerUnit(), slave, start, count))
        return protocolError(ProtocolError::InvalidResponse);
    return nullptr;
}

Error *ModbusTcp::checkReportSlaveIdAnswer(quint8 slave, char *data, int *byteCount)
{
    if (!headerMatches())
        return protocolError(ProtocolError::InvalidResponse);
    const int count = takeReportSlaveId(answerUnit(), slave, data, byteCount);
    if (count < 0 || received != count + 9)
        return protocolError(ProtocolError::InvalidResponse);
    return nullptr;
}

int ModbusTcp::updateAnswerSize(int expected)
{
    if (received < 8)
        return expected;
    const quint8 function = quint8(answer[7]);
    if (function & 0x80)
        return 9;
    if (expected != UnknownLength)
        return expected;
    if (function == WriteMultiple)
        return 12;
    if ((function == ReadHolding || function == ReadInput || function == ReportSlaveIdFunction) &&
        received >= 9)
        return quint8(answer[8]) + 9;
    return expected;
}

int ModbusTcp::exceptionCode()
{
    return (quint8(answer[7]) & 0x80) ? quint8(answer[8]) : 0;
}
