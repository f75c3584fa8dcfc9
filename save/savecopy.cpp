#include "save/savecopy.h"

#include "save/fileflags.h"
#include "save/newfileview.h"
#include "save/privileges.h"
#include "save/savetarget.h"

#include <QRandomGenerator>

#include <acl/libacl.h>
#include <attr/libattr.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{

// How many free hidden names are tried before the folder counts as unusable.
constexpr int HiddenNameTries = 100;

// A name beside the target that only this save uses. It has one length whatever the
// file's, so every name the folder takes can be saved.
QByteArray hiddenName()
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return ".vornaservice-" + QByteArray::number(random, 16).rightJustified(16, '0');
}

// The system lets the file not take the name: the folder's rules, or a mount there.
bool isRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV;
}

bool isUnsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// The attributes the system's policy copies with a file's contents, less those that a
// write takes away.
int isCarried(const char *name, struct error_context *context)
{
    return !isTakenByWrite(name) && attr_copy_check_permissions(name, context);
}

// The names of the file's extended attributes, each ended by a zero byte; false when
// they cannot be listed.
bool attributeNames(int fd, QByteArray &names)
{
    // A list that grows between the two calls is asked for again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        names.clear();
        if (size <= 0)
            return size == 0;
        names.resize(int(size));
        const ssize_t listed = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (listed >= 0) {
            names.truncate(int(listed));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The copy of the attributes takes a listing that fails as unsupported for a file without
// any, and succeeds: the new file must show every name the old one shows and the copy
// carries.
bool carriesAttributesOf(int oldFd, int fd)
{
    QByteArray oldNames, names;
    if (!attributeNames(oldFd, oldNames) || !attributeNames(fd, names))
        return false;
    const QList<QByteArray> carried = names.split('\0');
    for (const QByteArray &name : oldNames.split('\0'))
        if (!name.isEmpty() && isCarried(name.constData(), nullptr) && !carried.contains(name))
            return false;
    return true;
}

// The copy of the access list takes a read that fails as unsupported for a file system
// without access lists, and gives the new file the old mode alone: the new file must
// show the old one's list.
bool carriesAccessListOf(int oldFd, int fd)
{
    const acl_t oldList = acl_get_fd(oldFd);
    const acl_t list = oldList ? acl_get_fd(fd) : nullptr;
    const bool same = list && acl_cmp(oldList, list) == 0;
    if (list)
        acl_free(list);
    if (oldList)
        acl_free(oldList);
    return same;
}

} // namespace

// A new file gets its mode as any program's does: from the umask, or from the folder's
// default access list. The copy of an existing file is open to its owner alone until it
// takes the old file's mode: another user who opened it while it was readable would
// keep that descriptor after any later change.
SaveCopy::SaveCopy(const SaveTarget &target, Naming naming)
    : target(target), madeMode(target.exists() ? 0600 : 0666)
{
    if (createNameless(madeMode))
        return;
    if (naming == Naming::Hidden)
        createHidden(madeMode);
    else
        createAt(target.name(), madeMode);
}

SaveCopy::~SaveCopy()
{
    file.reset();
    if (!named.isEmpty())
        ::unlinkat(target.folder(), named.constData(), 0);
}

bool SaveCopy::createNameless(mode_t mode)
{
    file.reset(::openat(target.folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.isOpen())
        return false;
    // Without the process's descriptor folder such a file could never be given a name.
    struct stat byName, byDescriptor;
    if (::stat(descriptorPath(file.fd()).constData(), &byName) == 0 &&
        ::fstat(file.fd(), &byDescriptor) == 0 && byName.st_dev == byDescriptor.st_dev &&
        byName.st_ino == byDescriptor.st_ino)
        return true;
    file.reset();
    return false;
}

bool SaveCopy::createAt(const QByteArray &name, mode_t mode)
{
    file.reset(::openat(target.folder(), name.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.isOpen())
        named = name;
    return file.isOpen();
}

bool SaveCopy::createHidden(mode_t mode)
{
    for (int attempt = 0; attempt < HiddenNameTries; ++attempt)
        if (createAt(hiddenName(), mode) || errno != EEXIST)
            return file.isOpen();
    return false;
}

bool SaveCopy::linkAt(const QByteArray &name) const
{
    return ::linkat(AT_FDCWD, descriptorPath(file.fd()).constData(), target.folder(),
                    name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool SaveCopy::linkAtHiddenName()
{
    for (int attempt = 0; attempt < HiddenNameTries; ++attempt) {
        const QByteArray name = hiddenName();
        if (linkAt(name)) {
            named = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A file system that cannot list them may hold an access list or attributes that no copy
// would get.
bool SaveCopy::canTakeAllOf(int oldFd, Flags &flags)
{
    if (::flistxattr(oldFd, nullptr, 0) < 0 && isUnsupported(errno))
        return false;
    if (const acl_t list = acl_get_fd(oldFd))
        acl_free(list);
    else if (isUnsupported(errno))
        return false;
    return readFileFlags(oldFd, flags.flags) && readDiskAttributes(oldFd, flags.attributes);
}

bool SaveCopy::showsAsMade() const
{
    return ::showsAsMade(file.fd(), target.folder(), madeMode);
}

bool SaveCopy::takeFlags(const Flags &flags)
{
    return giveFileFlags(file.fd(), flags.flags) && giveDiskAttributes(file.fd(), flags.attributes);
}

bool SaveCopy::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file.fd(), data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// The owner first: a change of owner clears the set-id bits, which the mode then sets.
// The mode last, as a file system without access lists copies the old mode whole with
// the list. Only the ids that differ are asked for, so a file system that cannot change
// owners at all still takes one's own files. The answers of the calls are not trusted;
// the file's own state is, read back as the old file's is read again.
bool SaveCopy::carryOver(const struct stat &old, int oldFd)
{
    const int fd = file.fd();
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        ::fchown(fd, now.st_uid != old.st_uid ? old.st_uid : uid_t(-1),
                 now.st_gid != old.st_gid ? old.st_gid : gid_t(-1));
    const mode_t mode = modeKeptByWrite(old.st_mode, old.st_gid) & 07777;
    // Where the file system keeps no access lists or attributes, these copy nothing and
    // lose nothing.
    if (perm_copy_fd("", oldFd, "", fd, nullptr) != 0 ||
        attr_copy_fd("", oldFd, "", fd, isCarried, nullptr) != 0)
        return false;
    ::fchmod(fd, mode);
    if (::fstat(fd, &now) != 0)
        return false;
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid && (now.st_mode & 07777) == mode &&
           carriesAttributesOf(oldFd, fd) && carriesAccessListOf(oldFd, fd);
}

bool SaveCopy::sync() const
{
    return ::fsync(file.fd()) == 0;
}

// A new file made at its own name is there already, and a file without a name takes the
// name of a new file directly; over an existing file it goes by a hidden name first, as
// the system replaces a name only by renaming another.
SaveCopy::Placing SaveCopy::takePlace()
{
    if (named == target.name()) {
        if (!file.closeChecked())
            return Placing::Failed;
        named.clear();
        return Placing::Placed;
    }
    if (named.isEmpty() && !target.exists()) {
        if (!linkAt(target.name()))
            return Placing::Failed;
        if (file.closeChecked())
            return Placing::Placed;
        const int error = errno;
        ::unlinkat(target.folder(), target.name().constData(), 0);
        errno = error;
        return Placing::Failed;
    }
    if (named.isEmpty() && !linkAtHiddenName())
        return Placing::Failed;
    // Some file systems report a lost write only when the file is closed.
    if (!file.closeChecked())
        return Placing::Failed;
    if (::renameat(target.folder(), named.constData(), target.folder(),
                   target.name().constData()) != 0)
        return isRefusal(errno) ? Placing::Refused : Placing::Failed;
    named.clear();
    return Placing::Placed;
}
