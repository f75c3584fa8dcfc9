#include "files/filesave.h"

#include "files/savetarget.h"

#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Creates a new file of a free name beside `target`, only for this save. It is open to
// its owner alone from the start: the bytes it takes are the user's, and another user
// who opened it while it was readable would keep that descriptor after any later mode.
// The name has one length whatever the file's, so every name the folder takes can be
// saved.
int createBeside(const QByteArray &target, QByteArray &name)
{
    const QByteArray folder = folderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        name = folder + ".vornaservice-" + QByteArray::number(random, 16).rightJustified(16, '0');
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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

// The old file's owner and group where the system lets this user give them: root may
// give both, an owner the group only when they belong to it. A refusal leaves the
// file this user's, which is no reason to lose the save; any other failure is.
bool keepOwner(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    if (errno != EPERM)
        return false;
    return ::fchown(fd, uid_t(-1), old.st_gid) == 0 || errno == EPERM;
}

// The new file complete on the disk: its bytes, the old file's owner, the final mode
// (after the owner, whose change clears the set-id bits) and the sync. The descriptor
// is closed on every path, and a failed close fails the save: some filesystems report
// a lost write only there.
bool fillAndClose(int fd, const QByteArray &bytes, const SaveTarget &target)
{
    bool ok = writeAll(fd, bytes) && (!target.exists || keepOwner(fd, target.old)) &&
              ::fchmod(fd, target.mode()) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// After the rename the new file is in place whatever this gives; it only hurries the
// folder's entry to the disk.
void syncFolder(const QByteArray &target)
{
    const int fd = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool mayReplaceFile(const QString &path)
{
    SaveTarget target;
    return findSaveTarget(path, target);
}

bool saveWholeFile(const QString &path, const QByteArray &bytes)
{
    SaveTarget target;
    if (!findSaveTarget(path, target))
        return false;
    QByteArray tempName;
    const int fd = createBeside(target.path, tempName);
    if (fd < 0)
        return false;
    if (fillAndClose(fd, bytes, target) &&
        ::rename(tempName.constData(), target.path.constData()) == 0) {
        syncFolder(target.path);
        return true;
    }
    ::unlink(tempName.constData());
    return false;
}
