#include "files/inisave.h"

#include "files/configfilevalues.h"
#include "save/filesave.h"
#include "save/systemreason.h"

#include <QFile>
#include <QSettings>

#include <cerrno>

namespace
{

void tell(QString *copyError, const QString &failure)
{
    if (copyError)
        *copyError = failure;
}

// The settings class keeps no error text of its own, so what the system said is what
// its last call left in errno, read at once; Qt's own "Unknown error" when that is none.
QString syncFailure(int error)
{
    return systemReason(error, QFile().errorString());
}

QByteArray readBack(const QString &path, QString *copyError, bool &ok)
{
    QFile file(path);
    errno = 0;
    ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = ok ? file.readAll() : QByteArray();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok)
        tell(copyError, systemReason(errno, file.errorString()));
    return bytes;
}

// A file the settings class cut short still parses; what betrays it is a last line
// without its line end, or keys that are missing. Every line it writes ends with one.
bool holdsEveryKey(const QString &path, const QByteArray &bytes, QStringList keys,
                   QString *copyError)
{
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return false;
    ConfigFileCopy written(path);
    if (copyFailed(written, copyError) || !written.parsed())
        return false;
    QStringList found = written.settings().allKeys();
    keys.sort();
    found.sort();
    return found == keys;
}

} // namespace

bool saveIniFile(const MergedSave &save, ConfigFileCopy &base,
                 const std::function<void(QSettings &)> &fill, QString *copyError,
                 QString *saveError)
{
    if (copyFailed(base, copyError) || !base.isOpen())
        return false;
    QSettings &ini = base.settings();
    fill(ini);
    errno = 0;
    ini.sync();
    const int syncErrno = errno;
    if (ini.status() != QSettings::NoError) {
        // A format error is the old file's faulty lines; an access error can only be the
        // private copy's, as the settings object writes nothing else.
        if (ini.status() == QSettings::AccessError)
            tell(copyError, syncFailure(syncErrno));
        return false;
    }
    bool read = false;
    const QByteArray bytes = readBack(base.copyPath(), copyError, read);
    if (!read || !holdsEveryKey(base.copyPath(), bytes, ini.allKeys(), copyError))
        return false;
    if (save.save(bytes))
        return true;
    // The save leaves its reason in errno (filesave.h), read at once.
    tell(saveError, systemReason(errno, QFile().errorString()));
    return false;
}

QString refusalOf(const MergedSave &save, const QString &path)
{
    int error = 0;
    // The path would be taken: it was the open for writing that failed, and the old file's
    // read, which the save makes only once it holds the file, tells why.
    if (mayReplaceFile(path, &error)) {
        QByteArray none;
        save.readOld(0, none, error);
    }
    return systemReason(error, QFile().errorString());
}
