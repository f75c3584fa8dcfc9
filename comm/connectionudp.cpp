/*
 * Carries Modbus frames over a UDP socket to the device's port. Opening, closing, reading, waiting
 * and discarding all use the shared IpConnection steps, so the only code of its own is the write
 * and the read's wait.
 */
#include "comm/connectionudp.h"

#include <QUdpSocket>

namespace
{
constexpr int ConnectMs = 1000;
// A read waits longer for a datagram than the TCP link's 10 ms before it returns nothing.
constexpr int ReadMs = 100;
} // namespace

UdpIpConnection::UdpIpConnection(const QString &host) : IpConnection(host), socket(new QUdpSocket)
{
}

UdpIpConnection::~UdpIpConnection()
{
    delete socket;
}

bool UdpIpConnection::open()
{
    return openSocket(socket, ConnectMs);
}

bool UdpIpConnection::close()
{
    return closeSocket(socket);
}

bool UdpIpConnection::isOpen() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

bool UdpIpConnection::flush()
{
    return socket->flush();
}

bool UdpIpConnection::discardInput()
{
    return discardSocketInput(socket);
}

bool UdpIpConnection::write(const char *data, int len)
{
    socket->write(data, len);
    return true;
}

int UdpIpConnection::read(char *buf, int maxLen)
{
    return readSocket(socket, buf, maxLen, ReadMs);
}

bool UdpIpConnection::waitForInput(int ms)
{
    return waitForSocket(socket, ms);
}

void UdpIpConnection::moveToThread(QThread *thread)
{
    socket->moveToThread(thread);
}
