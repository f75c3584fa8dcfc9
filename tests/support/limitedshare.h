#ifndef LIMITEDSHARE_H
#define LIMITEDSHARE_H

// The file system of a share mounted in user space that supports neither owners nor
// modes nor files without a name: while the object lives, every change of owner in this
// process answers ENOSYS, every change of mode ENOTSUP and every nameless open
// EOPNOTSUPP, as such a share answers them. Children forked meanwhile meet it too.
class LimitedShare
{
public:
    LimitedShare();
    ~LimitedShare();
    LimitedShare(const LimitedShare &) = delete;
    LimitedShare &operator=(const LimitedShare &) = delete;

    // How often a change of owner was asked for since the object was made.
    int ownerChanges() const;
};

#endif // LIMITEDSHARE_H
