/*
 * Frames the Modbus requests used here and runs each one as a locked series of tries. runRequest
 * chooses the time-out and try count, builds the frame through the make step and calls transaction
 * once per try. transaction opens the link when needed, empties old input, sends the request,
 * gathers the answer under a deadline and then judges its length, checksum and exception code. An
 * answer that passes these goes to the request's own check; a failed try is retried with a fresh
 * frame after a short pause, unless the port could not be opened.
 */
#include "comm/modbus.h"

#include "comm/connection.h"

#include <cstring>

namespace
{
constexpr int RetryPauseMs = 100;

void putWord(char *at, quint16 value)
{
    at[0] = char(value >> 8);
    at[1] = char(value & 0xFF);
}

quint16 wordAt(const char *at)
{
    return quint16(quint8(at[0]) << 8 | quint8(at[1]));
}

// Matches ConnectionError's category with its CannotOpen code; this is the one error on which
// runRequest stops trying at once.
bool isCannotOpen(const Error *error)
{
    return error->category() == 0x1010 && error->code() == ConnectionError::CannotOpen;
}
} // namespace

int Modbus::putRangeRequest(char *unit, quint8 slave, quint8 function, quint16 start, quint16 count)
{
    unit[0] = char(slave);
    unit[1] = char(function);
    putWord(unit + 2, start);
    putWord(unit + 4, count);
    return 6;
}

int Modbus::putWriteRequest(char *unit, quint8 slave, quint16 start, quint16 count,
                            const char *data)
{
    putRangeRequest(unit, slave, WriteMultiple, start, count);
    // Example: count 3 gives a byte count of 6 and a unit of 7 + 6 = 13 bytes: slave, function,
    // start, count, byte count, then the data.
    unit[6] = char(quint8(2 * count));
    std::memcpy(unit + 7, data, size_t(2 * count));
    return 7 + 2 * count;
}

int Modbus::putReportSlaveIdRequest(char *unit, quint8 slave)
{
    unit[0] = char(slave);
    unit[1] = char(ReportSlaveIdFunction);
    return 2;
}

bool Modbus::readAnswerMatches(const char *unit, quint8 slave, quint8 function, quint16 count)
{
    // The byte count must be twice the registers asked for, so a count of 10 needs 20.
    return quint8(unit[0]) == slave && quint8(unit[1]) == function && quint8(unit[2]) == 2 * count;
}

bool Modbus::writeAnswerMatches(const char *unit, quint8 slave, quint16 start, quint16 count)
{
    return quint8(unit[0]) == slave && quint8(unit[1]) == WriteMultiple &&
           wordAt(unit + 2) == start && wordAt(unit + 4) == count;
}

int Modbus::takeReportSlaveId(const char *unit, quint8 slave, char *data, int *byteCount)
{
    // Returns the number of data bytes, or -1 when the answer comes from another slave or
    // function.
    if (quint8(unit[0]) != slave || quint8(unit[1]) != ReportSlaveIdFunction)
        return -1;
    const int count = quint8(unit[2]);
    getBytes(unit + 3, data, count);
    *byteCount = count;
    return count;
}

Error *Modbus::transaction(int requestLength, int answerLength)
{
    received = 0;
    // A link out of step with its frames is closed here, so ensureOpen opens it anew.
    if (!linkInStep())
        closeConnection();
    if (Error *error = ensureOpen())
        return error;
    // Room 0 makes takeInput discard the input waiting, so that leftovers from an earlier exchange
    // are not taken as this answer.
    takeInput(0);
    if (!connection->write(request, requestLength)) {
        Error *error = connectionError(ConnectionError::PortError);
        closeIfWasOpen();
        exchangeDone();
        return error;
    }
    resetChecksum();
    // A negative answer length means the size comes from the answer: expected goes through
    // updateAnswerSize after each chunk, and if it is still UnknownLength when the loop ends, the
    // try counts as a time-out.
    int expected = answerLength < 0 ? int(UnknownLength) : answerLength;
    // Until the first bytes of the answer come, the wait is the answer time-out from the
    // send, whatever else comes meanwhile; after each chunk of it, the frame time-out.
    startDeadline(answerTimeout);
    for (;;) {
        const int room = qMin(expected, int(BufferSize)) - received;
        // A full buffer can never complete a longer answer: that is a time-out now.
        if (room <= 0)
            break;
        // Sleep until bytes come or the deadline does; the bytes are taken at once.
        if (inputThere(timeLeft())) {
            const int n = takeInput(room);
            if (n > 0) {
                addToChecksum(answer + received, n);
                received += n;
                expected = updateAnswerSize(expected);
                startDeadline(frameTimeoutMs);
            }
        }
        if (timeLeft() == 0 || received >= expected)
            break;
    }
    Error *result = nullptr;
    // A short answer and one of unknown size both count as time-outs; the checksum is judged only
    // on a complete answer, and the exception code only when that checksum holds.
    if (expected == UnknownLength || received < expected)
        result = protocolError(ProtocolError::Timeout);
    else if (!checksumValid())
        result = protocolError(ProtocolError::InvalidChecksum);
    else if (const int code = exceptionCode())
        result = modbusError(code);
    exchangeDone();
    return result;
}

