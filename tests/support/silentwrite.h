#ifndef SILENTWRITE_H
#define SILENTWRITE_H

#include <QString>

#include <cstddef>

// A disk that once takes nothing of a write and says nothing of why, as a share in user
// space may answer one: while the object lives, the first write (write) into a file on
// the file system that holds `folder` stores no byte and returns 0, leaving errno as it
// was. Every later write goes through. A folder on a file system of its own (a small
// disk) keeps every other file of the process out of it. It rides on the process's one
// replacement of write(), the write watch's (writewatch.cpp).
class SilentWrite
{
public:
    explicit SilentWrite(const QString &folder);
    ~SilentWrite();
    SilentWrite(const SilentWrite &) = delete;
    SilentWrite &operator=(const SilentWrite &) = delete;

    // The write was taken.
    bool struck() const;
};

// For the replacement of write(): whether the disk takes nothing of this write, which is
// then not made. What runs in it takes no lock and allocates nothing.
bool takesNothingOf(int fd, size_t size);

#endif // SILENTWRITE_H
