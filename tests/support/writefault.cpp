/*
 * Replaces pwrite for the whole process so that writes into one file, known by its device and
 * inode, break in two steps. The constructor arms the step; the first matching write is cut to
 * half its size, the next one returns EIO and sets the step to Done, which struck() reports. The
 * destructor switches it off, and every other file's writes go straight to the system call.
 */
#include "support/writefault.h"

#include <QFile>

#include <atomic>
#include <cerrno>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The system's call is replaced for the whole process, so what runs here takes no lock
// and allocates nothing.

namespace
{

enum Step { Off, HalfNext, FailNext, Done };

std::atomic<int> step{Off};
std::atomic<dev_t> device;
std::atomic<ino_t> inode;

bool isTheFile(int fd)
{
    struct stat info;
    return ::fstat(fd, &info) == 0 && info.st_dev == device.load() && info.st_ino == inode.load();
}

} // namespace

extern "C" ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    const int now = step.load();
    if ((now == HalfNext || now == FailNext) && isTheFile(fd)) {
        if (now == FailNext) {
            step.store(Done);
            errno = EIO;
            return -1;
        }
        step.store(FailNext);
        // A one-byte write is passed whole, since half of it would be zero bytes; the write after
        // it still fails.
        size = size / 2 > 0 ? size / 2 : size;
    }
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

WriteFault::WriteFault(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("the file to break a write of is not there");
    device.store(info.st_dev);
    inode.store(info.st_ino);
    step.store(HalfNext);
}

WriteFault::~WriteFault()
{
    step.store(Off);
}

bool WriteFault::struck() const
{
    return step.load() == Done;
}
