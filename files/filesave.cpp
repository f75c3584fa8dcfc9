#include "files/filesave.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The file the path stands for: a link is followed to the file it names, so the link
// stays and its target is replaced, as an editor would do.
QString targetOf(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Creates a new file of a free name beside `target`, only for this save. The mode asked
// for is reduced by the user's umask, as for any new file.
int createBeside(const QString &target, QByteArray &name)
{
    const QFileInfo info(target);
    const QString prefix = info.absolutePath() + QLatin1String("/.") + info.fileName() +
                           QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(prefix + QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The new file complete on the disk: its bytes, the old file's permissions, the sync.
// The descriptor is closed on every path, and a failed close fails the save: some
// filesystems report a lost write only there.
bool fillAndClose(int fd, const QByteArray &bytes, const struct stat *old)
{
    bool ok = writeAll(fd, bytes) && (!old || ::fchmod(fd, old->st_mode & 07777) == 0) &&
              ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// After the rename the new file is in place whatever this gives; it only hurries the
// folder's entry to the disk.
void syncFolder(const QString &target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool mayReplaceFile(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return S_ISREG(info.st_mode);
    return errno == ENOENT;
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const QString target = targetOf(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists ? !S_ISREG(old.st_mode) : errno != ENOENT)
        return false;

    QByteArray tempName;
    const int fd = createBeside(target, tempName);
    if (fd < 0)
        return false;
    if (fillAndClose(fd, bytes, exists ? &old : nullptr) &&
        ::rename(tempName.constData(), targetName.constData()) == 0) {
        syncFolder(target);
        return true;
    }
    ::unlink(tempName.constData());
    return false;
}
