#include "save/filesave.h"

#include "save/descriptor.h"
#include "save/fileflags.h"
#include "save/filesystemkind.h"
#include "save/inplacesave.h"
#include "save/mountedfile.h"
#include "save/regularfile.h"
#include "save/savecopy.h"
#include "save/savetarget.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// The number that the failing step of a save left in errno, given back to errno when the
// object goes, after the cleanup that follows the failure: a new file taken away again,
// descriptors closed, each of which may set errno anew. Declared before what it outlives.
class KeptError
{
public:
    KeptError() = default;
    ~KeptError()
    {
        if (error != 0)
            errno = error;
    }
    KeptError(const KeptError &) = delete;
    KeptError &operator=(const KeptError &) = delete;

    // errno as the failing step left it.
    int take()
    {
        error = errno;
        return error;
    }

private:
    int error = 0;
};

// A save whose new file has taken its place hurries the folder's entry to the disk; the
// file is in place whatever this gives.
void syncFolder(const SaveTarget &target)
{
    ::fsync(target.folder());
}

// A new file that the folder cannot take without a name goes by a hidden name only where
// the system lets that name be renamed and removed: a folder of a file system that keeps
// what it shows, without flags that keep what it is given. A share may refuse both, and
// the hidden name would stay; there the file is made at its own name, as a plain write
// makes it.
bool saveNewFile(const SaveTarget &target, const QByteArray &bytes)
{
    KeptError kept;
    const bool hiddenNameGoes =
        keepsWhatItShows(target.folder()) && !keepsWhatItIsGiven(target.folder());
    SaveCopy file(target, hiddenNameGoes ? SaveCopy::Naming::Hidden : SaveCopy::Naming::Own);
    if (!file.isOpen() || !file.write(bytes) || !file.sync() ||
        file.takePlace() != SaveCopy::Placing::Placed) {
        kept.take();
        return false;
    }
    syncFolder(target);
    return true;
}

enum class Replacing { Replaced, NotKept, Failed };

// Only a disk that fails, or a file or folder gone meanwhile, fails the save. Anything else
// that stops the copy leaves the old file as a plain write finds it, and that write may
// still go: a disk without room for a whole new copy may hold what the old file grows by,
// a folder that takes no new file from this user may let the old one be written, a file
// system may have no place for the saver as a new file's owner.
Replacing failedFor(int error)
{
    return error == EIO || error == ENOENT || error == ESTALE ? Replacing::Failed
                                                              : Replacing::NotKept;
}

// A new file with the old one's owner, group, mode, access list, attributes and flags,
// put in its place. NotKept, with the old file untouched and the new one gone, wherever
// saveOverFile says the old file is written in place instead. Failed leaves in errno what
// failed.
Replacing replace(const SaveTarget &target, const QByteArray &bytes)
{
    KeptError kept;
    // A plain write opens the file for writing first, which tells a program that holds a
    // lease on it (a file server, for its client) and waits for it to let go; a file that
    // cannot be opened so is not written by any plain write either, such as one whose flags
    // let no one write it but at its end (append-only) or at all (immutable).
    if (!target.holdForWriting()) {
        kept.take();
        return Replacing::Failed;
    }
    const Descriptor old(target.openOld(O_RDONLY));
    SaveCopy::Flags flags;
    if (!old.isOpen() || !SaveCopy::canTakeAllOf(old.fd(), flags))
        return Replacing::NotKept;
    SaveCopy copy(target, SaveCopy::Naming::Hidden);
    if (!copy.isOpen())
        return failedFor(kept.take());
    if (!copy.showsAsMade() || !copy.takeFlags(flags))
        return Replacing::NotKept;
    if (!copy.write(bytes))
        return failedFor(kept.take());
    if (!copy.carryOver(target.old(), old.fd()))
        return Replacing::NotKept;
    if (!copy.sync())
        return failedFor(kept.take());
    switch (copy.takePlace()) {
    case SaveCopy::Placing::Placed:
        syncFolder(target);
        return Replacing::Replaced;
    case SaveCopy::Placing::Refused:
        return Replacing::NotKept;
    case SaveCopy::Placing::Failed:
        break;
    }
    return failedFor(kept.take());
}

