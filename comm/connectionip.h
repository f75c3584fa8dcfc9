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
    // `readMs` the wait of one read.
    bool openSocket(QAbstractSocket *socket, int connectMs);
    bool closeSocket(QAbstractSocket *socket);
    static int readSocket(QAbstractSocket *socket, char *buf, int maxLen, int readMs);

    QString host; // the device's address as typed in the link settings
};

#endif // CONNECTIONIP_H
