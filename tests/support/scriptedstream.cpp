#include "support/scriptedstream.h"

#include <chrono>
#include <thread>

ScriptedStream::ScriptedStream(ScriptedDevice &device) : Connection(IpLink), device(device)
{
    clock.start();
}

bool ScriptedStream::open()
{
    opened = true;
    ++openCount;
    return true;
}

bool ScriptedStream::close()
{
    if (opened)
        device.connectionClosed();
    opened = false;
    return true;
}

bool ScriptedStream::discardInput()
{
    char sink[256];
    while (read(sink, sizeof sink) > 0) {
    }
    return opened;
}

bool ScriptedStream::write(const char *data, int len)
{
    if (!opened)
        return false;
    device.receive(data, len, now());
    return true;
}

int ScriptedStream::read(char *buf, int maxLen)
{
    return opened ? device.send(buf, maxLen, now()) : 0;
}

bool ScriptedStream::due() const
{
    const qint64 next = device.nextDue();
    return opened && next >= 0 && next <= now();
}

bool ScriptedStream::waitForInput(int ms)
{
    const qint64 until = now() + ms;
    while (!due() && now() < until) {
        const qint64 next = opened ? device.nextDue() : -1;
        const qint64 wake = next >= 0 ? qMin(next, until) : until;
        std::this_thread::sleep_for(std::chrono::milliseconds(qMax<qint64>(1, wake - now())));
    }
    return due();
}
