#ifndef CONNECTIONUDP_H
#define CONNECTIONUDP_H

#include "comm/connectionip.h"

class QUdpSocket;

// Modbus TCP framing over UDP datagrams to port 502. A missing peer is not seen at
// open or write; it shows as a request that times out.
class UdpIpConnection : public IpConnection
{
public:
    explicit UdpIpConnection(const QString &host);
    ~UdpIpConnection() override;

    bool open() override;
    bool close() override;
    bool isOpen() const override;
    bool flush() override;
    bool discardInput() override;
    bool write(const char *data, int len) override; // one datagram, never waits
    int read(char *buf, int maxLen) override;       // waits up to 100 ms
    bool waitForInput(int ms) override;
    void moveToThread(QThread *thread) override;
    bool datagrams() const override { return true; }

private:
    QUdpSocket *socket;
};

#endif // CONNECTIONUDP_H
