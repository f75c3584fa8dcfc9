#include "support/unlistedattributes.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

// These stand in for the system's own calls in the whole process, the libraries' calls
// included, so they take no lock and allocate nothing.

namespace
{

enum State { Shown, NoAccessLists, NoAttributes };
std::atomic<int> state{Shown};
// The one file that fails, after its first look; every file when `oneFile` is false.
std::atomic<bool> oneFile{false};
std::atomic<dev_t> device;
std::atomic<ino_t> inode;
std::atomic<int> looks{0};

bool fails(State unlisted, int fd)
{
    if (state.load() != unlisted)
        return false;
    if (!oneFile.load())
        return true;
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_dev != device.load() || info.st_ino != inode.load())
        return false;
    return looks.fetch_add(1) > 0;
}

int unsupported()
{
    errno = ENOTSUP;
    return -1;
}

} // namespace

extern "C" ssize_t fgetxattr(int fd, const char *name, void *value, size_t size)
{
    // A file's own access list is read as this attribute.
    if (std::strcmp(name, "system.posix_acl_access") == 0 && fails(NoAccessLists, fd))
        return unsupported();
    return ::syscall(SYS_fgetxattr, fd, name, value, size);
}

extern "C" ssize_t flistxattr(int fd, char *list, size_t size)
{
    if (fails(NoAttributes, fd))
        return unsupported();
    return ::syscall(SYS_flistxattr, fd, list, size);
}

UnlistedAttributes::UnlistedAttributes(Unlisted unlisted)
{
    oneFile.store(false);
    state.store(unlisted == AccessLists ? NoAccessLists : NoAttributes);
}

UnlistedAttributes::UnlistedAttributes(Unlisted unlisted, const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("the file whose attributes to hide is not there");
    device.store(info.st_dev);
    inode.store(info.st_ino);
    looks.store(0);
    oneFile.store(true);
    state.store(unlisted == AccessLists ? NoAccessLists : NoAttributes);
}

UnlistedAttributes::~UnlistedAttributes()
{
    state.store(Shown);
}
