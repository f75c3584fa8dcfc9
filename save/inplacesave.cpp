#include "save/inplacesave.h"

#include "save/descriptor.h"
#include "save/privileges.h"
#include "save/regularfile.h"
#include "save/savetarget.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

// The old bytes are held in memory to be put back; a file beyond this is written
// without that way back, as one the user may not read.
constexpr qint64 MaxKeptBytes = qint64(1) << 30;

bool writeAllAt(int fd, const QByteArray &bytes, bool &touched)
{
    const char *data = bytes.constData();
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        touched = true;
        done += written;
    }
    return true;
}

// Room for `size` bytes in the file, so that a full disk stops the save before its first
// byte. The system's own call reserves it without changing the file's length (the C
// library's fallback would write into the file); where the file system has no such
// call, the folder's free space must hold what the file grows by.
bool reserveRoom(int fd, qint64 oldSize, qint64 size)
{
    if (size <= 0)
        return true;
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    struct statvfs info;
    if (::fstatvfs(fd, &info) != 0)
        return false;
    const qint64 free = qint64(info.f_bavail) * qint64(info.f_frsize);
    if (size - oldSize <= free)
        return true;
    errno = ENOSPC;
    return false;
}

// The new bytes from the start, the file cut to their length, synced and closed; the
// spare descriptor stays open to put the old bytes back after a failed close.
bool writeNew(Descriptor &file, const QByteArray &bytes, bool &touched)
{
    if (!writeAllAt(file.fd(), bytes, touched))
        return false;
    touched = true;
    return ::ftruncate(file.fd(), off_t(bytes.size())) == 0 && ::fsync(file.fd()) == 0 &&
           file.closeChecked();
}

// What a failure can still do: the old bytes where they stood, where they were kept and
// overwritten, and the old length. Cutting the file to a length, even its own, gives back
// every block reserved past it, which the file system keeps after a reservation that
// failed half-way as after one that was made. True when the file holds the old bytes
// that were asked for again, at its old length.
bool putBack(int fd, const QByteArray *old, qint64 oldSize)
{
    bool touched = false;
    const bool written = !old || writeAllAt(fd, *old, touched);
    const bool cut = ::ftruncate(fd, off_t(oldSize)) == 0;
    ::fsync(fd);
    return written && cut;
}

// The capabilities the file gives its program; empty when it gives none, or they cannot
// be read.
QByteArray capabilityOf(int fd)
{
    char value[XATTR_CAPS_SZ_3];
    const ssize_t size = ::fgetxattr(fd, CapabilityAttribute, value, sizeof value);
    return size > 0 ? QByteArray(value, int(size)) : QByteArray();
}

bool operator!=(const struct timespec &one, const struct timespec &other)
{
    return one.tv_sec != other.tv_sec || one.tv_nsec != other.tv_nsec;
}

// The system takes a file's set-id bits and capabilities at its first change, even one
// that fails (the room reserved for it), and stamps its times; a file that holds its old
// bytes again gets them back, where the system lets the saver give them: the mode and
// the times to the file's owner and to root, a capability to a saver with the right to
// set one.
// A refusal leaves the file as the write left it. Only what differs is given, and the
// time of the file's last change of state stays the system's.
void giveBack(int fd, const struct stat &before, const QByteArray &capability)
{
    if (!capability.isEmpty() && capabilityOf(fd) != capability)
        ::fsetxattr(fd, CapabilityAttribute, capability.constData(), size_t(capability.size()), 0);
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return;
    if ((now.st_mode & 07777) != (before.st_mode & 07777))
        ::fchmod(fd, before.st_mode & 07777);
    if (now.st_atim != before.st_atim || now.st_mtim != before.st_mtim) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ::futimens(fd, times);
    }
    ::fsync(fd);
}

} // namespace

bool writeInPlace(const SaveTarget &target, const QByteArray &bytes)
{
    // Neither created nor cut on opening: the file is the one that was looked up.
    Descriptor file(target.openOld(O_WRONLY));
    if (!file.isOpen())
        return false;
    const Descriptor spare(::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0));
    // As the file stands before its first change, and before its old bytes are read,
    // which may stamp its time of access; that time as the save found it, before a read
    // of its own, such as the merge's of the old settings, stamped it.
    struct stat before;
    if (!spare.isOpen() || ::fstat(file.fd(), &before) != 0)
        return false;
    before.st_atim = target.old().st_atim;
    const QByteArray capability = capabilityOf(file.fd());
    QByteArray old;
    const Descriptor reading(target.openOld(O_RDONLY));
    bool whole = false;
    const bool kept = reading.isOpen() &&
                      readRegularFile(reading.fd(), MaxKeptBytes, old, &whole) && whole &&
                      old.size() == before.st_size;
    bool touched = false;
    if (reserveRoom(file.fd(), before.st_size, bytes.size()) && writeNew(file, bytes, touched))
        return true;
    // What failed, whatever putting the old file back sets.
    const int error = errno;
    // A file the user may not read keeps what was written of the new bytes, and the mode
    // and times the write left it: the old ones belong to the old bytes.
    const bool oldBytes = putBack(spare.fd(), kept && touched ? &old : nullptr, before.st_size);
    if (!touched || (kept && oldBytes))
        giveBack(spare.fd(), before, capability);
    errno = error;
    return false;
}
