#ifndef LASTCONNECTION_H
#define LASTCONNECTION_H

#include <QString>

class Vorna3Device;

// The link settings kept between runs in "lastconn.ini" in the program directory: six
// keys without a group. The serial port name is not kept.
namespace LastConnection
{

QString filePath(const QString &appDir);
// Replaces the device object's link settings with the file's values, or their defaults
// where the file has none; the port name becomes "COM1".
void read(Vorna3Device &device, const QString &appDir);
// Keeps the device object's link settings, creating the file when it is missing; the
// file is complete on disk when this returns. False when it could not be written.
bool write(const Vorna3Device &device, const QString &appDir);

} // namespace LastConnection

#endif // LASTCONNECTION_H
