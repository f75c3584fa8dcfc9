#include "support/smalldisk.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

enum ChildResult { WorkHeld = 0, WorkFailed = 1, NotEntered = 2 };

// Runs `work` in a child process once `enter` has made it what the test needs (another
// user, another mount namespace); what the child changes goes with it.
ChildResult inChild(const std::function<bool()> &enter, const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child < 0)
        qFatal("cannot fork");
    if (child == 0)
        _exit(!enter() ? NotEntered : work() ? WorkHeld : WorkFailed);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 2)
        qFatal("the test's child process failed");
    return ChildResult(WEXITSTATUS(status));
}

ChildOutcome outcomeOf(ChildResult result)
{
    return result == WorkHeld     ? ChildOutcome::Held
           : result == NotEntered ? ChildOutcome::NotAllowed
                                  : ChildOutcome::Failed;
}

// The smallest disk mkfs.xfs makes, and a size above the smallest mkfs.btrfs makes.
constexpr qint64 SmallestXfs = 300 * 1024 * 1024;
constexpr qint64 SmallestBtrfs = 128 * 1024 * 1024;

qint64 imageSize(SmallFilesystem::Kind kind, qint64 bytes)
{
    switch (kind) {
    case SmallFilesystem::XfsDisk:
        return qMax(bytes, SmallestXfs);
    case SmallFilesystem::BtrfsDisk:
        return qMax(bytes, SmallestBtrfs);
    case SmallFilesystem::Tmpfs:
    case SmallFilesystem::Ext4Disk:
    case SmallFilesystem::Ext4DiskWithProjects:
        break;
    }
    return bytes;
}

// Runs a program of the system, its notes on standard output left out of the test's; what
// it says on failure still shows.
bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The program that makes a disk of `kind` in an image, with its options.
QStringList formatCommand(SmallFilesystem::Kind kind)
{
    const QStringList ext4{QStringLiteral("mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F"),
                           QStringLiteral("-m"), QStringLiteral("0")};
    switch (kind) {
    case SmallFilesystem::XfsDisk:
        return {QStringLiteral("mkfs.xfs"), QStringLiteral("-q"), QStringLiteral("-f")};
    case SmallFilesystem::BtrfsDisk:
        return {QStringLiteral("mkfs.btrfs"), QStringLiteral("-q"), QStringLiteral("-f")};
    case SmallFilesystem::Ext4DiskWithProjects:
        return ext4 + QStringList{QStringLiteral("-O"), QStringLiteral("project")};
    case SmallFilesystem::Tmpfs:
    case SmallFilesystem::Ext4Disk:
        break;
    }
    return ext4;
}

bool becomeUser(int id, int memberOf)
{
    const gid_t groups[] = {gid_t(memberOf)};
    return setgroups(memberOf < 0 ? 0 : 1, groups) == 0 && setgid(gid_t(id)) == 0 &&
           setuid(uid_t(id)) == 0;
}

// What a new user namespace gives its creator, given up, as a sandbox does.
bool dropCapabilities()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

// A user namespace of the process's own that maps only its uid and gid, to themselves or
// to 0 as `unshare -r` maps them; the process has every capability there.
bool enterOwnUserNamespace(bool asRoot = false)
{
    const QByteArray uid = QByteArray::number(geteuid());
    const QByteArray gid = QByteArray::number(getegid());
    const QByteArray insideUid = asRoot ? QByteArray("0") : uid;
    const QByteArray insideGid = asRoot ? QByteArray("0") : gid;
    // A change of user makes the process's own files root's until it may be dumped again,
    // and only then may it write its maps.
    return prctl(PR_SET_DUMPABLE, 1) == 0 && unshare(CLONE_NEWUSER) == 0 &&
           writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", insideUid + ' ' + uid + " 1") &&
           writeProcFile("/proc/self/gid_map", insideGid + ' ' + gid + " 1");
}

// In a forked child that holds namespaces for its parent: tells the parent through `ready`
// whether `setUp` held, then stays until the parent lets go of `release`, so that the
// parent can reach what it made through /proc.
[[noreturn]] void holdAfter(const std::function<bool()> &setUp, int ready[2], int release[2])
{
    close(ready[0]);
    close(release[1]);
    char byte = setUp() ? 'y' : 'n';
    if (write(ready[1], &byte, 1) == 1)
        while (read(release[0], &byte, 1) > 0) {
        }
    _exit(0);
}

