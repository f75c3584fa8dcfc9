#include "comm/connectiontcp.h"

#include <QTcpSocket>

namespace
{
constexpr int ConnectMs = 1000;
constexpr int WriteMs = 30000;
constexpr int ReadMs = 10;
} // namespace

TcpIpConnection::TcpIpConnection(const QString &host) : IpConnection(host), socket(new QTcpSocket)
{
}

TcpIpConnection::~TcpIpConnection()
{
    delete socket;
}

bool TcpIpConnection::open()
{
    return openSocket(socket, ConnectMs);
}

bool TcpIpConnection::close()
{
    return closeSocket(socket);
}

bool TcpIpConnection::isOpen() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

bool TcpIpConnection::flush()
{
    return socket->flush();
}

bool TcpIpConnection::discardInput()
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return true;
    // What the socket has buffered, and what has reached the system since.
    socket->readAll();
    while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(0))
        socket->readAll();
    return true;
}

bool TcpIpConnection::write(const char *data, int len)
{
    return socket->write(data, len) == len && socket->waitForBytesWritten(WriteMs);
}

int TcpIpConnection::read(char *buf, int maxLen)
{
    return readSocket(socket, buf, maxLen, ReadMs);
}

void TcpIpConnection::moveToThread(QThread *thread)
{
    socket->moveToThread(thread);
}
