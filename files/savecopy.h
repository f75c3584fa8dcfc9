#ifndef SAVECOPY_H
#define SAVECOPY_H

#include "files/descriptor.h"

#include <QByteArray>

#include <sys/stat.h>

class SaveTarget;

// The new file of a save that puts a file in the target's place, from its creation in
// the target's folder until it takes the target's name. It is made without a name where
// the folder allows it, so that nothing is left behind when the save stops half-way,
// even by a crash; elsewhere it has a hidden name, which goes with the object when the
// file never takes its place.
class SaveCopy
{
public:
    explicit SaveCopy(const SaveTarget &target);
    ~SaveCopy();
    SaveCopy(const SaveCopy &) = delete;
    SaveCopy &operator=(const SaveCopy &) = delete;

    bool isOpen() const { return file.isOpen(); }
    // Not open because the folder takes no new file from this user, rather than because
    // it is full or broken.
    bool folderRefused() const { return refused; }

    // Every byte, each write checked.
    bool write(const QByteArray &bytes);
    // Gives the file what the old one has: its owner and group where they differ from
    // the saver's, its mode, its access list and its extended attributes. True only when
    // the file then carries all of it, as the file itself shows its owner, group and mode:
    // a share may answer a change that it does not make.
    bool carryOver(const struct stat &old, int oldFd);
    bool sync() const;

    enum class Placing { Placed, Refused, Failed };
    // Puts the complete file at the target's name and closes it. Refused when the folder
    // lets this user make files but not replace this one (a sticky folder and another
    // user's file); the old file is then untouched.
    Placing takePlace();

private:
    bool createNameless(mode_t mode);
    bool createHidden(mode_t mode);
    bool linkAt(const QByteArray &name) const;
    bool linkAtHiddenName();

    const SaveTarget &target;
    Descriptor file;
    bool refused = false;
    QByteArray hidden; // the file's name in the folder while it has one of its own
};

#endif // SAVECOPY_H
