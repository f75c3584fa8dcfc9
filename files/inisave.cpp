#include "files/inisave.h"

#include "files/configfilevalues.h"
#include "files/filesave.h"

#include <QFile>
#include <QSettings>

namespace
{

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

bool saveIniFile(const QString &path, ConfigFileCopy &base,
                 const std::function<void(QSettings &)> &fill)
{
    if (!base.isOpen())
        return false;
    QSettings &ini = base.settings();
    fill(ini);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return false;
    bool read = false;
    const QByteArray bytes = readBack(base.copyPath(), read);
    return read && holdsEveryKey(base.copyPath(), bytes, ini.allKeys()) &&
           saveWholeFile(path, bytes);
}
