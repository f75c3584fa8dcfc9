#include "comm/connectionip.h"

#include "comm/inputwait.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QNetworkProxy>

IpConnection::IpConnection(const QString &host) : Connection(IpLink), host(host)
{
    // The socket announces its errors through a queued connection of its own.
    qRegisterMetaType<QAbstractSocket::SocketError>();
}

bool IpConnection::openSocket(QAbstractSocket *socket, int connectMs)
{
    if (socket->state() == QAbstractSocket::ConnectedState)
        return true;
    // Only numeric addresses: a name would start a lookup that our detached socket
    // never finishes, and would send queries to name servers off the device's wire.
    if (QHostAddress(host).isNull())
        return false;
    // The device sits on the local network: never reach it through a proxy.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->connectToHost(host, DevicePort, QIODevice::ReadWrite | QIODevice::Unbuffered,
                          QAbstractSocket::AnyIPProtocol);
    const bool connected = socket->state() == QAbstractSocket::ConnectingState
                               ? socket->waitForConnected(connectMs)
                               : socket->state() == QAbstractSocket::ConnectedState;
    if (!connected)
        socket->abort(); // a failed or timed-out attempt leaves the socket unconnected
    return connected;
}

bool IpConnection::closeSocket(QAbstractSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return true;
    socket->disconnectFromHost();
    // Without an event loop a socket left closing would never finish.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    return true;
}

int IpConnection::readSocket(QAbstractSocket *socket, char *buf, int maxLen, int readMs)
{
    if (maxLen <= 0)
        return 0;
    // What has arrived is taken at once; only an empty socket is waited for. A failed
    // read, or the peer's close, leaves the socket unconnected.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        const qint64 n = socket->read(buf, maxLen);
        if (n > 0)
            return int(n);
    }
    if (!waitForSocket(socket, readMs))
        return 0;
    const qint64 n = socket->read(buf, maxLen);
    return n > 0 ? int(n) : 0;
}

bool IpConnection::waitForSocket(QAbstractSocket *socket, int ms)
{
    const bool connected = socket->state() == QAbstractSocket::ConnectedState;
    return ::waitForInput(connected ? int(socket->socketDescriptor()) : -1, ms);
}

bool IpConnection::discardSocketInput(QAbstractSocket *socket)
{
    // A datagram longer than the room is cut by the system: the rest is dropped too.
    char junk[512];
    while (socket->state() == QAbstractSocket::ConnectedState &&
           socket->read(junk, sizeof junk) > 0) {
    }
    return true;
}
