/*
 * Reads and sets a file's flags through the flag ioctls, and judges a folder from its statx
 * attributes; giveFileFlags sets only when the flags differ, then reads them back to confirm.
 */
#include "save/fileflags.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

bool readFileFlags(int fd, int &flags)
{
    flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        return true;
    // Zeroed again so that any failure leaves no flags.
    flags = 0;
    return errno == ENOTTY || errno == ENOTSUP || errno == ENOSYS;
}

bool keepsWhatItIsGiven(int folder)
{
    constexpr auto keeping = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    struct statx info;
    // A failed statx, or a mask missing either bit, counts as keeping.
    return ::statx(folder, "", AT_EMPTY_PATH, 0, &info) != 0 ||
           (info.stx_attributes_mask & keeping) != keeping || (info.stx_attributes & keeping) != 0;
}

bool giveFileFlags(int fd, int flags)
{
    int now = 0;
    if (!readFileFlags(fd, now))
        return false;
    if (now == flags)
        return true;
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && readFileFlags(fd, now) && now == flags;
}
