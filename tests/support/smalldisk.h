#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QString>

#include <functional>

// Disks and rights as a user meets them when a save goes wrong: a small filesystem that
// can be filled, and a user whom the file modes bind.

// The uid and gid of the unprivileged user.
constexpr int NobodyId = 65534;

// Runs `work` in a child process as the unprivileged user, since root may write where
// the modes say no; the result is the child's. The user belongs to its own group and to
// `memberOf`, when given. Without root the test runs as a user whom the modes bind
// already, and `work` runs here.
bool asUnprivilegedUser(const std::function<bool()> &work, int memberOf = -1);

// Runs `work` in a child process that has a mount namespace of its own, in which the
// folder `source` is also mounted at `alias`: one file reached by two paths, as a bind
// mount or a network share gives it. The mount goes with the child.
enum class MountOutcome { Held, Failed, NotAllowed };
MountOutcome withBindMount(const QString &source, const QString &alias,
                           const std::function<bool()> &work);

// A small filesystem of its own, mounted for one test and unmounted on every path.
// Mounting needs root; isMounted() says whether it worked.
class SmallFilesystem
{
public:
    explicit SmallFilesystem(const QString &path, qint64 bytes = 256 * 1024);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return mounted; }

    // Writes a filler file until the filesystem takes no more.
    void fill() const;
    // Writes a filler file that leaves at most `bytes` free, in whole pages.
    bool leaveFree(qint64 bytes) const;

private:
    QString mountPoint;
    bool mounted = false;
};

#endif // SMALLDISK_H
