#include "comm/connectionip.h"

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
    socket->connectToHost(host, DevicePort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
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
    if (socket->bytesAvailable() <= 0 && !socket->waitForReadyRead(readMs))
        return 0;
    const qint64 n = socket->read(buf, maxLen);
    return n > 0 ? int(n) : 0;
}
