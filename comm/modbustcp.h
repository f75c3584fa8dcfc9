#ifndef MODBUSTCP_H
#define MODBUSTCP_H

#include "comm/modbus.h"
#include "comm/unansweredframes.h"

// Modbus TCP framing, over TCP and over UDP alike: transaction number, protocol 0,
// length of what follows, then the unit. There is no checksum.
class ModbusTcp : public Modbus
{
public:
    // A Modbus TCP frame is at most 260 bytes: a longer length field is no frame's.
    enum { HeaderSize = 6, MaxFrameSize = 260 };

    // Default time-out 10000 ms, three tries.
    explicit ModbusTcp(Connection *link);

    // Numbers the next frame (1 for the first, wrapping at 65536) and writes the
    // header's first four bytes; the unit follows at HeaderSize.
    void startHeader();
    // Completes the header for a unit of that length; the frame's length.
    int setLength(int unitLength);
    const char *answerUnit() const { return answer + HeaderSize; }

protected:
    int makeReadHoldingRegisters(quint8 slave, quint16 start, quint16 count) override;
    int makeWriteMultipleRegisters(quint8 slave, quint16 start, quint16 count,
                                   const char *data) override;
    int makeReadInputRegisters(quint8 slave, quint16 start, quint16 count) override;
    int makeReportSlaveId(quint8 slave) override;
    int readHoldingAnswerSize(int count) override { return 2 * count + 9; }
    int writeMultipleAnswerSize() override { return 12; }
    int readInputAnswerSize(int count) override { return 2 * count + 9; }
    int reportSlaveIdAnswerSize() override { return UnknownLength; }
    Error *checkReadHoldingAnswer(quint8 slave, quint16 count, char *data) override;
    Error *checkWriteMultipleAnswer(quint8 slave, quint16 start, quint16 count) override;
    Error *checkReadInputAnswer(quint8 slave, quint16 count, char *data) override;
    Error *checkReportSlaveIdAnswer(quint8 slave, char *data, int *byteCount) override;
    void resetChecksum() override {}
    bool addToChecksum(const char *, int) override { return true; }
    bool checksumValid() override { return true; }
    int updateAnswerSize(int expected) override;
    int exceptionCode() override;
    bool numbersFrames() const override { return true; }
    int lateAnswerLength() override;
    void giveUpFrame() override;

private:
    int makeRead(quint8 function, quint8 slave, quint16 start, quint16 count);
    Error *checkRead(quint8 function, quint8 slave, quint16 count, char *data);
    bool headerMatches() const;
    int frameLength() const;

    quint16 transactionId = 0;
    UnansweredFrames unanswered;
};

#endif // MODBUSTCP_H
