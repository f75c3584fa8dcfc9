#include "support/limitedshare.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// These stand in for the system's own calls in the whole process, so they may run in
// signal handlers and forked children: atomics only, no lock and no allocation.

namespace
{

std::atomic<bool> limited;
std::atomic<int> ownerChangeCount;

int refuse(int error)
{
    errno = error;
    return -1;
}

} // namespace

extern "C" int fchown(int fd, uid_t owner, gid_t group)
{
    if (!limited.load())
        return int(::syscall(SYS_fchown, fd, owner, group));
    ownerChangeCount.fetch_add(1);
    return refuse(ENOSYS);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    return limited.load() ? refuse(ENOTSUP) : int(::syscall(SYS_fchmod, fd, mode));
}

extern "C" int openat(int folder, const char *path, int flags, ...)
{
    mode_t mode = 0;
    const bool nameless = (flags & O_TMPFILE) == O_TMPFILE;
    if ((flags & O_CREAT) || nameless) {
        va_list arguments;
        va_start(arguments, flags);
        mode = mode_t(va_arg(arguments, int));
        va_end(arguments);
    }
    if (nameless && limited.load())
        return refuse(EOPNOTSUPP);
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

LimitedShare::LimitedShare()
{
    ownerChangeCount.store(0);
    limited.store(true);
}

LimitedShare::~LimitedShare()
{
    limited.store(false);
}

int LimitedShare::ownerChanges() const
{
    return ownerChangeCount.load();
}
