#include "save/fileflags.h"

#include <cerrno>

#include <linux/fs.h>
#include <sys/ioctl.h>

bool readFileFlags(int fd, int &flags)
{
    flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        return true;
    flags = 0;
    return errno == ENOTTY || errno == ENOTSUP || errno == ENOSYS;
}

bool forbidsReplacing(int flags)
{
    return flags & (FS_IMMUTABLE_FL | FS_APPEND_FL);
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
