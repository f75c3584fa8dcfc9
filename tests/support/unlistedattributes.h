#ifndef UNLISTEDATTRIBUTES_H
#define UNLISTEDATTRIBUTES_H

#include <QString>

// A file system that holds access lists or extended attributes it cannot show, as a
// system built without their support reads a disk that has them: while the object lives,
// every read of an access list, or every listing of a file's attributes, in this process
// answers ENOTSUP, and what the files hold stays as it is. Children forked meanwhile meet
// it too; other programs do not.
class UnlistedAttributes
{
public:
    enum Unlisted { AccessLists, Attributes };
    explicit UnlistedAttributes(Unlisted unlisted);
    // The same for the file at `path` alone, known by its device and inode, and only after
    // it answered its first read, or listing, as a disk that fails while it is read: the
    // file shows what it holds to the first look and not to any look after it.
    UnlistedAttributes(Unlisted unlisted, const QString &path);
    ~UnlistedAttributes();
    UnlistedAttributes(const UnlistedAttributes &) = delete;
    UnlistedAttributes &operator=(const UnlistedAttributes &) = delete;
};

#endif // UNLISTEDATTRIBUTES_H
