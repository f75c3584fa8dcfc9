#ifndef CONNECTIONIP_H
#define CONNECTIONIP_H

#include "comm/connection.h"

#include <QString>

class QAbstractSocket;

// A TCP or UDP link to the device's port 502 at a numeric IP address.
class IpConnection : public Connection
{
public:
    static constexpr quint16 DevicePort = 502;

protected:
    explicit IpConnection(const QString &host);

    // The shared steps of both socket kinds; `connectMs` bounds a connection attempt,
    // `readMs` the wait of one read. The sockets are unbuffered: a read takes the bytes
    // straight from the system, so that a readiness wait on the descriptor sees them all.
    bool openSocket(QAbstractSocket *socket, int connectMs);
    bool closeSocket(QAbstractSocket *socket);
    static int readSocket(QAbstractSocket *socket, char *buf, int maxLen, int readMs);
    static bool waitForSocket(QAbstractSocket *socket, int ms);
    // Drops what has arrived and not been read; costs one empty read when nothing has.
    static bool discardSocketInput(QAbstractSocket *socket);

    QString host; // the device's address as typed in the link settings
};

#endif // CONNECTIONIP_H
