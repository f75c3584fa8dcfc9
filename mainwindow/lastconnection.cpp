#include "mainwindow/lastconnection.h"

#include "files/configfilevalues.h"
#include "save/filesave.h"
#include "files/inisave.h"
#include "model/vorna3device.h"

#include <QSettings>

#include <cerrno>
#include <memory>

namespace LastConnection
{

namespace
{

// A value of the file as an integer within [low, high]; text that is no number reads as 0
// before it is bounded.
int bounded(const QVariant &value, int low, int high)
{
    return int(qBound<qint64>(low, value.toLongLong(), high));
}

} // namespace

QString filePath(const QString &appDir)
{
    return appDir + QLatin1String("/lastconn.ini");
}

Read read(Vorna3Device &device, const QString &appDir, QString *reason)
{
    ConfigFileCopy file(filePath(appDir));
    // The file may be sound: its defaults would pass for the user's settings.
    if (!file.readError().isEmpty()) {
        if (reason)
            *reason = file.readError();
        return file.readErrorNumber() == EACCES ? Read::Forbidden : Read::Unread;
    }
    if (copyFailed(file, reason))
        return Read::NoCopy;
    // A file the settings class reported faulty lines in still gives what it could read.
    bool given = false;
    auto value = [&file, &given](const char *key, const QVariant &missing) {
        if (!file.isOpen() || !file.settings().contains(QLatin1String(key)))
            return missing;
        given = true;
        return file.settings().value(QLatin1String(key));
    };
    // A value that is not a number reads as 0.
    device.typeConnection = value("TypeConnect", 0).toInt();
    device.netAddr = quint8(bounded(value("NetAddr", 1), MinNetAddr, MaxNetAddr));
    device.baudRate = value("BaudRate", 115200).toInt();
    device.ipAddr = value("IPaddr", QString::fromLatin1(DeviceDefaults::linkIpAddress)).toString();
    device.timeout = bounded(value("Timeout", 1000), MinTimeout, MaxTimeout);
    device.repeat = bounded(value("Repeat", 2), MinRepeat, MaxRepeat);
    device.portName = QStringLiteral("COM1");
    if (given)
        return Read::Values;
    return file.found() ? Read::NoValues : Read::Missing;
}

// The keys of read(), in the same order, merged into the file that stands at the path.
bool write(const Vorna3Device &device, const QString &appDir, QString *copyError, QString *reason)
{
    // A file held by another program for as long as it likes is not replaced either: it may
    // well be sound.
    const QString path = filePath(appDir);
    const MergedSave save(path);
    if (!save.mayGo()) {
        if (reason)
            *reason = refusalOf(save, path);
        return false;
    }
    // A file that cannot be read safely gives nothing to merge, and is replaced whole;
    // one that only could not be copied now may be sound, and keeps its keys.
    auto old = std::make_unique<ConfigFileCopy>(save);
    if (copyFailed(*old, copyError))
        return false;
    if (!old->isOpen())
        old = std::make_unique<ConfigFileCopy>();
    return saveIniFile(
        save, *old,
        [&device](QSettings &settings) {
            settings.setValue(QStringLiteral("TypeConnect"), device.typeConnection);
            settings.setValue(QStringLiteral("NetAddr"), int(device.netAddr));
            settings.setValue(QStringLiteral("BaudRate"), device.baudRate);
            settings.setValue(QStringLiteral("IPaddr"), device.ipAddr);
            settings.setValue(QStringLiteral("Timeout"), device.timeout);
            settings.setValue(QStringLiteral("Repeat"), device.repeat);
        },
        copyError, reason);
}

} // namespace LastConnection
