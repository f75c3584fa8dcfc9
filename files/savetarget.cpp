#include "files/savetarget.h"

#include "files/regularfile.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// As many links as the system itself follows before it gives up on a loop.
constexpr int MaxLinkHops = 40;

// The process's umask. The system reports it without changing it; only where it does
// not is it set and set back, which other threads could see for that moment.
mode_t currentUmask()
{
    QByteArray status;
    if (readRegularFile(QStringLiteral("/proc/self/status"), 64 * 1024, status)) {
        const QByteArray key = "\nUmask:";
        const int from = status.indexOf(key) + key.size();
        const int end = status.indexOf('\n', from);
        bool ok = false;
        const uint mask = status.mid(from, end - from).trimmed().toUInt(&ok, 8);
        if (from >= key.size() && end > from && ok)
            return mode_t(mask & 0777);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Follows `path` while it is a link; a relative link names a file beside itself.
bool followLinks(QByteArray path, QByteArray &target)
{
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0) {
            // Nothing there yet: a save may create it, or fails at its folder.
            if (errno != ENOENT)
                return false;
            target = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        char named[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), named, sizeof named);
        if (length < 0 || size_t(length) == sizeof named)
            return false;
        const QByteArray next(named, int(length));
        path = next.startsWith('/') ? next : folderOf(path) + next;
    }
    return false; // a loop
}

} // namespace

mode_t SaveTarget::mode() const
{
    return exists ? old.st_mode & 07777 : 0666 & ~currentUmask();
}

bool findSaveTarget(const QString &path, SaveTarget &target)
{
    target = SaveTarget();
    if (path.isEmpty() || !followLinks(QFile::encodeName(path), target.path))
        return false;
    if (::stat(target.path.constData(), &target.old) != 0) {
        target.old = {};
        return errno == ENOENT;
    }
    target.exists = true;
    return S_ISREG(target.old.st_mode) &&
           ::faccessat(AT_FDCWD, target.path.constData(), W_OK, AT_EACCESS) == 0;
}

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral("./") : path.left(slash + 1);
}
