#ifndef MOUNTEDFILE_H
#define MOUNTEDFILE_H

#include <QByteArray>

#include <sys/stat.h>

// True when the file `name` in the open folder `folder`, whose state is `file`, takes part
// in a mount: it is itself mounted over its name (a device of its own, or the root of a
// mount, as a container gets one settings file), or it is mounted at another name in this
// process's mount table. A new file put at one name would leave the other showing the old
// one; a rename over a mount point is refused. A mount in another mount namespace cannot
// be seen from here.
bool isMountedFile(int folder, const QByteArray &name, const struct stat &file);

#endif // MOUNTEDFILE_H
