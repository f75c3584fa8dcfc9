#ifndef FILESAVE_H
#define FILESAVE_H

#include <QByteArray>
#include <QString>

#include <memory>

class SaveTarget;

// Every file the program writes whole goes through here: configurations, "lastconn.ini",
// text descriptions, reports and diagnostic messages.
//
// A save takes one of two roads, chosen in saveOverFile (filesave.cpp), which lists every
// reason for the second in the order it is checked:
// - replaced: a complete new file (savecopy.*) takes the old one's name, after it has
//   taken all the old one has; what it must show and keep is judged by newfileview.*,
//   fileflags.*, diskattributes.* and filesystemkind.*, what a write would take from it
//   by privileges.*, and whether the file is mounted by mountedfile.*;
// - written in place (inplacesave.*): the old file itself, its room reserved and its old
//   bytes kept first, as any plain write does.
// savetarget.* finds the file and its folder, and opens the old file for both roads, waiting
// for a program that holds a lease on it as a plain write waits, through the one open of
// leaseopen.*, which the reads of regularfile.* share; leasenotice.* tells the program's
// window of that wait.

// Puts `bytes` in the file at `path`, keeping the file as a plain write keeps it: its
// owner, group, mode, access list, extended attributes, flags, project id, extent size
// hints and every name; and, as a plain write does, taking away its capabilities and the
// set-id bits the saver may not keep. A new file gets its mode from the system, as any
// program's new file does. Over a file that a new
// one can stand in for whole, the bytes go into a new file in the same folder, nameless
// where the file system allows it and open to its owner alone until it is complete, and
// only then does it take the old one's name; elsewhere the old file is written in place,
// its room reserved and its old bytes kept first (see filesave.cpp for which road when).
// Every write and the sync are checked. On any failure (no room, a missing folder, a
// disk that fails) an old file keeps its bytes, or gets them back when it was written in
// place and the user may read it, with the mode, times and capabilities the write took
// where the saver may give them, and nothing is left beside it. A process stopped half-way
// may leave the new file under its hidden name beside the old one, or, in place, the new
// bytes up to where it stopped, then the old ones.
// A link at the file's name is followed by the save itself to the file it names, also
// one that does not exist yet, except a link that another user may have planted in a
// shared sticky folder; the same holds for another user's file there. The folders of the
// path are the system's to follow, by its own rules. A path that holds something other
// than a regular file (a named pipe, a folder, a device), or a file the user may not
// write, is refused without being opened. A file that another program holds a lease on
// is saved once the program lets go of it, or once the system takes the lease away after
// its lease break time, as a plain write waits for it: a save waits once at most, and tells
// the window that it waits (leasenotice.h).
// A failed save tells why as the system told it, so that the user reads the real cause:
// `error`, when given, takes the system's number from the call that failed (ENOSPC for a
// full disk, EROFS for a read-only mount, EACCES for a file the user may not write, EPERM
// for an immutable one), whatever the cleanup after it set; for a path refused before it is
// opened, EISDIR for a folder, ENOTSUP for a named pipe or a device, EACCES for what another
// user left in a shared sticky folder, ELOOP for a loop of links.
// It is 0 after a success. A MergedSave's save that fails leaves the same number in errno.
bool saveWholeFile(const QString &path, const QByteArray &bytes, int *error = nullptr);

// True when a save may put a file at `path`: nothing stands there yet, or a regular file
// the user may write does (also through a link), on either road. Lets a caller refuse
// before it does the work of a save; `error`, when given, takes the system's number for
// why it would fail, as saveWholeFile's does.
bool mayReplaceFile(const QString &path, int *error = nullptr);

// A save that reads the old file first, so that the new bytes keep what it holds (a merge
// of settings). The file is opened for writing before it is read, as a plain write opens
// it, and held open until the save is over: a program that holds a lease on it, read or
// write, is told once and waited for once, for the read and the save alike, and can take
// no lease on it again until then. Its save is saveWholeFile's, to the same file.
class MergedSave
{
public:
    explicit MergedSave(const QString &path);
    ~MergedSave();
    MergedSave(const MergedSave &) = delete;
    MergedSave &operator=(const MergedSave &) = delete;

    // Whether the save may go: mayReplaceFile says so, and a file that stands there could be
    // opened for writing. Where the system never takes a lease away, a file under a lease
    // cannot be, and it is neither read nor saved (EWOULDBLOCK).
    bool mayGo() const { return mayBeSaved; }
    // The old file, read as readWholeRegularFile reads it, which stamps its time of access as
    // any read does; a save that fails in place gives back the time it had before.
    // False, with `error` ENOENT, when
    // no file stands there, and with the system's number for why the file could not be
    // opened for writing when it could not (0 when the path was refused before that).
    bool readOld(qint64 limit, QByteArray &content, int &error) const;
    // False without a write when the save may not go.
    bool save(const QByteArray &bytes) const;

private:
    std::unique_ptr<SaveTarget> target;
    bool mayBeSaved = false;
    int holdError = 0;
};

#endif // FILESAVE_H
