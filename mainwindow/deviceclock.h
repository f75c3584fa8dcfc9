#ifndef DEVICECLOCK_H
#define DEVICECLOCK_H

#include <QDateTime>

namespace DeviceClock
{

// The computer's time as the device clock takes it: seconds since 1970-01-01 00:00 UTC
// and the offset from UTC in minutes, truncated toward zero. False when the time lies
// outside what the device's 32-bit clock can hold; all ones is no time either.
bool fromComputerTime(const QDateTime &now, quint32 &seconds, int &zoneMinutes);

} // namespace DeviceClock

#endif // DEVICECLOCK_H
