#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QByteArray>
#include <QString>

// Reads the file at `path` when it is a regular file, at most `limit` bytes of it.
// Whatever stands there is looked at before it is opened, so a named pipe, a device, a
// folder or a link to one of them is refused at once rather than read for ever; a regular
// file is opened as a plain read opens it (leaseopen.h), waiting for another program that
// holds a lease on it to let go, and the window is told of that wait. `whole` says
// whether the file ended within the limit. False, with `content` empty, when the path
// holds no regular file or it cannot be read; `error`, when given, then takes the system's
// number for why: ENOENT when nothing stands there, EISDIR for a folder and ENOTSUP for
// any other kind of file. It is 0 after a success.
bool readRegularFile(const QString &path, qint64 limit, QByteArray &content, bool *whole = nullptr,
                     int *error = nullptr);

// The same for a file already open for reading, from where it stands.
bool readRegularFile(int fd, qint64 limit, QByteArray &content, bool *whole = nullptr,
                     int *error = nullptr);

// The same for a file that counts only when it is read whole: one larger than `limit` is
// refused, with `error` 0.
bool readWholeRegularFile(const QString &path, qint64 limit, QByteArray &content,
                          int *error = nullptr);
bool readWholeRegularFile(int fd, qint64 limit, QByteArray &content, int *error = nullptr);

#endif // REGULARFILE_H
