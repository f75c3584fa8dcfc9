#include "files/filesave.h"

#include "files/savetarget.h"

#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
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

// The name by which the system lets a file without a name be linked into a folder.
QByteArray descriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The new file of one save, from its creation until it takes the target's place. It is
// made without a name where the folder allows it, so that nothing is left behind when
// the save stops half-way, even by a crash; elsewhere it has a hidden name, which goes
// with the object when the file never takes its place.
class NewFile
{
public:
    explicit NewFile(const SaveTarget &target);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool isOpen() const { return fd >= 0; }
    int descriptor() const { return fd; }
    // Puts the complete file at the target's name and closes it.
    bool takePlace();

private:
    bool createNameless(mode_t mode);
    bool createHidden(mode_t mode);
    bool linkAt(const QByteArray &name) const;
    bool linkAtHiddenName();
    // A failed close fails the save: some file systems report a lost write only there.
    bool closeChecked();

    const SaveTarget &target;
    int fd = -1;
    QByteArray hidden; // the file's name in the folder while it has one of its own
};

// A new file gets its mode as any program's does: from the umask, or from the folder's
// default access list. The copy of an existing file is open to its owner alone until it
// takes the old file's mode: another user who opened it while it was readable would
// keep that descriptor after any later change.
NewFile::NewFile(const SaveTarget &target) : target(target)
{
    const mode_t mode = target.exists() ? 0600 : 0666;
    if (!createNameless(mode))
        createHidden(mode);
}

NewFile::~NewFile()
{
    if (fd >= 0)
        ::close(fd);
    if (!hidden.isEmpty())
        ::unlinkat(target.folder(), hidden.constData(), 0);
}

bool NewFile::createNameless(mode_t mode)
{
    fd = ::openat(target.folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // Without the process's descriptor folder such a file could never be given a name.
    struct stat byName, byDescriptor;
    if (::stat(descriptorPath(fd).constData(), &byName) == 0 && ::fstat(fd, &byDescriptor) == 0 &&
        byName.st_dev == byDescriptor.st_dev && byName.st_ino == byDescriptor.st_ino)
        return true;
    ::close(fd);
    fd = -1;
    return false;
}

bool NewFile::createHidden(mode_t mode)
{
    for (int attempt = 0; attempt < HiddenNameTries; ++attempt) {
        const QByteArray name = hiddenName();
        fd = ::openat(target.folder(), name.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            hidden = name;
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0;
    }
    return false;
}

bool NewFile::linkAt(const QByteArray &name) const
{
    return ::linkat(AT_FDCWD, descriptorPath(fd).constData(), target.folder(), name.constData(),
                    AT_SYMLINK_FOLLOW) == 0;
}

bool NewFile::linkAtHiddenName()
{
    for (int attempt = 0; attempt < HiddenNameTries; ++attempt) {
        const QByteArray name = hiddenName();
        if (linkAt(name)) {
            hidden = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool NewFile::closeChecked()
{
    const int closing = fd;
    fd = -1;
    return ::close(closing) == 0;
}

// A file without a name takes the name of a new file directly; over an existing file it
// goes by a hidden name first, as the system replaces a name only by renaming another.
bool NewFile::takePlace()
{
    if (hidden.isEmpty() && !target.exists()) {
        if (!linkAt(target.name()))
            return false;
        if (closeChecked())
            return true;
        ::unlinkat(target.folder(), target.name().constData(), 0);
        return false;
    }
    if (hidden.isEmpty() && !linkAtHiddenName())
        return false;
    if (!closeChecked() || ::renameat(target.folder(), hidden.constData(), target.folder(),
                                      target.name().constData()) != 0)
        return false;
    hidden.clear();
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

struct Kept {
    bool owner;
    bool group;
};

// The old file's owner and group where the system lets this user give them: root may
// give both, an owner the group only when they belong to it. Only the ids that differ
// are asked for, so a file system that cannot change owners at all still saves one's
// own files. Any refusal, whatever its reason, leaves the id this user's, which is no
// reason to lose the save.
Kept keepOwner(int fd, const struct stat &now, const struct stat &old)
{
    const bool ownerDiffers = now.st_uid != old.st_uid;
    const bool groupDiffers = now.st_gid != old.st_gid;
    if (!ownerDiffers && !groupDiffers)
        return {true, true};
    if (::fchown(fd, ownerDiffers ? old.st_uid : uid_t(-1),
                 groupDiffers ? old.st_gid : gid_t(-1)) == 0)
        return {true, true};
    if (ownerDiffers && groupDiffers && ::fchown(fd, uid_t(-1), old.st_gid) == 0)
        return {false, true};
    return {!ownerDiffers, !groupDiffers};
}

// The old mode, narrowed where an id was not kept: the group's rights were given to the
// old group, so the new one gets only what everyone gets; the set-id bits would lend
// the rights of an owner or group the file no longer has.
mode_t modeFor(const struct stat &old, Kept kept)
{
    mode_t mode = old.st_mode & 07777;
    if (!kept.group)
        mode = (mode & ~mode_t(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
    if (!kept.owner)
        mode &= ~mode_t(S_ISUID);
    return mode;
}

// A file system that cannot set modes leaves the copy private, which loses nothing.
bool modeUnsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EPERM;
}

// The old file's owner, then its mode: a change of owner clears the set-id bits.
bool keepWhatWasSet(int fd, const struct stat &old)
{
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    const Kept kept = keepOwner(fd, now, old);
    return ::fchmod(fd, modeFor(old, kept)) == 0 || modeUnsupported(errno);
}

} // namespace

bool mayReplaceFile(const QString &path)
{
    SaveTarget target;
    return target.find(path);
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    SaveTarget target;
    if (!target.find(path))
        return false;
    NewFile file(target);
    if (!file.isOpen() || !writeAll(file.descriptor(), bytes) ||
        (target.exists() && !keepWhatWasSet(file.descriptor(), target.old())) ||
        ::fsync(file.descriptor()) != 0 || !file.takePlace())
        return false;
    // The new file is in place whatever this gives; it only hurries the folder's entry
    // to the disk.
    ::fsync(target.folder());
    return true;
}
