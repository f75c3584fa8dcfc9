#include "save/diskattributes.h"

#include <cerrno>

#include <linux/fs.h>
#include <sys/ioctl.h>

namespace
{

bool readRaw(int fd, struct fsxattr &raw)
{
    raw = {};
    return ::ioctl(fd, FS_IOC_FSGETXATTR, &raw) == 0;
}

bool keepsNone(int error)
{
    return error == ENOTTY || error == ENOTSUP || error == ENOSYS;
}

// Flags that only the system sets, by what is done to the file: it has extended
// attributes, it was given room ahead of its bytes. No call gives them to another file.
constexpr quint32 SystemsOwnFlags = FS_XFLAG_HASATTR | FS_XFLAG_PREALLOC;

DiskAttributes attributesOf(const struct fsxattr &raw)
{
    DiskAttributes attributes;
    attributes.flags = raw.fsx_xflags & ~SystemsOwnFlags;
    attributes.project = raw.fsx_projid;
    attributes.extentSize = raw.fsx_extsize;
    attributes.copyExtentSize = raw.fsx_cowextsize;
    return attributes;
}

} // namespace

bool readDiskAttributes(int fd, DiskAttributes &attributes)
{
    struct fsxattr raw;
    const bool read = readRaw(fd, raw);
    attributes = attributesOf(raw);
    return read || keepsNone(errno);
}

// Set only where the file differs, so that a file system that keeps no such attributes
// is never asked to.
bool giveDiskAttributes(int fd, const DiskAttributes &attributes)
{
    struct fsxattr raw;
    if (!readRaw(fd, raw))
        return keepsNone(errno) && attributes == DiskAttributes();
    if (attributesOf(raw) == attributes)
        return true;
    raw.fsx_xflags = attributes.flags | (raw.fsx_xflags & SystemsOwnFlags);
    raw.fsx_projid = attributes.project;
    raw.fsx_extsize = attributes.extentSize;
    raw.fsx_cowextsize = attributes.copyExtentSize;
    return ::ioctl(fd, FS_IOC_FSSETXATTR, &raw) == 0 && readRaw(fd, raw) &&
           attributesOf(raw) == attributes;
}
