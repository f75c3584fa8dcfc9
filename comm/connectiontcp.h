#ifndef CONNECTIONTCP_H
#define CONNECTIONTCP_H

#include "comm/connectionip.h"

class QTcpSocket;

// Modbus TCP over a TCP connection to port 502.
class TcpIpConnection : public IpConnection
{
public:
    explicit TcpIpConnection(const QString &host);
    ~TcpIpConnection() override;

    bool open() override; // waits up to 1000 ms for the connection
    bool close() override;
    bool isOpen() const override;
    bool flush() override;
    bool discardInput() override;
    bool write(const char *data, int len) override; // waits up to 30000 ms
    int read(char *buf, int maxLen) override;       // waits up to 10 ms
    bool waitForInput(int ms) override;
    void moveToThread(QThread *thread) override;

private:
    QTcpSocket *socket;
};

#endif // CONNECTIONTCP_H
