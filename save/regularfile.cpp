#include "save/regularfile.h"

#include "save/descriptor.h"
#include "save/leasenotice.h"
#include "save/leaseopen.h"

#include <QFile>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// False, with the system's number for why in `error` when given.
bool failed(int *error, int why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool readRegularFile(const QString &path, qint64 limit, QByteArray &content, bool *whole,
                     int *error)
{
    content.clear();
    if (whole)
        *whole = false;
    // Told before the open waits, and over once the file is read.
    LeaseWaitNotice leaseWait(LeaseWait::ReadBegins);
    const Descriptor file(openWaitingForLease(AT_FDCWD, QFile::encodeName(path), O_RDONLY,
                                              LinkAtName::Followed, nullptr,
                                              [&] { leaseWait.waitsFor(path); }));
    if (!file.isOpen())
        return failed(error, errno);
    return readRegularFile(file.fd(), limit, content, whole, error);
}

bool readRegularFile(int fd, qint64 limit, QByteArray &content, bool *whole, int *error)
{
    content.clear();
    if (whole)
        *whole = false;
    if (error)
        *error = 0;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return failed(error, errno);
    if (!S_ISREG(info.st_mode))
        return failed(error, S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP);
    if (limit < 0)
        return false;
    // What one byte array can hold, with room for the byte past the limit.
    limit = qMin<qint64>(limit, std::numeric_limits<int>::max() - 1);

    // One byte past the limit tells whether the file goes on; the file may have grown
    // since it was opened, so its size is not trusted for that.
    QByteArray bytes(int(qMin<qint64>(qMax<qint64>(info.st_size, 0), limit) + 1),
                     Qt::Uninitialized);
    qint64 have = 0;
    while (have <= limit) {
        if (have == bytes.size())
            bytes.resize(int(qMin<qint64>(qint64(bytes.size()) * 2, limit + 1)));
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(error, errno);
        if (got == 0)
            break;
        have += got;
    }
    if (whole)
        *whole = have <= limit;
    bytes.truncate(int(qMin(have, limit)));
    content = bytes;
    return true;
}

bool readWholeRegularFile(const QString &path, qint64 limit, QByteArray &content, int *error)
{
    bool whole = false;
    if (readRegularFile(path, limit, content, &whole, error) && whole)
        return true;
    content.clear();
    return false;
}

bool readWholeRegularFile(int fd, qint64 limit, QByteArray &content, int *error)
{
    bool whole = false;
    if (readRegularFile(fd, limit, content, &whole, error) && whole)
        return true;
    content.clear();
    return false;
}
