/*
 * Turns a QDateTime into the device clock's seconds and minute offset, refusing times before 1970
 * or from 0xFFFFFFFF seconds on.
 */
#include "mainwindow/deviceclock.h"

namespace DeviceClock
{

bool fromComputerTime(const QDateTime &now, quint32 &seconds, int &zoneMinutes)
{
    const qint64 since1970 = now.toSecsSinceEpoch();
    if (!now.isValid() || since1970 < 0 || since1970 >= qint64(0xFFFFFFFF))
        return false;
    seconds = quint32(since1970);
    zoneMinutes = now.offsetFromUtc() / 60;
    return true;
}

} // namespace DeviceClock
