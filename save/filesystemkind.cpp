#include "save/filesystemkind.h"

#include <algorithm>
#include <iterator>

#include <sys/vfs.h>

namespace
{

// The magic numbers the kernel gives these file systems in statfs. Each keeps owners,
// modes, access lists and extended attributes in its own inodes and shows them unchanged
// to every process of this machine. Network file systems (NFS, CIFS, 9p, virtiofs) are
// left out, as their owners and modes may be the mount's options or another machine's
// view, and so are FUSE, where a program of any kind makes up the answers, and the
// layered and stacking ones, whose view is made from other file systems.
constexpr unsigned long KeepingFileSystems[] = {
    0xEF53,     // ext2, ext3, ext4
    0x58465342, // xfs
    0x9123683E, // btrfs
    0x01021994, // tmpfs
    0xF2F52010, // f2fs
};

} // namespace

bool keepsWhatItShows(int fd)
{
    struct statfs info;
    if (::fstatfs(fd, &info) != 0)
        return false;
    const auto type = static_cast<unsigned long>(info.f_type);
    return std::find(std::begin(KeepingFileSystems), std::end(KeepingFileSystems), type) !=
           std::end(KeepingFileSystems);
}
