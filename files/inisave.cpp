#include "files/inisave.h"

#include "files/configfilevalues.h"
#include "files/filesave.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

bool writeNew(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
           file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readBack(const QString &path, bool &ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = ok ? file.readAll() : QByteArray();
    ok = ok && file.error() == QFileDevice::NoError;
    return bytes;
}

// A file the settings class cut short still parses; what betrays it is a last line
// without its line end, or keys that are missing. Every line it writes ends with one.
bool holdsEveryKey(const QString &path, const QByteArray &bytes, QStringList keys)
{
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return false;
    ConfigFileCopy written(path);
    if (!written.parsed())
        return false;
    QStringList found = written.settings().allKeys();
    keys.sort();
    found.sort();
    return found == keys;
}

} // namespace

bool saveIniFile(const QString &path, const QByteArray &base,
                 const std::function<void(QSettings &)> &fill)
{
    const QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString copy = dir.filePath(QStringLiteral("save.ini"));
    if (!writeNew(copy, base))
        return false;

    QStringList keys;
    {
        QSettings ini(copy, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            return false;
        fill(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
        keys = ini.allKeys();
    }
    bool read = false;
    const QByteArray bytes = readBack(copy, read);
    return read && holdsEveryKey(copy, bytes, keys) && saveWholeFile(path, bytes);
}
