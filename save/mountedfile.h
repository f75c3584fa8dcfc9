#ifndef MOUNTEDFILE_H
#define MOUNTEDFILE_H

#include <QByteArray>

#include <sys/stat.h>

// How the file `name` in the open folder `folder`, whose state is `file`, stands among the
// mounts of this process, as the system's mount table shows them; the table is read once,
// when the object is made. A mount in another mount namespace cannot be seen from here.
// Whatever cannot be told counts as the answer that keeps the file.
class MountedFile
{
public:
    MountedFile(int folder, const QByteArray &name, const struct stat &file);

    // The file takes part in a mount: it is itself mounted over its name (a device of its
    // own, or the root of a mount, as a container gets one settings file), or it is
    // mounted at another name, also one the saver may not enter or one that another mount
    // covers since. A mount of the same file system bound from a name removed since counts
    // too, as the table no longer says which file it shows. A new file put at one name
    // would leave the other showing the old one; a rename over a mount point is refused.
    bool isMounted() const { return mounted; }
    // The mount the file is reached through shows its files' owners through a map of its
    // own (an idmapped mount, as containers mount volumes): what a new file shows there is
    // not what the disk keeps, and the saver may be an owner the map has no place for.
    bool isIdmapped() const { return idmapped; }

private:
    bool mounted = true;
    bool idmapped = true;
};

#endif // MOUNTEDFILE_H
