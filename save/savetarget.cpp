#include "save/savetarget.h"

#include "save/leaseopen.h"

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

// What a user namespace shows for every owner it cannot name. Such an owner may be
// anyone, so it never counts as a known one.
uid_t overflowId()
{
    QFile file(QStringLiteral("/proc/sys/fs/overflowuid"));
    bool ok = false;
    const uint read = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toUInt(&ok) : 0;
    return ok ? uid_t(read) : uid_t(65534);
}

// Whether this process's user namespace gives `id` to a user of its own, as the system's
// first namespace gives every id. A map that cannot be read gives none, so that an
// unknown owner is never trusted. Read afresh each time: a process may enter a namespace.
bool isMapped(uid_t id)
{
    QFile file(QStringLiteral("/proc/self/uid_map"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Each line: first id inside, first id outside, count.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool insideOk = false, countOk = false;
        const quint64 inside = fields.value(0).toULongLong(&insideOk);
        const quint64 count = fields.value(2).toULongLong(&countOk);
        if (fields.size() == 3 && insideOk && countOk && id >= inside && id - inside < count)
            return true;
    }
    return false;
}

// An owner whom the system names: not the id a user namespace shows in place of any
// owner it cannot name.
bool isKnown(uid_t owner)
{
    const uid_t overflow = overflowId();
    return owner != overflow || isMapped(overflow);
}

// The system's own rule for shared folders, applied whether or not the system enforces
// it: in a folder that is sticky and open to everyone, a link is followed and a file is
// written only when it belongs to the saver or to the folder's owner. Anyone may leave a
// link there naming a file the saver may write and the planter may not, or a file of
// their own that the saver would fill with the saver's data.
bool mayUse(int folder, const struct stat &entry)
{
    struct stat info;
    if (::fstat(folder, &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared ||
           (isKnown(entry.st_uid) && (entry.st_uid == ::geteuid() || entry.st_uid == info.st_uid));
}

// False, with errno the system's number for a refusal that no call of the system made.
bool refused(int error)
{
    errno = error;
    return false;
}

} // namespace

SaveTarget::~SaveTarget()
{
    held.reset();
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
        if (folderFd < 0)
            return false;
        // A name that ends with a slash names a folder.
        if (fileName.isEmpty())
            return refused(EISDIR);
        struct stat info;
        if (::fstatat(folderFd, fileName.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            // Nothing there yet: a save may create it.
            return errno == ENOENT;
        if (!S_ISLNK(info.st_mode)) {
            isThere = true;
            oldInfo = info;
            return true;
        }
        // The system's own refusal of such a link, where it makes one, is EACCES.
        if (!mayUse(folderFd, info))
            return refused(EACCES);
        char named[PATH_MAX];
        const ssize_t length = ::readlinkat(folderFd, fileName.constData(), named, sizeof named);
        if (length < 0)
            return false;
        // An empty link names nothing, as the system says of it.
        if (length == 0)
            return refused(ENOENT);
        if (size_t(length) == sizeof named)
            return refused(ENAMETOOLONG);
        path = QByteArray(named, int(length));
    }
    return refused(ELOOP);
}

bool SaveTarget::find(const QString &path)
{
    close();
    fileName.clear();
    isThere = false;
    oldInfo = {};
    shownPath = path;
    if (path.isEmpty())
        return refused(ENOENT);
    if (!followLinks(QFile::encodeName(path)))
        return false;
    if (!isThere)
        return true;
    // Numbered as the reads number them (leaseopen.h), and as the system refuses another
    // user's file in a shared sticky folder.
    if (!S_ISREG(oldInfo.st_mode))
        return refused(S_ISDIR(oldInfo.st_mode) ? EISDIR : ENOTSUP);
    if (!mayUse(folderFd, oldInfo))
        return refused(EACCES);
    return ::faccessat(folderFd, fileName.constData(), W_OK, AT_EACCESS) == 0;
}

int SaveTarget::openOld(int flags) const
{
    return openWaitingForLease(folderFd, fileName, flags, LinkAtName::Refused, &oldInfo,
                               [this] { leaseWait.waitsFor(shownPath); });
}

bool SaveTarget::holdForWriting() const
{
    held.reset(openOld(O_WRONLY));
    return held.isOpen();
}
