#include "files/filesave.h"

#include "files/descriptor.h"
#include "files/inplacesave.h"
#include "files/savecopy.h"
#include "files/savetarget.h"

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

// A new file with the old one's owner, group, mode, access list and attributes, put in
// its place. NotKept, with the old file untouched and the new one gone, when the folder
// takes no new file from this user or lets it not take this file's place, or when the new
// file would not carry all the old one has.
Replacing replace(const SaveTarget &target, const QByteArray &bytes)
{
    SaveCopy copy(target);
    if (!copy.isOpen())
        return copy.folderRefused() ? Replacing::NotKept : Replacing::Failed;
    if (!copy.write(bytes))
        return Replacing::Failed;
    // The old file is read for its access list and attributes; one the user may not read
    // may hold what the copy could not be given.
    const Descriptor old(target.openOld(O_RDONLY));
    if (!old.isOpen() || !copy.carryOver(target.old(), old.fd()))
        return Replacing::NotKept;
    if (!copy.sync())
        return Replacing::Failed;
    switch (copy.takePlace()) {
    case SaveCopy::Placing::Placed:
        syncFolder(target);
        return Replacing::Replaced;
    case SaveCopy::Placing::Refused:
        return Replacing::NotKept;
    case SaveCopy::Placing::Failed:
        break;
    }
    return Replacing::Failed;
}

// The two roads of a save over a file. Replacing it, a complete new file renamed into its
// place, changes it whole or not at all, even when the machine stops half-way; but the
// new file has only what this user could give it. So a file is replaced only where the
// new one then is the same file to everyone: the old file has no second name, and the
// new file shows the old owner, group and mode and took its access list and attributes.
// Everywhere else, as with any plain write, the old file itself is written in place and
// keeps all of that: a second name, ids the user may not give, a file system that keeps
// no modes or only pretends to change owners, a folder that takes no new file from this
// user, a sticky folder and another user's file.
bool saveOverFile(const SaveTarget &target, const QByteArray &bytes)
{
    if (target.old().st_nlink != 1)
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
