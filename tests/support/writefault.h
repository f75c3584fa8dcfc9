#ifndef WRITEFAULT_H
#define WRITEFAULT_H

#include <QString>

// A disk that breaks once in the middle of a write into one file: while the object
// lives, the first positioned write (pwrite) into the file at `path` stores only half
// of its bytes, and the write that follows fails with EIO. Every later write goes through.
// The file is known by its device and inode, so it is met under any of its names.
class WriteFault
{
public:
    explicit WriteFault(const QString &path);
    ~WriteFault();
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;

    // The fault happened.
    bool struck() const;
};

#endif // WRITEFAULT_H
