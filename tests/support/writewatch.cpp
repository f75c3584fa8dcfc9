#include "support/writewatch.h"

#include "support/silentwrite.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <climits>
#include <cstring>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// write() is called from signal handlers, from forked children and from every thread:
// what runs inside it takes no lock and allocates nothing. The state is fixed storage
// that needs no destructor, since the process writes until its very end.

namespace
{

// Far more files than one save writes.
constexpr int MaxFiles = 256;

struct Entry {
    std::atomic<bool> ready;
    dev_t device;
    ino_t inode;
    mode_t mode;
    char path[PATH_MAX];
};

struct WatchState {
    std::atomic<bool> active;
    char folder[PATH_MAX]; // with its closing slash
    size_t folderLength;
    std::atomic<int> claimed;
    Entry entries[MaxFiles];
};

WatchState watch;

// "/proc/self/fd/" and the number, without the formatting functions, which may lock.
void descriptorLink(int fd, char (&link)[32])
{
    static const char prefix[] = "/proc/self/fd/";
    std::memcpy(link, prefix, sizeof prefix - 1);
    char digits[16];
    int count = 0;
    unsigned value = unsigned(fd);
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < int(sizeof digits));
    size_t at = sizeof prefix - 1;
    while (count > 0)
        link[at++] = digits[--count];
    link[at] = '\0';
}

bool seenBefore(const struct stat &info)
{
    const int count = qMin(watch.claimed.load(std::memory_order_acquire), MaxFiles);
    for (int i = 0; i < count; ++i) {
        const Entry &entry = watch.entries[i];
        if (entry.ready.load(std::memory_order_acquire) && entry.device == info.st_dev &&
            entry.inode == info.st_ino)
            return true;
    }
    return false;
}

// Only system calls that never write, so that nothing here comes back through write().
void noteWrite(int fd)
{
    if (!watch.active.load(std::memory_order_acquire))
        return;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || seenBefore(info))
        return;
    char link[32];
    descriptorLink(fd, link);
    char named[PATH_MAX];
    const ssize_t length = ::readlink(link, named, sizeof named - 1);
    if (length <= 0 || size_t(length) < watch.folderLength ||
        std::memcmp(named, watch.folder, watch.folderLength) != 0)
        return;
    // Two threads that write one new file at once may both note it, with the same mode.
    const int slot = watch.claimed.fetch_add(1, std::memory_order_acq_rel);
    if (slot >= MaxFiles)
        return;
    Entry &entry = watch.entries[slot];
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    entry.mode = info.st_mode & 07777;
    std::memcpy(entry.path, named, size_t(length));
    entry.path[length] = '\0';
    entry.ready.store(true, std::memory_order_release);
}

} // namespace

// Every write of the process passes here first: the program's own, the toolkit's and
// the test's. What is written goes on to the system unchanged, but where a disk that
// takes nothing is made (silentwrite.h).
extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    noteWrite(fd);
    if (takesNothingOf(fd, size))
        return 0;
    return ::syscall(SYS_write, fd, data, size);
}

WriteWatch::WriteWatch(const QString &folder)
{
    watch.active.store(false, std::memory_order_release);
    // The system names an open file by its real path.
    const QByteArray name = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    if (name.size() >= PATH_MAX)
        qFatal("the watched folder's name is too long");
    std::memcpy(watch.folder, name.constData(), size_t(name.size()));
    watch.folderLength = size_t(name.size());
    for (Entry &entry : watch.entries)
        entry.ready.store(false, std::memory_order_relaxed);
    watch.claimed.store(0, std::memory_order_release);
    watch.active.store(true, std::memory_order_release);
}

WriteWatch::~WriteWatch()
{
    watch.active.store(false, std::memory_order_release);
}

QVector<WriteWatch::FirstWrite> WriteWatch::seen() const
{
    const int claimed = watch.claimed.load(std::memory_order_acquire);
    if (claimed > MaxFiles)
        qFatal("more files were written than the watch can hold");
    QVector<FirstWrite> seen;
    for (int i = 0; i < claimed; ++i) {
        const Entry &entry = watch.entries[i];
        if (entry.ready.load(std::memory_order_acquire))
            seen.append({QFile::decodeName(entry.path), entry.mode});
    }
    return seen;
}
