#ifndef MODBUS_H
#define MODBUS_H

#include "comm/serialprotocol.h"

// The Modbus master: one transaction (send, gather within the answer and frame
// time-outs, judge) and four retrying requests. The framings derive from it and
// supply the frames, the expected answer lengths, the answer checks and the way the
// link's input reaches the answer.
//
// Every request takes the answer time-out in ms and the tries (0 or below: the
// protocol's defaults) and the lock entry (true: the priority entry), and returns
// an error, or none on success. A count is at most MaxRegisters.
class Modbus : public SerialProtocol
{
public:
    enum { UnknownLength = 0x7fff, MaxRegisters = 125 };

    using SerialProtocol::SerialProtocol;

    // On success the answer's data (up to 255 bytes) is in buffer, its size in byteCount.
    Error *reportSlaveId(quint8 slave, char *buffer, int *byteCount, int timeout, int tries,
                         bool first);
    // On success buffer holds the 2 x count data bytes as received, registers high byte first.
    Error *readHoldingRegisters(quint8 slave, quint16 start, quint16 count, char *buffer,
                                int timeout, int tries, bool first);
    // data is 2 x count bytes, sent unchanged.
    Error *writeMultipleRegisters(quint8 slave, quint16 start, quint16 count, const char *data,
                                  int timeout, int tries, bool first);
    Error *readInputRegisters(quint8 slave, quint16 start, quint16 count, char *buffer, int timeout,
                              int tries, bool first);

    // Exception codes 1 to 8 keep their text; any other becomes 9.
    static ModbusError *modbusError(int exceptionCode) { return new ModbusError(exceptionCode); }

protected:
    enum Function : quint8 {
        ReadHolding = 0x03,
        ReadInput = 0x04,
        WriteMultiple = 0x10,
        ReportSlaveIdFunction = 0x11
    };

    Error *transaction(int requestLength, int answerLength) override;

    // The unit (slave address, function, data) is the same in both framings; these
    // build it at `unit` and return its length, or judge an answer's unit.
    static int putRangeRequest(char *unit, quint8 slave, quint8 function, quint16 start,
                               quint16 count);
    static int putWriteRequest(char *unit, quint8 slave, quint16 start, quint16 count,
                               const char *data);
    static int putReportSlaveIdRequest(char *unit, quint8 slave);
    static bool readAnswerMatches(const char *unit, quint8 slave, quint8 function, quint16 count);
    static bool writeAnswerMatches(const char *unit, quint8 slave, quint16 start, quint16 count);
    // Copies the data of a 0x11 answer out and returns its byte count; -1 when the
    // address or the function differ.
    static int takeReportSlaveId(const char *unit, quint8 slave, char *data, int *byteCount);

    virtual int makeReadHoldingRegisters(quint8 slave, quint16 start, quint16 count) = 0;
    virtual int makeWriteMultipleRegisters(quint8 slave, quint16 start, quint16 count,
                                           const char *data) = 0;
    virtual int makeReadInputRegisters(quint8 slave, quint16 start, quint16 count) = 0;
    virtual int makeReportSlaveId(quint8 slave) = 0;
    virtual int readHoldingAnswerSize(int count) = 0;
    virtual int writeMultipleAnswerSize() = 0;
    virtual int readInputAnswerSize(int count) = 0;
    virtual int reportSlaveIdAnswerSize() = 0;
    virtual Error *checkReadHoldingAnswer(quint8 slave, quint16 count, char *data) = 0;
    virtual Error *checkWriteMultipleAnswer(quint8 slave, quint16 start, quint16 count) = 0;
    virtual Error *checkReadInputAnswer(quint8 slave, quint16 count, char *data) = 0;
    virtual Error *checkReportSlaveIdAnswer(quint8 slave, char *data, int *byteCount) = 0;
    virtual void resetChecksum() = 0;
    virtual bool addToChecksum(const char *data, int n) = 0;
    virtual bool checksumValid() = 0;
    virtual int updateAnswerSize(int expected) = 0;
    virtual int exceptionCode() = 0;
    // The one place where a framing tells the try's answer from input that is not. It is
    // called with room 0 just before the try's frame goes out, as nothing that came before
    // can be its answer; then whenever input is there, with the room left for the answer.
    // The answer's bytes, at most room, go to the answer buffer at `received`, and their
    // count is returned. As a serial line needs it, this drops what came before the
    // frame and takes every byte after it for the answer.
    virtual int takeInput(int room);
    // Asked before each try: whether the link can still carry it. When it cannot, the try
    // opens the link afresh. A serial line and a datagram link always can: what came
    // before a send is dropped as it came.
    virtual bool linkInStep() { return true; }
    // Sleeps until input for the answer may be there or ms have passed; true when
    // takeInput has input to work on.
    virtual bool inputThere(int ms);

private:
    enum class PauseAfterError { No, Yes };
    // The frame builder and the answer check are called in place, with nothing to allocate.
    template <class Build, class Check>
    Error *runRequest(bool first, int timeout, int tries, const Build &build, int answerLength,
                      const Check &check, PauseAfterError pause);
};

#endif // MODBUS_H
