#ifndef LEASEOPEN_H
#define LEASEOPEN_H

#include <QByteArray>

#include <functional>

#include <sys/stat.h>

// Whether a link that stands at the name is followed: a read follows it, as a plain read
// does; a save has followed the links itself, and names the file they end at.
enum class LinkAtName { Followed, Refused };

// The one open of the program's files, for its reads and its saves alike: the file at `name`
// in `folder` (AT_FDCWD for a path from the working folder) opened with `flags` as a plain
// open opens it, which waits for a program that holds a lease on the file (a file server,
// for its client) to let go of it, or for the system to take the lease away after its lease
// break time. `beforeWaiting` is called first when another program holds such a lease.
// Whatever stands at the name is looked at before it is opened, and only a regular file is:
// a folder is refused with EISDIR, any other kind of file (a named pipe, a device) with
// ENOTSUP, and a file other than `expected`, when given, with ESTALE; so nothing but a lease
// holder is ever waited on. Where the system never takes a lease away (a break time of 0,
// or one it does not tell), a plain open would wait for as long as the holder likes: the
// open then fails at once with EWOULDBLOCK instead. The descriptor is closed on exec and
// never becomes the process's terminal; -1, with errno, on any failure.
int openWaitingForLease(int folder, const QByteArray &name, int flags, LinkAtName link,
                        const struct stat *expected, const std::function<void()> &beforeWaiting);

#endif // LEASEOPEN_H