// The parent's side: whether the holder's set-up held. The parent keeps `ready[0]` and
// `release[1]` to close, the latter when the holder may go.
bool holderReady(pid_t holder, int ready[2], int release[2])
{
    close(ready[1]);
    close(release[0]);
    char byte = 'n';
    return holder > 0 && read(ready[0], &byte, 1) == 1 && byte == 'y';
}

// A process in a user namespace of its own with `idMap` for its owners and groups, made to
// hand over that namespace: the descriptor of the namespace, -1 when it cannot be made.
// The process is gone on return; the namespace lives as long as the descriptor.
int userNamespaceWith(const QByteArray &idMap)
{
    int ready[2], release[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(release, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return -1;
    }
    const pid_t holder = fork();
    if (holder == 0)
        holdAfter([] { return unshare(CLONE_NEWUSER) == 0; }, ready, release);
    const QByteArray proc = "/proc/" + QByteArray::number(holder);
    const bool mapped = holderReady(holder, ready, release) &&
                        writeProcFile((proc + "/uid_map").constData(), idMap) &&
                        writeProcFile((proc + "/gid_map").constData(), idMap);
    const int space = mapped ? open((proc + "/ns/user").constData(), O_RDONLY | O_CLOEXEC) : -1;
    close(ready[0]);
    close(release[1]);
    if (holder > 0)
        waitpid(holder, nullptr, 0);
    return space;
}

// Mounts `source` at `alias` once more, through a map of the owners of `space`.
bool mountIdmapped(const QByteArray &source, const QByteArray &alias, int space)
{
    const int tree = open_tree(AT_FDCWD, source.constData(), OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC);
    struct mount_attr attributes = {};
    attributes.attr_set = MOUNT_ATTR_IDMAP;
    attributes.userns_fd = quint64(space);
    const bool mounted =
        tree >= 0 &&
        mount_setattr(tree, "", AT_EMPTY_PATH, &attributes, sizeof attributes) == 0 &&
        move_mount(tree, "", AT_FDCWD, alias.constData(), MOVE_MOUNT_F_EMPTY_PATH) == 0;
    if (tree >= 0)
        close(tree);
    return mounted;
}

// A mount namespace of the child's own, private from the root down, so that nothing
// mounted there reaches the machine.
bool enterOwnMounts()
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

bool writeProcFile(const char *path, const QByteArray &text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
           file.write(text) == text.size();
}

bool asUnprivilegedUser(const std::function<bool()> &work, int memberOf)
{
    if (geteuid() != 0)
        return work();
    const ChildResult result = inChild([memberOf] { return becomeUser(NobodyId, memberOf); }, work);
    if (result == NotEntered)
        qFatal("the child could not become the unprivileged user");
    return result == WorkHeld;
}

UnprivilegedHere::UnprivilegedHere()
{
    if (geteuid() != 0) {
        active = true;
        return;
    }
    switched = seteuid(uid_t(NobodyId)) == 0;
    active = switched;
}

UnprivilegedHere::~UnprivilegedHere()
{
    if (!switched)
        return;
    if (seteuid(0) != 0)
        qFatal("the test could not take its own user back");
    // A change of user leaves the process undumpable, which the sanitizers' leak check
    // at the end cannot work with.
    prctl(PR_SET_DUMPABLE, 1);
}

ChildOutcome withBindMount(const QString &source, const QString &alias,
                           const std::function<bool()> &work)
{
    return outcomeOf(inChild(
        [&] {
            return enterOwnMounts() &&
                   mount(QFile::encodeName(source).constData(),
                         QFile::encodeName(alias).constData(), nullptr, MS_BIND, nullptr) == 0;
        },
        work));
}

ChildOutcome withIdmappedMount(const QString &source, const QString &alias,
                               const QByteArray &idMap, const std::function<bool()> &work)
{
    return outcomeOf(inChild(
        [&] {
            const int space = userNamespaceWith(idMap);
            const bool mounted = space >= 0 && enterOwnMounts() &&
                                 mountIdmapped(QFile::encodeName(source),
                                               QFile::encodeName(alias), space);
            if (space >= 0)
                close(space);
            return mounted;
        },
        work));
}

ChildOutcome inUserNamespace(const std::function<bool()> &work, int memberOf)
{
    const bool root = geteuid() == 0;
    return outcomeOf(inChild(
        [&] {
            return (!root || becomeUser(SandboxUserId, memberOf)) && enterOwnUserNamespace() &&
                   dropCapabilities();
        },
        work));
}

ChildOutcome asUserNamespaceRoot(const std::function<bool()> &work)
{
    const bool root = geteuid() == 0;
    return outcomeOf(inChild(
        [&] { return (!root || becomeUser(SandboxUserId, -1)) && enterOwnUserNamespace(true); },
        work));
}

ChildOutcome withUserNamespaceMount(const QString &path, const std::function<bool()> &fill,
                                    const std::function<bool()> &work)
{
    return outcomeOf(inChild(
        [&] {
            // The holder of the namespaces ends when this child does, which holds the
            // other end of `release` until then.
            int ready[2], release[2];
            if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0)
                return false;
            const pid_t holder = fork();
            if (holder == 0) {
                const QByteArray point = QFile::encodeName(path);
                holdAfter(
                    [&] {
                        return becomeUser(SandboxUserId, -1) && enterOwnUserNamespace() &&
                               enterOwnMounts() &&
                               mount("tmpfs", point.constData(), "tmpfs", 0, nullptr) == 0 &&
                               fill();
                    },
                    ready, release);
            }
            const QByteArray mounts = "/proc/" + QByteArray::number(holder) + "/ns/mnt";
            const int space = holderReady(holder, ready, release)
                                  ? open(mounts.constData(), O_RDONLY | O_CLOEXEC)
                                  : -1;
            close(ready[0]);
            const bool entered = space >= 0 && setns(space, CLONE_NEWNS) == 0;
            if (space >= 0)
                close(space);
            return entered;
        },
        work));
}

