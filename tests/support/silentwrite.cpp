/*
 * Decides, for the process's write() replacement, whether one write is swallowed. Constructing the
 * object arms a one-shot state for the folder's device, and the first write to a regular file
 * there disarms it.
 */
#include "support/silentwrite.h"

#include <QFile>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

// Asked about every write of the process, so what runs here takes no lock and allocates
// nothing.

namespace
{

enum Step { Off, Waiting, Struck };

// Moves from Off to Waiting in the constructor, from Waiting to Struck at most once, and back to
// Off in the destructor.
std::atomic<int> step{Off};
std::atomic<dev_t> device;

bool isOnTheDisk(int fd)
{
    struct stat info;
    // Pipes, sockets and terminals never match; only regular files on the folder's file system do.
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == device.load();
}

} // namespace

bool takesNothingOf(int fd, size_t size)
{
    int waiting = Waiting;
    // Empty writes never count. The compare-exchange lets only one write be taken, even when
    // threads race.
    return size > 0 && step.load() == Waiting && isOnTheDisk(fd) &&
           step.compare_exchange_strong(waiting, Struck);
}

SilentWrite::SilentWrite(const QString &folder)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        qFatal("the folder whose disk takes nothing is not there");
    device.store(info.st_dev);
    step.store(Waiting);
}

SilentWrite::~SilentWrite()
{
    step.store(Off);
}

bool SilentWrite::struck() const
{
    return step.load() == Struck;
}
