#ifndef FILESAVE_H
#define FILESAVE_H

#include <QByteArray>
#include <QString>

// Every file the program writes whole goes through here: configurations, "lastconn.ini",
// text descriptions, reports and diagnostic messages.

// Replaces the file at `path` with `bytes`, whole or not at all. The bytes go into a new
// file in the same folder, nameless where the file system allows it; a copy of an
// existing file is open to its owner alone until it is complete. Every write and the
// sync are checked, and only then does the new file take the old one's name. It keeps
// the old file's mode, and its owner and group where the system allows it (a group that
// is not kept loses the group's rights); a new file gets its mode from the system, as
// any program's new file does. On any failure (no room, a folder the user cannot write,
// a missing folder) an old file stays byte for byte and nothing is left beside it. A
// link is followed to the file it names, also one that does not exist yet, except a
// link that another user may have planted in a shared sticky folder. A path that holds
// something other than a regular file (a named pipe, a folder, a device), or a file the
// user may not write, is refused without being opened.
bool saveWholeFile(const QString &path, const QByteArray &bytes);

// True when a save may put a file at `path`: nothing stands there yet, or a regular file
// the user may write does (also through a link). Lets a caller refuse before it does the
// work of a save.
bool mayReplaceFile(const QString &path);

#endif // FILESAVE_H
