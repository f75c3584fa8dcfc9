#include "support/leaseholder.h"

#include <QFile>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

enum Ending { ToldToLetGo = 0, NeverTold = 1, NotHeld = 2 };

// The holder's whole life, in a forked child of a process with threads: system calls only.
[[noreturn]] void holdLease(const char *path, int lease, int ready)
{
    // The system tells a holder with a signal, which is waited for rather than handled.
    sigset_t told;
    sigemptyset(&told);
    sigaddset(&told, SIGIO);
    sigprocmask(SIG_BLOCK, &told, nullptr);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    const bool holding = fd >= 0 && ::fcntl(fd, F_SETLEASE, lease) == 0;
    const char answer = holding ? 'y' : 'n';
    if (::write(ready, &answer, 1) != 1 || !holding)
        _exit(NotHeld);
    const struct timespec minute = {60, 0};
    siginfo_t info;
    const int signal = sigtimedwait(&told, &info, &minute);
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    _exit(signal == SIGIO ? ToldToLetGo : NeverTold);
}

} // namespace

LeaseHolder::LeaseHolder(const QString &path, Lease lease)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    holder = ::fork();
    if (holder == 0)
        holdLease(name.constData(), lease == Read ? F_RDLCK : F_WRLCK, ready[1]);
    ::close(ready[1]);
    char answer = 'n';
    held = holder > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
}

LeaseHolder::~LeaseHolder()
{
    if (holder <= 0)
        return;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

bool LeaseHolder::wasToldToLetGo()
{
    if (holder <= 0)
        return false;
    int status = 0;
    const bool ended = ::waitpid(holder, &status, 0) == holder;
    holder = -1;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == ToldToLetGo;
}
