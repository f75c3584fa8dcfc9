#ifndef MODBUSRTU_H
#define MODBUSRTU_H

#include "comm/modbus.h"

struct SerialSettings;

// Modbus RTU framing for the serial line: the unit followed by its CRC-16/MODBUS,
// low byte first.
class ModbusRtu : public Modbus
{
public:
    // Default time-out 10000 ms, three tries.
    explicit ModbusRtu(Connection *link);

    // Appends the CRC to the first length bytes of the request; the new length.
    int appendCrc(int length);
    Connection *link() const { return connection; }
    // Hands line settings to a serial link; other links ignore them.
    void configure(const SerialSettings *settings);

protected:
    int makeReadHoldingRegisters(quint8 slave, quint16 start, quint16 count) override;
    int makeWriteMultipleRegisters(quint8 slave, quint16 start, quint16 count,
                                   const char *data) override;
    int makeReadInputRegisters(quint8 slave, quint16 start, quint16 count) override;
    int makeReportSlaveId(quint8 slave) override;
    int readHoldingAnswerSize(int count) override { return 2 * count + 5; }
    int writeMultipleAnswerSize() override { return 8; }
    int readInputAnswerSize(int count) override { return 2 * count + 5; }
    int reportSlaveIdAnswerSize() override { return UnknownLength; }
    Error *checkReadHoldingAnswer(quint8 slave, quint16 count, char *data) override;
    Error *checkWriteMultipleAnswer(quint8 slave, quint16 start, quint16 count) override;
    Error *checkReadInputAnswer(quint8 slave, quint16 count, char *data) override;
    Error *checkReportSlaveIdAnswer(quint8 slave, char *data, int *byteCount) override;
    void resetChecksum() override { crc = 0xFFFF; }
    bool addToChecksum(const char *data, int n) override;
    bool checksumValid() override { return crc == 0; }
    int updateAnswerSize(int expected) override;
    int exceptionCode() override;

private:
    int makeRead(quint8 function, quint8 slave, quint16 start, quint16 count);
    Error *checkRead(quint8 function, quint8 slave, quint16 count, char *data);

    quint16 crc = 0xFFFF; // running CRC of the answer; 0 over a whole good frame
};

#endif // MODBUSRTU_H
