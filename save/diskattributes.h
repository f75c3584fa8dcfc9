#ifndef DISKATTRIBUTES_H
#define DISKATTRIBUTES_H

#include <QtGlobal>

// What a file system keeps of a file beside its mode and flags, as the system's extended
// attribute calls (FS_IOC_FSGETXATTR) read them: the project id that places the file
// under a project quota (xfs, ext4), its extent size hints and the flags that only xfs
// knows (no defragmenting, file streams, ...). A written file keeps them all. The flags
// that only the system sets (extended attributes held, room given ahead) are not among them.
struct DiskAttributes {
    quint32 flags = 0;
    quint32 project = 0;
    quint32 extentSize = 0;
    quint32 copyExtentSize = 0; // the hint for blocks copied before a write (reflinks)

    bool operator==(const DiskAttributes &other) const
    {
        return flags == other.flags && project == other.project && extentSize == other.extentSize &&
               copyExtentSize == other.copyExtentSize;
    }
};

// Reads the attributes of the open file `fd`; a file system that keeps none gives zeros.
// False when they cannot be read though the file system keeps them.
bool readDiskAttributes(int fd, DiskAttributes &attributes);

// Gives the open file `fd` exactly `attributes`; true only when it then shows them. Some
// apply only to an empty file.
bool giveDiskAttributes(int fd, const DiskAttributes &attributes);

#endif // DISKATTRIBUTES_H
