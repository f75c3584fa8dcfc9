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

// Whether one line of the system's list of locks shows a lease on `file` that an open which
// `writes` (or only reads) must wait for. A lease reads "1: LEASE  ACTIVE    READ  1234
// fe:00:5678 0 EOF": its kind (DELEG for a file server's own), its state, the type it has
// or is being broken to, its holder, and the file's device (major and minor) and inode. A
// read meets every lease but an active read one; a write meets every lease. A waiting
// open's own line starts with "->".
bool leaseMet(const QByteArray &line, const QByteArray &file, bool writes)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 6 || fields.at(5) != file)
        return false;
    const QByteArray &kind = fields.at(1);
    if (kind != "LEASE" && kind != "DELEG")
        return false;
    return writes || fields.at(2) != "ACTIVE" || fields.at(3) != "READ";
}

// Whether another program holds a lease on the file `info` is of that an open with `flags`
// waits for, as the system's list of locks says, read piece by piece: on a busy server it
// is long. Where the list cannot be read, nobody is taken to hold one.
bool waitsForLease(const struct stat &info, int flags)
{
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') +
                            ':' +
                            QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') +
                            ':' + QByteArray::number(qulonglong(info.st_ino));
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    const Descriptor locks(::open("/proc/locks", O_RDONLY | O_CLOEXEC));
    if (!locks.isOpen())
        return false;
    QByteArray pending;
    char piece[4096];
    for (;;) {
        const ssize_t got = ::read(locks.fd(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return !pending.isEmpty() && leaseMet(pending, file, writes);
        pending.append(piece, int(got));
        int start = 0;
        for (int end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
            if (leaseMet(pending.mid(start, end - start), file, writes))
                return true;
        pending.remove(0, start);
    }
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
    if (waits && beforeWaiting && waitsForLease(info, flags))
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
