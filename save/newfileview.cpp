#include "save/newfileview.h"

#include <QByteArray>
#include <QFile>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// This process's umask, as the system tells it without changing it; -1 when it does not.
int currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Umask:")) {
            bool ok = false;
            const int mask = line.mid(6).trimmed().toInt(&ok, 8);
            return ok ? mask & 0777 : -1;
        }
    return -1;
}

// The rights of one entry of an access list, as the three bits of a mode.
int bitsOf(acl_entry_t entry)
{
    acl_permset_t rights;
    if (acl_get_permset(entry, &rights) != 0)
        return 0;
    return (acl_get_perm(rights, ACL_READ) == 1 ? 4 : 0) |
           (acl_get_perm(rights, ACL_WRITE) == 1 ? 2 : 0) |
           (acl_get_perm(rights, ACL_EXECUTE) == 1 ? 1 : 0);
}

// The bits of a mode that a new file in `folder` may keep, as the system narrows them:
// by the folder's default access list where it has one (the owner's, the mask's or else
// the group's, and the others' rights), by the umask elsewhere; -1 when neither can be
// read.
int keptBits(int folder)
{
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folder);
    const acl_t list = acl_get_file(path.constData(), ACL_TYPE_DEFAULT);
    if (!list && errno != ENOTSUP)
        return -1;
    int owner = -1, group = -1, mask = -1, others = -1;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; list && acl_get_entry(list, which, &entry) == 1;
         which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0)
            continue;
        if (tag == ACL_USER_OBJ)
            owner = bitsOf(entry);
        else if (tag == ACL_GROUP_OBJ)
            group = bitsOf(entry);
        else if (tag == ACL_MASK)
            mask = bitsOf(entry);
        else if (tag == ACL_OTHER)
            others = bitsOf(entry);
    }
    if (list)
        acl_free(list);
    if (owner >= 0 && group >= 0 && others >= 0)
        return owner << 6 | (mask >= 0 ? mask : group) << 3 | others;
    const int umask = currentUmask();
    return umask < 0 ? -1 : ~umask & 0777;
}

} // namespace

bool showsAsMade(int fd, int folder, mode_t mode)
{
    struct stat file, folderInfo;
    if (::fstat(fd, &file) != 0 || ::fstat(folder, &folderInfo) != 0)
        return false;
    const bool groupFromFolder = (folderInfo.st_mode & S_ISGID) && file.st_gid == folderInfo.st_gid;
    const int kept = keptBits(folder);
    return file.st_uid == ::geteuid() && (file.st_gid == ::getegid() || groupFromFolder) &&
           kept >= 0 && (file.st_mode & 07777) == (mode & mode_t(kept));
}
