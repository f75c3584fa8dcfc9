#include "support/unlistedattributes.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// These stand in for the system's own calls in the whole process, the libraries' calls
// included, so they take no lock and allocate nothing.

namespace
{

enum State { Shown, NoAccessLists, NoAttributes };
std::atomic<int> state{Shown};

int unsupported()
{
    errno = ENOTSUP;
    return -1;
}

} // namespace

extern "C" ssize_t fgetxattr(int fd, const char *name, void *value, size_t size)
{
    // A file's own access list is read as this attribute.
    if (state.load() == NoAccessLists && std::strcmp(name, "system.posix_acl_access") == 0)
        return unsupported();
    return ::syscall(SYS_fgetxattr, fd, name, value, size);
}

extern "C" ssize_t flistxattr(int fd, char *list, size_t size)
{
    if (state.load() == NoAttributes)
        return unsupported();
    return ::syscall(SYS_flistxattr, fd, list, size);
}

UnlistedAttributes::UnlistedAttributes(Unlisted unlisted)
{
    state.store(unlisted == AccessLists ? NoAccessLists : NoAttributes);
}

UnlistedAttributes::~UnlistedAttributes()
{
    state.store(Shown);
}
