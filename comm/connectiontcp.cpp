#include "comm/connectiontcp.h"

#include "comm/inputwait.h"

#include <QElapsedTimer>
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
    if (!openSocket(socket, ConnectMs))
        return false;
    // Each request is one small segment that waits for its answer: send it at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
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
    return discardSocketInput(socket);
}

bool TcpIpConnection::write(const char *data, int len)
{
    // The unbuffered socket hands the bytes to the system at once and keeps only what
    // the system could not take yet; that rest is waited for.
    if (socket->write(data, len) != len)
        return false;
    QElapsedTimer timer;
    timer.start();
    while (socket->bytesToWrite() > 0) {
        const qint64 left = WriteMs - timer.elapsed();
        if (left <= 0 || !socket->waitForBytesWritten(int(left)))
            return false;
    }
    return true;
}

int TcpIpConnection::read(char *buf, int maxLen)
{
    return readSocket(socket, buf, maxLen, ReadMs);
}

bool TcpIpConnection::waitForInput(int ms)
{
    const bool connected = socket->state() == QAbstractSocket::ConnectedState;
    const InputState state = pollInput(connected ? int(socket->socketDescriptor()) : -1, ms);
    // A reset connection never reads as ready: it is closed, as a failed read leaves it,
    // so that the next frame goes out on a new one.
    if (state == InputState::Gone)
        socket->abort();
    return state == InputState::Ready;
}

void TcpIpConnection::moveToThread(QThread *thread)
{
    socket->moveToThread(thread);
}
