#ifndef SAVECOPY_H
#define SAVECOPY_H

#include "save/descriptor.h"
#include "save/diskattributes.h"

#include <QByteArray>

#include <sys/stat.h>

class SaveTarget;

// The new file of a save that puts a file in the target's place, from its creation in
// the target's folder until it takes the target's name. It is made without a name where
// the folder allows it. Elsewhere it is given a hidden name of its own (".vornaservice-"
// and 16 hex digits), to be renamed over the target, or, for a new file, made at the
// target's own name, as a plain write makes it. The name goes with the object when the
// file never takes its place, but a process killed before then leaves it in the folder.
class SaveCopy
{
public:
    // Where a file that cannot be made without a name is made: under a hidden name, only
    // where the system lets the folder's files be renamed and removed, or at its own name,
    // only for a target that does not exist yet.
    enum class Naming { Hidden, Own };
    SaveCopy(const SaveTarget &target, Naming naming);
    ~SaveCopy();
    SaveCopy(const SaveCopy &) = delete;
    SaveCopy &operator=(const SaveCopy &) = delete;

    // What the old file has beside its bytes that the copy takes before any byte.
    struct Flags {
        int flags = 0;
        DiskAttributes attributes;
    };

    // What a new file must be able to take of the old one open as `oldFd` for the copy
    // to stand in for it: an access list and attributes that can be listed, flags that
    // can be read, and disk attributes that can be read.
    // `flags` are the old file's.
    static bool canTakeAllOf(int oldFd, Flags &flags);

    // When it is not open, and after every step below that fails, errno says why.
    bool isOpen() const { return file.isOpen(); }
    // The file shows the mode it was made with and its maker's owner and group, as a file
    // system that keeps what it shows does.
    bool showsAsMade() const;
    // Takes the old file's flags and disk attributes, before any byte, as some apply only
    // to an empty file; true when it then shows them.
    bool takeFlags(const Flags &flags);
    // Every byte, each write checked.
    bool write(const QByteArray &bytes);
    // Gives the file what the old one has: its owner and group where they differ from
    // the saver's, its mode, its access list and its extended attributes. True only when
    // the file then carries all of it, as the file itself shows its owner, group and mode:
    // a share may answer a change that it does not make. Of the privileges the old file
    // gives its program, the file gets what a write by this process leaves: the set-id
    // bits the system keeps, and never a capability.
    bool carryOver(const struct stat &old, int oldFd);
    bool sync() const;

    enum class Placing { Placed, Refused, Failed };
    // Puts the complete file at the target's name, where it is not already, and closes it.
    // Refused when the system
    // lets the file not take that name: the folder lets this user make files but not
    // replace this one (a sticky folder and another user's file), or the name is a mount
    // point; the old file is then untouched.
    Placing takePlace();

private:
    bool createNameless(mode_t mode);
    bool createAt(const QByteArray &name, mode_t mode);
    bool createHidden(mode_t mode);
    bool linkAt(const QByteArray &name) const;
    bool linkAtHiddenName();

    const SaveTarget &target;
    const mode_t madeMode;
    Descriptor file;
    // The file's name in the folder until it takes its place: a hidden one, or a new
    // file's own.
    QByteArray named;
};

#endif // SAVECOPY_H
