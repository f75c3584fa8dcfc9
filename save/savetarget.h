#ifndef SAVETARGET_H
#define SAVETARGET_H

#include "save/descriptor.h"
#include "save/leasenotice.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file a save replaces, and what it must keep of the one standing there. Its folder
// is looked up once and held open: every later step of the save works in that folder,
// whatever is renamed or linked on the way to it meanwhile.
class SaveTarget
{
public:
    SaveTarget() = default;
    ~SaveTarget();
    SaveTarget(const SaveTarget &) = delete;
    SaveTarget &operator=(const SaveTarget &) = delete;

    // The folder's descriptor; the later steps name the file relative to it.
    int folder() const { return folderFd; }
    // The file's own name in the folder, never a link: a link is followed to the file it
    // names, also when that file does not exist yet, so the link stays a link.
    const QByteArray &name() const { return fileName; }
    bool exists() const { return isThere; }
    // Only when it exists.
    const struct stat &old() const { return oldInfo; }
    // Opens the file that stands there, never a link, with `flags`, waiting for nothing
    // but a lease holder to let go of it, as a plain open waits (leaseopen.h): until the
    // holder lets go or the system takes the lease away, after its lease break time. The
    // window is told of the first wait, and of its end when the target goes. -1 when it
    // cannot be opened so; ESTALE when another file has taken the name since it was looked up.
    int openOld(int flags) const;
    // Opens the file for writing, as a plain write does before its first byte, and holds it
    // open for as long as the target lives. Opening it so tells a program that holds a lease
    // on the file, read or write, and waits for it; while it is open for writing, no program
    // can take a lease on it again, so the save waits for a holder once at most, and every
    // later open of the target waits for nothing.
    bool holdForWriting() const;

    // Where a save to `path` goes. False when no save may go there: the links make a
    // loop, a link or a file lies where another user could have planted it, something
    // other than a regular file stands there, or the user may not write the file that
    // does: a read-only mark is a decision to keep the file. errno then says why, as
    // saveWholeFile tells it (filesave.h).
    bool find(const QString &path);

private:
    // Follows `path` while it is a link, holding the folder of each step open.
    bool followLinks(QByteArray path);
    void openFolderOf(const QByteArray &path);
    void close();

    int folderFd = -1;
    QByteArray fileName;
    bool isThere = false;
    struct stat oldInfo = {};
    QString shownPath; // as the user named it, for the notice of a wait
    // The opens of a save: the notice of their wait for a lease holder, and the file held
    // open for writing.
    mutable LeaseWaitNotice leaseWait{LeaseWait::SaveBegins};
    mutable Descriptor held;
};

#endif // SAVETARGET_H
