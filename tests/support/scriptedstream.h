#ifndef SCRIPTEDSTREAM_H
#define SCRIPTEDSTREAM_H

#include "comm/connection.h"
#include "support/scripteddevice.h"

#include <QElapsedTimer>

// A TCP link to a scripted device in the test's own process: what is written reaches
// the device at once, and its output can be read once due, in the pieces a socket would
// give (all that is due, up to what the reader has room for). A reset by the device is
// found as a socket finds it: the link reads as ready, and the read, or a write, finds
// it closed.
class ScriptedStream : public Connection
{
public:
    // How many connections the device serves: any number, or one slot, which a close
    // frees after `freedAfterMs` (and a connect meanwhile is refused).
    enum { ManySlots = -1 };

    explicit ScriptedStream(ScriptedDevice &device, int freedAfterMs = ManySlots);

    bool open() override;
    bool close() override;
    bool isOpen() const override { return opened; }
    bool flush() override { return true; }
    bool discardInput() override;
    bool write(const char *data, int len) override;
    int read(char *buf, int maxLen) override;
    bool waitForInput(int ms) override;
    void moveToThread(QThread *) override {}

    // Connections opened, and connects refused as the slot was taken.
    int opens() const { return openCount; }
    int refused() const { return refusedCount; }

private:
    qint64 now() const { return clock.elapsed(); }
    bool due() const;
    // Ends the connection when the device has reset it; true then.
    bool reset();
    void ended();

    ScriptedDevice &device;
    QElapsedTimer clock;
    const int freedAfterMs;
    qint64 slotFreeAt = 0;
    bool opened = false;
    int openCount = 0;
    int refusedCount = 0;
};

#endif // SCRIPTEDSTREAM_H
