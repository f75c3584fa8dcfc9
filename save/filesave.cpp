#include "save/filesave.h"

#include "save/descriptor.h"
#include "save/filesystemkind.h"
#include "save/inplacesave.h"
#include "save/mountedfile.h"
#include "save/savecopy.h"
#include "save/savetarget.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// A save whose new file has taken its place hurries the folder's entry to the disk; the
// file is in place whatever this gives.
void syncFolder(const SaveTarget &target)
{
    ::fsync(target.folder());
}

bool saveNewFile(const SaveTarget &target, const QByteArray &bytes)
{
    SaveCopy file(target);
    if (!file.isOpen() || !file.write(bytes) || !file.sync() ||
        file.takePlace() != SaveCopy::Placing::Placed)
        return false;
    syncFolder(target);
    return true;
}

enum class Replacing { Replaced, NotKept, Failed };

// A disk without room for a whole new copy may still hold what the old file grows by, and
// a folder that takes no new file from this user may still let the old one be written.
Replacing failedFor(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EACCES || error == EPERM
               ? Replacing::NotKept
               : Replacing::Failed;
}

// A new file with the old one's owner, group, mode, access list, attributes and flags,
// put in its place. NotKept, with the old file untouched and the new one gone, wherever
// saveOverFile says the old file is written in place instead.
Replacing replace(const SaveTarget &target, const QByteArray &bytes)
{
    // A plain write opens the file for writing first, which tells a program that holds a
    // lease on it (a file server, for its client) and waits for it to let go; a file that
    // cannot be opened so is not written by any plain write either.
    if (!target.holdForWriting())
        return Replacing::Failed;
    const Descriptor old(target.openOld(O_RDONLY));
    int flags = 0;
    if (!old.isOpen() || !SaveCopy::canTakeAllOf(old.fd(), flags))
        return Replacing::NotKept;
    SaveCopy copy(target);
    if (!copy.isOpen())
        return failedFor(errno);
    if (!copy.showsAsMade() || !copy.takeFlags(flags))
        return Replacing::NotKept;
    if (!copy.write(bytes))
        return failedFor(errno);
    if (!copy.carryOver(target.old(), old.fd()))
        return Replacing::NotKept;
    if (!copy.sync())
        return failedFor(errno);
    switch (copy.takePlace()) {
    case SaveCopy::Placing::Placed:
        syncFolder(target);
        return Replacing::Replaced;
    case SaveCopy::Placing::Refused:
        return Replacing::NotKept;
    case SaveCopy::Placing::Failed:
        break;
    }
    return failedFor(errno);
}

// The two roads of a save over a file. Replacing it, a complete new file renamed into its
// place, changes it whole or not at all, even when the machine stops half-way; but the
// new file has only what this user could give it, and what the file system shows of it
// may not be what it keeps. So a file is replaced only where the new one then is the same
// file to everyone. As with any plain write, the old file itself is written in place,
// keeping all it has, when, in the order they are found:
// - it has a second name, which would go on showing the old file;
// - it is mounted over its name or at another name (a rename over a mount point is
//   refused, and the other name would go on showing the old file);
// - its file system is not one known to keep owners, modes, access lists and attributes
//   as it shows them (a share, a network file system, an unknown kind);
// - it cannot be read, so its access list and attributes cannot be copied;
// - its access list or attributes cannot be listed, or its flags cannot be read or say
//   that it may not be replaced;
// - the folder takes no new file from this user;
// - the new file does not show the mode it was made with and the saver's owner and group;
// - the new file does not take the old one's flags;
// - the disk has no room for a whole new copy, as it is made, written or synced, where
//   in place the file needs only what it grows by;
// - the new file does not then show the old owner, group and mode, or did not take its
//   access list and attributes: ids the user may not give, a share that pretends;
// - the system lets the new file not take the old one's name: a sticky folder and another
//   user's file, a mount.
bool saveOverFile(const SaveTarget &target, const QByteArray &bytes)
{
    if (target.old().st_nlink != 1 ||
        isMountedFile(target.folder(), target.name(), target.old()) ||
        !keepsWhatItShows(target.folder()))
        return writeInPlace(target, bytes);
    switch (replace(target, bytes)) {
    case Replacing::Replaced:
        return true;
    case Replacing::NotKept:
        return writeInPlace(target, bytes);
    case Replacing::Failed:
        break;
    }
    return false;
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
    return target.exists() ? saveOverFile(target, bytes) : saveNewFile(target, bytes);
}
