#include "mainwindow/lastconnection.h"

#include "model/vorna3device.h"

#include <QSettings>

namespace LastConnection
{

QString filePath(const QString &appDir)
{
    return appDir + QLatin1String("/lastconn.ini");
}

void read(Vorna3Device &device, const QString &appDir)
{
    const QSettings settings(filePath(appDir), QSettings::IniFormat);
    // A value that is not a number reads as 0; the address keeps its low byte.
    device.typeConnection = settings.value(QStringLiteral("TypeConnect"), 0).toInt();
    device.netAddr = quint8(settings.value(QStringLiteral("NetAddr"), 1).toInt());
    device.baudRate = settings.value(QStringLiteral("BaudRate"), 115200).toInt();
    device.ipAddr =
        settings.value(QStringLiteral("IPaddr"), QString::fromLatin1(DeviceDefaults::linkIpAddress))
            .toString();
    device.timeout = settings.value(QStringLiteral("Timeout"), 1000).toInt();
    device.repeat = settings.value(QStringLiteral("Repeat"), 2).toInt();
    device.portName = QStringLiteral("COM1");
}

} // namespace LastConnection
