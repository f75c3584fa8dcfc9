#ifndef UNLISTEDATTRIBUTES_H
#define UNLISTEDATTRIBUTES_H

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
    ~UnlistedAttributes();
    UnlistedAttributes(const UnlistedAttributes &) = delete;
    UnlistedAttributes &operator=(const UnlistedAttributes &) = delete;
};

#endif // UNLISTEDATTRIBUTES_H
