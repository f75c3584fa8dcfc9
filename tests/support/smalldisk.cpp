#include "support/smalldisk.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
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

} // namespace

bool asUnprivilegedUser(const std::function<bool()> &work, int memberOf)
{
    if (geteuid() != 0)
        return work();
    const ChildResult result = inChild(
        [memberOf] {
            const gid_t groups[] = {gid_t(memberOf)};
            return setgroups(memberOf < 0 ? 0 : 1, groups) == 0 && setgid(NobodyId) == 0 &&
                   setuid(NobodyId) == 0;
        },
        work);
    if (result == NotEntered)
        qFatal("the child could not become the unprivileged user");
    return result == WorkHeld;
}

MountOutcome withBindMount(const QString &source, const QString &alias,
                           const std::function<bool()> &work)
{
    const ChildResult result = inChild(
        [&] {
            // Private from the root down, so that nothing mounted here reaches the machine.
            return unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount(QFile::encodeName(source).constData(),
                         QFile::encodeName(alias).constData(), nullptr, MS_BIND, nullptr) == 0;
        },
        work);
    return result == WorkHeld     ? MountOutcome::Held
           : result == NotEntered ? MountOutcome::NotAllowed
                                  : MountOutcome::Failed;
}

SmallFilesystem::SmallFilesystem(const QString &path, qint64 bytes) : mountPoint(path)
{
    mounted = QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                 QStringLiteral("-o"), QStringLiteral("size=%1").arg(bytes),
                                 QStringLiteral("tmpfs"), path}) == 0;
}

SmallFilesystem::~SmallFilesystem()
{
    if (mounted)
        QProcess::execute(QStringLiteral("umount"), {mountPoint});
}

void SmallFilesystem::fill() const
{
    QFile filler(mountPoint + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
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
