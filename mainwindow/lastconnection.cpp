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

// The keys of read(), in the same order.
bool write(const Vorna3Device &device, const QString &appDir)
{
    QSettings settings(filePath(appDir), QSettings::IniFormat);
    settings.setValue(QStringLiteral("TypeConnect"), device.typeConnection);
    settings.setValue(QStringLiteral("NetAddr"), int(device.netAddr));
    settings.setValue(QStringLiteral("BaudRate"), device.baudRate);
    settings.setValue(QStringLiteral("IPaddr"), device.ipAddr);
    settings.setValue(QStringLiteral("Timeout"), device.timeout);
    settings.setValue(QStringLiteral("Repeat"), device.repeat);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace LastConnection
