#include "files/savetarget.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// As many links as the system itself follows before it gives up on a loop.
constexpr int MaxLinkHops = 40;

// The folder part of `path`: "." for a bare name, "/" for a name in the root.
QByteArray folderPart(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0    ? QByteArrayLiteral(".")
           : slash == 0 ? QByteArrayLiteral("/")
                        : path.left(slash);
}

// The last part of `path`; empty when it ends with a slash, which names a folder.
QByteArray namePart(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A folder opened so that it can be synced; one the user may pass but not list is still
// a place to save in.
int openFolder(int base, const QByteArray &folder)
{
    const int fd = ::openat(base, folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::openat(base, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The system's own rule for links in shared folders, applied whether or not the system
// enforces it: in a folder that is sticky and open to everyone, a link is followed only
// when it belongs to the saver or to the folder's owner. Anyone may plant a link there,
// naming a file the saver may write and the planter may not.
bool mayFollow(int folder, const struct stat &link)
{
    struct stat info;
    if (::fstat(folder, &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

} // namespace

SaveTarget::~SaveTarget()
{
    close();
}

void SaveTarget::close()
{
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = -1;
}

// A relative link names a file beside itself, so each step's path is looked up from
// the folder of the link before it.
void SaveTarget::openFolderOf(const QByteArray &path)
{
    const int next = openFolder(folderFd >= 0 ? folderFd : AT_FDCWD, folderPart(path));
    close();
    folderFd = next;
}

bool SaveTarget::followLinks(QByteArray path)
{
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        openFolderOf(path);
        fileName = namePart(path);
        if (folderFd < 0 || fileName.isEmpty())
            return false;
        struct stat info;
        if (::fstatat(folderFd, fileName.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            // Nothing there yet: a save may create it.
            return errno == ENOENT;
        if (!S_ISLNK(info.st_mode)) {
            isThere = true;
            oldInfo = info;
            return true;
        }
        if (!mayFollow(folderFd, info))
            return false;
        char named[PATH_MAX];
        const ssize_t length = ::readlinkat(folderFd, fileName.constData(), named, sizeof named);
        if (length <= 0 || size_t(length) == sizeof named)
            return false;
        path = QByteArray(named, int(length));
    }
    return false; // a loop
}

bool SaveTarget::find(const QString &path)
{
    close();
    fileName.clear();
    isThere = false;
    oldInfo = {};
    if (path.isEmpty() || !followLinks(QFile::encodeName(path)))
        return false;
    return !isThere || (S_ISREG(oldInfo.st_mode) &&
                        ::faccessat(folderFd, fileName.constData(), W_OK, AT_EACCESS) == 0);
}
