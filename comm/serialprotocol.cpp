/*
 * Carries the link handling shared by the protocol objects: opening the link on demand, frame and
 * deadline timing, raw byte copying, the request lock and the blocking pause. ensureOpen records
 * in wasOpen whether the link was already open and opens it if not. closeIfWasOpen acts on that
 * flag and then resets it, so the two bracket one transaction. Opening also recomputes the frame
 * timeout, and receive fills the shared answer buffer at an offset the caller keeps track of.
 */
#include "comm/serialprotocol.h"

#include "comm/connection.h"
#include "comm/connectionserial.h"
#include "comm/seriallock.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <cstring>

namespace
{
constexpr int IpFrameTimeoutMs = 100;
constexpr int MinFrameTimeoutMs = 50;
// About 3.5 characters of an 8-bit line at 1 baud less: 2800000 / baud ms.
constexpr int SerialFrameFactor = 2800000;
constexpr int PauseMs = 100;
} // namespace

SerialProtocol::SerialProtocol(Connection *link) : connection(link), requestLock(new SerialLock)
{
    // No event processing may ever reach the object or its socket: every wait of an
    // exchange blocks, and a queued event would arrive in the middle of one.
    moveToThread(nullptr);
    connection->moveToThread(nullptr);
}

SerialProtocol::~SerialProtocol()
{
    connection->close();
    delete requestLock;
    if (ownsConnection)
        delete connection;
}

int SerialProtocol::frameTimeout()
{
    if (connection->type() == Connection::IpLink) {
        frameTimeoutMs = IpFrameTimeoutMs;
    } else {
        // Every link other than an IP link is taken to be a serial port connection. At 9600 baud
        // this gives 2800000 / 9600 = 291 ms. At 115200 the quotient 24 is raised to 50, and so is
        // a baud rate of 0 or below.
        const int baud = static_cast<SerialPortConnection *>(connection)->baudRate();
        frameTimeoutMs = qMax(MinFrameTimeoutMs, baud > 0 ? SerialFrameFactor / baud : 0);
    }
    return frameTimeoutMs;
}

Error *SerialProtocol::ensureOpen()
{
    wasOpen = connection->isOpen();
    return wasOpen ? nullptr : openIfClosed();
}

Error *SerialProtocol::openIfClosed()
{
    if (connection->isOpen())
        return nullptr;
    if (!connection->open())
        return connectionError(ConnectionError::CannotOpen);
    // Refreshes frameTimeoutMs for the baud rate of the link just opened.
    frameTimeout();
    return nullptr;
}

void SerialProtocol::closeIfWasOpen()
{
    if (wasOpen)
        connection->close();
    wasOpen = false;
}

bool SerialProtocol::isLinkOpen() const
{
    return connection->isOpen();
}

int SerialProtocol::receive(int offset, int maxLen)
{
    return connection->read(answer + offset, maxLen);
}

void SerialProtocol::startDeadline(int ms)
{
    timer.start();
    deadline = ms;
}

int SerialProtocol::timeLeft() const
{
    // Clamped so that a passed deadline gives 0, not a negative time: a deadline of 250 after 300
    // ms elapsed yields 0.
    return int(qMax<qint64>(0, deadline - timer.elapsed()));
}

void SerialProtocol::lock(bool first)
{
    if (first)
        requestLock->lockFirst();
    else
        requestLock->lock();
}

void SerialProtocol::unlock()
{
    requestLock->unlock();
}

void SerialProtocol::sleep(int ms)
{
    QMutex mutex;
    // Nothing ever signals this condition, so only the deadline ends each wait.
    QWaitCondition never;
    QDeadlineTimer until(ms);
    mutex.lock();
    // A wait condition may wake spuriously; the pause still lasts its full time.
    while (!until.hasExpired())
        never.wait(&mutex, until);
    mutex.unlock();
}

const char *SerialProtocol::getBytes(const char *source, char *destination, int n)
{
    std::memcpy(destination, source, size_t(n));
    return source + n;
}

char *SerialProtocol::putBytes(const char *source, char *destination, int n)
{
    std::memcpy(destination, source, size_t(n));
    return destination + n;
}

char *SerialProtocol::putWords(const char *source, char *destination, int n)
{
    for (int i = 0; i < n; ++i) {
        destination[2 * i] = source[2 * i + 1];
        destination[2 * i + 1] = source[2 * i];
    }
    return destination + 2 * n;
}

void SerialProtocol::closeConnection()
{
    connection->close();
}

Error *SerialProtocol::deleteError(Error *error)
{
    delete error;
    return nullptr;
}

void SerialProtocol::dropErrorAndPause(Error *error)
{
    delete error;
    sleep(PauseMs);
}
