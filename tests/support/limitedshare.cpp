#include "support/limitedshare.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// These stand in for the system's own calls in the whole process, the libraries' calls
// included, so they may run in signal handlers and forked children: atomics only, no
// lock and no allocation.

namespace
{

enum State { Open, Refusing, Pretending };
std::atomic<int> state{Open};
std::atomic<int> ownerChangeCount;

// What the share answers to a change it does not support.
int answer(int error)
{
    if (state.load() == Pretending)
        return 0;
    errno = error;
    return -1;
}

// An access list travels as this attribute; the system keeps no other for it.
bool isAccessList(const char *name)
{
    return std::strncmp(name, "system.posix_acl_", 17) == 0;
}

} // namespace

extern "C" int fchown(int fd, uid_t owner, gid_t group)
{
    if (state.load() == Open)
        return int(::syscall(SYS_fchown, fd, owner, group));
    ownerChangeCount.fetch_add(1);
    return answer(ENOSYS);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    return state.load() == Open ? int(::syscall(SYS_fchmod, fd, mode)) : answer(ENOTSUP);
}

extern "C" int fsetxattr(int fd, const char *name, const void *value, size_t size, int flags)
{
    if (state.load() != Open && isAccessList(name))
        return answer(ENOTSUP);
    return int(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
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
    if (nameless && state.load() != Open) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

LimitedShare::LimitedShare(Answer answer)
{
    ownerChangeCount.store(0);
    state.store(answer == Pretends ? Pretending : Refusing);
}

LimitedShare::~LimitedShare()
{
    state.store(Open);
}

int LimitedShare::ownerChanges() const
{
    return ownerChangeCount.load();
}
