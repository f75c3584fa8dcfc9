#ifndef MODBUSTCP_H
#define MODBUSTCP_H

#include "comm/mbapstream.h"
#include "comm/modbus.h"
#include "comm/unansweredframes.h"

// Modbus TCP framing, over TCP and over UDP alike: transaction number, protocol 0,
// length of what follows, then the unit. There is no checksum.
//
// The transaction number tells a late answer from the answer waited for. Over a stream
// (MbapStream) a frame under a number sent before is passed over by its length, and one
// connection carries the whole operation through every fault of its framing: a new one
// is opened only where the link itself failed. A datagram under a number given up on is
// passed over as it came when its header can begin a frame.
class ModbusTcp : public Modbus
{
public:
    enum { HeaderSize = MbapStream::HeaderSize };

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
    int takeInput(int room) override;
    bool linkInStep() override;
    bool inputThere(int ms) override;

private:
    int makeRead(quint8 function, quint8 slave, quint16 start, quint16 count);
    Error *checkRead(quint8 function, quint8 slave, quint16 count, char *data);
    bool headerMatches() const;
    // The answer's size as its function, or its byte count, gives it.
    int answerSize(int expected) const;
    // Called before a datagram frame goes out, for the try before it: its frame is given
    // up on unless its answer came, so that such an answer, coming late, is known for what
    // it is.
    void endTry();
    int takeDatagram(int room);

    quint16 transactionId = 0;
    UnansweredFrames unanswered;
    MbapStream stream;
    bool tried = false;      // a datagram frame has gone out
    quint16 triedNumber = 0; // the number of the last one
    bool answerCame = false; // a datagram carrying its number came
};

#endif // MODBUSTCP_H
