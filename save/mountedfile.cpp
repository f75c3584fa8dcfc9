#include "save/mountedfile.h"

#include <libmount.h>

#include <fcntl.h>

#include <memory>

namespace
{

struct TableFree {
    void operator()(libmnt_table *table) const { mnt_unref_table(table); }
};
struct IteratorFree {
    void operator()(libmnt_iter *iterator) const { mnt_free_iter(iterator); }
};

// The device the table gives the mount with `id`, or `fallback` when no mount has it.
dev_t tableDeviceOf(libmnt_table *table, int id, dev_t fallback)
{
    const std::unique_ptr<libmnt_iter, IteratorFree> iterator(mnt_new_iter(MNT_ITER_FORWARD));
    libmnt_fs *mount = nullptr;
    while (iterator && mnt_table_next_fs(table, iterator.get(), &mount) == 0)
        if (mnt_fs_get_id(mount) == id)
            return mnt_fs_get_devno(mount);
    return fallback;
}

// Whether a mount point of the table shows the file. Only the mounts of the file's own
// file system can: one that shows a device for its files other than the table's (btrfs
// with its subvolumes) is found through the mount the file was reached by, `mountId`.
// The mount points of other file systems are never looked at, so that a network mount
// that does not answer cannot hold the save up.
bool isMountedElsewhere(const struct stat &file, int mountId)
{
    const std::unique_ptr<libmnt_table, TableFree> table(
        mnt_new_table_from_file("/proc/self/mountinfo"));
    const std::unique_ptr<libmnt_iter, IteratorFree> iterator(mnt_new_iter(MNT_ITER_FORWARD));
    // A table that cannot be read cannot show that the file is mounted nowhere else.
    if (!table || !iterator)
        return true;
    const dev_t tableDevice = tableDeviceOf(table.get(), mountId, file.st_dev);
    libmnt_fs *mount = nullptr;
    while (mnt_table_next_fs(table.get(), iterator.get(), &mount) == 0) {
        const dev_t device = mnt_fs_get_devno(mount);
        const char *target = mnt_fs_get_target(mount);
        if ((device != tableDevice && device != file.st_dev) || !target)
            continue;
        struct stat shown;
        if (::fstatat(AT_FDCWD, target, &shown, AT_NO_AUTOMOUNT) == 0 &&
            shown.st_dev == file.st_dev && shown.st_ino == file.st_ino)
            return true;
    }
    return false;
}

} // namespace

bool isMountedFile(int folder, const QByteArray &name, const struct stat &file)
{
    // The mount point itself: its device differs from its folder's, or the system marks it
    // as the root of a mount, as it does a file bound over a name of its own file system.
    struct stat folderInfo;
    struct statx info;
    if (::fstat(folder, &folderInfo) != 0 || folderInfo.st_dev != file.st_dev ||
        ::statx(folder, name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_MNT_ID, &info) != 0 ||
        (info.stx_attributes_mask & info.stx_attributes & STATX_ATTR_MOUNT_ROOT))
        return true;
    return isMountedElsewhere(file, (info.stx_mask & STATX_MNT_ID) ? int(info.stx_mnt_id) : -1);
}
