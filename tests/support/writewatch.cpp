#include "support/writewatch.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <climits>
#include <cstdio>
#include <mutex>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

struct WatchState {
    std::mutex lock;
    QByteArray folder; // with its closing slash; empty while nothing is watched
    QSet<QByteArray> paths;
    QVector<WriteWatch::FirstWrite> seen;
};

// Never destroyed: the process writes until its very end.
WatchState &state()
{
    static WatchState *const watch = new WatchState;
    return *watch;
}

// Only system calls that never write, so that nothing here comes back through write().
void noteWrite(int fd)
{
    WatchState &watch = state();
    std::lock_guard<std::mutex> guard(watch.lock);
    struct stat info;
    if (watch.folder.isEmpty() || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char named[PATH_MAX];
    const ssize_t length = ::readlink(link, named, sizeof named);
    if (length <= 0 || size_t(length) == sizeof named)
        return;
    const QByteArray path(named, int(length));
    if (!path.startsWith(watch.folder) || watch.paths.contains(path))
        return;
    watch.paths.insert(path);
    watch.seen.append({QFile::decodeName(path), info.st_mode & 07777});
}

} // namespace

// Every write of the process passes here first: the program's own, the toolkit's and
// the test's. What is written goes on to the system unchanged.
extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    noteWrite(fd);
    return ::syscall(SYS_write, fd, data, size);
}

WriteWatch::WriteWatch(const QString &folder)
{
    WatchState &watch = state();
    std::lock_guard<std::mutex> guard(watch.lock);
    // The system names an open file by its real path.
    watch.folder = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    watch.paths.clear();
    watch.seen.clear();
}

WriteWatch::~WriteWatch()
{
    WatchState &watch = state();
    std::lock_guard<std::mutex> guard(watch.lock);
    watch.folder.clear();
}

QVector<WriteWatch::FirstWrite> WriteWatch::seen() const
{
    WatchState &watch = state();
    std::lock_guard<std::mutex> guard(watch.lock);
    return watch.seen;
}
