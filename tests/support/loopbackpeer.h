#ifndef LOOPBACKPEER_H
#define LOOPBACKPEER_H

#include "support/scripteddevice.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A scripted device served over TCP on a loopback address's port 502, from a thread of
// its own, one connection at a time: a new connection ends the one before it, as for a
// device that serves one master.
class LoopbackPeer
{
public:
    LoopbackPeer() = default;
    ~LoopbackPeer();

    // Binds a free loopback address and starts serving a device that answers nothing.
    bool start();
    QString address() const { return host; }
    QString errorString() const { return error; }

    // From now on the device is a new one, answering by `script`; the connection
    // served so far is ended.
    void serve(ScriptedDevice::Script script);
    // The frames the current device has read.
    QVector<QByteArray> frames() const;
    // For each of those frames, when it came and when each piece of its answer went out,
    // on the peer's clock (-1 while it has not).
    QVector<ScriptedDevice::Moment> framesCame() const;
    QVector<QVector<ScriptedDevice::Moment>> piecesSent() const;
    // The connections the current device has taken, and those it reset.
    int connections() const;
    int resets() const;

private:
    void run();
    void endClient();
    void readClient();
    void acceptClient();
    void sendDue();
    int pollTimeout() const;

    QString host;
    QString error;
    int listener = -1;
    int client = -1;
    int wake[2] = {-1, -1};
    bool dropClient = false;
    int accepted = 0;
    int resetCount = 0;
    QElapsedTimer clock;
    mutable std::mutex mutex;
    std::unique_ptr<ScriptedDevice> device;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

#endif // LOOPBACKPEER_H
