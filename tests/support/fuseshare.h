#ifndef FUSESHARE_H
#define FUSESHARE_H

#include <QString>
#include <QStringList>

// A share mounted in user space, as desktops mount network and removable folders: the
// folder `source` shown at `mountPoint` through bindfs, whose `options` say how the
// share answers changes of owner and mode (for instance "--chown-ignore" answers a
// change as done and makes none, "--chmod-deny" refuses one). Mounting needs root, FUSE
// and bindfs; isMounted() says whether it worked. The share is unmounted on every path.
class FuseShare
{
public:
    FuseShare(const QString &source, const QString &mountPoint, const QStringList &options);
    ~FuseShare();
    FuseShare(const FuseShare &) = delete;
    FuseShare &operator=(const FuseShare &) = delete;

    bool isMounted() const { return mounted; }

private:
    QString mountPoint;
    bool mounted = false;
};

#endif // FUSESHARE_H
