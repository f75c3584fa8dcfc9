#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/error.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"
#include "comm/registermap.h"
#include "comm/serialport.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr int LinkErrorDisplayMs = 2000;

} // namespace

bool Vorna3Device::openLink()
{
    emit linkOpening();
    closeLink(); // never two links at once, even if a caller forgot to close
    errorCount = 0;
    lastLinkError.clear();
    lastLinkRefused = false;
    probeRefusal.clear();
    writeRefusal.clear();
    // Nothing goes to a device the user never chose; the operation counts it as failed.
    if (!linkRefusal.isEmpty()) {
        ++errorCount;
        return false;
    }
    switch (typeConnection) {
    case 0: {
        serialConnection = new SerialPortConnection(portName);
        const SerialSettings settings{baudRate, 0, 1, 8};
        serialConnection->configure(&settings);
        modbus = new ModbusRtu(serialConnection);
        break;
    }
    case 1:
        tcpConnection = new TcpIpConnection(ipAddr);
        modbus = new ModbusTcp(tcpConnection);
        break;
    default:
        udpConnection = new UdpIpConnection(ipAddr);
        modbus = new ModbusTcp(udpConnection);
        break;
    }
    modbus->setTimeout(timeout);
    modbus->setTries(3);

    // The probe opens the link; its answer is not looked at beyond its success.
    int byteCount = 0;
    Error *error = modbus->reportSlaveId(netAddr, ioBuffer, &byteCount, timeout, -1, false);
    if (!error)
        return true;
    reportLinkError(error);
    // An exception is an answer: the device is on the line and said no, to a request it
    // does not take or as another unit than the one meant. The cable is not the fault.
    if (lastLinkRefused)
        probeRefusal = lastLinkError;
    return false;
}

void Vorna3Device::closeLink()
{
    if (modbus) {
        modbus->closeConnection();
        delete modbus;
        modbus = nullptr;
    }
    delete serialConnection;
    serialConnection = nullptr;
    delete tcpConnection;
    tcpConnection = nullptr;
    delete udpConnection;
    udpConnection = nullptr;
}

QString Vorna3Device::noLinkText() const
{
    if (!linkRefusal.isEmpty())
        return linkRefusal;
    if (!probeRefusal.isEmpty())
        return tr("The device refused the identification request (%1)").arg(probeRefusal);
    return tr("No connection to the device");
}

void Vorna3Device::reportLinkError(Error *error)
{
    if (!error)
        return;
    lastLinkError = error->text();
    lastLinkRefused = dynamic_cast<const ModbusError *>(error) != nullptr;
    delete error;
    ++errorCount;
    emit setErr(lastLinkError, LinkErrorDisplayMs);
}

QString Vorna3Device::transferSummary() const
{
    return errorCount > 0
               ? tr("The operation completed. Number of errors: ") + QString::number(errorCount)
               : tr("The operation completed successfully");
}

namespace
{

// A request's data must lie inside the I/O buffer and within one Modbus request.
bool fitsBuffer(int count, int offset)
{
    return count >= 0 && count <= RegisterMap::MaxRegisters && offset >= 0 &&
           offset + 2 * count <= Vorna3Device::IoBufferSize;
}

} // namespace

// A Modbus request carries at least one register, and a device that keeps to the
// protocol refuses one of none: a count of 0, from an empty table or an empty user area,
// has nothing to carry, so nothing goes out and the request has done all it had to.
bool Vorna3Device::readRegisters(quint16 start, int count, int offset)
{
    if (!modbus || !fitsBuffer(count, offset))
        return false;
    if (count == 0)
        return true;
    Error *error = modbus->readHoldingRegisters(netAddr, start, quint16(count), ioBuffer + offset,
                                                timeout, repeat, true);
    reportLinkError(error);
    return !error;
}

bool Vorna3Device::writeRegisters(quint16 start, int count, int offset, int timeoutMs)
{
    if (!modbus || !fitsBuffer(count, offset))
        return false;
    if (count == 0)
        return true;
    Error *error =
        modbus->writeMultipleRegisters(netAddr, start, quint16(count), ioBuffer + offset,
                                       timeoutMs > 0 ? timeoutMs : timeout, repeat, true);
    reportLinkError(error);
    return !error;
}

bool Vorna3Device::writeWord(quint16 start, quint16 value)
{
    ioLength = 0;
    putWord(value);
    return writeRegisters(start, 1);
}

bool Vorna3Device::readZoneCorrection(int zoneMinutes)
{
    if (!readRegisters(RegisterMap::TimeZone, 1))
        return false;
    const int deviceZone = qint16(bufferWord(0));
    zoneDiff = qint16(std::clamp(zoneMinutes - deviceZone, int(std::numeric_limits<qint16>::min()),
                                 int(std::numeric_limits<qint16>::max())));
    if (!readRegisters(RegisterMap::TimeForm, 1))
        return false;
    timeAsOleDate = bufferWord(0) != 0;
    return true;
}
