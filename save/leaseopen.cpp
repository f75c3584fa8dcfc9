#include "save/leaseopen.h"

#include "save/descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// Read with plain system calls, as every open of the program asks: a few small reads.
QByteArray procText(const char *path, int limit)
{
    const Descriptor file(::open(path, O_RDONLY | O_CLOEXEC));
    QByteArray text(limit, Qt::Uninitialized);
    ssize_t got = -1;
    if (file.isOpen())
        do
            got = ::read(file.fd(), text.data(), size_t(limit));
        while (got < 0 && errno == EINTR);
    text.truncate(got > 0 ? int(got) : 0);
    return text;
}

// Whether the system takes a lease away from a holder that does not let go once it has
// been told (its lease break time is above 0 s). One that never does would keep a plain
// open waiting for as long as the holder likes; where the time cannot be read, it may be so.
bool takesLeasesAway()
{
    bool ok = false;
    const int seconds = procText("/proc/sys/fs/lease-break-time", 32).trimmed().toInt(&ok);
    return ok && seconds > 0;
}

bool isSameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Calls `visit` with each line of one of the system's lists under /proc until it answers
// true; true then. The list is read piece by piece: on a busy server it is long. A list
// that cannot be read has no lines.
template <typename Visit>
bool anyLine(const char *path, Visit visit)
{
    const Descriptor list(::open(path, O_RDONLY | O_CLOEXEC));
    if (!list.isOpen())
        return false;
    QByteArray pending;
    char piece[4096];
    for (;;) {
        const ssize_t got = ::read(list.fd(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return !pending.isEmpty() && visit(pending);
        pending.append(piece, int(got));
        int start = 0;
        for (int end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
            if (visit(pending.mid(start, end - start)))
                return true;
        pending.remove(0, start);
    }
}

// A device as the system's list of locks writes it: major and minor in hexadecimal.
QByteArray deviceText(dev_t device)
{
    return QByteArray::number(major(device), 16).rightJustified(2, '0') + ':' +
           QByteArray::number(minor(device), 16).rightJustified(2, '0');
}

// The device of the file system that holds the file open at `fd`, as the system's list of
// locks names it: the one the mount table gives for the mount the file is reached through
// (its line: the mount's id, its parent's, the device's major:minor, ...). On most file
// systems stat gives the same; btrfs gives each subvolume, its top one too, a device number
// of its own. Where the mount cannot be told, what stat gives, `shown`.
dev_t fileSystemDevice(int fd, dev_t shown)
{
    struct statx info;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) != 0 ||
        !(info.stx_mask & STATX_MNT_ID))
        return shown;
    const QByteArray id = QByteArray::number(qulonglong(info.stx_mnt_id)) + ' ';
    dev_t device = shown;
    anyLine("/proc/self/mountinfo", [&](const QByteArray &line) {
        if (!line.startsWith(id))
            return false;
        const QList<QByteArray> numbers = line.split(' ').value(2).split(':');
        bool majorOk = false, minorOk = false;
        const uint majorNumber = numbers.value(0).toUInt(&majorOk);
        const uint minorNumber = numbers.value(1).toUInt(&minorOk);
        if (numbers.size() == 2 && majorOk && minorOk)
            device = makedev(majorNumber, minorNumber);
        return true;
    });
    return device;
}

// The device of the file that one line of the system's list of locks shows a lease on,
// when the file's inode is `inode` and an open which `writes` (or only reads) must wait for
// that lease; empty otherwise. A lease reads "1: LEASE  ACTIVE    READ  1234 fe:00:5678 0
// EOF": its kind (DELEG for a file server's own), its state, the type it has or is being
// broken to, its holder, and the file's device (major and minor) and inode. A read meets
// every lease but an active read one; a write meets every lease. A waiting open's own line
// starts with "->".
QByteArray leaseDevice(const QByteArray &line, const QByteArray &inode, bool writes)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6)
        return QByteArray();
    const QByteArray &file = fields.at(5);
    const int split = file.lastIndexOf(':');
    if (split < 0 || file.mid(split + 1) != inode)
        return QByteArray();
    const QByteArray &kind = fields.at(1);
    if (kind != "LEASE" && kind != "DELEG")
        return QByteArray();
    if (!writes && fields.at(2) == "ACTIVE" && fields.at(3) == "READ")
        return QByteArray();
    return file.left(split);
}

// Whether another program holds a lease on the file `info` is of, found at `fd`, that an
// open with `flags` waits for, as the system's list of locks says. The list is looked
// through by inode; only a lease on a file of the same inode takes the mount table, to tell
// the device. Where the list cannot be read, nobody is taken to hold one.
bool waitsForLease(int fd, const struct stat &info, int flags)
{
    const QByteArray inode = QByteArray::number(qulonglong(info.st_ino));
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    QList<QByteArray> devices;
    anyLine("/proc/locks", [&](const QByteArray &line) {
        const QByteArray device = leaseDevice(line, inode, writes);
        if (!device.isEmpty())
            devices.append(device);
        return false;
    });
    return !devices.isEmpty() && devices.contains(deviceText(fileSystemDevice(fd, info.st_dev)));
}

} // namespace

int openWaitingForLease(int folder, const QByteArray &name, int flags, LinkAtName link,
                        const struct stat *expected, const std::function<void()> &beforeWaiting)
{
    const int atName = (link == LinkAtName::Refused ? O_NOFOLLOW : 0) | O_NOCTTY | O_CLOEXEC;
    // A name opened so is only found: nothing is opened for reading or writing, no named
    // pipe waited on, no device woken, no lease broken.
    const Descriptor found(::openat(folder, name.constData(), O_PATH | atName));
    struct stat info;
    if (!found.isOpen() || ::fstat(found.fd(), &info) != 0)
        return -1;
    if (expected && !isSameFile(info, *expected)) {
        errno = ESTALE;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
        return -1;
    }
    // The open that breaks a lease is the only one: the holder is told once, and while the
    // open waits it can take no lease on the file again, as with any plain open. A first try
    // that did not wait would break the lease, hold nothing, and let the holder take it
    // again before the open that waits.
    const bool waits = takesLeasesAway();
    if (waits && beforeWaiting && waitsForLease(found.fd(), info, flags))
        beforeWaiting();
    // The file found, opened again by the name of its descriptor, a link to follow.
    const int again = (flags & ~O_NOFOLLOW) | O_NOCTTY | O_CLOEXEC | (waits ? 0 : O_NONBLOCK);
    int fd;
    do
        fd = ::open(descriptorPath(found.fd()).constData(), again);
    while (fd < 0 && errno == EINTR);
    // Without the process's own view of the system the descriptor has no name: the file is
    // opened at its name then, without waiting, and only when it is still the one found.
    if (fd < 0 && errno == ENOENT)
        fd = ::openat(folder, name.constData(), flags | atName | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !isSameFile(opened, info)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}
