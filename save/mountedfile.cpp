#include "save/mountedfile.h"

#include <libmount.h>

#include <climits>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace
{

struct TableFree {
    void operator()(libmnt_table *table) const { mnt_unref_table(table); }
};
struct IteratorFree {
    void operator()(libmnt_iter *iterator) const { mnt_free_iter(iterator); }
};

// Calls `visit` with each mount of the table until it answers true; true then.
template <typename Visit>
bool anyMount(libmnt_table *table, Visit visit)
{
    const std::unique_ptr<libmnt_iter, IteratorFree> iterator(mnt_new_iter(MNT_ITER_FORWARD));
    libmnt_fs *mount = nullptr;
    while (iterator && mnt_table_next_fs(table, iterator.get(), &mount) == 0)
        if (visit(mount))
            return true;
    return false;
}

libmnt_fs *mountWithId(libmnt_table *table, int id)
{
    libmnt_fs *found = nullptr;
    anyMount(table, [&](libmnt_fs *mount) {
        found = mnt_fs_get_id(mount) == id ? mount : nullptr;
        return found != nullptr;
    });
    return found;
}

// Where the folder stands as this process sees it, the table's mount points alike; empty
// when the system does not say.
QByteArray pathOf(int folder)
{
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(folder);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), path, sizeof path);
    return length > 0 && size_t(length) < sizeof path ? QByteArray(path, int(length)) : QByteArray();
}

// `path` and `below` as one path, one slash between them.
QByteArray joined(const QByteArray &path, QByteArray below)
{
    while (below.startsWith('/'))
        below.remove(0, 1);
    if (below.isEmpty())
        return path;
    return path.endsWith('/') ? path + below : path + '/' + below;
}

// The path of `name` in `folder` inside its file system, as the table names the file a
// mount shows at its root: the folder's place below the mount point of `through`, the
// mount it is reached by, put below that mount's root. Empty when the folder does not
// stand below that mount point.
QByteArray pathInFileSystem(libmnt_fs *through, int folder, const QByteArray &name)
{
    const QByteArray folderPath = pathOf(folder);
    const char *target = mnt_fs_get_target(through);
    const char *root = mnt_fs_get_root(through);
    if (folderPath.isEmpty() || !target || !root)
        return QByteArray();
    const QByteArray top = QByteArray(target) == "/" ? QByteArray() : QByteArray(target);
    if (folderPath != top && !folderPath.startsWith(top + '/'))
        return QByteArray();
    return joined(joined(root, folderPath.mid(top.size())), name);
}

// The system names the root of a mount bound from a name that was removed since (or
// renamed over) by that name and this mark. The file it shows has lost that name, and
// may still have others: the table cannot tell which file it is.
bool isRemovedName(const QByteArray &root)
{
    return root.endsWith("//deleted");
}

// Whether a mount of the same file system shows the file at `path` as its root, or a file
// that may be it, bound from a name removed since. The table tells it to every user,
// whatever folder the mount point lies in and whatever covers it since, and no mount
// point is looked at, so that a network mount that does not answer cannot hold the save
// up.
bool isBoundElsewhere(libmnt_table *table, libmnt_fs *through, const QByteArray &path)
{
    const dev_t device = mnt_fs_get_devno(through);
    return anyMount(table, [&](libmnt_fs *mount) {
        const char *root = mnt_fs_get_root(mount);
        return mnt_fs_get_devno(mount) == device && root && (path == root || isRemovedName(root));
    });
}

bool hasOption(libmnt_fs *mount, const char *option)
{
    const char *options = mnt_fs_get_vfs_options(mount);
    return options && mnt_optstr_get_option(options, option, nullptr, nullptr) == 0;
}

} // namespace

MountedFile::MountedFile(int folder, const QByteArray &name, const struct stat &file)
{
    // The mount point itself: its device differs from its folder's, or the system marks it
    // as the root of a mount, as it does a file bound over a name of its own file system.
    struct stat folderInfo;
    struct statx info;
    if (::fstat(folder, &folderInfo) != 0 ||
        ::statx(folder, name.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_MNT_ID, &info) != 0 ||
        !(info.stx_mask & STATX_MNT_ID))
        return;
    const std::unique_ptr<libmnt_table, TableFree> table(
        mnt_new_table_from_file("/proc/self/mountinfo"));
    libmnt_fs *through = table ? mountWithId(table.get(), int(info.stx_mnt_id)) : nullptr;
    // A mount the table does not show cannot show that the file is mounted nowhere else.
    if (!through)
        return;
    idmapped = hasOption(through, "idmapped");
    const QByteArray path = pathInFileSystem(through, folder, name);
    mounted = folderInfo.st_dev != file.st_dev ||
              (info.stx_attributes_mask & info.stx_attributes & STATX_ATTR_MOUNT_ROOT) ||
              path.isEmpty() || isBoundElsewhere(table.get(), through, path);
}
