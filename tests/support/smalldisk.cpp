#include "support/smalldisk.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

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

ChildOutcome withBindMount(const QString &source, const QString &alias,
                           const std::function<bool()> &work)
{
    return outcomeOf(inChild(
        [&] {
            // Private from the root down, so that nothing mounted here reaches the machine.
            return unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount(QFile::encodeName(source).constData(),
                         QFile::encodeName(alias).constData(), nullptr, MS_BIND, nullptr) == 0;
        },
        work));
}

ChildOutcome inUserNamespace(const std::function<bool()> &work, int memberOf)
{
    const bool root = geteuid() == 0;
    return outcomeOf(inChild(
        [&] {
            if (root && !becomeUser(SandboxUserId, memberOf))
                return false;
            const QByteArray uid = QByteArray::number(geteuid());
            const QByteArray gid = QByteArray::number(getegid());
            // A change of user makes the process's own files root's until it may be
            // dumped again, and only then may it write its maps.
            return prctl(PR_SET_DUMPABLE, 1) == 0 && unshare(CLONE_NEWUSER) == 0 &&
                   writeProcFile("/proc/self/setgroups", "deny") &&
                   writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") &&
                   writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1") &&
                   dropCapabilities();
        },
        work));
}

SmallFilesystem::SmallFilesystem(const QString &path, qint64 bytes, Kind kind) : mountPoint(path)
{
    if (kind == Tmpfs) {
        mounted = QProcess::execute(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                     QStringLiteral("-o"), QStringLiteral("size=%1").arg(bytes),
                                     QStringLiteral("tmpfs"), path}) == 0;
        return;
    }
    image = path + QStringLiteral(".img");
    QFile disk(image);
    mounted = disk.open(QIODevice::WriteOnly) && disk.resize(bytes) &&
              QProcess::execute(QStringLiteral("mkfs.ext4"),
                                {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                                 QStringLiteral("0"), image}) == 0 &&
              QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-o"), QStringLiteral("loop"), image, path}) == 0;
}

SmallFilesystem::~SmallFilesystem()
{
    if (mounted)
        QProcess::execute(QStringLiteral("umount"), {mountPoint});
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
