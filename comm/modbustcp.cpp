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

Error *ModbusTcp::checkRead(quint8 function, quint8 slave, quint16 count, char *data)
{
    if (!headerMatches() || received != 2 * count + 9 ||
        !readAnswerMatches(answerUnit(), slave, function, count))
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
    if (!headerMatches() || received != 12 ||
        !writeAnswerMatches(answerUnit(), slave, start, count))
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
    const int size = answerSize(expected);
    // Over a stream the answer takes no byte past the end its length gives: an answer of
    // the size the request tells ends there, and is judged; one whose own byte count
    // tells its size waits for the bytes it still owes.
    if (!connection->datagrams() && received >= HeaderSize &&
        !(received >= 8 && quint8(answer[7]) == ReportSlaveIdFunction)) {
        const int length = wordAt(answer + 4);
        if (mbapLengthFits(length))
            return qMin(size, HeaderSize + length);
    }
    return size;
}

int ModbusTcp::answerSize(int expected) const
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
    return received >= 9 && (quint8(answer[7]) & 0x80) ? quint8(answer[8]) : 0;
}

int ModbusTcp::takeInput(int room)
{
    const bool datagrams = connection->datagrams();
    if (room == 0) {
        if (datagrams) {
            endTry();
            connection->discardInput();
        } else {
            stream.startTry(transactionId);
        }
        return 0;
    }
    if (!datagrams)
        return stream.take(*connection, answer + received, room);
    const int n = takeDatagram(room);
    if (n > 0 && received < 2 && received + n >= 2)
        answerCame = wordAt(answer) == transactionId;
    return n;
}

bool ModbusTcp::inputThere(int ms)
{
    if (!connection->datagrams() && stream.holdsInput())
        return true;
    return connection->waitForInput(ms);
}

bool ModbusTcp::linkInStep()
{
    if (connection->datagrams())
        return true;
    if (!connection->isOpen()) {
        stream.dropInput();
        return true;
    }
    // What waits is the new try's first input; a read that finds the peer gone or the
    // link failed leaves the link closed, and the try goes out on a new connection.
    if (connection->waitForInput(0))
        stream.readWaiting(*connection);
    if (connection->isOpen())
        return true;
    stream.dropInput();
    return false;
}

void ModbusTcp::endTry()
{
    if (tried && !answerCame)
        unanswered.remember(triedNumber);
    tried = true;
    triedNumber = transactionId;
    answerCame = false;
}

int ModbusTcp::takeDatagram(int room)
{
    const int n = receive(received, room);
    // A datagram is all there is of it: one that begins the answer with a number given
    // up on and a header that can begin a frame is passed over as it came.
    if (n >= 2 && received == 0 && unanswered.contains(wordAt(answer)) &&
        mbapFrameLength(answer, n) > 0)
        return 0;
    return n;
}