SmallFilesystem::SmallFilesystem(const QString &path, qint64 bytes, Kind kind,
                                 const QString &options)
    : mountPoint(path)
{
    const auto withOptions = [&options](const QString &own) {
        return options.isEmpty() ? own : own + QLatin1Char(',') + options;
    };
    if (kind == Tmpfs) {
        mounted = runs(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        withOptions(QStringLiteral("size=%1").arg(bytes)),
                        QStringLiteral("tmpfs"), path});
        return;
    }
    image = path + QStringLiteral(".img");
    QFile disk(image);
    QStringList format = formatCommand(kind);
    const QString program = format.takeFirst();
    mounted = disk.open(QIODevice::WriteOnly) && disk.resize(imageSize(kind, bytes)) &&
              runs(program, format << image) &&
              runs(QStringLiteral("mount"),
                   {QStringLiteral("-o"), withOptions(QStringLiteral("loop")), image, path});
}

SmallFilesystem::~SmallFilesystem()
{
    if (mounted)
        runs(QStringLiteral("umount"), {mountPoint});
    if (!image.isEmpty())
        QFile::remove(image);
}

void SmallFilesystem::fill() const
{
    // In the filesystem's own blocks, so that not one is left over.
    struct statvfs info;
    QFile filler(mountPoint + QStringLiteral("/filler"));
    if (statvfs(QFile::encodeName(mountPoint).constData(), &info) != 0 ||
        !filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(int(info.f_bsize), 'x');
    while (filler.write(block) == block.size()) {
    }
}

bool SmallFilesystem::leaveFree(qint64 bytes) const
{
    struct statvfs info;
    if (statvfs(QFile::encodeName(mountPoint).constData(), &info) != 0)
        return false;
    const qint64 page = qint64(info.f_bsize);
    const qint64 freePages = qint64(info.f_bavail);
    const qint64 keep = bytes / page;
    if (keep >= freePages)
        return true;
    QFile filler(mountPoint + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(int(page), 'x');
    for (qint64 n = 0; n < freePages - keep; ++n)
        if (filler.write(block) != block.size())
            return false;
    return true;
}

bool SmallFilesystem::makeSubvolume(const QString &name) const
{
    return mounted && runs(QStringLiteral("btrfs"),
                           {QStringLiteral("subvolume"), QStringLiteral("create"),
                            mountPoint + QLatin1Char('/') + name});
}
