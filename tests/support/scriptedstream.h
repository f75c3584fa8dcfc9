#ifndef SCRIPTEDSTREAM_H
#define SCRIPTEDSTREAM_H

#include "comm/connection.h"
#include "support/scripteddevice.h"

#include <QElapsedTimer>

// A TCP link to a scripted device in the test's own process: what is written reaches
// the device at once, and its output can be read once due, in the pieces a socket would
// give (all that is due, up to what the reader has room for).
class ScriptedStream : public Connection
{
public:
    explicit ScriptedStream(ScriptedDevice &device);

    bool open() override;
    bool close() override;
    bool isOpen() const override { return opened; }
    bool flush() override { return true; }
    bool discardInput() override;
    bool write(const char *data, int len) override;
    int read(char *buf, int maxLen) override;
    bool waitForInput(int ms) override;
    void moveToThread(QThread *) override {}

    int opens() const { return openCount; }

private:
    qint64 now() const { return clock.elapsed(); }
    bool due() const;

    ScriptedDevice &device;
    QElapsedTimer clock;
    bool opened = false;
    int openCount = 0;
};

#endif // SCRIPTEDSTREAM_H
