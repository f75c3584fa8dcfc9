// Fuzz target: answers of a device to the Modbus RTU and Modbus TCP framings. A link
// that hands the protocol the input's bytes stands in for the serial line or socket.
//
// Input: a control byte (bits 0-1 the request: read holding, read input, write
// multiple, report slave ID; bit 2 the framing, 0 RTU, 1 TCP; bit 3 make the CRC or
// the transaction number right, so that mutations reach the checks behind them; bit 4
// two tries, so that what the first leaves of the input meets the second as input that
// came before its frame, with the first frame's number given up on), the register
// count, the chunk size in which the answer arrives (0 all at once), then the answer.
#include "comm/connection.h"
#include "comm/crc.h"
#include "comm/error.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

class FuzzLink : public Connection
{
public:
    FuzzLink(const QByteArray &answer, int chunk)
        : Connection(IpLink), answer(answer), chunk(chunk > 0 ? chunk : answer.size())
    {
    }
    bool open() override { return opened = true; }
    bool close() override
    {
        opened = false;
        return true;
    }
    bool isOpen() const override { return opened; }
    bool flush() override { return true; }
    // The answer comes after the request: nothing is pending before it.
    bool discardInput() override { return true; }
    bool write(const char *, int) override { return sent = true; }
    int read(char *buf, int maxLen) override
    {
        const int n = std::min({maxLen, chunk, int(answer.size()) - at});
        if (n <= 0)
            return 0;
        std::memcpy(buf, answer.constData() + at, size_t(n));
        at += n;
        return n;
    }
    bool waitForInput(int) override { return sent && at < answer.size(); }
    void moveToThread(QThread *) override {}

private:
    QByteArray answer;
    int chunk;
    int at = 0;
    bool opened = false;
    bool sent = false;
};

// The framings with a frame time-out of 1 ms, so that an answer that stops short
// costs a millisecond rather than a tenth of a second.
template <class Framing> class Quick : public Framing
{
public:
    using Framing::Framing;
    int frameTimeout() override { return this->frameTimeoutMs = 1; }
};

void run(Modbus &modbus, int request, int count, int tries)
{
    static char buffer[2 * 256 + 256];
    std::memset(buffer, 0, sizeof buffer);
    int byteCount = 0;
    Error *error = nullptr;
    switch (request) {
    case 0:
        error = modbus.readHoldingRegisters(1, 0x100, quint16(count), buffer, 1, tries, false);
        break;
    case 1:
        error = modbus.readInputRegisters(1, 0x100, quint16(count), buffer, 1, tries, false);
        break;
    case 2:
        error = modbus.writeMultipleRegisters(1, 0x100, quint16(count), buffer, 1, tries, false);
        break;
    default:
        error = modbus.reportSlaveId(1, buffer, &byteCount, 1, tries, false);
        break;
    }
    if (error)
        (void)error->text();
    delete error;
}

} // namespace

// The protocol pauses 100 ms after a failed write or identification, sleeping until a
// deadline has passed. In this target every deadline has passed at once, so that such
// answers cost no more than the others; the waits for answers run on their own clock.
bool QDeadlineTimer::hasExpired() const noexcept
{
    return true;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_modbus";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int control = data[0];
    const int request = control & 3;
    const bool tcp = control & 4;
    const bool fix = control & 8;
    const int tries = control & 16 ? 2 : 1;
    QByteArray answer(reinterpret_cast<const char *>(data + 3), int(size - 3));
    if (fix && tcp && answer.size() >= 2) {
        answer[0] = 0; // the first transaction of a new master is number 1
        answer[1] = 1;
    } else if (fix && !tcp && answer.size() >= 2) {
        const quint16 crc = crc16Modbus(answer.constData(), answer.size() - 2, 0xFFFF);
        answer[answer.size() - 2] = char(crc & 0xFF);
        answer[answer.size() - 1] = char(crc >> 8);
    }
    FuzzLink link(answer, data[2]);
    if (tcp) {
        Quick<ModbusTcp> modbus(&link);
        run(modbus, request, data[1], tries);
    } else {
        Quick<ModbusRtu> modbus(&link);
        run(modbus, request, data[1], tries);
    }
    return 0;
}
