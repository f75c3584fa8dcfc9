#ifndef SAVETARGET_H
#define SAVETARGET_H

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file a save replaces, and what it must keep of the one standing there.
struct SaveTarget {
    // The file itself, never a link: a link is followed to the file it names, also when
    // that file does not exist yet, so the link stays a link.
    QByteArray path;
    bool exists = false;
    // Only when it exists.
    struct stat old = {};

    // The old file's mode, or for a new file what the user's umask gives.
    mode_t mode() const;
};

// Where a save to `path` goes. False when no save may go there: the links make a loop,
// something other than a regular file stands there, or the user may not write the file
// that does: a read-only mark is a decision to keep the file.
bool findSaveTarget(const QString &path, SaveTarget &target);

// The folder part of `path` with its closing slash ("./" for a bare name), so that a
// name appended to it lies beside the file.
QByteArray folderOf(const QByteArray &path);

#endif // SAVETARGET_H
