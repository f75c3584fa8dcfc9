/*
 * Links a Connection to a ScriptedDevice on one clock started at construction. Writes reach
 * device.receive at once, and reads pull whatever output is due. Every read and write first checks
 * for a reset the device has come due on and ends the connection, as a socket would find it. The
 * single-slot mode records when a close frees the slot and refuses earlier connects.
 */
#include "support/scriptedstream.h"

#include <chrono>
#include <thread>

ScriptedStream::ScriptedStream(ScriptedDevice &device, int freedAfterMs)
    : Connection(IpLink), device(device), freedAfterMs(freedAfterMs)
{
    clock.start();
}

bool ScriptedStream::open()
{
    if (opened)
        return true;
    // With one slot, a connect before slotFreeAt is refused. slotFreeAt starts at 0 and the clock
    // is never negative, so the first open passes.
    if (freedAfterMs != ManySlots && now() < slotFreeAt) {
        ++refusedCount;
        return false;
    }
    opened = true;
    ++openCount;
    return true;
}

void ScriptedStream::ended()
{
    device.connectionClosed();
    opened = false;
    // For example, freedAfterMs = 200 and a close at 1000 ms refuse every open until 1200.
    if (freedAfterMs != ManySlots)
        slotFreeAt = now() + freedAfterMs;
}

bool ScriptedStream::close()
{
    if (opened)
        ended();
    return true;
}

bool ScriptedStream::reset()
{
    // A reset only counts while the connection is open; returning false leaves the connection as
    // it was.
    if (!opened || !device.resetDue(now()))
        return false;
    ended();
    return true;
}

bool ScriptedStream::discardInput()
{
    char sink[256];
    // Reads until nothing due is left, then returns whether the connection survived the drain.
    while (read(sink, sizeof sink) > 0) {
    }
    return opened;
}

bool ScriptedStream::write(const char *data, int len)
{
    if (reset() || !opened)
        return false;
    device.receive(data, len, now());
    return true;
}

int ScriptedStream::read(char *buf, int maxLen)
{
    if (reset() || !opened)
        return 0;
    return device.send(buf, maxLen, now());
}

bool ScriptedStream::due() const
{
    if (!opened)
        return false;
    const qint64 next = device.nextDue();
    return device.resetDue(now()) || (next >= 0 && next <= now());
}

bool ScriptedStream::waitForInput(int ms)
{
    const qint64 until = now() + ms;
    while (!due() && now() < until) {
        const qint64 next = opened ? device.nextDue() : -1;
        const qint64 wake = next >= 0 ? qMin(next, until) : until;
        // Sleeps until the device's next due output or the deadline, whichever comes first, and
        // never less than 1 ms. After a close it waits out to the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(qMax<qint64>(1, wake - now())));
    }
    return due();
}
