#ifndef SERIALPROTOCOL_H
#define SERIALPROTOCOL_H

#include "comm/error.h"

#include <QElapsedTimer>
#include <QObject>

class Connection;
class SerialLock;

// The base of the protocol objects: request and answer buffers, the time-outs and
// tries of the current request, the deadline clock, the request lock and the link.
// It opens the link when a request needs it, sends frames, gathers answer bytes
// and blocks the thread for the pause between tries. The object and its link are
// detached from every thread's event processing: all waiting here is blocking.
class SerialProtocol : public QObject
{
    Q_OBJECT

public:
    enum { BufferSize = 1024 };

    // The link is not owned: it outlives the protocol and is destroyed by its creator.
    explicit SerialProtocol(Connection *link);
    // Closes the link, but does not destroy it.
    ~SerialProtocol() override;

    void setTimeout(int ms) { defaultTimeout = ms; }
    void setTries(int n) { defaultTries = n > 0 ? n : 1; }
    int timeout() const { return defaultTimeout; }
    int tries() const { return defaultTries; }

    // Recomputes, stores and returns the time allowed after each answer chunk:
    // 100 ms on an IP link, 2800000 / baud (at least 50) ms on a serial line.
    virtual int frameTimeout();

    // Opens the link unless it is open, noting whether it was; ConnectionError 0 when
    // it cannot be opened.
    Error *ensureOpen();
    // The same without noting anything.
    Error *openIfClosed();
    // Closes the link when it was open before the current transaction began.
    void closeIfWasOpen();
    bool isLinkOpen() const;

    int receive(int offset, int maxLen);
    void startDeadline(int ms);
    int timeLeft() const;

    void lock(bool first);
    void unlock();
    // Blocks the calling thread; nothing wakes it early and no events are processed.
    static void sleep(int ms);

    // Copies n bytes and returns the end of what was read or written.
    static const char *getBytes(const char *source, char *destination, int n);
    static char *putBytes(const char *source, char *destination, int n);
    // Copies n 16-bit words, swapping the two bytes of each.
    static char *putWords(const char *source, char *destination, int n);

    void closeConnection();
    void exchangeDone() {}

    static ProtocolError *protocolError(int code) { return new ProtocolError(code); }
    static ConnectionError *connectionError(int code) { return new ConnectionError(code); }
    static Error *deleteError(Error *error);
    // Deletes the error when there is one and pauses 100 ms, as between two tries.
    static void dropErrorAndPause(Error *error);

protected:
    virtual Error *transaction(int requestLength, int answerLength) = 0;

    char request[BufferSize] = {};
    char answer[BufferSize] = {};
    int defaultTimeout = 250;
    int defaultTries = 2;
    int answerTimeout = 250;
    int frameTimeoutMs = 50;
    int triesLeft = 0;
    Connection *connection;
    bool ownsConnection = false;
    SerialLock *requestLock;
    bool wasOpen = false;
    QElapsedTimer timer;
    int deadline = 0;
    int received = 0;
};

#endif // SERIALPROTOCOL_H