// The two roads of a save over a file. Replacing it, a complete new file renamed into its
// place, changes it whole or not at all, even when the machine stops half-way; but the
// new file has only what this user could give it, and what the file system shows of it
// may not be what it keeps. So a file is replaced only where the new one then is the same
// file to everyone. As with any plain write, the old file itself is written in place,
// keeping all it has, when, in the order they are found:
// - it has a second name, which would go on showing the old file;
// - it is mounted over its name or at another name (a rename over a mount point is
//   refused, and the other name would go on showing the old file), also where the saver
//   cannot see that name, or a mount of its file system was bound from a name removed
//   since, which may have been one of its own;
// - it is reached through an idmapped mount, which shows owners other than the disk
//   keeps, and may have no owner to give a new file of the saver's;
// - its file system is not one known to keep owners, modes, access lists and attributes
//   as it shows them (a share, a network file system, an unknown kind);
// - its folder keeps what it is given (append-only, immutable), or does not tell: the new
//   file could take a name there but never give it up again, nor could anyone remove it;
// - it cannot be read, so its access list and attributes cannot be copied;
// - its access list or attributes cannot be listed, or its flags cannot be read;
// - its project id, extent size hints and xfs flags cannot be read, so no new file could
//   be given them;
// - the new file cannot be made, for any reason but a disk that fails or a folder gone
//   meanwhile: the folder takes no new file from this user, a file system (one a user
//   namespace mounted) has no owner for a new file of the saver's, no room;
// - the new file does not show the mode it was made with and the saver's owner and group;
// - the new file does not take the old one's flags;
// - the new file does not take the old one's project id, extent size hints and xfs flags
//   and then show them: a project id that a user namespace may not change, a full
//   project quota; the file would leave its project's quota or its layout;
// - the new file cannot be written or synced, for any reason but a disk that fails: the
//   disk has no room for a whole new copy, where in place the file needs only what it
//   grows by;
// - the new file does not then show the old owner, group and mode, or did not take its
//   access list and attributes: ids the user may not give, a share that pretends;
// - the system lets the new file not take the old one's name: a sticky folder and another
//   user's file, a mount.
bool saveOverFile(const SaveTarget &target, const QByteArray &bytes)
{
    const MountedFile mount(target.folder(), target.name(), target.old());
    if (target.old().st_nlink != 1 || mount.isMounted() || mount.isIdmapped() ||
        !keepsWhatItShows(target.folder()) || keepsWhatItIsGiven(target.folder()))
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

// False with errno the system's number for what failed (saveWholeFile).
bool saveFound(const SaveTarget &target, const QByteArray &bytes)
{
    return target.exists() ? saveOverFile(target, bytes) : saveNewFile(target, bytes);
}

} // namespace

bool mayReplaceFile(const QString &path, int *error)
{
    bool may = false;
    int failure = 0;
    {
        SaveTarget target;
        may = target.find(path);
        failure = may ? 0 : errno;
    }
    if (error)
        *error = failure;
    return may;
}

// The target goes before the number is handed on: its going tells the window that a wait
// for a lease holder is over, which may set errno anew.
bool saveWholeFile(const QString &path, const QByteArray &bytes, int *error)
{
    bool saved = false;
    int failure = 0;
    {
        SaveTarget target;
        saved = target.find(path) && saveFound(target, bytes);
        failure = saved ? 0 : errno;
    }
    if (error)
        *error = failure;
    return saved;
}

MergedSave::MergedSave(const QString &path) : target(std::make_unique<SaveTarget>())
{
    mayBeSaved = target->find(path);
    if (mayBeSaved && target->exists() && !target->holdForWriting()) {
        holdError = errno;
        mayBeSaved = false;
    }
}

MergedSave::~MergedSave() = default;

bool MergedSave::readOld(qint64 limit, QByteArray &content, int &error) const
{
    content.clear();
    if (!target->exists())
        error = ENOENT;
    else if (!mayBeSaved)
        error = holdError;
    else {
        // Held for writing: no lease can stand in the way of this open.
        const Descriptor old(target->openOld(O_RDONLY));
        if (old.isOpen())
            return readWholeRegularFile(old.fd(), limit, content, &error);
        error = errno;
    }
    return false;
}

bool MergedSave::save(const QByteArray &bytes) const
{
    return mayBeSaved && saveFound(*target, bytes);
}