int Modbus::takeInput(int room)
{
    if (room == 0) {
        connection->discardInput();
        return 0;
    }
    return receive(received, room);
}

bool Modbus::inputThere(int ms)
{
    return connection->waitForInput(ms);
}

template <class Build, class Check>
Error *Modbus::runRequest(bool first, int timeout, int tries, const Build &build, int answerLength,
                          const Check &check, PauseAfterError pause)
{
    lock(first);
    // A time-out or try count of 0 or less takes the defaults, so the tries of -1 that openLink
    // passes mean defaultTries.
    answerTimeout = timeout > 0 ? timeout : defaultTimeout;
    triesLeft = tries > 0 ? tries : defaultTries;
    int length = build();
    Error *error = nullptr;
    for (;;) {
        // The previous try's error goes to deleteError before the next transaction, so the caller
        // receives only the last try's error.
        error = deleteError(error);
        error = transaction(length, answerLength);
        --triesLeft;
        if (error && isCannotOpen(error))
            break;
        if (!error)
            error = check();
        if (!error)
            break;
        if (triesLeft <= 0)
            break;
        // A new frame for every try: over TCP it carries the next transaction number.
        length = build();
        sleep(RetryPauseMs);
    }
    unlock();
    // Holding-register reads return at once on failure; the other requests pause once more after
    // their final error.
    if (error && pause == PauseAfterError::Yes)
        sleep(RetryPauseMs);
    return error;
}

Error *Modbus::reportSlaveId(quint8 slave, char *buffer, int *byteCount, int timeout, int tries,
                             bool first)
{
    return runRequest(
        first, timeout, tries, [&] { return makeReportSlaveId(slave); }, reportSlaveIdAnswerSize(),
        [&] { return checkReportSlaveIdAnswer(slave, buffer, byteCount); }, PauseAfterError::Yes);
}

Error *Modbus::readHoldingRegisters(quint8 slave, quint16 start, quint16 count, char *buffer,
                                    int timeout, int tries, bool first)
{
    // A larger count is refused before anything is sent, with exception code 3, the invalid-value
    // answer a device gives.
    if (count > MaxRegisters)
        return modbusError(3); // what the device answers to a count it cannot serve
    return runRequest(
        first, timeout, tries, [&] { return makeReadHoldingRegisters(slave, start, count); },
        readHoldingAnswerSize(count), [&] { return checkReadHoldingAnswer(slave, count, buffer); },
        PauseAfterError::No);
}

Error *Modbus::writeMultipleRegisters(quint8 slave, quint16 start, quint16 count, const char *data,
                                      int timeout, int tries, bool first)
{
    if (count > MaxRegisters)
        return modbusError(3);
    return runRequest(
        first, timeout, tries,
        [&] { return makeWriteMultipleRegisters(slave, start, count, data); },
        writeMultipleAnswerSize(), [&] { return checkWriteMultipleAnswer(slave, start, count); },
        PauseAfterError::Yes);
}

Error *Modbus::readInputRegisters(quint8 slave, quint16 start, quint16 count, char *buffer,
                                  int timeout, int tries, bool first)
{
    if (count > MaxRegisters)
        return modbusError(3);
    return runRequest(
        first, timeout, tries, [&] { return makeReadInputRegisters(slave, start, count); },
        readInputAnswerSize(count), [&] { return checkReadInputAnswer(slave, count, buffer); },
        PauseAfterError::Yes);
}
