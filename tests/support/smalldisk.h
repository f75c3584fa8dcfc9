#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QString>

#include <functional>

// Disks and rights as a user meets them when a save goes wrong: a small filesystem that
// can be filled, and a user whom the file modes bind.

// The uid and gid of the unprivileged user.
constexpr int NobodyId = 65534;
// The uid and gid of a sandboxed user. Not nobody's: a user namespace shows every id it
// does not map as nobody's, and the test must tell the two apart.
constexpr int SandboxUserId = 4343;

// Runs `work` in a child process as the unprivileged user, since root may write where
// the modes say no; the result is the child's. The user belongs to its own group and to
// `memberOf`, when given. Without root the test runs as a user whom the modes bind
// already, and `work` runs here.
bool asUnprivilegedUser(const std::function<bool()> &work, int memberOf = -1);

// While the object lives this process acts as the unprivileged user, whom the file modes
// bind as they bind any user: a process of root takes that user's id as its effective
// one, which it can give up again, so the program under test runs here, not in a child.
// Without root the process is such a user already. isActive() says whether it is one.
class UnprivilegedHere
{
public:
    UnprivilegedHere();
    ~UnprivilegedHere();
    UnprivilegedHere(const UnprivilegedHere &) = delete;
    UnprivilegedHere &operator=(const UnprivilegedHere &) = delete;

    bool isActive() const { return active; }

private:
    bool switched = false;
    bool active = false;
};

// Writes `text` into one of the system's files under /proc, in one write, as the system
// takes them; true when it took all of it.
bool writeProcFile(const char *path, const QByteArray &text);

// How a test's child process ended: its work held or failed, or the child could not be
// made what the test needs, which the system here does not allow.
enum class ChildOutcome { Held, Failed, NotAllowed };

// Runs `work` in a child process that has a mount namespace of its own, in which the
// folder `source` is also mounted at `alias`: one file reached by two paths, as a bind
// mount or a network share gives it. The mount goes with the child.
ChildOutcome withBindMount(const QString &source, const QString &alias,
                           const std::function<bool()> &work);

// The same, with the mount at `alias` idmapped as containers mount volumes: it shows the
// owners and groups of the disk through `idMap` ("first-on-disk first-shown count"), and
// has no place for any other; a new file of an id the map does not show cannot be made
// there.
ChildOutcome withIdmappedMount(const QString &source, const QString &alias,
                               const QByteArray &idMap, const std::function<bool()> &work);

// Runs `work` in a child process that sees at `path` a file system of a user namespace
// that maps only the sandboxed user, as a rootless container mounts one: a tmpfs, where
// `fill` has first made the files as that user. Root, working there from outside, is an
// owner that file system has no place for. The file system goes with the child.
ChildOutcome withUserNamespaceMount(const QString &path, const std::function<bool()> &fill,
                                    const std::function<bool()> &work);

// Runs `work` in a child process inside a user namespace of its own, as sandboxed and
// container desktops run programs: only the user's own uid and gid are mapped, so every
// other owner and group, also one the user belongs to, is one the namespace cannot name,
// and the child has no capabilities there. Under root the child is the sandboxed user
// first, a member of `memberOf` when given; otherwise it is the test's user.
ChildOutcome inUserNamespace(const std::function<bool()> &work, int memberOf = -1);

// Runs `work` in a child process as the root of a user namespace of its own, as
// `unshare -r` runs a program: the user's own uid and gid show as 0 there, and the child
// holds every capability there but none over the machine. Under root the child is the
// sandboxed user first; otherwise it is the test's user.
ChildOutcome asUserNamespaceRoot(const std::function<bool()> &work);

// A small filesystem of its own, mounted for one test and unmounted on every path: a
// tmpfs, or a disk made in an image beside `path` and mounted through a loop device: ext4
// as a desktop's disks are, without room kept for root, also with project ids, xfs as
// servers' are, of at least the 300 MiB mkfs.xfs makes, or btrfs as a desktop's root may
// be, of at least 128 MiB, above the least mkfs.btrfs makes (the images are sparse). `options`, when
// given, are the mount's own beside those (strictatime, so that every read stamps the time
// of access). Mounting needs root, and a disk also its mkfs and a loop device, and a kernel
// that mounts it; isMounted() says whether it worked.
class SmallFilesystem
{
public:
    enum Kind { Tmpfs, Ext4Disk, Ext4DiskWithProjects, XfsDisk, BtrfsDisk };
    explicit SmallFilesystem(const QString &path, qint64 bytes = 256 * 1024, Kind kind = Tmpfs,
                             const QString &options = QString());
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return mounted; }

    // Writes a filler file until the filesystem takes no more.
    void fill() const;
    // Writes a filler file that leaves at most `bytes` free, in whole pages.
    bool leaveFree(qint64 bytes) const;
    // On a btrfs disk, a subvolume made at `name` in its top one, which the system shows as
    // a device of its own; false where none could be made.
    bool makeSubvolume(const QString &name) const;

private:
    QString mountPoint;
    QString image; // the disk's, removed with it
    bool mounted = false;
};

#endif // SMALLDISK_H
