#ifndef LIMITEDSHARE_H
#define LIMITEDSHARE_H

// The file system of a share mounted in user space that supports neither owners nor
// modes nor access lists nor files without a name. While the object lives, every change
// of owner, of mode and of access list in this process is refused as such a share
// refuses it (ENOSYS, ENOTSUP), or, on a share that only pretends, answered as done and
// not made; every nameless open answers EOPNOTSUPP. Children forked meanwhile meet it too.
class LimitedShare
{
public:
    enum Answer { Refuses, Pretends };
    explicit LimitedShare(Answer answer = Refuses);
    ~LimitedShare();
    LimitedShare(const LimitedShare &) = delete;
    LimitedShare &operator=(const LimitedShare &) = delete;

    // How often a change of owner was asked for since the object was made.
    int ownerChanges() const;
};

#endif // LIMITEDSHARE_H
