/*
 * Adapts the program's SerialPort to the Connection interface. The connection creates the port in
 * its constructor, owns it and deletes it in its destructor. Each link operation is forwarded to
 * the port unchanged, with discardInput mapped to the port's clear().
 */
#include "comm/connectionserial.h"

#include "comm/serialport.h"

SerialPortConnection::SerialPortConnection(const QString &portName)
    : Connection(SerialLink), port(new SerialPort(portName))
{
    // A null argument selects the defaults, so a new port starts with known line settings.
    configure(nullptr);
}

SerialPortConnection::~SerialPortConnection()
{
    delete port;
}

bool SerialPortConnection::open()
{
    return port->open();
}

bool SerialPortConnection::close()
{
    return port->close();
}

bool SerialPortConnection::isOpen() const
{
    return port->isOpen();
}

bool SerialPortConnection::flush()
{
    return port->flush();
}

bool SerialPortConnection::discardInput()
{
    return port->clear();
}

bool SerialPortConnection::write(const char *data, int len)
{
    return port->write(data, len);
}

int SerialPortConnection::read(char *buf, int maxLen)
{
    return port->read(buf, maxLen);
}

bool SerialPortConnection::waitForInput(int ms)
{
    return port->waitForInput(ms);
}

void SerialPortConnection::configure(const SerialSettings *settings)
{
    // The fourth value is never passed to the port, because configure sets only baud rate, parity
    // and stop bits.
    constexpr SerialSettings defaults{9600, 0, 1, 8};
    const SerialSettings &s = settings ? *settings : defaults;
    port->setBaudRate(s.baudRate);
    port->setParity(s.parity);
    port->setStopBits(s.stopBits);
}

int SerialPortConnection::baudRate() const
{
    return port->baudRate();
}
